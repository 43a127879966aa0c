/*
 * Turns typed requests to animate a transform, rect, canvas group or graphic into tweens run by
 * the current world's backend. The helpers wrap a typed getter and setter so that they carry a
 * TweenValue, and the default backend unwraps them again into a typed engine property. The
 * alternative held in `to` fixes the value type, so `get`, `set` and `from` must use the same one.
 * The returned id is what a caller later hands to Cancel.
 */
#include "toolkit/interface/ui/ui_tweens.h"

#include "platform/engine/transform.h"
#include "platform/engine/world_local.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace orvan {
namespace {

// The engine's tweening library behind the UI's requests.
class EngineTweenBackend final : public IUITweenBackend {
 public:
  // std::visit picks the type from `to`, so a Vector3 goal builds a Property<Vector3>. A getter or
  // `from` holding another alternative makes std::get throw instead of converting.
  int Start(UITween tween) override {
    engine::tween::TweenHandle handle = std::visit(
        [&](auto to) {
          using T = decltype(to);
          // Copied out of the request because the property's lambdas are still called after this
          // function returns and `tween` is gone.
          auto get = tween.get;
          auto set = tween.set;
          engine::tween::Property<T> property{tween.owner, [get] { return std::get<T>(get()); },
                                              [set](const T& v) { set(TweenValue(v)); }};
          if (tween.from) return engine::tween::FromTo(property, std::get<T>(*tween.from), to, tween.settings.seconds);
          return engine::tween::To(property, to, tween.settings.seconds);
        },
        tween.to);
    const TweenSettings& s = tween.settings;
    handle.SetEase(s.curve).SetDelay(s.delay).SetIgnoreTimeScale(s.ignoreTimeScale);
    // Two ping-pong passes end at the start value: a scale going from 1 to 1.2 finishes at 1.
    if (s.pingPongOnce) handle.SetLoops(2, engine::tween::LoopType::PingPong);
    if (s.onComplete) handle.OnComplete(s.onComplete);
    return handle.id();
  }
  void Cancel(int id) override { engine::tween::Cancel(id); }
  void Cancel(const engine::Object& owner) override { engine::tween::Cancel(owner); }
};

struct BackendSlot {
  std::shared_ptr<IUITweenBackend> backend;
};
engine::WorldLocal<BackendSlot> gBackend;

template <class T>
int StartTween(std::string property, engine::Object* owner, std::function<T()> get, std::function<void(const T&)> set,
               T to, TweenSettings settings) {
  UITween tween;
  tween.property = std::move(property);
  tween.owner = owner;
  tween.get = [get] { return TweenValue(get()); };
  tween.set = [set](const TweenValue& v) { set(std::get<T>(v)); };
  tween.to = to;
  tween.settings = std::move(settings);
  return UITweens::Backend().Start(std::move(tween));
}

}  // namespace

// Creates the engine backend on first use, and again after a null was set. The slot owns it, so
// don't keep the reference across a SetBackend call.
IUITweenBackend& UITweens::Backend() {
  BackendSlot& slot = gBackend.Get();
  if (!slot.backend) slot.backend = std::make_shared<EngineTweenBackend>();
  return *slot.backend;
}

// The result is null when no backend was made yet; passing that null back later simply lets
// Backend() create one again. Ids handed out before the swap are not translated: Cancel sends them
// to the new backend.
std::shared_ptr<IUITweenBackend> UITweens::SetBackend(std::shared_ptr<IUITweenBackend> backend) {
  BackendSlot& slot = gBackend.Get();
  std::shared_ptr<IUITweenBackend> previous = std::move(slot.backend);
  slot.backend = std::move(backend);
  return previous;
}

// The lambdas refer to the transform itself, which is also named as owner, so the tween is tied to
// the object it writes to. The other property helpers follow this pattern.
int UITweens::Scale(engine::Transform& t, engine::Vector3 to, TweenSettings settings) {
  return StartTween<engine::Vector3>("scale", &t, [&t] { return t.localScale(); },
                                     [&t](const engine::Vector3& v) { t.SetLocalScale(v); }, to, std::move(settings));
}

int UITweens::MoveLocal(engine::Transform& t, engine::Vector3 to, TweenSettings settings) {
  return StartTween<engine::Vector3>("localPosition", &t, [&t] { return t.localPosition(); },
                                     [&t](const engine::Vector3& v) { t.SetLocalPosition(v); }, to,
                                     std::move(settings));
}

int UITweens::Move(engine::Transform& t, engine::Vector3 to, TweenSettings settings) {
  return StartTween<engine::Vector3>("position", &t, [&t] { return t.position(); },
                                     [&t](const engine::Vector3& v) { t.SetPosition(v); }, to, std::move(settings));
}

int UITweens::AnchoredMove(engine::ui::RectTransform& r, engine::Vector2 to, TweenSettings settings) {
  return StartTween<engine::Vector2>("anchoredPosition", &r, [&r] { return r.anchoredPosition(); },
                                     [&r](const engine::Vector2& v) { r.SetAnchoredPosition(v); }, to,
                                     std::move(settings));
}

int UITweens::Alpha(engine::ui::CanvasGroup& g, float to, TweenSettings settings) {
  return StartTween<float>("alpha", &g, [&g] { return g.alpha; }, [&g](const float& v) { g.alpha = v; }, to,
                           std::move(settings));
}

int UITweens::Color(engine::ui::Graphic& g, engine::Color to, TweenSettings settings) {
  return StartTween<engine::Color>("color", &g, [&g] { return g.color; },
                                   [&g](const engine::Color& v) { g.color = v; }, to, std::move(settings));
}

int UITweens::ColorValue(engine::Object* owner, engine::Color from, engine::Color to, TweenSettings settings,
                         std::function<void(engine::Color)> onUpdate) {
  UITween tween;
  tween.property = "colorValue";
  tween.owner = owner;
  // No object property is read here, so the getter returns the fixed start colour; `from` is set
  // too, which selects the FromTo path.
  tween.get = [from] { return TweenValue(from); };
  tween.set = [onUpdate = std::move(onUpdate)](const TweenValue& v) { onUpdate(std::get<engine::Color>(v)); };
  tween.from = from;
  tween.to = to;
  tween.settings = std::move(settings);
  return Backend().Start(std::move(tween));
}

// Resetting the caller's id makes a repeated call do nothing.
void UITweens::Cancel(int& id) {
  if (id != -1) Backend().Cancel(id);
  id = -1;
}

}  // namespace orvan
