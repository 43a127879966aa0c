/*
 * Links the 3D simulation world to the collider components. Colliders register by id; each fixed
 * step pushes their transforms into the world and steps it, and the world's trigger events come
 * back through a listener to be told to the handlers on both objects. Queries sync the same way,
 * ask the world, then turn the ids it returns into components, dropping those that no longer
 * resolve. The id map serves both directions, so a collider missing from it is neither synced nor
 * reported.
 */
#include "platform/physics2d/physics3d.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world_local.h"
#include "platform/physics2d/collider3d.h"
#include "platform/physics2d/trigger_delivery.h"
#include "platform/physics2d/trigger_handler3d.h"

namespace engine::physics {

namespace {
WorldLocal<std::shared_ptr<Physics3D>> gPhysics3D;
// After the 2D physics (order 100) in the same fixed step.
constexpr int kFixedHookOrder = 110;
}  // namespace

std::shared_ptr<Physics3D> Physics3D::CurrentShared() {
  std::shared_ptr<Physics3D>& slot = gPhysics3D.Get();
  if (!slot) {
    slot = std::make_shared<Physics3D>();
    // The capture is a raw pointer because the listener is kept by a member of the object it
    // points to; a shared pointer here would make the object own itself and never be freed.
    slot->world3d_.SetTriggerListener([raw = slot.get()](const TriggerEvent& event) { raw->Dispatch(event); });
    // The hook holds only a weak pointer, so it does not keep the physics alive and does nothing
    // once the physics is gone.
    World::Current().AddFrameHook(FramePhase::Fixed, kFixedHookOrder, [weak = std::weak_ptr<Physics3D>(slot)] {
      if (auto self = weak.lock()) self->Step();
    });
  }
  return slot;
}

void Physics3D::Step() {
  SyncAll();
  world3d_.Step();
}

void Physics3D::Dispatch(const TriggerEvent& event) {
  // Both colliders are held as Ref and both groups are read up front, because the handlers run by
  // the first tell may destroy either one. The second tell then sees an empty Ref and returns.
  const Ref<Collider3D> a(Find(event.a));
  const Ref<Collider3D> b(Find(event.b));
  if (!a || !b) return;
  void (ITriggerHandler3D::*report)(Collider3D&) = event.phase == TriggerPhase::Enter ? &ITriggerHandler3D::OnTriggerEnter
                                                   : event.phase == TriggerPhase::Stay  ? &ITriggerHandler3D::OnTriggerStay
                                                                                        : &ITriggerHandler3D::OnTriggerExit;
  const std::uint64_t groupA = world3d_.ColliderGroup(event.a);
  const std::uint64_t groupB = world3d_.ColliderGroup(event.b);
  auto tell = [&](const Ref<Collider3D>& receiver, std::uint64_t own, const Ref<Collider3D>& other, std::uint64_t theirs) {
    if (!receiver || !other) return;
    // Touching is asked anew for each receiver, so the second direction sees what the first one's
    // handlers changed.
    if (!told_.Admit(event.phase, own, theirs, world3d_.AreTouching(receiver->id(), other->id()))) return;
    DeliverTrigger(receiver->gameObject(), other, report);
  };
  tell(a, groupA, b, groupB);
  tell(b, groupB, a, groupA);
}

Physics3D& Physics3D::Current() { return *CurrentShared(); }

void Physics3D::Register(Collider3D& collider) { colliders_[collider.id()] = Ref<Collider3D>(&collider); }
void Physics3D::Unregister(ColliderId id) { colliders_.erase(id); }

Collider3D* Physics3D::Find(ColliderId id) const {
  auto it = colliders_.find(id);
  return it == colliders_.end() ? nullptr : it->second.Get();
}

void Physics3D::SyncAll() {
  for (const auto& [id, collider] : colliders_) {
    if (collider) collider->SyncFromTransform();
  }
}

std::vector<RaycastHit3D> Physics3D::ToComponents(const std::vector<RayHit3D>& hits) const {
  std::vector<RaycastHit3D> out;
  for (const RayHit3D& hit : hits) {
    // Null means the collider was unregistered or its Ref no longer resolves; the hit is dropped,
    // so callers never get a null collider.
    if (Collider3D* collider = Find(hit.collider)) out.push_back({collider, hit.point, hit.normal, hit.distance});
  }
  return out;
}

std::vector<RaycastHit3D> Physics3D::RaycastAll(Vector3 origin, Vector3 direction, float distance, LayerMask mask) {
  SyncAll();
  return ToComponents(world3d_.RaycastAll(origin, direction, distance, {mask, queriesHitTriggers}));
}

std::optional<RaycastHit3D> Physics3D::Raycast(Vector3 origin, Vector3 direction, float distance, LayerMask mask) {
  // Does the full cast and keeps its first entry, so which hit wins rests on the order the world
  // returns them in.
  std::vector<RaycastHit3D> hits = RaycastAll(origin, direction, distance, mask);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<RaycastHit3D> Physics3D::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float distance,
                                                   LayerMask mask) {
  SyncAll();
  return ToComponents(world3d_.SphereCastAll(origin, radius, direction, distance, {mask, queriesHitTriggers}));
}

std::vector<Collider3D*> Physics3D::OverlapSphere(Vector3 center, float radius, LayerMask mask) {
  SyncAll();
  std::vector<Collider3D*> out;
  for (ColliderId id : world3d_.OverlapSphere(center, radius, {mask, queriesHitTriggers})) {
    if (Collider3D* collider = Find(id)) out.push_back(collider);
  }
  return out;
}

}  // namespace engine::physics
