#pragma once
// UITweens: every tween the UI layer starts goes through one per-world backend, so the visual
// responses can be recorded and finished by hand in tests. The default backend is the engine's
// tweening library.
//
// The rule of the UI reactions: each reaction keeps the id of its one running tween and cancels
// it before starting another; a cancelled tween never runs its completion.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/engine/math/color.h"
#include "platform/engine/math/vector.h"
#include "platform/engine/object.h"
#include "platform/tween/easing.h"
#include "platform/tween/tween.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace engine::ui

namespace orvan {

// Authored easing curves: a named ease or a keyed curve.
using EaseCurve = engine::tween::Easing;

using TweenValue = std::variant<float, engine::Vector2, engine::Vector3, engine::Color>;

// How a tween runs.
struct TweenSettings {
  float seconds = 1.0f;
  float delay = 0.0f;
  bool ignoreTimeScale = false;
  EaseCurve curve = engine::tween::Ease::Linear;
  bool pingPongOnce = false;  // there and back again (two passes)
  std::function<void()> onComplete;
};

// One tween request: where the value lives, where it goes, and how.
struct UITween {
  std::string property;         // "scale", "localPosition", "position", "alpha", "color", ...
  engine::Object* owner = nullptr;  // the tween is dropped with it
  std::function<TweenValue()> get;                 // read at the start (when `from` is empty)
  std::function<void(const TweenValue&)> set;
  std::optional<TweenValue> from;
  TweenValue to;
  TweenSettings settings;
};

class IUITweenBackend {
 public:
  virtual ~IUITweenBackend() = default;
  // Returns the new tween's id (never -1).
  virtual int Start(UITween tween) = 0;
  // Without completion. -1 and ids that are not running do nothing.
  virtual void Cancel(int id) = 0;
  // Every tween owned by `owner`, or, for a game object, by one of its components.
  virtual void Cancel(const engine::Object& owner) = 0;
};

class UITweens {
 public:
  // The current world's backend.
  static IUITweenBackend& Backend();
  // Replaces the current world's backend; null restores the engine's. Returns the previous one.
  static std::shared_ptr<IUITweenBackend> SetBackend(std::shared_ptr<IUITweenBackend> backend);

  static int Scale(engine::Transform& transform, engine::Vector3 to, TweenSettings settings);
  static int MoveLocal(engine::Transform& transform, engine::Vector3 to, TweenSettings settings);
  static int Move(engine::Transform& transform, engine::Vector3 to, TweenSettings settings);
  static int AnchoredMove(engine::ui::RectTransform& rect, engine::Vector2 to, TweenSettings settings);
  static int Alpha(engine::ui::CanvasGroup& group, float to, TweenSettings settings);
  static int Color(engine::ui::Graphic& graphic, engine::Color to, TweenSettings settings);
  // A colour value from `from` to `to`, handed to `onUpdate` at every step.
  static int ColorValue(engine::Object* owner, engine::Color from, engine::Color to, TweenSettings settings,
                        std::function<void(engine::Color)> onUpdate);

  // Cancels the tween with this id (when not -1) and sets it to -1.
  static void Cancel(int& id);
  static void CancelAll(const engine::Object& owner) { Backend().Cancel(owner); }
};

}  // namespace orvan
