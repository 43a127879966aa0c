/*
 * Reports a click on the button as the Discord one-off task to the records bound to it. Activation
 * starts a routine that waits for the achievements and binds; deactivation unbinds and empties the
 * list, with bound_ keeping the two in step.
 */
#include "game/meta/achievements/discord_button.h"

#include "game/meta/achievements/zorp_achievement_manager.h"
#include "platform/ui/button.h"

namespace zorp::achievements {

void DiscordButton::OnCreated() {
  OrvanUIButton::OnCreated();
  _miscObservable = this;
  zorpAchievementManager = engine::Ref<ZorpAchievementManager>(ZorpAchievementManager::Find(world()));
}

void DiscordButton::Start() {
  if (engine::ui::Button* button = Btn())
    button->onClick.Subscribe(this, [this] { NotifyObservers(MiscAchievementType::Discord); });
}

void DiscordButton::OnEnable() { StartRoutine(BindWhenLoaded()); }

engine::Routine DiscordButton::BindWhenLoaded() {
  while (!*orvan::AchievementManager::loadedAchievements) co_await engine::NextFrame();
  // A binding already in place is kept; adding again would list each record twice and report a
  // click twice.
  if (bound_) co_return;
  // The lookup in OnCreated may have come before the manager existed, so it is tried again here.
  if (!zorpAchievementManager.Get())
    zorpAchievementManager = engine::Ref<ZorpAchievementManager>(ZorpAchievementManager::Find(world()));
  ZorpAchievementManager* manager = zorpAchievementManager.Get();
  if (!manager) co_return;
  manager->AddObservers<Misc_AchievementProgress>(static_cast<int>(ZorpAchievementType::Misc), *this);
  bound_ = true;
}

void DiscordButton::OnDeactivated() {
  OrvanUIButton::OnDeactivated();
  if (!bound_) return;
  if (ZorpAchievementManager* manager = zorpAchievementManager.Get())
    manager->RemoveObservers<Misc_AchievementProgress>(static_cast<int>(ZorpAchievementType::Misc), *this);
  // The framework's unbinding skips records that completed meanwhile; they leave too, so the
  // next activation starts from an empty list.
  _socialObservers.clear();
  bound_ = false;
}

}  // namespace zorp::achievements
