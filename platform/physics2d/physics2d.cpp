/*
 * Connects collider and rigidbody components to the 2D physics world. Steps and queries first
 * bring the world up to date with the transforms through SyncAll, so a query sees objects where
 * they stand now, even between steps. Trigger events come back through Dispatch and query hits
 * through ToComponents; both use the collider registry to turn ids into components. The shared
 * instance is made on first use and steps itself from a Fixed frame hook.
 */
#include "platform/physics2d/physics2d.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world_local.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/physics2d/trigger_delivery.h"
#include "platform/physics2d/trigger_handler2d.h"

namespace engine::physics {

namespace {

// Runs after other Fixed hooks of order 0 so that ticks which move objects come first.
constexpr int kFixedHookOrder = 100;

WorldLocal<std::shared_ptr<Physics2D>> gPhysics;

}  // namespace

std::shared_ptr<Physics2D> Physics2D::CurrentShared() {
  std::shared_ptr<Physics2D>& slot = gPhysics.Get();
  if (!slot) {
    slot = std::make_shared<Physics2D>(World::Current());
    // Switched on here and not in the constructor, because weak_from_this is still empty until
    // make_shared has finished.
    slot->SetAutoStep(true);
  }
  return slot;
}

Physics2D& Physics2D::Current() { return *CurrentShared(); }

Physics2D::Physics2D(World& world) : engineWorld_(world) {
  world2d_.SetTriggerListener([this](const TriggerEvent& event) { Dispatch(event); });
}

void Physics2D::SetAutoStep(bool on) {
  // Leaving when nothing changes keeps a second hook from being added over the first.
  if (on == autoStep()) return;
  if (!on) {
    engineWorld_.RemoveFrameHook(*hook_);
    hook_.reset();
    return;
  }
  // The hook holds only a weak pointer, so it neither keeps this object alive nor steps it after
  // its end.
  hook_ = engineWorld_.AddFrameHook(FramePhase::Fixed, kFixedHookOrder, [weak = weak_from_this()] {
    if (auto self = weak.lock()) self->Step(self->engineWorld_.time().fixedDeltaTime());
  });
}

void Physics2D::SyncAll() {
  for (const Ref<Rigidbody2D>& body : bodies_) {
    if (body) body->SyncFromTransform();
  }
  for (const auto& [id, collider] : colliders_) {
    if (collider) collider->SyncFromTransform();
  }
}

void Physics2D::Step(float dt) {
  lastStepDelta_ = dt;
  SyncAll();
  // Handed to the world's step instead of run after it, so the world decides at which point the
  // transforms receive the simulated poses.
  world2d_.Step(dt, [this] {
    for (const Ref<Rigidbody2D>& body : bodies_) {
      if (body) body->WriteToTransform();
    }
  });
}

// Keyed by the current id, so a collider must have its handle before it registers, and must be
// unregistered under that same id.
void Physics2D::Register(Collider2D& collider) { colliders_[collider.id()] = Ref<Collider2D>(&collider); }
void Physics2D::Unregister(ColliderId id) { colliders_.erase(id); }
void Physics2D::Register(Rigidbody2D& body) { bodies_.emplace_back(&body); }
void Physics2D::Unregister(Rigidbody2D& body) {
  // Sweeps out references that have become empty along with the body itself.
  std::erase_if(bodies_, [&](const Ref<Rigidbody2D>& b) { return !b || b.Get() == &body; });
}

Collider2D* Physics2D::Find(ColliderId id) const {
  auto it = colliders_.find(id);
  return it == colliders_.end() ? nullptr : it->second.Get();
}

// Reports one contact to the objects on both sides, a's first. Handlers run in the middle of this,
// so whatever the second report needs is either held in a Ref or read before the first one goes
// out.
void Physics2D::Dispatch(const TriggerEvent& event) {
  const Ref<Collider2D> a(Find(event.a));
  const Ref<Collider2D> b(Find(event.b));
  if (!a || !b) return;
  void (ITriggerHandler2D::*report)(Collider2D&) = event.phase == TriggerPhase::Enter ? &ITriggerHandler2D::OnTriggerEnter2D
                                                   : event.phase == TriggerPhase::Stay  ? &ITriggerHandler2D::OnTriggerStay2D
                                                                                        : &ITriggerHandler2D::OnTriggerExit2D;
  // Read up front, since a handler may disable or destroy a collider and its group could then no
  // longer be asked for by id.
  const std::uint64_t groupA = world2d_.ColliderGroup(event.a);
  const std::uint64_t groupB = world2d_.ColliderGroup(event.b);
  auto tell = [&](const Ref<Collider2D>& receiver, std::uint64_t own, const Ref<Collider2D>& other, std::uint64_t theirs) {
    // Matters for the second call: the first handler may have destroyed either collider.
    if (!receiver || !other) return;
    // Touching is asked anew for each receiver, as the first handler may have changed it. The
    // groups go in receiver first, so the two directions of a contact are put to told_ separately.
    if (!told_.Admit(event.phase, own, theirs, world2d_.AreTouching(receiver->id(), other->id()))) return;
    DeliverTrigger(receiver->gameObject(), other, report);
  };
  tell(a, groupA, b, groupB);
  tell(b, groupB, a, groupA);
}

// Keeps the world's order but drops hits without a registered component, so the result can be
// shorter than the input.
std::vector<RaycastHit2D> Physics2D::ToComponents(const std::vector<RayHit2D>& hits) const {
  std::vector<RaycastHit2D> out;
  for (const RayHit2D& hit : hits) {
    if (Collider2D* collider = Find(hit.collider)) {
      out.push_back({collider, hit.point, hit.normal, hit.fraction, hit.distance});
    }
  }
  return out;
}

std::vector<Collider2D*> Physics2D::ToComponents(const std::vector<ColliderId>& ids) const {
  std::vector<Collider2D*> out;
  for (ColliderId id : ids) {
    if (Collider2D* collider = Find(id)) out.push_back(collider);
  }
  return out;
}

std::optional<RaycastHit2D> Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
  // Converts the whole list before taking the front, so a first hit without a component is passed
  // over in favour of the next one. The sync happens inside RaycastAll.
  std::vector<RaycastHit2D> hits = RaycastAll(origin, direction, distance, mask);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
  SyncAll();
  return ToComponents(world2d_.RaycastAll(origin, direction, distance, Filter(mask)));
}

std::optional<RaycastHit2D> Physics2D::Linecast(Vector2 start, Vector2 end, LayerMask mask) {
  // Syncs for itself because it asks the world directly, unlike Raycast, which goes through its
  // All variant.
  SyncAll();
  std::vector<RaycastHit2D> hits = ToComponents(world2d_.LinecastAll(start, end, Filter(mask)));
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, LayerMask mask) {
  std::vector<Collider2D*> found = OverlapPointAll(point, mask);
  // The front is the first in the world's order that has a component; nullptr means nothing was
  // found at the point.
  return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, LayerMask mask) {
  SyncAll();
  return ToComponents(world2d_.OverlapPointAll(point, Filter(mask)));
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, LayerMask mask) {
  SyncAll();
  return ToComponents(world2d_.OverlapCircleAll(center, radius, Filter(mask)));
}

std::optional<RaycastHit2D> Physics2D::GetRayIntersection(Vector3 origin, Vector3 direction, float distance,
                                                          LayerMask mask) {
  std::vector<RaycastHit2D> hits = GetRayIntersectionAll(origin, direction, distance, mask);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(Vector3 origin, Vector3 direction, float distance,
                                                           LayerMask mask) {
  // Takes a ray in 3D space but tests the 2D colliders, so it needs the same sync and yields the
  // same hit type as RaycastAll.
  SyncAll();
  return ToComponents(world2d_.RayIntersectionAll(origin, direction, distance, Filter(mask)));
}

}  // namespace engine::physics
