/*
 * Turns control changes into action phases and callbacks. Enable resolves the bindings into
 * sources, each holding its last seen value, and registers the action with the input system.
 * OnControlsChanged and CheckInitialState then pass sources to OnSourceChanged, which reports
 * directly for PassThrough, goes to HandlePress for buttons and interactions, and to HandleValue
 * otherwise; CheckTimeout ends taps held too long. All reports go through Fire, whose callbacks
 * may disable the action, so the handlers test enabled() or use ToWaiting before they go on.
 */
#include "platform/input/input_action.h"

#include <algorithm>

#include "platform/input/input_system.h"

namespace engine::input {

const char* ActionTypeName(ActionType type) {
  switch (type) {
    case ActionType::Value: return "Value";
    case ActionType::Button: return "Button";
    case ActionType::PassThrough: return "PassThrough";
  }
  return "Value";
}

const char* ActionPhaseName(ActionPhase phase) {
  switch (phase) {
    case ActionPhase::Disabled: return "Disabled";
    case ActionPhase::Waiting: return "Waiting";
    case ActionPhase::Started: return "Started";
    case ActionPhase::Performed: return "Performed";
    case ActionPhase::Canceled: return "Canceled";
  }
  return "Disabled";
}

// Empty text gives no groups, but empty pieces inside a text are kept: "A;;B" gives "A", "" and
// "B", and "A;" gives "A" and "".
std::vector<std::string> SplitGroups(const std::string& groups) {
  std::vector<std::string> out;
  if (groups.empty()) return out;
  size_t start = 0;
  while (true) {
    const size_t end = groups.find(';', start);
    // Without a further separator end is npos, and substr then cuts the huge count down to the
    // rest of the text.
    out.push_back(groups.substr(start, end - start));
    if (end == std::string::npos) return out;
    start = end + 1;
  }
}

float CallbackContext::ReadFloat() const {
  return valueKind == ControlKind::Vector2 ? value.Magnitude() : value.x;
}

// ---- sources ------------------------------------------------------------------------------

float InputAction::Source::Actuation() const {
  // The absolute value lets an axis at -0.8 count as strongly as one at 0.8, while ReadFloat keeps
  // the sign.
  return Kind() == ControlKind::Vector2 ? value.Magnitude() : std::abs(value.x);
}

// Each direction takes its strongest part, and opposite directions subtract. With up and right
// held, DigitalNormalized gives about (0.71, 0.71), where a digital mode without it gives (1, 1).
Vector2 InputAction::Source::Read() const {
  if (!composite) return control->value;
  float up = 0, down = 0, left = 0, right = 0;
  for (const auto& [part, partControl] : parts) {
    const float v = composite->mode == CompositeMode::Analog ? partControl->Actuation()
                                                             : (partControl->IsPressed() ? 1.0f : 0.0f);
    float& slot = part == CompositePart::Up ? up : part == CompositePart::Down ? down : part == CompositePart::Left ? left : right;
    slot = std::max(slot, v);
  }
  const Vector2 v{right - left, up - down};
  return composite->mode == CompositeMode::DigitalNormalized ? v.Normalized() : v;
}

bool InputAction::Source::Uses(const Control* changed) const {
  if (control) return control == changed;
  return std::any_of(parts.begin(), parts.end(), [&](const auto& p) { return p.second == changed; });
}

// ---- action -------------------------------------------------------------------------------

InputAction::InputAction(ActionDefinition definition, std::weak_ptr<InputSystem> system, ActionMap* map)
    : definition_(std::move(definition)), system_(std::move(system)), map_(map) {}

InputAction::~InputAction() {
  // Destruction only unregisters; unlike Disable it runs no cancel callback.
  if (auto system = System(); system && enabled()) system->Unregister(this);
}

std::unique_ptr<InputAction> InputAction::Clone() const {
  return std::make_unique<InputAction>(definition_, system_, nullptr);
}

void InputAction::Enable() {
  if (enabled()) return;
  auto system = System();
  if (!system) return;
  phase_ = ActionPhase::Waiting;
  pressed_ = false;
  tapExpired_ = false;
  value_ = Vector2::Zero();
  // Resolve stores the present values, so a control already held counts as unchanged. It acts when
  // its value next changes, or through CheckInitialState.
  Resolve(system->devices());
  system->Register(this);
}

void InputAction::Disable() {
  if (!enabled()) return;
  if (auto system = System()) system->Unregister(this);
  const bool inUse = phase_ == ActionPhase::Started || phase_ == ActionPhase::Performed;
  // The cancel fires before the value, device and control are cleared, so callbacks can still read
  // them. The phase turns Disabled only afterwards.
  if (inUse) Fire(ActionPhase::Canceled, System() ? System()->Now() : 0.0);
  phase_ = ActionPhase::Disabled;
  sources_.clear();
  pressed_ = false;
  value_ = Vector2::Zero();
  actingDevice_.reset();
  actingControl_ = nullptr;
}

bool InputAction::IsInProgress() const {
  if (enabled()) return phase_ == ActionPhase::Started || phase_ == ActionPhase::Performed;
  auto system = System();
  if (!system) return false;
  // A disabled action has no sources, so the paths are resolved afresh against the attached
  // devices on every call.
  for (const auto& binding : definition_.bindings) {
    std::vector<const Control*> controls;
    if (binding.path) controls = binding.path->Resolve(system->devices());
    for (const auto& part : binding.parts)
      for (const Control* c : part.path.Resolve(system->devices())) controls.push_back(c);
    for (const Control* c : controls)
      if (c->IsPressed()) return true;
  }
  return false;
}

float InputAction::ReadFloat() const { return valueKind_ == ControlKind::Vector2 ? value_.Magnitude() : value_.x; }

bool InputAction::IsPressed() const { return StrongestActuation() >= definition_.interaction.pressPoint; }

void InputAction::Resolve(const std::vector<DevicePtr>& devices) {
  sources_.clear();
  // Composite sources have a null control and so never match here; a control may serve both a
  // composite and a plain binding.
  const auto known = [&](const Control* c) {
    return std::any_of(sources_.begin(), sources_.end(), [&](const Source& s) { return s.control == c; });
  };
  for (const auto& binding : definition_.bindings) {
    if (binding.IsComposite()) {
      Source source;
      // Points into definition_.bindings, so that list must not change while sources exist.
      source.composite = &binding;
      // Parts from all devices end up in one source, so two keyboards together drive a single
      // vector. With no part attached, no source is made.
      for (const auto& part : binding.parts)
        for (const Control* c : part.path.Resolve(devices)) source.parts.emplace_back(part.part, c);
      if (source.parts.empty()) continue;
      source.value = source.Read();
      sources_.push_back(std::move(source));
    } else if (binding.path) {
      // Overlapping paths ("<Mouse>/press" and "<Pointer>/press") bind a control once.
      for (const Control* c : binding.path->Resolve(devices)) {
        if (known(c)) continue;
        Source source;
        source.control = c;
        source.value = c->value;
        sources_.push_back(std::move(source));
      }
    }
  }
}

// Uses the values stored in the sources, not the live controls. Without sources the result is 0.
float InputAction::StrongestActuation() const {
  float strongest = 0;
  for (const auto& s : sources_) strongest = std::max(strongest, s.Actuation());
  return strongest;
}

void InputAction::OnControlsChanged(const DevicePtr& device, const std::vector<const Control*>& changed, double now) {
  // Callbacks may disable or re-enable this action: re-check after every source.
  for (size_t i = 0; i < sources_.size(); ++i) {
    Source& source = sources_[i];
    const auto hit = std::find_if(changed.begin(), changed.end(), [&](const Control* c) { return source.Uses(c); });
    if (hit == changed.end()) continue;
    const Vector2 read = source.Read();
    // A changed part need not change the composite: pressing a second key for up while the first
    // is held leaves the vector as it was, and nothing is reported.
    if (read.x == source.value.x && read.y == source.value.y) continue;
    source.value = read;
    OnSourceChanged(source, device, *hit, now);
    if (!enabled()) return;
  }
}

void InputAction::CheckInitialState(double now) {
  if (!definition_.initialStateCheck) return;
  auto system = System();
  for (size_t i = 0; i < sources_.size() && enabled(); ++i) {
    Source& source = sources_[i];
    if (source.Actuation() <= 0) continue;
    // A composite has no control of its own, so its first actuated part is reported as the acting
    // one.
    const Control* control = source.control;
    for (const auto& part : source.parts)
      if (!control && part.second->Actuation() > 0) control = part.second;
    if (!control) continue;
    // Handles the held source as if it had just changed. The device is looked up by id because the
    // control holds no shared pointer.
    OnSourceChanged(source, system ? system->FindDevice(control->device->id()) : nullptr, control, now);
  }
}

void InputAction::CheckTimeout(double now) {
  const Interaction& interaction = definition_.interaction;
  if (interaction.kind != InteractionKind::Tap || phase_ != ActionPhase::Started || tapExpired_) return;
  // With a duration of 0.2 and a press at 1.0, a check at 1.1 lets the tap go on and one at 1.3
  // cancels it.
  if (now - startTime_ <= interaction.duration) return;
  // pressed_ stays true while the control is held, so the later release still reaches HandlePress,
  // which then performs nothing.
  tapExpired_ = true;
  Fire(ActionPhase::Canceled, now);
  ToWaiting();
}

void InputAction::OnSourceChanged(Source& source, const DevicePtr& device, const Control* control, double now) {
  actingDevice_ = device;
  actingControl_ = control;
  // PassThrough ignores any interaction. Each change is complete in itself, with its own start
  // time, and leaves the action Waiting.
  if (definition_.type == ActionType::PassThrough) {
    value_ = source.value;
    valueKind_ = source.Kind();
    startTime_ = now;
    Fire(ActionPhase::Performed, now);
    ToWaiting();
    return;
  }
  if (definition_.type == ActionType::Button || definition_.interaction.kind != InteractionKind::None) {
    // The strongest source gives the value, so letting go of one of two held keys keeps it.
    const Source* strongest = &source;
    // Only a strictly stronger source replaces the changed one, so a tie goes to the latest
    // change. If one of two held keys is released, the other still reads 1 and the action stays
    // pressed.
    for (const auto& s : sources_)
      if (s.Actuation() > strongest->Actuation()) strongest = &s;
    value_ = strongest->value;
    valueKind_ = strongest->Kind();
    // value_ is already updated, so it follows the control even below the press point, where no
    // phase changes.
    HandlePress(strongest->Actuation() >= definition_.interaction.pressPoint, now);
    return;
  }
  HandleValue(source, now);
}

void InputAction::HandlePress(bool pressed, double now) {
  // Only crossings of the press point get through: with a press point of 0.5, a trigger moving
  // from 0.6 to 0.8 reports nothing.
  if (pressed == pressed_) return;
  pressed_ = pressed;
  const Interaction& interaction = definition_.interaction;

  if (pressed) {
    startTime_ = now;
    tapExpired_ = false;
    Fire(ActionPhase::Started, now);
    if (!enabled()) return;
    // Tap and ReleaseOnly stay Started here, since the release decides whether they perform.
    const bool performOnPress = interaction.kind == InteractionKind::None ||
                                (interaction.kind == InteractionKind::Press && interaction.behavior != PressBehavior::ReleaseOnly);
    if (performOnPress) Fire(ActionPhase::Performed, now);
    return;
  }

  switch (interaction.kind) {
    case InteractionKind::None:
      if (phase_ != ActionPhase::Started && phase_ != ActionPhase::Performed) break;
      Fire(ActionPhase::Canceled, now);
      ToWaiting();
      break;
    case InteractionKind::Tap:
      // A release that comes too late leaves the phase at Started, so the next CheckTimeout
      // reports the cancel.
      if (phase_ != ActionPhase::Started || tapExpired_ || now - startTime_ > interaction.duration) break;
      Fire(ActionPhase::Performed, now);
      ToWaiting();
      break;
    case InteractionKind::Press:
      if (phase_ != ActionPhase::Started && phase_ != ActionPhase::Performed) break;
      // PressOnly performed on the press already, so its release is a cancel. The other behaviors
      // perform on release, with no cancel after it.
      Fire(interaction.behavior == PressBehavior::PressOnly ? ActionPhase::Canceled : ActionPhase::Performed, now);
      ToWaiting();
      break;
  }
}

void InputAction::HandleValue(const Source& source, double now) {
  if (source.Actuation() > 0) {
    value_ = source.value;
    valueKind_ = source.Kind();
    // Started is reported only on leaving zero; further changes while in use just perform.
    if (phase_ == ActionPhase::Waiting) {
      startTime_ = now;
      Fire(ActionPhase::Started, now);
      if (!enabled()) return;
    }
    Fire(ActionPhase::Performed, now);
    return;
  }
  // The changed source is at zero, so the first other source still actuated, in binding order,
  // takes over the value and the action stays in use.
  for (const auto& other : sources_) {
    if (other.Actuation() <= 0) continue;
    value_ = other.value;
    valueKind_ = other.Kind();
    Fire(ActionPhase::Performed, now);
    return;
  }
  if (phase_ != ActionPhase::Started && phase_ != ActionPhase::Performed) return;
  // The value is cleared before the last perform, so listeners that only handle performed also
  // receive the zero.
  value_ = Vector2::Zero();
  valueKind_ = source.Kind();
  Fire(ActionPhase::Performed, now);
  if (!enabled()) return;
  Fire(ActionPhase::Canceled, now);
  ToWaiting();
}

void InputAction::ToWaiting() {
  if (enabled()) phase_ = ActionPhase::Waiting;
}

void InputAction::Fire(ActionPhase phase, double now) {
  // Set before the callbacks run, so they see the new phase on the action. The context holds
  // copies, which stay as they are even if a callback disables the action.
  phase_ = phase;
  CallbackContext context;
  context.action = this;
  context.phase = phase;
  context.device = actingDevice_;
  context.control = actingControl_;
  context.startTime = startTime_;
  context.time = now;
  context.value = value_;
  context.valueKind = valueKind_;
  Event<const CallbackContext&>& list =
      phase == ActionPhase::Started ? started : phase == ActionPhase::Performed ? performed : canceled;
  list.Invoke(context);
}

}  // namespace engine::input
