/*
 * Runs a state machine over shared, read-only controller data and writes the current state's clip
 * onto scene objects. Parameter setters and Play change the inputs; Tick then advances time,
 * applies the clip and tests transitions, while Enter and Exit bracket each state and call its
 * behaviours. Those callbacks can re-enter this code by playing a state or switching the object
 * off. Code that goes on after a callback therefore compares entries_ with an earlier copy, or
 * checks state_, before using the old state. Since state_ is a bare index into the controller, -1
 * has to be ruled out before it is used.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animation_targets.h"
#include "platform/animation/animator_system.h"
#include "platform/engine/base/log.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/transform.h"

namespace engine::animation {

namespace {

const char* TypeName(ParameterType type) {
  switch (type) {
    case ParameterType::Float: return "float";
    case ParameterType::Int: return "int";
    case ParameterType::Bool: return "bool";
    case ParameterType::Trigger: return "trigger";
  }
  return "?";
}

// Values a clip wants on one target this frame, written together so that partial vector
// tracks (only x, say) keep the other components as they are.
struct PendingWrite {
  // Identifies the entry: one per object within a single Apply, however many of its tracks are
  // written.
  GameObject* target;
  Vector3 position, euler, scale;
  Color color;
  bool positionSet[3] = {false, false, false};
  bool eulerSet[3] = {false, false, false};
  bool scaleSet[3] = {false, false, false};
  bool colorSet[4] = {false, false, false, false};
};

// Returns a reference, so the same helper reads and writes. Any index other than 0 or 1 lands on
// z.
float& Axis(Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

float& Channel(Color& c, int channel) { return channel == 0 ? c.r : channel == 1 ? c.g : channel == 2 ? c.b : c.a; }

// Fills only the axes no track wrote. With a lone x track at 3 and a current value of (1, 2, 5),
// the result is (3, 2, 5).
void Merge(Vector3& into, const Vector3& from, const bool set[3]) {
  if (!set[0]) into.x = from.x;
  if (!set[1]) into.y = from.y;
  if (!set[2]) into.z = from.z;
}

}  // namespace

// The loop takes bytes as unsigned so that non-ASCII names hash alike whether or not plain char is
// signed. The top bit of the hash survives the cast, so ids can be negative: an empty name gives
// -2128831035. Only -1 results from lookups mean "missing"; a negative id does not.
int Animator::StringToHash(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : name) {
    hash ^= c;
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

// Exit has to come first, because it looks up the old state's name and length in the old
// controller. The index and values are then rebuilt before Enter, whose behaviours may already
// read or set parameters.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  if (state_ >= 0) Exit();
  controller_ = std::move(controller);
  parameterIndex_.clear();
  if (controller_) {
    const auto& parameters = controller_->parameters();
    for (size_t i = 0; i < parameters.size(); ++i) {
      // emplace keeps the existing entry, so on a clash the earlier parameter stays reachable by
      // id and the later one does not.
      if (!parameterIndex_.emplace(StringToHash(parameters[i].name), static_cast<int>(i)).second)
        Log::Warning("Animator \"" + name() + "\": parameter \"" + parameters[i].name + "\" shares its id with another");
    }
  }
  ResetParameters();
  // A remembered state is an index into the previous controller's list and would mean nothing in
  // the new one.
  pendingState_ = -1;
  if (controller_ && isActiveAndEnabled()) Enter(controller_->defaultState(), 0.0f);
}

// Keeps values_ the same length as the controller's parameter list, which lets an index found for
// one be used on the other unchecked.
void Animator::ResetParameters() {
  values_.assign(controller_ ? controller_->parameters().size() : 0, ParameterValue{});
  if (!controller_) return;
  const auto& parameters = controller_->parameters();
  for (size_t i = 0; i < parameters.size(); ++i) {
    values_[i].number = parameters[i].defaultValue;
    // The cast truncates towards zero, so a default of 2.9 becomes 2 for an Int.
    values_[i].integer = static_cast<int>(parameters[i].defaultValue);
    // A trigger starts unset whatever its default is; only a Bool takes a non-zero default as
    // true.
    values_[i].flag = parameters[i].type == ParameterType::Bool && parameters[i].defaultValue != 0.0f;
  }
}

int Animator::Find(int id, ParameterType type) const {
  const auto it = parameterIndex_.find(id);
  if (it == parameterIndex_.end()) return -1;
  const ParameterType actual = controller_->parameters()[static_cast<size_t>(it->second)].type;
  // A trigger reads like a bool.
  if (actual != type && !(type == ParameterType::Bool && actual == ParameterType::Trigger)) return -1;
  return it->second;
}

// Stricter than Find: the type must match exactly, so SetBool on a trigger is refused although
// GetBool can read it. The returned pointer goes into values_ and is meant for immediate use, as a
// reset refills that vector.
Animator::ParameterValue* Animator::Writable(int id, std::string_view nameForLog, ParameterType type) {
  const auto it = parameterIndex_.find(id);
  if (it != parameterIndex_.end() && controller_->parameters()[static_cast<size_t>(it->second)].type == type)
    return &values_[static_cast<size_t>(it->second)];
  const std::string label = nameForLog.empty() ? "with id " + std::to_string(id) : "\"" + std::string(nameForLog) + "\"";
  Log::Warning("Animator \"" + name() + "\": no " + TypeName(type) + " parameter " + label);
  return nullptr;
}

void Animator::SetBool(int id, bool value, std::string_view nameForLog) {
  if (ParameterValue* p = Writable(id, nameForLog, ParameterType::Bool)) p->flag = value;
}

void Animator::SetInteger(int id, int value, std::string_view nameForLog) {
  if (ParameterValue* p = Writable(id, nameForLog, ParameterType::Int)) p->integer = value;
}

void Animator::SetFloat(int id, float value, std::string_view nameForLog) {
  if (ParameterValue* p = Writable(id, nameForLog, ParameterType::Float)) p->number = value;
}

// The flag stays up across frames until a transition that tests it is taken, ResetTrigger clears
// it, or the parameters are reset.
void Animator::SetTrigger(int id, std::string_view nameForLog) {
  if (ParameterValue* p = Writable(id, nameForLog, ParameterType::Trigger)) p->flag = true;
}

void Animator::ResetTrigger(int id, std::string_view nameForLog) {
  if (ParameterValue* p = Writable(id, nameForLog, ParameterType::Trigger)) p->flag = false;
}

bool Animator::GetBool(int id) const {
  const int index = Find(id, ParameterType::Bool);
  return index >= 0 && values_[static_cast<size_t>(index)].flag;
}

int Animator::GetInteger(int id) const {
  const int index = Find(id, ParameterType::Int);
  return index >= 0 ? values_[static_cast<size_t>(index)].integer : 0;
}

float Animator::GetFloat(int id) const {
  const int index = Find(id, ParameterType::Float);
  return index >= 0 ? values_[static_cast<size_t>(index)].number : 0.0f;
}

// Looks at the id alone, so it is true for a parameter of any type.
bool Animator::HasParameter(std::string_view name) const { return parameterIndex_.count(StringToHash(name)) > 0; }

void Animator::Play(std::string_view stateName, float normalizedTime) {
  const int state = controller_ ? controller_->FindState(stateName) : -1;
  if (state < 0) {
    Log::Warning("Animator \"" + name() + "\": no state \"" + std::string(stateName) + "\"");
    return;
  }
  if (!isActiveAndEnabled()) {
    // Holds one request only: a later Play while inactive replaces it.
    pendingState_ = state;
    pendingTime_ = normalizedTime;
    return;
  }
  // There is no check for the same state, so playing the current one exits it and starts it again.
  if (state_ >= 0) Exit();
  Enter(state, normalizedTime);
}

const std::string& Animator::currentStateName() const {
  // Gives the returned reference something that outlives the call when no state is current.
  static const std::string kNone;
  return state_ >= 0 ? controller_->states()[static_cast<size_t>(state_)].name : kNone;
}

// Needs a current state. The fallback of 1 keeps the division in currentStateNormalizedTime away
// from zero, and makes normalised time equal to state time in seconds when there is no clip.
float Animator::StateLength() const {
  const State& state = controller_->states()[static_cast<size_t>(state_)];
  if (state.clip < 0) return 1.0f;
  const float length = controller_->clips()[static_cast<size_t>(state.clip)].length;
  return length > 0.0f ? length : 1.0f;
}

// Does not wrap for looping clips: 5 seconds into a 2 second clip gives 2.5. An exit time of 1
// therefore means one full play, and 3 means three.
float Animator::currentStateNormalizedTime() const { return state_ >= 0 ? stateTime_ / StateLength() : 0.0f; }

void Animator::AddStateBehaviour(std::string_view state, std::unique_ptr<StateBehaviour> behaviour) {
  if (behaviour) behaviours_.emplace_back(std::string(state), std::move(behaviour));
}

// Builds a separate list so that a callback adding behaviours cannot disturb the caller's loop.
// The pointers are borrowed; behaviours_ keeps ownership.
std::vector<StateBehaviour*> Animator::BehavioursOf(int state) const {
  std::vector<StateBehaviour*> out;
  if (state < 0) return out;
  const std::string& stateName = controller_->states()[static_cast<size_t>(state)].name;
  for (const auto& [name, behaviour] : behaviours_)
    if (name == stateName) out.push_back(behaviour.get());
  return out;
}

void Animator::Enter(int state, float normalizedTime) {
  // Must be set before StateLength is called, which reads it. Starting at 0.5 in a 2 second clip
  // then gives a state time of 1 second.
  state_ = state;
  ++entries_;
  stateTime_ = normalizedTime * StateLength();
  // Bindings point into the clip being left. Rebuilding them also forgets the last sprite written.
  bound_.clear();
  const State& s = controller_->states()[static_cast<size_t>(state)];
  if (s.clip >= 0) {
    for (const Track& track : controller_->clips()[static_cast<size_t>(s.clip)].tracks) {
      // An empty path means the animator's own object. A path that finds nothing costs only its
      // own track; the rest of the clip still plays.
      GameObject* target = track.path.empty() ? &gameObject() : gameObject().Find(track.path);
      if (!target) {
        Log::Warning("Animator \"" + name() + "\": no object \"" + track.path + "\" for state \"" + s.name + "\"");
        continue;
      }
      bound_.push_back({&track, Ref<GameObject>(target), {}});
    }
  }
  const long entries = entries_;
  for (StateBehaviour* behaviour : BehavioursOf(state)) {
    if (entries_ != entries) return;  // an earlier behaviour moved on
    behaviour->OnStateEnter(*this, {s.name, currentStateNormalizedTime()});
  }
}

// Leaves state_ as it was, so behaviours still see the state they are leaving; the caller moves on
// to the next state or to -1. Requires a current state.
void Animator::Exit() {
  const int state = state_;
  const std::string& stateName = controller_->states()[static_cast<size_t>(state)].name;
  const float normalized = currentStateNormalizedTime();
  for (StateBehaviour* behaviour : BehavioursOf(state)) behaviour->OnStateExit(*this, {stateName, normalized});
}

void Animator::OnEnable() {
  AnimatorSystem::Current().Add(*this);
  if (!controller_ || state_ >= 0) return;
  const int state = pendingState_ >= 0 ? pendingState_ : controller_->defaultState();
  const float time = pendingState_ >= 0 ? pendingTime_ : 0.0f;
  // Cleared before Enter, so a request stored by a behaviour during entry is not wiped afterwards.
  pendingState_ = -1;
  Enter(state, time);
}

void Animator::OnDisable() {
  AnimatorSystem::Current().Remove(*this);
  // Runs before state_ and the parameters are reset, so exit behaviours can still read both.
  if (state_ >= 0) Exit();
  state_ = -1;
  bound_.clear();
  ResetParameters();
}

// An empty condition list holds, which lets a transition depend on exit time alone. Comparisons
// are strict: Greater with threshold 3 fails at 3 and passes at 4. Equals on a Float is an exact
// match.
bool Animator::ConditionsHold(const Transition& transition) const {
  for (const Condition& c : transition.conditions) {
    const ParameterDef& def = controller_->parameters()[static_cast<size_t>(c.parameter)];
    const ParameterValue& v = values_[static_cast<size_t>(c.parameter)];
    const float number = def.type == ParameterType::Int ? static_cast<float>(v.integer) : v.number;
    bool holds = false;
    switch (c.mode) {
      case ConditionMode::If: holds = v.flag; break;
      case ConditionMode::IfNot: holds = !v.flag; break;
      case ConditionMode::Greater: holds = number > c.threshold; break;
      case ConditionMode::Less: holds = number < c.threshold; break;
      case ConditionMode::Equals: holds = number == c.threshold; break;
      case ConditionMode::NotEqual: holds = number != c.threshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

// Takes at most one transition per call, so a chain of states needs a frame for each step.
void Animator::TakeTransitions() {
  const float normalized = currentStateNormalizedTime();
  for (const bool anyState : {true, false}) {
    for (const Transition& t : controller_->transitions()) {
      if (anyState != (t.from == Transition::kAnyState)) continue;
      if (!anyState && t.from != state_) continue;
      // Without this, an any-state transition on a Bool that stays true would restart its own
      // target every frame.
      if (anyState && t.to == state_ && !t.canTransitionToSelf) continue;
      if (t.hasExitTime && normalized < t.exitTime) continue;
      if (!ConditionsHold(t)) continue;
      // Triggers are used up only once the whole transition has passed, so a failed test leaves
      // them set. Clearing them before Exit and Enter means a trigger raised by those behaviours
      // survives for the next frame.
      for (const Condition& c : t.conditions)
        if (controller_->parameters()[static_cast<size_t>(c.parameter)].type == ParameterType::Trigger)
          values_[static_cast<size_t>(c.parameter)].flag = false;
      Exit();
      Enter(t.to, 0.0f);
      return;
    }
  }
}

void Animator::Apply() {
  const State& state = controller_->states()[static_cast<size_t>(state_)];
  if (state.clip < 0) return;
  const Clip& clip = controller_->clips()[static_cast<size_t>(state.clip)];
  // stateTime_ keeps growing, so it is mapped into the clip here. At 5 seconds in a 2 second clip,
  // a looping clip is sampled at 1 and a non-looping one holds its end at 2.
  const float time = clip.length <= 0.0f ? 0.0f : clip.loop ? Repeat(stateTime_, clip.length) : Clamp(stateTime_, 0.0f, clip.length);

  std::vector<PendingWrite> writes;
  std::vector<std::pair<Ref<GameObject>, bool>> activations;
  // The reference is good only until the next push_back, so each track fetches its own and
  // finishes with it before the loop goes on.
  auto pendingFor = [&writes](GameObject* target) -> PendingWrite& {
    for (PendingWrite& w : writes)
      if (w.target == target) return w;
    writes.push_back({target, {}, {}, {}, {}});
    return writes.back();
  };

  for (BoundTrack& bound : bound_) {
    GameObject* target = bound.target.Get();
    if (!target) continue;
    const Track& track = *bound.track;
    if (track.property == TrackProperty::Sprite) {
      if (track.sprites.empty()) continue;
      // Picks the last key at or before the current time; keys must be sorted by time. With keys
      // at 0, 0.5 and 1, time 0.5 finds the key at 1 and steps back to 0.5. Before the first key,
      // the first is used.
      auto it = std::upper_bound(track.sprites.begin(), track.sprites.end(), time,
                                 [](float t, const SpriteKey& k) { return t < k.time; });
      const std::string& key = it == track.sprites.begin() ? it->key : std::prev(it)->key;
      // Written only when the key changes, so a looping or held pose does not set the same sprite
      // each frame.
      if (key != bound.lastSprite) {
        if (auto* sprite = target->GetComponent<ISpriteTarget>()) sprite->SetAnimatedSprite(key);
        bound.lastSprite = key;
      }
      continue;
    }
    const float value = track.curve.Evaluate(time);
    if (track.property == TrackProperty::Active) {
      // Queued rather than applied, so all poses are written first. Exactly 0.5 counts as off.
      activations.emplace_back(target, value > 0.5f);
      continue;
    }
    PendingWrite& w = pendingFor(target);
    // The arithmetic below relies on the enum's order: position, rotation, scale, then colour,
    // with X, Y, Z and the colour channels consecutive. Sprite and Active have already been dealt
    // with above.
    const int p = static_cast<int>(track.property);
    if (p <= static_cast<int>(TrackProperty::LocalPositionZ)) {
      const int axis = p - static_cast<int>(TrackProperty::LocalPositionX);
      Axis(w.position, axis) = value;
      w.positionSet[axis] = true;
    } else if (p <= static_cast<int>(TrackProperty::LocalRotationZ)) {
      const int axis = p - static_cast<int>(TrackProperty::LocalRotationX);
      Axis(w.euler, axis) = value;
      w.eulerSet[axis] = true;
    } else if (p <= static_cast<int>(TrackProperty::LocalScaleZ)) {
      const int axis = p - static_cast<int>(TrackProperty::LocalScaleX);
      Axis(w.scale, axis) = value;
      w.scaleSet[axis] = true;
    } else {
      const int channel = p - static_cast<int>(TrackProperty::ColorR);
      Channel(w.color, channel) = value;
      w.colorSet[channel] = true;
    }
  }

  for (PendingWrite& w : writes) {
    Transform& t = w.target->transform();
    if (w.positionSet[0] || w.positionSet[1] || w.positionSet[2]) {
      Merge(w.position, t.localPosition(), w.positionSet);
      t.SetLocalPosition(w.position);
    }
    if (w.eulerSet[0] || w.eulerSet[1] || w.eulerSet[2]) {
      Merge(w.euler, t.localEulerAngles(), w.eulerSet);
      t.SetLocalEulerAngles(w.euler);
    }
    if (w.scaleSet[0] || w.scaleSet[1] || w.scaleSet[2]) {
      Merge(w.scale, t.localScale(), w.scaleSet);
      t.SetLocalScale(w.scale);
    }
    if (w.colorSet[0] || w.colorSet[1] || w.colorSet[2] || w.colorSet[3]) {
      if (auto* colour = w.target->GetComponent<IColorTarget>()) {
        // Starts from the present colour so that, for example, an alpha-only track fades without
        // changing the tint.
        Color c = colour->AnimatedColor();
        for (int channel = 0; channel < 4; ++channel)
          if (w.colorSet[channel]) Channel(c, channel) = Channel(w.color, channel);
        colour->SetAnimatedColor(c);
      }
    }
  }

  // Last, because switching objects may switch this animator off and reset it.
  const long entries = entries_;
  // The entry count catches a new state even if the object went off and on again; state_ catches
  // it staying off. Each target is resolved again because an earlier switch may have destroyed it.
  for (auto& [target, active] : activations) {
    if (entries_ != entries || state_ < 0) return;
    if (GameObject* g = target.Get(); g && g->activeSelf() != active) g->SetActive(active);
  }
}

void Animator::Tick(float deltaTime) {
  if (!controller_ || state_ < 0) return;
  // The two speeds multiply: at speed 2 in a state of speed 0.5, time runs at the normal rate.
  stateTime_ += deltaTime * speed_ * controller_->states()[static_cast<size_t>(state_)].speed;
  const long entries = entries_;
  // The state's clip is written at its new time even on the frame the state is left, so a
  // state that ends by exit time shows its last pose.
  Apply();
  if (entries_ != entries || state_ < 0) return;  // an active track switched this object off
  TakeTransitions();
  // A behaviour called during the transition may have switched the animator off, leaving no state
  // to write.
  if (state_ < 0) return;
  if (entries_ != entries) {
    // Entered this frame: the new clip starts now; its behaviours had their enter instead of
    // an update.
    Apply();
    return;
  }
  const int state = state_;
  const std::string& stateName = controller_->states()[static_cast<size_t>(state)].name;
  for (StateBehaviour* behaviour : BehavioursOf(state)) {
    if (entries_ != entries) return;  // a behaviour played another state or switched the object off
    behaviour->OnStateUpdate(*this, {stateName, currentStateNormalizedTime()}, deltaTime);
  }
}

}  // namespace engine::animation
