/*
 * Tracks which input device the player uses and turns raw taps, fingers and pointer positions into
 * the manager's events. Awake records the instance and builds the icon map, OnEnable finds and
 * enables the Tools actions, and the first frame detects a device before it attaches the action
 * callbacks. From then on a performed action can switch the current device, type and control
 * family together, and listeners are told through onInputTypeChanged. Disallow keys live in shared
 * statics rather than in the manager, and most pointer and touch handlers check them before they
 * raise anything. Static queries go through Recorded and fall back to neutral values without a
 * manager.
 */
#include "toolkit/interface/input/input_manager.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/base/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/input/input_world.h"
#include "platform/ui/event_system.h"

namespace orvan {

using engine::Vector2;
using engine::input::CallbackContext;
using engine::input::DeviceChange;
using engine::input::DeviceClass;
using engine::input::DevicePtr;
using engine::input::Finger;
using engine::input::GamepadKind;
using engine::input::WorldInput;

namespace {

bool FromTouchscreen(const CallbackContext& context) { return context.device && context.device->IsTouchscreen(); }

}  // namespace

// ---- statics ------------------------------------------------------------------------------

InputManager* InputManager::Instance() { return statics_->instance.Get(); }

InputManager* InputManager::Recorded() {
  Statics& s = *statics_;
  // Covers calls made before Awake has recorded the manager: the world is searched once and the
  // result is kept. Instance() does not search and can be null at that time.
  if (!s.instance) s.instance = engine::World::Current().FindFirstObjectByType<InputManager>();
  return s.instance.Get();
}

DeviceType InputManager::CurrentDeviceType() {
  InputManager* m = Recorded();
  return m ? m->_currentDeviceType : DeviceType::All;
}

ControlType InputManager::CurrentControlType() {
  InputManager* m = Recorded();
  return m ? m->_currentControlType : ControlType::Disabled;
}

DevicePtr InputManager::CurrentDevice() {
  InputManager* m = Recorded();
  return m ? m->_currentDevice : nullptr;
}

Vector2 InputManager::CurrentPointerPosition() {
  const DevicePtr pointer = WorldInput().CurrentPointer();
  return pointer ? pointer->PointerPosition() : Vector2::Zero();
}

bool InputManager::IsTappedDown() {
  InputManager* m = Recorded();
  return m && m->isTappedDown;
}

bool InputManager::Initiated() {
  InputManager* m = Recorded();
  return m && m->initiated;
}

bool InputManager::InputIsDisallowed() { return statics_->isDisallowed; }

bool InputManager::TryGetTouchPosition(int touchId, Vector2& position) {
  // Cleared first, so a caller that ignores the result reads zero and not an old position.
  position = Vector2::Zero();
  InputManager* m = Recorded();
  if (!m) return false;
  const auto found = m->activeTouches.find(touchId);
  if (found == m->activeTouches.end()) return false;
  position = found->second;
  return true;
}

void InputManager::AddInputPrevention(int& key) {
  Statics& s = *statics_;
  // The caller's old key is overwritten, so it must be released beforehand. The counter only goes
  // up, which keeps a stale key from matching a newer holder's.
  key = s.counter++;
  s.disallowed[key] = InputDisallowed{key};
  s.isDisallowed = true;
}

bool InputManager::HasInputPrevention(const int& key) { return statics_->disallowed.count(key) > 0; }

bool InputManager::RemoveInputPrevention(const int& key) {
  Statics& s = *statics_;
  if (s.disallowed.erase(key) == 0) return false;
  // Input comes back only with the last key. If keys 4 and 5 are held, removing 4 leaves input
  // disallowed until 5 is removed too.
  if (s.disallowed.empty()) s.isDisallowed = false;
  return true;
}

void InputManager::RemoveAllDisallowedInput() {
  Statics& s = *statics_;
  s.disallowed.clear();
  // The flag mirrors whether the map is empty and has to change along with it, because
  // InputIsDisallowed reads only the flag.
  s.isDisallowed = false;
}

bool InputManager::TryGetIcon(const InputActionReference& action, SpriteKey& sprite) {
  sprite.clear();
  InputManager* m = Recorded();
  if (!m || !m->_actionMap) return false;
  sprite = m->_actionMap->GetIcon(m->iconMap_, m->_currentControlType, action);
  // An empty key counts as no icon, so callers can keep their own sprite when this returns false.
  return !sprite.empty();
}

namespace {

bool IsActionNameChar(char c) {
  // Plain ASCII ranges, independent of the locale. A space or hyphen ends the name, so an action
  // with either in its name cannot be matched from text.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

// Tokens are scanned by hand: a regular expression recurses per character and overflows the
// stack on a long token.
bool InputManager::TryProcessActions(const std::string& rawText, std::string& processedText) {
  static constexpr std::string_view kOpen = "{action_";
  InputManager* m = Recorded();
  // Stays null without a manager or without a set for the current control type; the scan still
  // runs then, and well-formed tokens are taken out of the text.
  const IIconSet* set = nullptr;
  if (m) {
    const auto found = m->iconMap_.find(m->_currentControlType);
    if (found != m->iconMap_.end()) set = found->second.get();
  }
  bool replaced = false;
  processedText.clear();
  // Everything before this index has been dealt with, either copied to the output or consumed as a
  // token.
  size_t copied = 0;
  for (size_t start = rawText.find(kOpen); start != std::string::npos; start = rawText.find(kOpen, start + 1)) {
    const size_t nameBegin = start + kOpen.size();
    size_t nameEnd = nameBegin;
    while (nameEnd < rawText.size() && IsActionNameChar(rawText[nameEnd])) ++nameEnd;
    // A malformed token is skipped without moving copied, so its characters reach the output
    // unchanged with the next append. The search goes on one character later and can still find a
    // token inside it.
    if (nameEnd == nameBegin || nameEnd == rawText.size() || rawText[nameEnd] != '}') continue;
    processedText.append(rawText, copied, start - copied);
    // In "Hit {action_Jump}!" the token starts at 4, the name spans 12 to 15 and the brace is at
    // 16, so "Hit " is appended and copying resumes at 17 with "!".
    copied = nameEnd + 1;
    start = nameEnd;
    if (!set) continue;
    const auto icon = set->richTextInputIcons().find(rawText.substr(nameBegin, nameEnd - nameBegin));
    // The token is already consumed here, so an action without an icon vanishes from the text and
    // does not count as replaced.
    if (icon == set->richTextInputIcons().end()) continue;
    processedText += "<sprite name=" + icon->second + ">";
    replaced = true;
  }
  // Adds the tail after the last token, or the whole text if there was none.
  processedText.append(rawText, copied, std::string::npos);
  return replaced;
}

ControlType InputManager::GetCurrentControllerType(const DevicePtr& device) {
  if (!device) return ControlType::Disabled;
  if (device->IsGamepad()) {
    // The family the pad reports wins: many pads name themselves without a family word
    // ("PS4 Controller"). Pads of no known family fall back to their display name.
    switch (device->gamepadKind()) {
      case GamepadKind::Xbox360:
      case GamepadKind::XboxOne: return ControlType::XboxController;
      case GamepadKind::PlayStation3:
      case GamepadKind::PlayStation4:
      case GamepadKind::PlayStation5: return ControlType::PlayStationController;
      case GamepadKind::SwitchPro:
      case GamepadKind::SwitchJoyCon: return ControlType::NintendoSwitchController;
      case GamepadKind::Unknown:
      case GamepadKind::Virtual: break;
    }
    std::string name = device->displayName();
    // Lower case makes the word search ignore case. The unsigned char parameter matters, because
    // tolower is undefined for negative values other than EOF.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const auto has = [&](const char* word) { return name.find(word) != std::string::npos; };
    if (has("xbox")) return ControlType::XboxController;
    if (has("dualshock") || has("dualsense") || has("playstation")) return ControlType::PlayStationController;
    if (has("nintendo")) return ControlType::NintendoSwitchController;
    if (has("steam")) return ControlType::SteamdeckController;
    // A pad that names no known family still counts as a gamepad, so icon lookups go to the
    // generic set if there is one.
    return ControlType::GenericGamepad;
  }
  if (device->IsKeyboard()) return ControlType::Keyboard;
  if (device->IsPointer()) return ControlType::Pointer;
  return ControlType::Disabled;
}

// ---- lifecycle ----------------------------------------------------------------------------

void InputManager::Awake() {
  // Done before the icon sets are read, since a faulty set ends Awake early and the static queries
  // must work regardless.
  statics_->instance = this;
  // Swipes and the match's buttons ask the platform whether the pointer is over the UI; the
  // answer is the UI event system's.
  WorldInput().SetPointerOverUiQuery([] {
    const engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    return events && events->IsPointerOverGameObject();
  });
  iconMap_.clear();
  if (_actionMap) _actionMap->Init();
  for (const auto& set : controlIcons) {
    if (!set) {
      engine::Log::Error("InputManager: an icon set is missing");
      return;
    }
    // A set that fails has logged its own reason. Sets before it stay usable, while those after it
    // are not added.
    if (!set->Init()) return;
    if (!iconMap_.emplace(set->controlType(), set).second) {
      engine::Log::Error("InputManager: two icon sets draw " + std::string(ControlTypeName(set->controlType())));
      return;
    }
  }
}

void InputManager::OnEnable() {
  engine::input::InputSystem& system = WorldInput();
  // The action pointers found below are not owned here; they stay valid only as long as
  // gameInputAsset is kept.
  engine::input::ActionMap* tools = gameInputAsset ? gameInputAsset->FindActionMap("Tools") : nullptr;
  if (!tools) {
    engine::Log::Error("InputManager: the game input asset has no action map Tools");
    return;
  }
  tapPositionAction = tools->FindAction("TapPosition");
  tapPressAction = tools->FindAction("TapPress");
  tapUpAction = tools->FindAction("TapUp");
  controllerUsedAction = tools->FindAction("Controller");
  touchUsedAction = tools->FindAction("Touch");
  mouseUsedPress = tools->FindAction("Mouse");
  keyboardUsedPress = tools->FindAction("Keyboard");
  for (auto* action : {tapPositionAction, tapPressAction, tapUpAction, controllerUsedAction, touchUsedAction,
                       mouseUsedPress, keyboardUsedPress})
    if (action) action->Enable();
  // Set only once the Tools map was found. The attach methods and OnDisable test it, so a failed
  // enable attaches nothing and has nothing to undo.
  enabledActions_ = true;

  system.EnableTouchTracking();
  fingerDown_ = system.onFingerDown.Subscribe(this, [this](const Finger& f) { OnFingerDown(f); });
  fingerMove_ = system.onFingerMove.Subscribe(this, [this](const Finger& f) { OnFingerMove(f); });
  fingerUp_ = system.onFingerUp.Subscribe(this, [this](const Finger& f) { OnFingerUp(f); });
  deviceChange_ = system.onDeviceChange.Subscribe(this, [this](const DevicePtr& d, DeviceChange c) { OnDeviceChange(d, c); });

  // After a disable the callbacks were detached; bring back the ones the first frame had set.
  if (initiated) AttachTapCallbacks();
  if (mouseDelayOver_) AttachMouseCallback();
}

void InputManager::Start() { StartRoutine(FirstFrame()); }

engine::Routine InputManager::FirstFrame() {
  // Detection comes before the flag, so whoever sees Initiated() return true can rely on a
  // finished detection. It raises no change event here.
  DetectInputDevice();
  initiated = true;
  AttachTapCallbacks();
  // Until this wait is over the Mouse action cannot switch the device type, while tap, pad, touch
  // and keyboard callbacks already work.
  co_await engine::WaitForSeconds(kMouseDelaySeconds);
  mouseDelayOver_ = true;
  AttachMouseCallback();
}

void InputManager::OnDisable() {
  // Runs before the flag is tested, and is harmless when nothing was attached because the list is
  // then empty.
  DetachActionCallbacks();
  if (!enabledActions_) return;
  enabledActions_ = false;
  for (auto* action : {tapPositionAction, tapPressAction, tapUpAction, controllerUsedAction, touchUsedAction,
                       mouseUsedPress, keyboardUsedPress})
    if (action) action->Disable();
  engine::input::InputSystem& system = WorldInput();
  system.onDeviceChange.Unsubscribe(deviceChange_);
  system.onFingerDown.Unsubscribe(fingerDown_);
  system.onFingerMove.Unsubscribe(fingerMove_);
  system.onFingerUp.Unsubscribe(fingerUp_);
  system.DisableTouchTracking();
}

void InputManager::OnDestroy() {
  DetachActionCallbacks();
  // This drops the keys of all holders, not just this manager's. A holder that removes its key
  // later simply gets false.
  RemoveAllDisallowedInput();
  initiated = false;
}

void InputManager::Update() {
  if (InputIsDisallowed()) return;
  const DeviceType type = CurrentDeviceType();
  // Other types, such as Controller, get no position events, even if a pointer device is
  // connected.
  if (type != DeviceType::MouseAndKeyboard && type != DeviceType::Touch) return;
  const DevicePtr pointer = PointerOrMouse();
  if (!pointer) return;
  // Sent every frame, moved or not. The -1 stands where the finger events pass finger.index.
  onPosition->Invoke(InputMeta{type == DeviceType::Touch, -1, FrameTime(), pointer->PointerPosition()});
}

// ---- action callbacks ---------------------------------------------------------------------

void InputManager::Attach(engine::Event<const CallbackContext&>& list, std::function<void(const CallbackContext&)> handler) {
  const engine::SubscriptionId id = list.Subscribe(this, std::move(handler));
  // The action belongs to the asset, which this manager keeps alive.
  detachers_.push_back([&list, id] { list.Unsubscribe(id); });
}

void InputManager::AttachTapCallbacks() {
  if (!enabledActions_) return;
  // Builds one handler per device type, so these actions share InputType_performed and differ only
  // in the type they report.
  const auto report = [this](DeviceType type) {
    return [this, type](const CallbackContext& c) { InputType_performed(c, type); };
  };
  if (tapPressAction) {
    Attach(tapPressAction->started, [this](const CallbackContext& c) { OnTapStart(c); });
    Attach(tapPressAction->canceled, [this](const CallbackContext& c) { OnTapCancel(c); });
  }
  if (tapPositionAction)
    Attach(tapPositionAction->performed, [this](const CallbackContext& c) { OnTapPosition(c); });
  if (tapUpAction) Attach(tapUpAction->performed, [this](const CallbackContext& c) { OnTapRelease(c); });
  if (controllerUsedAction) Attach(controllerUsedAction->performed, report(DeviceType::Controller));
  if (touchUsedAction) Attach(touchUsedAction->performed, report(DeviceType::Touch));
  if (keyboardUsedPress) Attach(keyboardUsedPress->performed, report(DeviceType::MouseAndKeyboard));
}

void InputManager::AttachMouseCallback() {
  if (!enabledActions_ || !mouseUsedPress) return;
  Attach(mouseUsedPress->performed,
         [this](const CallbackContext& c) { InputType_performed(c, DeviceType::MouseAndKeyboard); });
}

void InputManager::DetachActionCallbacks() {
  for (auto& detach : detachers_) detach();
  // Without clearing, the next detach would run old closures again, with ids that are already
  // gone.
  detachers_.clear();
}

void InputManager::InputType_performed(const CallbackContext& context, DeviceType type) {
  const DevicePtr& device = context.device;
  // A touchscreen is always Touch: the Mouse action also binds "*/{Point}", which a touchscreen
  // has, and would otherwise flip a phone to MouseAndKeyboard and hide its touch-only panels.
  if (device && device->IsTouchscreen()) type = DeviceType::Touch;
  const ControlType control = GetCurrentControllerType(device);
  // The control family is compared too, so going from an Xbox pad to a PlayStation pad is reported
  // although both are Controller. A second pad of the same family changes nothing, and
  // _currentDevice stays on the first.
  if (type == _currentDeviceType && control == _currentControlType) return;
  // All three fields are set before the event, so handlers that ask CurrentDeviceType or
  // TryGetIcon already see the new device.
  _currentDeviceType = type;
  _currentControlType = control;
  _currentDevice = device;
  onInputTypeChanged->Invoke(type, control, device);
}

// ---- detection ----------------------------------------------------------------------------

bool InputManager::SetDevice(DeviceClass deviceClass, DeviceType type) {
  DevicePtr device = WorldInput().MostRecent(deviceClass);
  // With no device of this class nothing is touched, which lets DetectInputDevice try one class
  // after another.
  if (!device) return false;
  _currentDevice = std::move(device);
  _currentDeviceType = type;
  return true;
}

void InputManager::DetectInputDevice() {
  const engine::input::PlatformFlags& platform = WorldInput().platform();
  struct Probe {
    DeviceClass deviceClass;
    DeviceType type;
  };
  constexpr Probe touch{DeviceClass::Touchscreen, DeviceType::Touch};
  constexpr Probe pad{DeviceClass::Gamepad, DeviceType::Controller};
  constexpr Probe mouse{DeviceClass::Mouse, DeviceType::MouseAndKeyboard};
  // The first class present wins. A desktop with a mouse and a pad starts as MouseAndKeyboard,
  // while a console with the same devices starts as Controller.
  const std::vector<Probe> order = platform.mobilePlatform ? std::vector<Probe>{touch, pad, mouse}
                                   : platform.consolePlatform ? std::vector<Probe>{pad, touch, mouse}
                                                              : std::vector<Probe>{mouse, pad, touch};
  bool found = false;
  for (const Probe& probe : order)
    if ((found = SetDevice(probe.deviceClass, probe.type))) break;
  // Last resort when no class matched: take the first device in the list, but only if none is on
  // record yet.
  if (!found && !_currentDevice && !WorldInput().devices().empty()) _currentDevice = WorldInput().devices().front();
  // SetDevice leaves the control type alone, so it is derived here from whichever device ended up
  // current.
  _currentControlType = GetCurrentControllerType(_currentDevice);
}

void InputManager::OnDeviceChange(const DevicePtr& device, DeviceChange change) {
  if (change == DeviceChange::Added) {
    const DeviceType before = _currentDeviceType;
    // Detection goes by the platform's order and not by which device was added, so the newcomer
    // becomes current only if its class comes first.
    DetectInputDevice();
    if (_currentDeviceType != before) onInputTypeChanged->Invoke(_currentDeviceType, _currentControlType, _currentDevice);
    return;
  }
  // A device that is not the current one can leave without any event.
  if (device != _currentDevice) return;
  if ((device->IsGamepad() && _currentDeviceType == DeviceType::Controller) ||
      (device->IsKeyboard() && _currentDeviceType == DeviceType::MouseAndKeyboard))
    onInputTypeRemoved->Invoke(_currentDeviceType, _currentControlType, device);
}

// ---- fingers ------------------------------------------------------------------------------

void InputManager::OnFingerDown(const Finger& finger) {
  if (InputIsDisallowed()) return;
  isTappedDown = true;
  // A finger already on record does not start a second touch; its entry and its single
  // onTouchStart stand.
  if (activeTouches.count(finger.index)) return;
  activeTouches[finger.index] = finger.screenPosition;
  onTouchStart->Invoke(InputMeta{true, finger.index, FrameTime(), finger.screenPosition});
}

void InputManager::OnFingerMove(const Finger& finger) {
  if (InputIsDisallowed()) return;
  const auto found = activeTouches.find(finger.index);
  // A finger that went down while input was disallowed was never recorded, so its moves stay
  // silent even after input returns.
  if (found == activeTouches.end()) return;
  found->second = finger.screenPosition;
  onTouchMove->Invoke(InputMeta{true, finger.index, FrameTime(), finger.screenPosition});
}

void InputManager::OnFingerUp(const Finger& finger) {
  // There is no disallow check here: a touch begun before input was disallowed must still end, or
  // its entry would stay and isTappedDown with it.
  if (activeTouches.count(finger.index)) {
    // Erased before the event, so TryGetTouchPosition already fails for this finger inside an
    // onTouchEnd handler.
    activeTouches.erase(finger.index);
    onTouchEnd->Invoke(InputMeta{true, finger.index, FrameTime(), finger.screenPosition});
  }
  // With two fingers down, lifting one keeps the tapped state; only the last one clears it.
  if (activeTouches.empty()) isTappedDown = false;
}

// ---- taps ---------------------------------------------------------------------------------

void InputManager::OnTapStart(const CallbackContext& context) {
  if (InputIsDisallowed()) return;
  // Set even if no pointer is found below, so the matching release is still recognised.
  isTappedDown = true;
  const DevicePtr pointer = WorldInput().CurrentPointer();
  if (!pointer) return;
  onStartTap->Invoke(InputMeta{FromTouchscreen(context), -1, float(context.startTime), pointer->PointerPosition()});
}

void InputManager::OnTapCancel(const CallbackContext& context) {
  if (InputIsDisallowed()) return;
  const DevicePtr pointer = WorldInput().CurrentPointer();
  // isTappedDown is left as it is here; OnTapRelease or the last finger going up clears it.
  if (!pointer) return;
  onEndTap->Invoke(InputMeta{FromTouchscreen(context), -1, float(context.startTime), pointer->PointerPosition()});
}

void InputManager::OnTapPosition(const CallbackContext& context) {
  if (InputIsDisallowed()) return;
  const Vector2 value = context.ReadVector2();
  const DevicePtr pointer = PointerOrMouse();
  // Moves without a press are dropped, so hovering a mouse raises nothing.
  if (!pointer || !pointer->PointerPressed()) return;
  onStartTapPosition->Invoke(InputMeta{FromTouchscreen(context), -1, float(context.startTime), value});
}

void InputManager::OnTapRelease(const CallbackContext& context) {
  if (InputIsDisallowed()) {
    // The state is cleared even while input is disallowed, without an event; otherwise a press
    // held into that time would still count as down afterwards.
    isTappedDown = false;
    return;
  }
  // A release without a recorded press, for instance one that began while input was disallowed,
  // raises no onTapUp.
  if (!isTappedDown) return;
  isTappedDown = false;
  const DevicePtr pointer = PointerOrMouse();
  if (!pointer) return;
  onTapUp->Invoke(InputMeta{false, -1, float(context.startTime), pointer->PointerPosition()});
}

DevicePtr InputManager::PointerOrMouse() const {
  engine::input::InputSystem& system = WorldInput();
  DevicePtr pointer = system.CurrentPointer();
  // Falls back to the latest mouse when the system names no current pointer; the result can still
  // be null, and callers check it.
  return pointer ? pointer : system.MostRecent(DeviceClass::Mouse);
}

float InputManager::FrameTime() const { return float(world().time().time()); }

}  // namespace orvan
