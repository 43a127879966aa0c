#pragma once
// InputSystem: the attached devices, the queue of raw input, and the enabled actions.
//
// Backends (SDL, or the scripted test backend) queue device arrivals, removals and control
// changes; Update processes them in arrival order, so device state, action callbacks, finger
// callbacks and device-change notifications all run on the caller's thread in a fixed order.
// Times come from an injected clock (seconds).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/event.h"
#include "platform/input/device.h"

namespace engine::input {

class InputAction;

enum class DeviceChange { Added, Removed };

struct PlatformFlags {
  bool mobilePlatform = false;
  bool consolePlatform = false;
  bool touchSupported = false;
};

// A finger of finger-level touch tracking.
struct Finger {
  int index = 0;
  Vector2 screenPosition;
  DevicePtr device;
};

class InputSystem : public std::enable_shared_from_this<InputSystem> {
 public:
  using Clock = std::function<double()>;

  // Shared ownership lets actions and assets notice when their system is gone.
  static std::shared_ptr<InputSystem> Create(Clock clock);
  ~InputSystem();
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // ---- intake (queued until Update) ----
  // The device exists from now on for the caller's bookkeeping; it is attached at the next Update.
  DeviceId AddDevice(DeviceDescription description);
  void RemoveDevice(DeviceId id);
  // Sets one control (by its name inside the device, e.g. "w", "leftStick", "position").
  void QueueControl(DeviceId id, std::string control, Vector2 value);
  void QueueTouch(DeviceId id, int finger, TouchPhase phase, Vector2 position);
  // Text typed on a keyboard (UTF-8), for text fields; delivered through onTextInput.
  void QueueText(std::string utf8);

  // Processes everything queued, then expires timed interactions. Called once a frame.
  void Update();
  double Now() const { return clock_(); }

  // ---- devices ----
  const std::vector<DevicePtr>& devices() const { return devices_; }
  DevicePtr FindDevice(DeviceId id) const;
  // The attached device of a class that was used (or attached) last; null when none.
  DevicePtr MostRecent(DeviceClass deviceClass) const;
  // The mouse or touchscreen used last.
  DevicePtr CurrentPointer() const;
  Event<const DevicePtr&, DeviceChange> onDeviceChange;

  Event<const std::string&> onTextInput;

  // ---- finger-level touch tracking (counted: every Enable needs its Disable) ----
  void EnableTouchTracking() { ++touchTracking_; }
  void DisableTouchTracking();
  bool touchTrackingEnabled() const { return touchTracking_ > 0; }
  Event<const Finger&> onFingerDown;
  Event<const Finger&> onFingerMove;
  Event<const Finger&> onFingerUp;

  // ---- platform ----
  const PlatformFlags& platform() const { return platform_; }
  void SetPlatform(PlatformFlags flags) { platform_ = flags; }

  // Whether the pointer is over a UI element. The UI event system installs the query; without
  // one the answer is no.
  void SetPointerOverUiQuery(std::function<bool()> query) { pointerOverUi_ = std::move(query); }
  bool IsPointerOverUi() const { return pointerOverUi_ && pointerOverUi_(); }

 private:
  friend class InputAction;

  struct QueuedEvent {
    enum class Kind { Added, Removed, Control, Touch, Text } kind;
    DeviceId id = 0;
    DevicePtr device;  // the new device of an arrival
    std::string control;  // a control name, or the typed text
    Vector2 value;
    int finger = 0;
    TouchPhase phase = TouchPhase::Down;
  };

  explicit InputSystem(Clock clock);

  void Register(InputAction* action);
  void Unregister(InputAction* action);
  bool IsRegistered(const InputAction* action) const;

  void Process(const QueuedEvent& event, double now);
  void Attach(const DevicePtr& device);
  void Detach(const DevicePtr& device, double now);
  void Deliver(const DevicePtr& device, const std::vector<const Control*>& changed, double now);
  void RaiseFinger(const DevicePtr& device, int finger, TouchPhase phase, Vector2 position);
  void ResolveAll();

  Clock clock_;
  std::vector<DevicePtr> devices_;
  std::vector<QueuedEvent> queue_;
  std::vector<InputAction*> actions_;        // enabled actions, not owned
  std::vector<InputAction*> initialChecks_;  // enabled since the last update
  DeviceId nextId_ = 1;
  std::uint64_t activityStamp_ = 0;
  int touchTracking_ = 0;
  PlatformFlags platform_;
  std::function<bool()> pointerOverUi_;
};

}  // namespace engine::input
