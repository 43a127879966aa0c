#pragma once
// InputManager: the toolkit's input hub, one component in the persistent scene.
//
// It turns finger touches and the pointer actions of the game-input map into events that carry
// an InputMeta each, decides which kind of device (DeviceType) and control family (ControlType)
// the player is on, holds the input disallow keys, and looks up glyphs and rich-text sprite tags
// for actions. Its statics (instance, keys, events) belong to the current world.
//
// The match's own controls read the platform's actions directly: disallowing input does not
// reach them.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/world_local.h"
#include "platform/input/action_asset.h"
#include "platform/input/input_system.h"
#include "toolkit/interface/input/icon_interfaces.h"
#include "toolkit/interface/input/input_types.h"

namespace orvan {

class InputManager : public engine::Component {
 public:
  using TouchEvent = engine::Event<const InputMeta&>;
  using StartTouchTapEvent = TouchEvent;
  using EndTapEvent = TouchEvent;
  using StartTouchTapPositionEvent = TouchEvent;
  using StartTouchPositionEvent = TouchEvent;
  using TapUpPositionEvent = TouchEvent;
  using InputTypeEventEvent = engine::Event<DeviceType, ControlType, engine::input::DevicePtr>;

  struct InputDisallowed {
    int id = 0;
  };

  // ---- static events (per world) ----
  static inline engine::WorldLocal<TouchEvent> onTouchStart;
  static inline engine::WorldLocal<TouchEvent> onTouchMove;
  static inline engine::WorldLocal<TouchEvent> onTouchEnd;
  static inline engine::WorldLocal<StartTouchTapEvent> onStartTap;
  static inline engine::WorldLocal<EndTapEvent> onEndTap;
  static inline engine::WorldLocal<StartTouchTapPositionEvent> onStartTapPosition;
  static inline engine::WorldLocal<StartTouchPositionEvent> onPosition;
  static inline engine::WorldLocal<TapUpPositionEvent> onTapUp;
  static inline engine::WorldLocal<InputTypeEventEvent> onInputTypeChanged;
  static inline engine::WorldLocal<InputTypeEventEvent> onInputTypeRemoved;

  // ---- static properties and operations ----
  // The manager that woke last; null when none or destroyed.
  static InputManager* Instance();
  // With no manager recorded these search the loaded scenes for one and record it.
  static DeviceType CurrentDeviceType();      // All without a manager
  static ControlType CurrentControlType();    // Disabled without a manager
  static engine::input::DevicePtr CurrentDevice();
  // The current pointer's position; zero without a current pointer.
  static engine::Vector2 CurrentPointerPosition();
  // False without a manager.
  static bool IsTappedDown();
  static bool Initiated();
  static bool InputIsDisallowed();
  static bool TryGetTouchPosition(int touchId, engine::Vector2& position);

  // Disallow keys: handed out as 0, 1, 2, ... and never reused within a world.
  static void AddInputPrevention(int& key);
  static bool HasInputPrevention(const int& key);
  static bool RemoveInputPrevention(const int& key);
  static void RemoveAllDisallowedInput();

  // The glyph of an action for the current control type.
  static bool TryGetIcon(const InputActionReference& action, SpriteKey& sprite);
  // Rewrites every "{action_Name}" into "<sprite name=...>" from the current control type's icon
  // set, or into nothing when the set or the name is missing. True when a sprite tag was written.
  static bool TryProcessActions(const std::string& rawText, std::string& processedText);

  // The control family of a device: gamepads by display name, keyboards, pointers.
  static ControlType GetCurrentControllerType(const engine::input::DevicePtr& device);

  // ---- authored fields (set before the manager wakes) ----
  std::shared_ptr<IActionMap> _actionMap;
  std::vector<std::shared_ptr<IIconSet>> controlIcons;
  std::shared_ptr<engine::input::ActionAsset> gameInputAsset;

  const IconMap& iconMap() const { return iconMap_; }

  // Seconds after the first frame before mouse use may change the device type: the pointer
  // rests somewhere at start-up and would otherwise hide the touch or pad panels at once.
  static constexpr float kMouseDelaySeconds = 3.0f;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Statics {
    engine::Ref<InputManager> instance;
    std::map<int, InputDisallowed> disallowed;
    int counter = 0;
    bool isDisallowed = false;
  };
  static inline engine::WorldLocal<Statics> statics_;
  static InputManager* Recorded();

  engine::Routine FirstFrame();
  void DetectInputDevice();
  bool SetDevice(engine::input::DeviceClass deviceClass, DeviceType type);
  void AttachTapCallbacks();
  void AttachMouseCallback();
  void DetachActionCallbacks();
  void Attach(engine::Event<const engine::input::CallbackContext&>& list,
              std::function<void(const engine::input::CallbackContext&)> handler);
  void InputType_performed(const engine::input::CallbackContext& context, DeviceType type);
  void OnDeviceChange(const engine::input::DevicePtr& device, engine::input::DeviceChange change);
  void OnFingerDown(const engine::input::Finger& finger);
  void OnFingerMove(const engine::input::Finger& finger);
  void OnFingerUp(const engine::input::Finger& finger);
  void OnTapStart(const engine::input::CallbackContext& context);
  void OnTapCancel(const engine::input::CallbackContext& context);
  void OnTapPosition(const engine::input::CallbackContext& context);
  void OnTapRelease(const engine::input::CallbackContext& context);
  engine::input::DevicePtr PointerOrMouse() const;
  float FrameTime() const;

  DeviceType _currentDeviceType = DeviceType::All;
  engine::input::DevicePtr _currentDevice;
  ControlType _currentControlType = ControlType::Disabled;
  IconMap iconMap_;

  engine::input::InputAction* tapPositionAction = nullptr;
  engine::input::InputAction* tapPressAction = nullptr;
  engine::input::InputAction* tapUpAction = nullptr;
  engine::input::InputAction* controllerUsedAction = nullptr;
  engine::input::InputAction* touchUsedAction = nullptr;
  engine::input::InputAction* mouseUsedPress = nullptr;
  engine::input::InputAction* keyboardUsedPress = nullptr;

  std::map<int, engine::Vector2> activeTouches;
  bool isTappedDown = false;
  bool initiated = false;
  bool enabledActions_ = false;  // the enabling step found the map and enabled its actions
  bool mouseDelayOver_ = false;  // the first-frame routine has waited out the mouse delay

  // Subscriptions, dropped on disable and destroy so a manager that is gone (or a second one
  // after a scene reload) never handles an action.
  std::vector<std::function<void()>> detachers_;
  engine::SubscriptionId deviceChange_ = 0, fingerDown_ = 0, fingerMove_ = 0, fingerUp_ = 0;
};

}  // namespace orvan
