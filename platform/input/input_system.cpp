/*
 * Turns queued raw input into device state and callbacks, one update at a time. The intake methods
 * just append events; Update replays them through Process, which changes a device and then passes
 * the changed controls to the enabled actions by way of Deliver. Callbacks may enable or disable
 * actions or queue more input in the middle of this, so the loops that reach them walk copies or
 * indexes and ask IsRegistered before touching an action. Devices join and leave the attached list
 * while the queue is processed, and the actions are resolved again each time.
 */
#include "platform/input/input_system.h"

#include <algorithm>

#include "platform/input/input_action.h"

namespace engine::input {

// The constructor is private, which rules out std::make_shared.
std::shared_ptr<InputSystem> InputSystem::Create(Clock clock) {
  return std::shared_ptr<InputSystem>(new InputSystem(std::move(clock)));
}

InputSystem::InputSystem(Clock clock) : clock_(std::move(clock)) {
  // Calling an empty std::function throws, so a missing clock becomes one that stands still at 0.
  if (!clock_) clock_ = [] { return 0.0; };
}

InputSystem::~InputSystem() = default;

DeviceId InputSystem::AddDevice(DeviceDescription description) {
  // The id is given out before the device is attached, so the caller can queue controls for it at
  // once; they sit behind the arrival in the queue and find the device attached.
  const DeviceId id = nextId_++;
  queue_.push_back({QueuedEvent::Kind::Added, id, std::make_shared<Device>(id, std::move(description)), "", {}, 0, {}});
  return id;
}

void InputSystem::RemoveDevice(DeviceId id) {
  queue_.push_back({QueuedEvent::Kind::Removed, id, nullptr, "", {}, 0, {}});
}

void InputSystem::QueueControl(DeviceId id, std::string control, Vector2 value) {
  queue_.push_back({QueuedEvent::Kind::Control, id, nullptr, std::move(control), value, 0, {}});
}

void InputSystem::QueueTouch(DeviceId id, int finger, TouchPhase phase, Vector2 position) {
  queue_.push_back({QueuedEvent::Kind::Touch, id, nullptr, "", position, finger, phase});
}

void InputSystem::QueueText(std::string utf8) {
  queue_.push_back({QueuedEvent::Kind::Text, 0, nullptr, std::move(utf8), {}, 0, {}});
}

DevicePtr InputSystem::FindDevice(DeviceId id) const {
  for (const auto& device : devices_)
    if (device->id() == id) return device;
  return nullptr;
}

// Compares activity stamps, not times, so two devices used within one update still have an order.
DevicePtr InputSystem::MostRecent(DeviceClass deviceClass) const {
  DevicePtr best;
  for (const auto& device : devices_)
    if (device->deviceClass() == deviceClass && (!best || device->lastActivity() > best->lastActivity())) best = device;
  return best;
}

// With the mouse stamped 7 and the touchscreen 9, the touchscreen wins. Null when neither is
// attached.
DevicePtr InputSystem::CurrentPointer() const {
  DevicePtr mouse = MostRecent(DeviceClass::Mouse);
  DevicePtr touch = MostRecent(DeviceClass::Touchscreen);
  if (!mouse) return touch;
  if (!touch) return mouse;
  return touch->lastActivity() > mouse->lastActivity() ? touch : mouse;
}

void InputSystem::DisableTouchTracking() {
  // Stopping at zero keeps a surplus Disable from cancelling a later Enable.
  if (touchTracking_ > 0) --touchTracking_;
}

void InputSystem::Update() {
  // Read once, so everything handled in this update carries the same time.
  const double now = Now();

  std::vector<const Control*> changed;
  for (const auto& device : std::vector<DevicePtr>(devices_)) {
    changed.clear();
    device->ResetFrameValues(changed);
    if (!changed.empty()) Deliver(device, changed, now);
  }

  // Taken out of the member first: an action enabled by one of these callbacks lands in the
  // emptied list and is checked at the next update. Unregister can't reach the local list, hence
  // the IsRegistered test.
  auto checks = std::move(initialChecks_);
  initialChecks_.clear();
  for (InputAction* action : checks)
    if (IsRegistered(action)) action->CheckInitialState(now);

  // Events queued by callbacks run in this same update, after the ones already waiting.
  for (size_t i = 0; i < queue_.size(); ++i) {
    // A copy, because a callback that queues input can reallocate the vector under a reference.
    const QueuedEvent event = queue_[i];
    Process(event, now);
  }
  queue_.clear();

  // Timeouts come after the queue, so a release that was already waiting reaches its action before
  // the press can expire.
  for (InputAction* action : std::vector<InputAction*>(actions_))
    if (IsRegistered(action)) action->CheckTimeout(now);
}

void InputSystem::Process(const QueuedEvent& event, double now) {
  using Kind = QueuedEvent::Kind;
  if (event.kind == Kind::Added) {
    Attach(event.device);
    return;
  }
  if (event.kind == Kind::Text) {
    if (!event.control.empty()) onTextInput.Invoke(event.control);
    return;
  }
  DevicePtr device = FindDevice(event.id);
  if (!device) return;  // removed meanwhile, or never existed: nothing to update
  if (event.kind == Kind::Removed) {
    Detach(device, now);
    return;
  }
  // Stamped before delivery, so a callback asking for the most recent device already gets this
  // one.
  device->lastActivity_ = ++activityStamp_;
  std::vector<const Control*> changed;
  if (event.kind == Kind::Control) {
    device->Apply(event.control, event.value, changed);
    Deliver(device, changed, now);
    return;
  }
  if (!device->IsTouchscreen()) return;
  // A finger is tracked from its down to its up; stray moves and ups are dropped.
  const Control* press = device->FindControl("touch" + std::to_string(event.finger) + "/press");
  if (!press) return;
  const bool down = press->IsPressed();
  // Drops a down for a finger that is already down and an up for one that is not; moves are judged
  // on the next line.
  if ((event.phase == TouchPhase::Down) == down && event.phase != TouchPhase::Move) return;
  if (event.phase == TouchPhase::Move && !down) return;
  device->ApplyTouch(event.finger, event.phase, event.value, changed);
  Deliver(device, changed, now);
  RaiseFinger(device, event.finger, event.phase, event.value);
}

void InputSystem::Attach(const DevicePtr& device) {
  device->lastActivity_ = ++activityStamp_;
  devices_.push_back(device);
  // Resolved before the notification, so listeners find the actions already working with the new
  // device.
  ResolveAll();
  onDeviceChange.Invoke(device, DeviceChange::Added);
}

// The caller must pass its own pointer, not a reference to an element of devices_, since that
// element is erased here while the device is still needed.
void InputSystem::Detach(const DevicePtr& device, double now) {
  // Let go of everything the device held first, so actions in use cancel and fingers lift.
  std::vector<const Control*> changed;
  if (device->IsTouchscreen()) {
    for (int finger = 0; finger < kMaxTouches; ++finger) {
      const Control* press = device->FindControl("touch" + std::to_string(finger) + "/press");
      if (!press->IsPressed()) continue;
      // Copied before the release is applied, so the finger lifts where it last was.
      const Vector2 position = device->FindControl("touch" + std::to_string(finger) + "/position")->value;
      changed.clear();
      device->ApplyTouch(finger, TouchPhase::Up, position, changed);
      Deliver(device, changed, now);
      RaiseFinger(device, finger, TouchPhase::Up, position);
    }
  } else {
    changed.clear();
    // The pointer position is left alone: it is a place, not something held down.
    for (const auto& control : device->controls())
      if (control.Actuation() > 0 && control.name != "position") device->Apply(control.name, Vector2::Zero(), changed);
    Deliver(device, changed, now);
  }
  device->connected_ = false;
  std::erase(devices_, device);
  ResolveAll();
  onDeviceChange.Invoke(device, DeviceChange::Removed);
}

void InputSystem::Deliver(const DevicePtr& device, const std::vector<const Control*>& changed, double now) {
  if (changed.empty()) return;
  // An action enabled during this loop is not in the copy and so misses this change; its initial
  // check at the next update covers it.
  for (InputAction* action : std::vector<InputAction*>(actions_))
    if (IsRegistered(action)) action->OnControlsChanged(device, changed, now);
}

void InputSystem::RaiseFinger(const DevicePtr& device, int finger, TouchPhase phase, Vector2 position) {
  if (!touchTrackingEnabled()) return;
  const Finger f{finger, position, device};
  if (phase == TouchPhase::Down) onFingerDown.Invoke(f);
  else if (phase == TouchPhase::Move) onFingerMove.Invoke(f);
  else onFingerUp.Invoke(f);
}

void InputSystem::ResolveAll() {
  // Walks the live list, so Resolve must not register or unregister actions.
  for (InputAction* action : actions_) action->Resolve(devices_);
}

void InputSystem::Register(InputAction* action) {
  actions_.push_back(action);
  initialChecks_.push_back(action);
}

void InputSystem::Unregister(InputAction* action) {
  std::erase(actions_, action);
  std::erase(initialChecks_, action);
}

// Compares addresses without following them, so it can be asked about an action that has since
// been destroyed.
bool InputSystem::IsRegistered(const InputAction* action) const {
  return std::find(actions_.begin(), actions_.end(), action) != actions_.end();
}

}  // namespace engine::input
