#include "platform/animation/animator_system.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/engine/world_local.h"

namespace engine::animation {

namespace {

// Before the tweens (order 100), so a tween can override an animated value.
constexpr int kFrameHookOrder = 0;

WorldLocal<std::shared_ptr<AnimatorSystem>> currentSystem;

}  // namespace

AnimatorSystem& AnimatorSystem::Current() {
  std::shared_ptr<AnimatorSystem>& system = currentSystem.Get();
  if (!system) {
    system = std::make_shared<AnimatorSystem>();
    // Held weakly: the world drops its locals and its hooks together.
    std::weak_ptr<AnimatorSystem> weak = system;
    World::Current().AddFrameHook(FramePhase::Update, kFrameHookOrder, [weak] {
      if (auto live = weak.lock()) live->TickAll();
    });
  }
  return *system;
}

void AnimatorSystem::Add(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.emplace_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
  std::erase_if(animators_, [&](const Ref<Animator>& a) { return !a || a.Get() == &animator; });
}

void AnimatorSystem::TickAll() {
  const World& world = World::Current();
  // Clips may switch objects (and so animators) on and off: walk a copy.
  const std::vector<Ref<Animator>> snapshot = animators_;
  for (const Ref<Animator>& ref : snapshot) {
    Animator* animator = ref.Get();
    if (!animator || !animator->isActiveAndEnabled()) continue;
    animator->Tick(animator->useUnscaledTime() ? world.time().unscaledDeltaTime() : world.time().deltaTime());
  }
  std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

}  // namespace engine::animation
