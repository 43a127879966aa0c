/*
 * Fades the overlay in and out and rotates its filler lines. Show and Hide only set the direction
 * and switch the component on; Update moves the alpha and switches the component off again at
 * either end, so an idle overlay costs no updates. The cycler runs two independent timers over two
 * message pools.
 */
#include "game/match/spine/loading_screen_behaviour.h"

#include <algorithm>

#include "platform/engine/data/random.h"

namespace zorp {

engine::WorldLocal<engine::Ref<LoadingScreenBehaviour>> LoadingScreenBehaviour::Instance;

void LoadingScreenBehaviour::Awake() {
  // The first overlay stays; a later copy leaves before it can replace Instance or be made
  // persistent.
  if (*Instance) {
    engine::Object::Destroy(&gameObject());  // at the end of the frame
    return;
  }
  Instance = engine::Ref<LoadingScreenBehaviour>(this);
  world().scenes().DontDestroyOnLoad(gameObject());
  if (loadingMessageDisplay) loadingMessageDisplay->SetEnabled(true);
  SetMessage("");
}

void LoadingScreenBehaviour::SetMessage(const std::string& text) {
  if (loadingMessageDisplay) loadingMessageDisplay->SetText(text);
}

void LoadingScreenBehaviour::Show(const std::string& loadingMessage) {
  SetEnabled(true);
  fadeIn = true;
  if (group) group->blocksRaycasts = true;
  // Switched on before the fade starts, as Update touches the canvas only when the alpha reaches 0
  // or 1.
  if (canvas) canvas->SetEnabled(true);
  SetMessage(loadingMessage);
}

void LoadingScreenBehaviour::Hide(const std::string& loadingMessage) {
  SetEnabled(true);
  fadeIn = false;
  // Fading out, it no longer stands in front: the screen under it takes the pointer at once.
  if (group) group->blocksRaycasts = false;
  SetMessage(loadingMessage);
}

void LoadingScreenBehaviour::Update() {
  if (!group) {
    SetEnabled(false);
    return;
  }
  // At the default rate of 2, a frame of 0.1 s moves the alpha by 0.2, so a full fade takes about
  // half a second.
  const float step = engine::Time::deltaTime() * rate;
  group->alpha = std::clamp(group->alpha + (fadeIn ? step : -step), 0.0f, 1.0f);
  if (group->alpha <= 0.0f || group->alpha >= 1.0f) {
    if (canvas) canvas->SetEnabled(group->alpha > 0.0f);
    SetEnabled(false);
  }
}

void LoadingMessageCycler::Draw(const engine::Ref<engine::ui::Text>& label, const std::vector<std::string>& pool) {
  if (!label || pool.empty()) return;
  label->SetText(pool[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(pool.size())))]);
}

void LoadingMessageCycler::OnEnable() {
  mainMessageTimer_ = 0.0f;
  prefixMessageTimer_ = 0.0f;
  // Both lines are drawn at once, so a freshly enabled screen does not wait out the first
  // interval.
  Draw(mainMessageDisplay, quirkyMessages);
  Draw(prefixDisplay, prefixMessages);
}

void LoadingMessageCycler::Update() {
  const float dt = engine::Time::deltaTime();
  auto tick = [dt](float& timer, float interval, const engine::Ref<engine::ui::Text>& label, const std::vector<std::string>& pool) {
    if (!label || pool.empty()) return;
    timer += dt;
    if (timer >= interval) {
      timer = 0.0f;  // one new line per interval at most; the remainder is dropped
      Draw(label, pool);
    }
  };
  tick(mainMessageTimer_, mainMessageInterval, mainMessageDisplay, quirkyMessages);
  tick(prefixMessageTimer_, prefixMessageInterval, prefixDisplay, prefixMessages);
}

}  // namespace zorp
