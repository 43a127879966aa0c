/*
 * Feeds the current UI event system from the input layer. Awake builds the text-editing key
 * actions; enabling then hooks them, the actions of the asset's UI map, finger tracking and text
 * input to handlers that forward to EventSystem. Each hook leaves an undo step behind, and
 * disabling runs those steps, so enable and disable must stay paired. The event system is looked
 * up at every event, so input arriving while there is none is dropped.
 */
#include "toolkit/interface/input/ui_input_module.h"

#include <cmath>

#include "platform/engine/base/log.h"
#include "platform/input/input_world.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/event_system.h"

namespace orvan {

using engine::Vector2;
using engine::input::InputAction;
using engine::ui::EventSystem;
using engine::ui::MoveDirection;
using engine::ui::PointerButton;

namespace {

struct EditKeyBinding {
  const char* key;
  engine::ui::EditKey edit;
};

// Each key string serves as both the action name and the control part of its keyboard path.
// OnEnable pairs entry i with editKeys_[i], so the two must keep the same order and length.
const EditKeyBinding kEditKeys[] = {
    {"backspace", engine::ui::EditKey::Backspace}, {"delete", engine::ui::EditKey::Delete},
    {"leftArrow", engine::ui::EditKey::Left},      {"rightArrow", engine::ui::EditKey::Right},
    {"home", engine::ui::EditKey::Home},           {"end", engine::ui::EditKey::End},
    {"enter", engine::ui::EditKey::Return},        {"escape", engine::ui::EditKey::Escape},
};

// Gives the origin when there is no mouse, so a scroll from another device is still delivered, at
// (0, 0).
Vector2 MousePosition() {
  const engine::input::DevicePtr mouse = engine::input::WorldInput().MostRecent(engine::input::DeviceClass::Mouse);
  return mouse ? mouse->PointerPosition() : Vector2::Zero();
}

}  // namespace

// Only creates the actions; they stay without handlers until OnEnable passes them to Listen, and
// they are kept across disabling and enabling again.
void UIInputModule::Awake() {
  const auto system = engine::input::WorldInputPtr();
  for (const EditKeyBinding& binding : kEditKeys) {
    engine::input::ActionDefinition definition;
    definition.name = binding.key;
    definition.type = engine::input::ActionType::Button;
    engine::input::Binding plain;
    plain.path = engine::input::ControlPath::Parse(std::string("<Keyboard>/") + binding.key);
    definition.bindings.push_back(std::move(plain));
    editKeys_.push_back(std::make_unique<InputAction>(std::move(definition), system));
  }
}

// Subscribes, enables and records both for OnDisable. A null action is skipped, so a UI map
// lacking one of the named actions just goes without it. The undo step holds a reference into the
// action, which must therefore outlive the enabled period.
void UIInputModule::Listen(InputAction* action, std::function<void(const Context&)> handler) {
  if (!action) return;
  auto& list = action->performed;
  const engine::SubscriptionId id = list.Subscribe(this, std::move(handler));
  detachers_.push_back([&list, id] { list.Unsubscribe(id); });
  action->Enable();
  enabled_.push_back(action);
}

void UIInputModule::OnEnable() {
  engine::input::ActionMap* ui = actionsAsset ? actionsAsset->FindActionMap("UI") : nullptr;
  // A missing asset and a missing map end the same way: nothing is hooked, including touch, text
  // and edit keys, and OnDisable then finds nothing to undo.
  if (!ui) {
    engine::Log::Error("UIInputModule: the actions asset has no action map UI");
    return;
  }
  Listen(ui->FindAction("Point"), [](const Context& c) {
    EventSystem* events = EventSystem::current();
    // The mouse uses pointer id -1, which keeps it apart from fingers, whose id is their index.
    if (events && c.device && c.device->IsMouse()) events->PointerMove(-1, c.ReadVector2());
  });
  Listen(ui->FindAction("Click"), [this](const Context& c) { OnButton(c, PointerButton::Left); });
  Listen(ui->FindAction("RightClick"), [this](const Context& c) { OnButton(c, PointerButton::Right); });
  Listen(ui->FindAction("MiddleClick"), [this](const Context& c) { OnButton(c, PointerButton::Middle); });
  Listen(ui->FindAction("ScrollWheel"), [](const Context& c) {
    EventSystem* events = EventSystem::current();
    if (events && c.ReadVector2() != Vector2::Zero()) events->Scroll(MousePosition(), c.ReadVector2());
  });
  Listen(ui->FindAction("Navigate"), [this](const Context& c) { OnNavigate(c); });
  // Listen covers only performed. Forgetting the last direction on cancel lets a second press of
  // the same direction move the selection again.
  if (InputAction* navigate = ui->FindAction("Navigate")) {
    const engine::SubscriptionId id = navigate->canceled.Subscribe(this, [this](const Context&) { lastMove_ = MoveDirection::None; });
    detachers_.push_back([navigate, id] { navigate->canceled.Unsubscribe(id); });
  }
  Listen(ui->FindAction("Submit"), [](const Context&) {
    if (EventSystem* events = EventSystem::current()) events->Submit();
  });
  Listen(ui->FindAction("Cancel"), [](const Context&) {
    if (EventSystem* events = EventSystem::current()) events->Cancel();
  });
  // Enabled after Submit and Cancel, so Enter in a focused text field submits the field once
  // (Submit first finds it focused and leaves it be) and Escape restores it.
  for (size_t i = 0; i < editKeys_.size(); ++i) {
    const engine::ui::EditKey edit = kEditKeys[i].edit;
    Listen(editKeys_[i].get(), [edit](const Context&) {
      if (EventSystem* events = EventSystem::current()) events->KeyDown(edit);
    });
  }

  engine::input::InputSystem& system = engine::input::WorldInput();
  system.EnableTouchTracking();
  // Wraps an EventSystem member function as a finger handler, so down, move and up share the null
  // check and the passing of index and position.
  const auto touch = [](void (EventSystem::*send)(int, Vector2)) {
    return [send](const engine::input::Finger& f) {
      if (EventSystem* events = EventSystem::current()) (events->*send)(f.index, f.screenPosition);
    };
  };
  const engine::SubscriptionId down = system.onFingerDown.Subscribe(this, touch(&EventSystem::TouchDown));
  const engine::SubscriptionId move = system.onFingerMove.Subscribe(this, touch(&EventSystem::TouchMove));
  const engine::SubscriptionId up = system.onFingerUp.Subscribe(this, touch(&EventSystem::TouchUp));
  const engine::SubscriptionId text = system.onTextInput.Subscribe(this, [](const std::string& utf8) {
    if (EventSystem* events = EventSystem::current()) events->TextInput(utf8);
  });
  // Touch tracking is switched off in the same step that drops the finger handlers, so each enable
  // that turned it on is matched by one disable.
  detachers_.push_back([&system, down, move, up, text] {
    system.onFingerDown.Unsubscribe(down);
    system.onFingerMove.Unsubscribe(move);
    system.onFingerUp.Unsubscribe(up);
    system.onTextInput.Unsubscribe(text);
    system.DisableTouchTracking();
  });
}

void UIInputModule::OnDisable() {
  // Handlers go before the actions are disabled, so nothing raised by disabling reaches this
  // module through them.
  for (auto& detach : detachers_) detach();
  detachers_.clear();
  for (InputAction* action : enabled_) action->Disable();
  enabled_.clear();
  lastMove_ = MoveDirection::None;
}

void UIInputModule::OnButton(const Context& context, PointerButton button) {
  EventSystem* events = EventSystem::current();
  // Fingers arrive through finger tracking; the map's touch bindings are left to other readers.
  if (!events || !context.device || !context.device->IsMouse()) return;
  // The position is read from the device at the moment of the click, since the button action's own
  // value only tells pressed from released.
  const Vector2 at = context.device->PointerPosition();
  if (context.ReadBool()) events->PointerDown(-1, at, button);
  else events->PointerUp(-1, at, button);
}

// Turns a continuous vector into single steps: a move is sent only when the direction changes, so
// holding a stick to the right moves once.
void UIInputModule::OnNavigate(const Context& context) {
  const Vector2 v = context.ReadVector2();
  MoveDirection direction = MoveDirection::None;
  if (v.Magnitude() >= kNavigateThreshold) {
    // Past the threshold the larger axis wins, and a tie goes to the vertical: (0.3, -0.8) is
    // Down, and (0.7, 0.7) is Up.
    if (std::abs(v.x) > std::abs(v.y)) direction = v.x < 0 ? MoveDirection::Left : MoveDirection::Right;
    else direction = v.y < 0 ? MoveDirection::Down : MoveDirection::Up;
  }
  if (direction == lastMove_) return;
  // Stored even when it is None, so a stick that falls back below the threshold is ready to send
  // the same direction again.
  lastMove_ = direction;
  if (direction == MoveDirection::None) return;
  if (EventSystem* events = EventSystem::current()) events->Move(direction);
}

}  // namespace orvan
