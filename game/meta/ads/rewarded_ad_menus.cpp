/*
 * Shows the confirmation menu for the payload kind requested from AdManager and closes the screen
 * once. Each menu decides in its own Start whether to appear, while RewardedAdManager picks its
 * menu separately and wires the two buttons. Watch goes to AdManager and comes back through
 * OnRewardedAdClosed; Back and a missing AdManager go straight to the same close handler. The kind
 * has to be requested before this screen starts, since both sides read it then.
 */
#include "game/meta/ads/rewarded_ad_menus.h"

#include "game/meta/ads/ad_manager.h"
#include "game/meta/customisation/customisation_item.h"
#include "game/meta/customisation/shop.h"
#include "platform/ui/button.h"

namespace zorp {

bool RewardedAdMenu::showMenu() const {
  AdManager* ads = AdManager::Instance->Get();
  return ads && ads->payloadRequested() == payloadType;
}

void RewardedAdMenu::Start() { StartRoutine(ShowWhenRequested()); }

engine::Routine RewardedAdMenu::ShowWhenRequested() {
  HideMenu();
  if (!showMenu()) co_return;
  // Filled in while the menu is still hidden, so the hat's picture is set before the menu shows.
  SetPayload();
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  ShowMenu();
}

void RewardedHatAdMenu::SetPayload() {
  AdManager* ads = AdManager::Instance->Get();
  if (!ads || !hat) return;
  const auto* payload = dynamic_cast<const rewards::HatPayload*>(ads->generatedPayload().get());
  // A missing payload or one for crates leaves the authored picture in place.
  if (!payload) return;
  // The catalogue's own item, which keeps the sprite once it has loaded.
  customisation::ItemPtr item;
  if (!payload->_Item() || !customisation::ShopSO::TryGetItem(payload->_Item()->UniqueID(), item)) return;
  auto* spriteItem = dynamic_cast<customisation::CustomisationSpriteItemSO*>(item.get());
  engine::render::SpritePtr sprite;
  // A sprite still loading keeps the authored one.
  if (spriteItem && spriteItem->TryGetCharacterSprite(sprite, {}) && sprite) hat->sprite = sprite->key;
}

void RewardedAdManager::Start() {
  AdManager* ads = AdManager::Instance->Get();
  const bool crates = !ads || ads->payloadRequested() == rewards::PayloadType::Crates;
  // Chosen once; a later change of the requested kind does not move the button handlers.
  menu_ = crates ? crateMenu : hatMenu;
  RewardedAdMenu* chosen = menu_.Get();
  if (!chosen) return;
  if (chosen->watchAdButton && chosen->watchAdButton->Btn())
    chosen->watchAdButton->Btn()->onClick.Subscribe(this, [this] { WatchRewardedAd(); });
  if (chosen->backButton && chosen->backButton->Btn())
    chosen->backButton->Btn()->onClick.Subscribe(this, [this] { BackButtonClicked(); });
}

void RewardedAdManager::OnEnable() {
  closedSubscription_ = AdManager::OnRewardedAdClosed->Subscribe(this, [this] { AdManagerOnOnRewardedAdClosed(); });
}

void RewardedAdManager::OnDisable() { AdManager::OnRewardedAdClosed->Unsubscribe(closedSubscription_); }

void RewardedAdManager::TurnButtonsOff() {
  RewardedAdMenu* chosen = menu_.Get();
  if (!chosen) return;
  for (const auto& button : {chosen->watchAdButton, chosen->backButton})
    if (button) button->SetIsInteractable(false);
}

void RewardedAdManager::WatchRewardedAd() {
  // After Back, a press that arrives while the screen unloads must not start a video.
  if (closing_) return;
  TurnButtonsOff();
  if (AdManager* ads = AdManager::Instance->Get())
    ads->WatchRewardedAd();
  else
    AdManagerOnOnRewardedAdClosed();
}

void RewardedAdManager::BackButtonClicked() {
  TurnButtonsOff();
  AdManagerOnOnRewardedAdClosed();
}

void RewardedAdManager::AdManagerOnOnRewardedAdClosed() {
  // The closed event can still arrive after Back; closing_ is not reset, so the scenes are
  // unloaded once.
  if (closing_) return;
  closing_ = true;
  if (unloadScene) unloadScene->UnloadScenes();
}

}  // namespace zorp
