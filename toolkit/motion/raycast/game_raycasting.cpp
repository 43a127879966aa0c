/*
 * Turns pointer input into casts and casts into calls. Subscribe wires each input event to a
 * handler through a filter on the device type; the handler casts with Cast2D or Cast3D, which sort
 * hits nearest first, and Addressed picks the registered objects to tell. Presses and releases
 * reach those objects, while drag and hover only reach the virtual hooks. canRaycast and the
 * cancel flag gate the handlers; the single-hit queries cast without that gate.
 */
#include "toolkit/motion/raycast/game_raycasting.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/collider3d.h"
#include "platform/ui/event_system.h"
#include "toolkit/interface/input/input_manager.h"

namespace orvan {

using engine::physics::RaycastHit2D;
using engine::physics::RaycastHit3D;

// ---- statics ----

void GameRaycasting::AddRayCastObjectTap(IRaycastObject* object) {
  if (GameRaycasting* r = Instance()) r->registry_.push_back(object);
}

// Erases one entry and accepts an object that is not listed, so a clickable can call it from
// StopEvent and again from OnDestroy. An object added twice needs two removals.
void GameRaycasting::RemoveRayCastObjectTap(IRaycastObject* object) {
  GameRaycasting* r = Instance();
  if (!r) return;
  auto it = std::find(r->registry_.begin(), r->registry_.end(), object);
  if (it != r->registry_.end()) r->registry_.erase(it);
}

// The flag stays up until InputManager_onRelease lowers it, so the handlers skip the rest of this
// input, its release included.
void GameRaycasting::CancelRaycastForCurrentInputDown() {
  if (GameRaycasting* r = Instance()) r->_cancelRaycastForCurrentInputDown = true;
}

// ---- life ----

void GameRaycasting::Awake() {
  // The latest raycaster to wake with isInstance set becomes the instance.
  if (isInstance) instance_ = this;
}

void GameRaycasting::OnDestroy() {
  // A newer instance must survive the destruction of an older one.
  if (instance_->Get() == this) instance_ = nullptr;
}

void GameRaycasting::OnEnable() {
  inputTypeChanged_ = InputManager::onInputTypeChanged->Subscribe(
      this, [this](DeviceType type, ControlType, const engine::input::DevicePtr&) { FollowDeviceType(type); });
  // Back from a disable: listening again at once, not only from the next input-type change.
  if (started_) {
    Subscribe();
    FollowDeviceType(InputManager::CurrentDeviceType());
  }
}

void GameRaycasting::Start() {
  // From now on OnEnable subscribes by itself; before the first frame it leaves that to Start.
  started_ = true;
  uiLayer = engine::physics::Physics2D::Current().layers().NameToLayer("UI");
  Subscribe();
  FollowDeviceType(InputManager::CurrentDeviceType());
}

void GameRaycasting::OnDisable() {
  InputManager::onInputTypeChanged->Unsubscribe(inputTypeChanged_);
  inputTypeChanged_ = 0;
  Unsubscribe();
  tapEventsEnabled = multiTouchEventsEnabled = false;
}

// Exactly one of the two flags is set, so an input reported both as touch and as tap is handled
// once. A type that combines Touch with others counts as touch.
void GameRaycasting::FollowDeviceType(DeviceType type) {
  const bool touch = InputTools::HasFlag(type, DeviceType::Touch);
  multiTouchEventsEnabled = touch;
  tapEventsEnabled = !touch;
}

void GameRaycasting::Subscribe() {
  // Clears the old subscriptions first; otherwise a second call would make each handler run twice.
  Unsubscribe();
  auto listen = [this](engine::WorldLocal<InputManager::TouchEvent>& event, Source source, bool use,
                       void (GameRaycasting::*handler)(const InputMeta&)) {
    InputManager::TouchEvent& list = event.Get();
    // The value of use is copied here, so changing useOnRelease or its siblings takes effect at
    // the next Subscribe, whereas Follows is asked at each event.
    const engine::SubscriptionId id = list.Subscribe(this, [this, source, use, handler](const InputMeta& meta) {
      if (use && Follows(source)) (this->*handler)(meta);
    });
    unsubscribers_.push_back([&list, id] { list.Unsubscribe(id); });
  };
  listen(InputManager::onTouchStart, Source::Touch, useOnStartTap, &GameRaycasting::InputManager_onStartTap);
  listen(InputManager::onTouchMove, Source::Touch, useOnStartTapPosition, &GameRaycasting::InputManager_onStartTapPosition);
  listen(InputManager::onTouchEnd, Source::Touch, useOnRelease, &GameRaycasting::InputManager_onRelease);
  listen(InputManager::onStartTap, Source::Tap, useOnStartTap, &GameRaycasting::InputManager_onStartTap);
  listen(InputManager::onStartTapPosition, Source::Tap, useOnStartTapPosition,
         &GameRaycasting::InputManager_onStartTapPosition);
  listen(InputManager::onTapUp, Source::Tap, useOnRelease, &GameRaycasting::InputManager_onRelease);
  listen(InputManager::onPosition, Source::Tap, useOnPosition, &GameRaycasting::InputManager_onPosition);
}

void GameRaycasting::Unsubscribe() {
  for (auto& unsubscribe : unsubscribers_) unsubscribe();
  unsubscribers_.clear();
}

// ---- casting ----

std::vector<RaycastHit3D> GameRaycasting::Cast3D(engine::Vector2 screen, engine::physics::LayerMask mask) const {
  // A pointer position may be infinite or NaN; such a point, or a missing camera, counts as no
  // hit.
  if (!std::isfinite(screen.x) || !std::isfinite(screen.y) || !camera) return {};
  const engine::render::Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
  std::vector<RaycastHit3D> hits =
      engine::physics::Physics3D::Current().SphereCastAll(ray.origin, sphereCastColliderRadius, ray.direction,
                                                          raycastDistance, mask);
  // Callers rely on nearest first: Addressed stops at a priority object and GetRayCastCollider
  // takes the front. Stable sorting keeps hits at equal distance in the order the physics call
  // gave them.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit3D& a, const RaycastHit3D& b) { return a.distance < b.distance; });
  return hits;
}

std::vector<RaycastHit2D> GameRaycasting::Cast2D(engine::Vector2 screen, engine::physics::LayerMask mask) const {
  // Unlike Cast3D, this uses the main camera and an unlimited range; the camera and
  // raycastDistance fields play no part in 2D.
  const engine::render::Camera* main = engine::render::Camera::main();
  if (!std::isfinite(screen.x) || !std::isfinite(screen.y) || !main) return {};
  const engine::render::Ray ray = main->ScreenPointToRay({screen.x, screen.y, 0.0f});
  std::vector<RaycastHit2D> hits = engine::physics::Physics2D::Current().GetRayIntersectionAll(
      ray.origin, ray.direction, engine::physics::Physics2D::kInfinity, mask);
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
  return hits;
}

std::vector<engine::GameObject*> GameRaycasting::HitObjects(engine::Vector2 screen, engine::physics::LayerMask mask) const {
  std::vector<engine::GameObject*> out;
  if (is2D) {
    for (const RaycastHit2D& hit : Cast2D(screen, mask))
      if (hit.collider) out.push_back(&hit.collider->gameObject());
  } else {
    for (const RaycastHit3D& hit : Cast3D(screen, mask))
      if (hit.collider) out.push_back(&hit.collider->gameObject());
  }
  return out;
}

// Compares addresses and never reads the object, so it can be asked about one that was destroyed
// after Addressed listed it.
bool GameRaycasting::IsRegistered(const IRaycastObject* object) const {
  return std::find(registry_.begin(), registry_.end(), object) != registry_.end();
}

// A hit has to pass two tests: its object shares a tag with some registered object, and its first
// IRaycastObject has a registered objectID. Hits that fail are stepped over and do not block those
// behind. With an unregistered wall, a non-priority A, a priority B and a clickable C in line, the
// result is A, B.
std::vector<IRaycastObject*> GameRaycasting::Addressed(const std::vector<engine::GameObject*>& hitObjects) const {
  std::vector<IRaycastObject*> out;
  for (engine::GameObject* object : hitObjects) {
    const bool tagged = std::any_of(registry_.begin(), registry_.end(),
                                    [&](const IRaycastObject* r) { return object->CompareTag(r->tag()); });
    if (!tagged) continue;
    IRaycastObject* first = object->GetComponent<IRaycastObject>();
    if (!first) continue;
    const bool known = std::any_of(registry_.begin(), registry_.end(),
                                   [&](const IRaycastObject* r) { return r->objectID() == first->objectID(); });
    if (!known) continue;
    out.push_back(first);
    if (first->iPriorityHit()) break;
  }
  return out;
}

// ---- handlers ----

template <class Hit, class Event, class Hook>
void GameRaycasting::Press(const InputMeta& meta, const std::vector<Hit>& hits, Event& event, Hook hook) {
  if (hits.empty()) return;
  event.Invoke(hits);
  // A raycaster with isInstance off still raises the event and runs its hook, but tells no
  // objects.
  if (isInstance) {
    std::vector<engine::GameObject*> objects;
    for (const Hit& hit : hits) objects.push_back(&hit.collider->gameObject());
    // A called object may destroy this raycaster or unregister others; self is tested first
    // because IsRegistered reads the registry member.
    const engine::Ref<GameRaycasting> self(this);
    for (IRaycastObject* object : Addressed(objects))
      if (self && IsRegistered(object)) object->PointerIsDown(meta);
    // The hook captured this raycaster, so it must not run once that is gone.
    if (!self) return;
  }
  hook(hits);
}

void GameRaycasting::InputManager_onStartTap(const InputMeta& meta) {
  if (_cancelRaycastForCurrentInputDown || !canRaycast) return;
  if (is2D)
    Press(meta, Cast2D(meta.screenPos, interactableLayer), onRayCastHit2DStart.Get(),
          [this](const std::vector<RaycastHit2D>& hits) { OnStartTap_RayCastHits2D(hits); });
  else
    Press(meta, Cast3D(meta.screenPos, interactableLayer), onRayCastHitStart.Get(),
          [this](const std::vector<RaycastHit3D>& hits) { OnStartTap_RayCastHits(hits); });
}

void GameRaycasting::InputManager_onStartTapPosition(const InputMeta& meta) {
  if (_cancelRaycastForCurrentInputDown || !canRaycast) return;
  if (is2D) {
    const std::vector<RaycastHit2D> hits = Cast2D(meta.screenPos, interactableLayer);
    if (!hits.empty()) OnStartTapPosition_RayCastHits2D(hits);
  } else {
    const std::vector<RaycastHit3D> hits = Cast3D(meta.screenPos, interactableLayer);
    if (!hits.empty()) OnStartTapPosition_RayCastHits(hits);
  }
}

// Uses its own mask, hoverInteraction, and reports an empty cast as well, so a derived class can
// notice that the pointer has left.
void GameRaycasting::InputManager_onPosition(const InputMeta& meta) {
  if (_cancelRaycastForCurrentInputDown || !canRaycast) return;
  if (is2D) {
    const std::vector<RaycastHit2D> hits = Cast2D(meta.screenPos, hoverInteraction);
    if (hits.empty())
      OnPosition_NoRayCastHits();
    else
      OnPosition_RayCastHits2D(hits);
  } else {
    const std::vector<RaycastHit3D> hits = Cast3D(meta.screenPos, hoverInteraction);
    if (hits.empty())
      OnPosition_NoRayCastHits();
    else
      OnPosition_RayCastHits(hits);
  }
}

void GameRaycasting::InputManager_onRelease(const InputMeta& meta) {
  // Tested before canRaycast, so the cancelled release lowers the flag even while casting is off,
  // and the next press does not inherit it.
  if (_cancelRaycastForCurrentInputDown) {
    _cancelRaycastForCurrentInputDown = false;
    return;
  }
  if (!canRaycast || !isInstance) return;
  const engine::Ref<GameRaycasting> self(this);
  for (IRaycastObject* object : Addressed(HitObjects(meta.screenPos, interactableLayer)))
    if (self && IsRegistered(object)) object->PointerIsUp(meta);
}

// ---- UI ----

bool GameRaycasting::IsPointerOverUIObject() const {
  return IsPointerOverUIObject(InputManager::CurrentPointerPosition());
}

// Returns at the first match. The joystick is left out by name, so a finger on it alone does not
// count as being over UI. uiLayer is looked up in Start and is -1 until then.
bool GameRaycasting::IsPointerOverUIObject(engine::Vector2 screen) const {
  const engine::ui::EventSystem* events = engine::ui::EventSystem::current();
  if (!events) return false;
  for (const engine::ui::RaycastResult& result : events->RaycastAll(screen))
    if (result.gameObject && result.gameObject->layer() == uiLayer && result.gameObject->name() != kJoystickName)
      return true;
  return false;
}

bool GameRaycasting::IsPointerOverUI() {
  const engine::ui::EventSystem* events = engine::ui::EventSystem::current();
  return events && events->IsPointerOverGameObject();
}

// ---- single-hit queries ----

engine::physics::Collider3D* GameRaycasting::GetRayCastCollider(RaycastHit3D& hit, engine::physics::LayerMask mask,
                                                                engine::Vector2 screen, bool useSphere) {
  if (!camera || !std::isfinite(screen.x) || !std::isfinite(screen.y)) return nullptr;
  const engine::render::Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
  engine::physics::Physics3D& physics = engine::physics::Physics3D::Current();
  // The sphere path sweeps with sphereCastColliderRadius and so also catches near misses; the
  // other is a thin ray over the same distance. hit is written only when something is found.
  if (useSphere) {
    std::vector<RaycastHit3D> hits = Cast3D(screen, mask);
    if (hits.empty()) return nullptr;
    hit = hits.front();
    return hit.collider;
  }
  const auto found = physics.Raycast(ray.origin, ray.direction, raycastDistance, mask);
  if (!found) return nullptr;
  hit = *found;
  return hit.collider;
}

engine::physics::Collider2D* GameRaycasting::GetRayCastCollider2D(RaycastHit2D& hit, engine::physics::LayerMask mask,
                                                                  engine::Vector2 screen) {
  const std::vector<RaycastHit2D> hits = Cast2D(screen, mask);
  if (hits.empty()) return nullptr;
  hit = hits.front();
  return hit.collider;
}

// The order of hits decides, not the order of tags: hits tagged a then b, with tags b, a, give the
// one tagged a. Pass hits sorted nearest first to get the nearest match. An empty tags list never
// matches, and a failure sets collider to null.
bool GameRaycasting::TryGetCollider(const std::vector<RaycastHit3D>& hits, engine::physics::Collider3D*& collider,
                                    const std::vector<std::string>& tags) {
  for (const RaycastHit3D& hit : hits)
    if (hit.collider && std::find(tags.begin(), tags.end(), hit.collider->gameObject().tag()) != tags.end()) {
      collider = hit.collider;
      return true;
    }
  collider = nullptr;
  return false;
}

// Follows the same rules as TryGetCollider, for 2D hits.
bool GameRaycasting::TryGetCollider2D(const std::vector<RaycastHit2D>& hits, engine::physics::Collider2D*& collider,
                                      const std::vector<std::string>& tags) {
  for (const RaycastHit2D& hit : hits)
    if (hit.collider && std::find(tags.begin(), tags.end(), hit.collider->gameObject().tag()) != tags.end()) {
      collider = hit.collider;
      return true;
    }
  collider = nullptr;
  return false;
}

}  // namespace orvan
