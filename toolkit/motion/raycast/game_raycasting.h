#pragma once
// GameRaycasting: follows the input service's pointer and touch events, casts from the camera
// through the pointer into the 3D (sphere sweep) or 2D physics world, and hands presses and
// releases to the registered IRaycastObjects that the hits belong to. Hover and drag hits and
// the hits of each press go to overridable hooks and static events.
//
// Delivery walks the hits nearest first and stops after an object with iPriorityHit. The
// objects to call are settled before any is called, so the registry may change while they are
// told (a clickable stops and unregisters on its own press): one that has left the registry by
// its turn is not told, one that joined is told from the next press.
//
// It listens to every input event from its first frame (and again after each re-enable) and
// lets the device type choose which ones it follows: touch events for a touch device, tap and
// pointer events otherwise. An input-type change thus only switches that choice, and the
// order of release listeners stays as it was (a clickable's own release listener, added at its
// press, still hears the release after the raycaster has delivered it).
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/world_local.h"
#include "platform/physics2d/layers.h"
#include "platform/physics2d/physics2d.h"
#include "platform/physics2d/physics3d.h"
#include "platform/render/camera.h"
#include "toolkit/interface/input/input_types.h"

namespace orvan {

class IRaycastObject {
 public:
  virtual ~IRaycastObject() = default;
  virtual const std::string& tag() const = 0;
  virtual const std::string& objectID() const = 0;
  virtual bool iPriorityHit() const = 0;
  virtual void PointerIsDown(const InputMeta& meta) = 0;
  virtual void PointerIsUp(const InputMeta& meta) = 0;
};

class GameRaycasting : public engine::Component {
 public:
  using StartTouchTapEvent = engine::Event<const std::vector<engine::physics::RaycastHit3D>&>;
  using StartTouchTapEvent2D = engine::Event<const std::vector<engine::physics::RaycastHit2D>&>;

  static GameRaycasting* Instance() { return instance_->Get(); }
  // Registry of the instance; without one they do nothing. No duplicate check.
  static void AddRayCastObjectTap(IRaycastObject* object);
  static void RemoveRayCastObjectTap(IRaycastObject* object);
  static void CancelRaycastForCurrentInputDown();

  static inline engine::WorldLocal<StartTouchTapEvent> onRayCastHitStart;
  static inline engine::WorldLocal<StartTouchTapEvent2D> onRayCastHit2DStart;

  // Whether a UI graphic on layer uiLayer, other than the one named kJoystickName, lies under the
  // current pointer (or the given screen point), by the UI event system's raycast.
  bool IsPointerOverUIObject() const;
  bool IsPointerOverUIObject(engine::Vector2 screen) const;
  // The UI event system's own answer; false without one.
  static bool IsPointerOverUI();
  static constexpr const char* kJoystickName = "Dynamic Joystick";

  // Single-hit queries.
  engine::physics::Collider3D* GetRayCastCollider(engine::physics::RaycastHit3D& hit, engine::physics::LayerMask mask,
                                                  engine::Vector2 screenPosition, bool useSphere);
  engine::physics::Collider2D* GetRayCastCollider2D(engine::physics::RaycastHit2D& hit, engine::physics::LayerMask mask,
                                                    engine::Vector2 screenPosition);
  static bool TryGetCollider(const std::vector<engine::physics::RaycastHit3D>& hits,
                             engine::physics::Collider3D*& collider, const std::vector<std::string>& tags);
  static bool TryGetCollider2D(const std::vector<engine::physics::RaycastHit2D>& hits,
                               engine::physics::Collider2D*& collider, const std::vector<std::string>& tags);

  // The input handlers, public so a derived raycaster or a test can drive them.
  virtual void InputManager_onPosition(const InputMeta& meta);
  virtual void InputManager_onStartTapPosition(const InputMeta& meta);
  virtual void InputManager_onStartTap(const InputMeta& meta);
  void InputManager_onRelease(const InputMeta& meta);

  const std::vector<IRaycastObject*>& registry() const { return registry_; }

  // Authored.
  bool canRaycast = true;
  bool is2D = false;
  engine::Ref<engine::render::Camera> camera;
  bool useOnPosition = true;
  bool useOnStartTap = true;
  bool useOnStartTapPosition = true;
  bool useOnRelease = true;
  engine::physics::LayerMask interactableLayer = engine::physics::kAllLayers;
  float sphereCastColliderRadius = 0.08f;
  engine::physics::LayerMask hoverInteraction = engine::physics::kAllLayers;
  float raycastDistance = 0.0f;
  bool isInstance = true;

  int uiLayer = -1;
  bool _cancelRaycastForCurrentInputDown = false;
  bool tapEventsEnabled = false;
  bool multiTouchEventsEnabled = false;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  virtual void OnPosition_NoRayCastHits() {}
  virtual void OnPosition_RayCastHits2D(const std::vector<engine::physics::RaycastHit2D>& hits) { (void)hits; }
  virtual void OnPosition_RayCastHits(const std::vector<engine::physics::RaycastHit3D>& hits) { (void)hits; }
  virtual void OnStartTapPosition_RayCastHits2D(const std::vector<engine::physics::RaycastHit2D>& hits) { (void)hits; }
  virtual void OnStartTapPosition_RayCastHits(const std::vector<engine::physics::RaycastHit3D>& hits) { (void)hits; }
  virtual void OnStartTap_RayCastHits2D(const std::vector<engine::physics::RaycastHit2D>& hits) { (void)hits; }
  virtual void OnStartTap_RayCastHits(const std::vector<engine::physics::RaycastHit3D>& hits) { (void)hits; }

 private:
  enum class Source { Tap, Touch };

  std::vector<engine::physics::RaycastHit3D> Cast3D(engine::Vector2 screen, engine::physics::LayerMask mask) const;
  std::vector<engine::physics::RaycastHit2D> Cast2D(engine::Vector2 screen, engine::physics::LayerMask mask) const;
  // The registered objects the hits belong to, nearest first, up to the first priority object.
  std::vector<IRaycastObject*> Addressed(const std::vector<engine::GameObject*>& hitObjects) const;
  std::vector<engine::GameObject*> HitObjects(engine::Vector2 screen, engine::physics::LayerMask mask) const;
  bool IsRegistered(const IRaycastObject* object) const;
  // A press: the static event, delivery to the addressed objects, then the hook.
  template <class Hit, class Event, class Hook>
  void Press(const InputMeta& meta, const std::vector<Hit>& hits, Event& event, Hook hook);
  void Subscribe();
  void Unsubscribe();
  void FollowDeviceType(DeviceType type);
  bool Follows(Source source) const { return source == Source::Touch ? multiTouchEventsEnabled : tapEventsEnabled; }

  static inline engine::WorldLocal<engine::Ref<GameRaycasting>> instance_;
  std::vector<IRaycastObject*> registry_;
  std::vector<std::function<void()>> unsubscribers_;
  engine::SubscriptionId inputTypeChanged_ = 0;
  bool started_ = false;
};

}  // namespace orvan
