/*
 * Turns controller JSON into an immutable AnimatorController. AnimatorController::Load parses the
 * text and hands the tree to ControllerLoader, which fills a fresh controller in a fixed order:
 * parameters, clips, states, transitions, then the default state. The order matters because names
 * are resolved to vector indices as they are read, so the target of a name must already be in its
 * vector. A failed check throws LoadError, which Load turns into a null result and a message.
 */
#include "platform/animation/animator_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/data/json.h"

namespace engine::animation {

namespace {

using Json = json::Json;

struct PropertyName {
  std::string_view name;
  TrackProperty property;
};

constexpr PropertyName kProperties[] = {
    {"localPosition.x", TrackProperty::LocalPositionX},    {"localPosition.y", TrackProperty::LocalPositionY},
    {"localPosition.z", TrackProperty::LocalPositionZ},    {"localEulerAngles.x", TrackProperty::LocalRotationX},
    {"localEulerAngles.y", TrackProperty::LocalRotationY}, {"localEulerAngles.z", TrackProperty::LocalRotationZ},
    {"localScale.x", TrackProperty::LocalScaleX},          {"localScale.y", TrackProperty::LocalScaleY},
    {"localScale.z", TrackProperty::LocalScaleZ},          {"color.r", TrackProperty::ColorR},
    {"color.g", TrackProperty::ColorG},                    {"color.b", TrackProperty::ColorB},
    {"color.a", TrackProperty::ColorA},                    {"active", TrackProperty::Active},
    {"sprite", TrackProperty::Sprite},
};

struct ModeName {
  std::string_view name;
  ConditionMode mode;
};

constexpr ModeName kModes[] = {
    {"if", ConditionMode::If},         {"ifNot", ConditionMode::IfNot},   {"greater", ConditionMode::Greater},
    {"less", ConditionMode::Less},     {"equals", ConditionMode::Equals}, {"notEqual", ConditionMode::NotEqual},
};

// Thrown inside the loader only, to unwind to Load with the first problem's text.
struct LoadError {
  std::string text;
};

[[noreturn]] void Fail(std::string text) { throw LoadError{std::move(text)}; }

const Json* Member(const Json& object, const char* name) {
  const auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

// An optional string that is absent comes back as "", the same as one written empty, so callers
// cannot tell the two apart. With required set, only presence and type are checked: "name": ""
// passes.
std::string String(const Json& object, const char* name, const std::string& where, bool required = true) {
  const Json* value = Member(object, name);
  if (!value) {
    if (required) Fail(where + ": missing \"" + name + "\"");
    return {};
  }
  if (!value->is_string()) Fail(where + ": \"" + name + "\" must be a string");
  return value->get<std::string>();
}

float Number(const Json& object, const char* name, float fallback, const std::string& where) {
  const Json* value = Member(object, name);
  if (!value) return fallback;
  if (!value->is_number()) Fail(where + ": \"" + name + "\" must be a number");
  const double number = value->get<double>();
  // Checked while still a double, because narrowing a value beyond float's range is undefined.
  // 1e39 is a legal JSON number but exceeds the float maximum of about 3.4e38, so it is refused
  // here.
  if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
    Fail(where + ": \"" + name + "\" is out of range");
  return static_cast<float>(number);
}

bool Bool(const Json& object, const char* name, bool fallback, const std::string& where) {
  const Json* value = Member(object, name);
  if (!value) return fallback;
  if (!value->is_boolean()) Fail(where + ": \"" + name + "\" must be true or false");
  return value->get<bool>();
}

// Lets callers loop over an optional section without testing for it: an absent one reads as empty.
// The empty array is static because the function returns a reference, which must outlive the call.
const Json& Array(const Json& object, const char* name, const std::string& where) {
  static const Json kEmpty = Json::array();
  const Json* value = Member(object, name);
  if (!value) return kEmpty;
  if (!value->is_array()) Fail(where + ": \"" + name + "\" must be an array");
  return *value;
}

void RequireObject(const Json& value, const std::string& where) {
  if (!value.is_object()) Fail(where + " must be an object");
}

}  // namespace

// Builds a controller member by member; every check names where in the text it failed.
class ControllerLoader {
 public:
  static std::shared_ptr<const AnimatorController> Load(const Json& root) {
    RequireObject(root, "controller");
    auto controller = std::make_shared<AnimatorController>();
    ReadParameters(root, *controller);
    ReadClips(root, *controller);
    ReadStates(root, *controller);
    ReadTransitions(root, *controller);
    // Without a defaultState the index keeps its initial 0, the first state in the file, which
    // exists because ReadStates refuses an empty list.
    const std::string defaultName = String(root, "defaultState", "controller", false);
    if (!defaultName.empty()) {
      controller->defaultState_ = controller->FindState(defaultName);
      if (controller->defaultState_ < 0) Fail("controller: default state \"" + defaultName + "\" does not exist");
    }
    return controller;
  }

 private:
  static void ReadParameters(const Json& root, AnimatorController& c) {
    for (const Json& entry : Array(root, "parameters", "controller")) {
      RequireObject(entry, "parameter");
      ParameterDef def;
      def.name = String(entry, "name", "parameter");
      const std::string where = "parameter \"" + def.name + "\"";
      if (c.FindParameter(def.name) >= 0) Fail(where + " is declared twice");
      const std::string type = String(entry, "type", where);
      if (type == "float") {
        def.type = ParameterType::Float;
        def.defaultValue = Number(entry, "default", 0.0f, where);
      } else if (type == "int") {
        def.type = ParameterType::Int;
        def.defaultValue = Number(entry, "default", 0.0f, where);
        // Defaults are stored as float for every type, so whole numbers are enforced here: 3
        // passes, 2.5 fails. The 1e9 bound keeps the value within a 32-bit int.
        if (def.defaultValue != std::trunc(def.defaultValue) || std::fabs(def.defaultValue) > 1e9f)
          Fail(where + ": an int default must be a whole number");
      } else if (type == "bool") {
        def.type = ParameterType::Bool;
        def.defaultValue = Bool(entry, "default", false, where) ? 1.0f : 0.0f;
      } else if (type == "trigger") {
        def.type = ParameterType::Trigger;
      } else {
        Fail(where + ": unknown type \"" + type + "\"");
      }
      c.parameters_.push_back(std::move(def));
    }
  }

  static void ReadClips(const Json& root, AnimatorController& c) {
    for (const Json& entry : Array(root, "clips", "controller")) {
      RequireObject(entry, "clip");
      Clip clip;
      clip.name = String(entry, "name", "clip");
      const std::string where = "clip \"" + clip.name + "\"";
      for (const Clip& other : c.clips_)
        if (other.name == clip.name) Fail(where + " is declared twice");
      clip.loop = Bool(entry, "loop", false, where);
      // Starting from 0 keeps the length from going negative when keys have negative times, and
      // gives a clip without tracks a length of 0 unless the file sets one.
      float lastKey = 0.0f;
      for (const Json& trackJson : Array(entry, "tracks", where)) {
        clip.tracks.push_back(ReadTrack(trackJson, where));
        const Track& track = clip.tracks.back();
        lastKey = std::max(lastKey, track.property == TrackProperty::Sprite
                                        ? (track.sprites.empty() ? 0.0f : track.sprites.back().time)
                                        : track.curve.EndTime());
      }
      // The authored length can extend a clip but not cut it. With the last key at 2.0, a length
      // of 3.0 gives 3.0, while 1.5 or no length gives 2.0.
      clip.length = std::max(Number(entry, "length", lastKey, where), lastKey);
      c.clips_.push_back(std::move(clip));
    }
  }

  static Track ReadTrack(const Json& entry, const std::string& clipWhere) {
    RequireObject(entry, clipWhere + " track");
    Track track;
    track.path = String(entry, "path", clipWhere, false);
    const std::string propertyName = String(entry, "property", clipWhere + " track");
    const std::string where = clipWhere + " track \"" + propertyName + "\"";
    const auto found = std::find_if(std::begin(kProperties), std::end(kProperties),
                                    [&](const PropertyName& p) { return p.name == propertyName; });
    if (found == std::end(kProperties)) Fail(clipWhere + ": unknown track property \"" + propertyName + "\"");
    track.property = found->property;

    if (track.property == TrackProperty::Sprite) {
      for (const Json& key : Array(entry, "keys", where)) {
        RequireObject(key, where + " key");
        track.sprites.push_back({Number(key, "time", 0.0f, where), String(key, "sprite", where)});
      }
      // Keys may be written in any order. Sorting stably keeps file order among equal times, so of
      // two sprites at 1.0 the one written later comes last and is the one in force.
      std::stable_sort(track.sprites.begin(), track.sprites.end(),
                       [](const SpriteKey& a, const SpriteKey& b) { return a.time < b.time; });
      return track;
    }

    const std::string interpolation = String(entry, "interpolation", where, false);
    // Active is stepped whatever the interpolation says, so the flag switches at a key instead of
    // sliding through the 0.5 limit between keys.
    const bool constant = track.property == TrackProperty::Active || interpolation == "constant";
    const bool linear = interpolation == "linear";
    if (!interpolation.empty() && !constant && !linear && interpolation != "smooth")
      Fail(where + ": unknown interpolation \"" + interpolation + "\"");
    std::vector<Keyframe> keys;
    for (const Json& key : Array(entry, "keys", where)) {
      RequireObject(key, where + " key");
      keys.push_back({Number(key, "time", 0.0f, where), Number(key, "value", 0.0f, where),
                      Number(key, "inTangent", 0.0f, where), Number(key, "outTangent", 0.0f, where)});
    }
    // Must come before the tangent loop, which takes the neighbouring elements as the neighbours
    // in time.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // Constant replaces both tangents with infinity, the mark of a stepped key. Smooth, also the
    // choice when no name is given, keeps the authored tangents, or 0 where absent.
    for (size_t i = 0; i < keys.size(); ++i) {
      if (constant) {
        keys[i].inTangent = keys[i].outTangent = std::numeric_limits<float>::infinity();
      } else if (linear) {
        // Each side's slope is the straight line to the neighbouring key.
        if (i > 0 && keys[i].time > keys[i - 1].time)
          keys[i].inTangent = (keys[i].value - keys[i - 1].value) / (keys[i].time - keys[i - 1].time);
        // For keys (0, 0), (2, 10) and (3, 10) the middle key gets an in slope of 10 / 2 = 5 and
        // an out slope of 0 / 1 = 0. Keys at the same time would divide by zero, so they keep the
        // authored tangent on that side, as do the outer sides of the first and last key.
        if (i + 1 < keys.size() && keys[i + 1].time > keys[i].time)
          keys[i].outTangent = (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
      }
    }
    track.curve = FloatCurve(std::move(keys));
    return track;
  }

  static void ReadStates(const Json& root, AnimatorController& c) {
    for (const Json& entry : Array(root, "states", "controller")) {
      RequireObject(entry, "state");
      State state;
      state.name = String(entry, "name", "state");
      const std::string where = "state \"" + state.name + "\"";
      if (c.FindState(state.name) >= 0) Fail(where + " is declared twice");
      const std::string clipName = String(entry, "clip", where, false);
      if (!clipName.empty()) {
        // Clip names are unique by now, so at most one matches. state.clip starts at -1, which
        // serves both as the not-found mark here and as the lasting value for a state without a
        // clip.
        for (size_t i = 0; i < c.clips_.size(); ++i)
          if (c.clips_[i].name == clipName) state.clip = static_cast<int>(i);
        if (state.clip < 0) Fail(where + ": clip \"" + clipName + "\" does not exist");
      }
      state.speed = Number(entry, "speed", 1.0f, where);
      c.states_.push_back(std::move(state));
    }
    // An empty list would leave the default index 0 pointing at nothing.
    if (c.states_.empty()) Fail("controller: no states");
  }

  static void ReadTransitions(const Json& root, AnimatorController& c) {
    for (const Json& entry : Array(root, "transitions", "controller")) {
      RequireObject(entry, "transition");
      Transition transition;
      const std::string fromName = String(entry, "from", "transition");
      const std::string toName = String(entry, "to", "transition");
      const std::string where = "transition \"" + fromName + "\" -> \"" + toName + "\"";
      // "*" leaves from at kAnyState, which is -1, the same value FindState returns for an unknown
      // name. The failure check therefore has to stay inside this branch, or every any-state
      // transition would be refused.
      if (fromName != "*") {
        transition.from = c.FindState(fromName);
        if (transition.from < 0) Fail(where + ": state \"" + fromName + "\" does not exist");
      }
      transition.to = c.FindState(toName);
      if (transition.to < 0) Fail(where + ": state \"" + toName + "\" does not exist");
      transition.canTransitionToSelf = Bool(entry, "canTransitionToSelf", false, where);
      if (const Json* exitTime = Member(entry, "exitTime")) {
        // An explicit null counts as no exit time; passed on to Number it would fail as not a
        // number.
        if (!exitTime->is_null()) {
          transition.hasExitTime = true;
          transition.exitTime = Number(entry, "exitTime", 1.0f, where);
        }
      }
      for (const Json& conditionJson : Array(entry, "conditions", where))
        transition.conditions.push_back(ReadCondition(conditionJson, c, where));
      // Without conditions or an exit time the transition would fire every frame.
      if (transition.conditions.empty() && !transition.hasExitTime) {
        // 1.0 is one full play in normalised time, so a bare from/to pair waits until the current
        // state's clip has played through once.
        transition.hasExitTime = true;
        transition.exitTime = 1.0f;
      }
      c.transitions_.push_back(std::move(transition));
    }
  }

  static Condition ReadCondition(const Json& entry, const AnimatorController& c, const std::string& where) {
    RequireObject(entry, where + " condition");
    Condition condition;
    const std::string parameterName = String(entry, "parameter", where + " condition");
    condition.parameter = c.FindParameter(parameterName);
    if (condition.parameter < 0) Fail(where + ": parameter \"" + parameterName + "\" does not exist");
    const std::string modeName = String(entry, "mode", where + " condition");
    const auto found =
        std::find_if(std::begin(kModes), std::end(kModes), [&](const ModeName& m) { return m.name == modeName; });
    if (found == std::end(kModes)) Fail(where + ": unknown condition mode \"" + modeName + "\"");
    condition.mode = found->mode;
    condition.threshold = Number(entry, "threshold", 0.0f, where);

    const ParameterType type = c.parameters_[static_cast<size_t>(condition.parameter)].type;
    const bool flag = type == ParameterType::Bool || type == ParameterType::Trigger;
    const bool flagMode = condition.mode == ConditionMode::If || condition.mode == ConditionMode::IfNot;
    // Bools accept if and ifNot, triggers only if, floats greater and less, ints greater, less,
    // equals and notEqual. For example, greater on a bool has flag true and flagMode false, so it
    // fails; equals on a float passes that first test and is caught by the last one.
    if (flag != flagMode || (type == ParameterType::Trigger && condition.mode != ConditionMode::If) ||
        (type == ParameterType::Float && (condition.mode == ConditionMode::Equals || condition.mode == ConditionMode::NotEqual)))
      Fail(where + ": mode \"" + modeName + "\" does not suit parameter \"" + parameterName + "\"");
    return condition;
  }
};

// error is written only on failure and keeps its old content on success. Only LoadError is caught;
// when one is thrown, the partly filled controller is freed as the stack unwinds.
std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view jsonText, std::string& error) {
  Json root;
  if (!json::Parse(jsonText, root)) {
    error = "controller: not valid JSON";
    return nullptr;
  }
  try {
    return ControllerLoader::Load(root);
  } catch (const LoadError& e) {
    error = e.text;
    return nullptr;
  }
}

// Linear scan with an exact match. During loading it sees just the states added so far, so
// ReadStates can use it to detect a duplicate before adding the new state.
int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace engine::animation
