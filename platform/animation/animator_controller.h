// AnimatorController: the authored state machine an Animator runs, loaded from JSON.
//
// A controller is immutable once loaded and shared by every animator that uses it; the
// per-object state (parameter values, current state, time) lives in the Animator. The JSON
// layout is described in data/animation/README.md.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/math/float_curve.h"

namespace engine::animation {

enum class ParameterType { Float, Int, Bool, Trigger };

struct ParameterDef {
  std::string name;
  ParameterType type = ParameterType::Bool;
  float defaultValue = 0.0f;  // bools and triggers: 0 or 1; ints: a whole number
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct Condition {
  int parameter = 0;  // index into parameters
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;
};

struct Transition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  // state index, or kAnyState
  int to = 0;
  std::vector<Condition> conditions;  // all must hold
  // With an exit time the transition also waits until the state's normalised time reaches it.
  bool hasExitTime = false;
  float exitTime = 1.0f;
  // Any-state transitions skip their own target unless this is set.
  bool canTransitionToSelf = false;
};

// What a clip track drives on its target object.
enum class TrackProperty {
  LocalPositionX, LocalPositionY, LocalPositionZ,
  LocalRotationX, LocalRotationY, LocalRotationZ,  // local Euler angles in degrees
  LocalScaleX, LocalScaleY, LocalScaleZ,
  ColorR, ColorG, ColorB, ColorA,  // through IColorTarget
  Active,                          // the object's own active flag: value above 0.5 is on
  Sprite,                          // through ISpriteTarget
};

struct SpriteKey {
  float time = 0.0f;
  std::string key;
};

struct Track {
  std::string path;  // target below the animator's object ("" is the object itself)
  TrackProperty property = TrackProperty::LocalPositionX;
  FloatCurve curve;              // every property but Sprite
  std::vector<SpriteKey> sprites;  // Sprite: the key in force is the last one at or before the time
};

struct Clip {
  std::string name;
  float length = 0.0f;  // seconds; at least the last key's time
  bool loop = false;
  std::vector<Track> tracks;
};

struct State {
  std::string name;
  int clip = -1;  // index into clips, -1 for none
  float speed = 1.0f;
};

class AnimatorController {
 public:
  // Parses a controller. On failure returns null and sets error to what is wrong (the first
  // problem found); the text is untrusted, so nothing in it can crash the loader.
  static std::shared_ptr<const AnimatorController> Load(std::string_view jsonText, std::string& error);

  const std::vector<ParameterDef>& parameters() const { return parameters_; }
  const std::vector<State>& states() const { return states_; }
  const std::vector<Transition>& transitions() const { return transitions_; }
  const std::vector<Clip>& clips() const { return clips_; }
  int defaultState() const { return defaultState_; }

  // Index by name, -1 when absent.
  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;

 private:
  friend class ControllerLoader;
  std::vector<ParameterDef> parameters_;
  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::vector<Clip> clips_;
  int defaultState_ = 0;
};

}  // namespace engine::animation
