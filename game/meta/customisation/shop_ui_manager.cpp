/*
 * Runs the dressing room, where browsing is also trying on: the hat on the stand is put on at once
 * if the player may wear it. Start waits for the game, finds the worn hat and shows it; the arrow
 * buttons then move the index and call ShowPreview. That takes the old hat off, spawns a view for
 * the new one and either equips it or shows it as locked. Outfit changes leave here as events,
 * which the outfit and its manager act on.
 */
#include "game/meta/customisation/shop_ui_manager.h"

#include "game/match/spine/game_manager.h"
#include "game/meta/customisation/customisation_manager.h"
#include "game/meta/customisation/shop.h"
#include "game/meta/customisation/shop_manager.h"
#include "platform/engine/base/log.h"
#include "toolkit/foundation/pools/obj_pool_manager.h"

namespace zorp::customisation {

engine::WorldLocal<ShopUIManager::ShopTransaction> ShopUIManager::assignItem;
engine::WorldLocal<ShopUIManager::ShopTransaction> ShopUIManager::removeItem;
engine::WorldLocal<ShopUIManager::DressingRoom> ShopUIManager::onOutfitChanged;

std::string ShopUIManager::NoHatID() {
  std::string id = kNoHatFormat;
  // Replaces the three characters "{0}" with the Hat type's number, 1. The format must contain
  // them, or replace throws.
  id.replace(id.find("{0}"), 3, std::to_string(static_cast<int>(CustomisationType::Hat)));
  return id;
}

void ShopUIManager::Start() { StartRoutine(FirstFrame()); }

engine::Routine ShopUIManager::FirstFrame() {
  // Connected before the wait below, so clicks can come early; previewShown_ makes the cycle
  // methods ignore them until the first preview is up.
  if (leftButton) leftButton->onClick.Subscribe(this, [this] { CycleLeft(); });
  if (rightButton) rightButton->onClick.Subscribe(this, [this] { CycleRight(); });
  if (hatPreviewPool) orvan::ObjPoolManager::AddNewObjectToPool(*hatPreviewPool, true);
  if (lockedText) lockedText->SetActive(false);
  while (!GameManager::Ready()) co_await engine::NextFrame();

  // A group that is already set is kept; the catalogue is asked only when there is none.
  if (!hats) ShopSO::TryGetItemGroup(CustomisationType::Hat, hats);
  ItemPtr worn;
  // IndexOf gives -1 for a worn hat that is not in the list, and max turns that into the first
  // entry.
  if (hats && CustomisationManager::TryGetItem(CustomisationType::Hat, worn))
    currentIndex_ = std::max(0, hats->IndexOf(worn->UniqueID()));
  if (backButton && backButton->Btn())
    backButton->Btn()->onClick.Subscribe(this, [this] {
      if (loadMainMenuScene) loadMainMenuScene->LoadNewScene();
      if (unloadScenes) unloadScenes->UnloadScenes();
    });
  ShowPreview(currentIndex_);
  previewShown_ = true;
}

void ShopUIManager::CycleLeft() {
  if (!previewShown_ || !hats) return;
  const int count = static_cast<int>(hats->items.size());
  // Wraps round: with 3 hats, 0 goes to 2. An empty list gives -1, which ShowPreview catches with
  // its range test.
  currentIndex_ = currentIndex_ - 1 < 0 ? count - 1 : currentIndex_ - 1;
  ShowPreview(currentIndex_);
}

void ShopUIManager::CycleRight() {
  if (!previewShown_ || !hats) return;
  const int count = static_cast<int>(hats->items.size());
  currentIndex_ = currentIndex_ + 1 >= count ? 0 : currentIndex_ + 1;
  ShowPreview(currentIndex_);
}

void ShopUIManager::ShowPreview(int index) {
  // The old hat comes off first, whatever follows. On the no-hat entry, on a locked hat or after a
  // failed spawn, the head therefore stays bare.
  if (ShopItemView* shown = currentItem_.Get()) {
    UnEquipItem(*shown);
    currentItem_ = engine::Ref<ShopItemView>();
  }
  const bool inRange = hats && index >= 0 && index < static_cast<int>(hats->items.size());
  const ItemPtr item = inRange ? hats->items[static_cast<size_t>(index)] : nullptr;
  if (item && item->UniqueID() == NoHatID()) {
    SetNormalOptions();
    ShowName(item->itemName);
    return;
  }
  // The cast of an empty item is empty too, so an index out of range also ends in this warning.
  const auto spriteItem = std::dynamic_pointer_cast<CustomisationSpriteItemSO>(item);
  if (!spriteItem || !hatPreviewPool) {
    engine::Log::Warning("No template object is assigned at index " + std::to_string(index));
    return;
  }
  orvan::IPooledObject* pooled = orvan::ObjPoolManager::SpawnFromPool(
      hatPreviewPool->Tag(), engine::Vector3{}, engine::Quaternion::Identity(), displayParent.Get(), false);
  auto* preview = dynamic_cast<ShopItemView*>(pooled);
  if (!preview) {
    engine::Log::Warning("No template object is assigned at index " + std::to_string(index));
    return;
  }
  preview->transform().SetLocalScale({1, 1, 1});
  preview->transform().SetLocalEulerAngles({0, 0, 0});
  preview->SetItem(spriteItem);
  ShowName(item->itemName);
  // A locked hat is shown but not put on, so the outfit saved by the step above has no hat.
  if (item->RequiresRewardedAd() && !ShopManager::HasPurchasedItem(item->UniqueID())) {
    SetLockedOptions(*item);
  } else {
    SetNormalOptions();
    EquipItem(*preview);
  }
  // Needed for the locked case, where EquipItem did not set it; without it the next step could not
  // return this view to the pool.
  currentItem_ = engine::Ref<ShopItemView>(preview);
}

// The order matters: the worn item is removed, the new one assigned, and the change event sent
// last, because that event saves the outfit as it then stands. The first preview of a worn hat
// also passes through here, so that hat is taken off and put on again.
void ShopUIManager::EquipItem(ShopItemView& newItem) {
  const ItemPtr item = newItem.customisationItemSO();
  if (!item) return;
  ItemPtr worn;
  if (CustomisationManager::TryGetItem(item->CustomisationType(), worn)) removeItem->Invoke(worn);
  assignItem->Invoke(item);
  onOutfitChanged->Invoke(item->CustomisationType());
  currentItem_ = engine::Ref<ShopItemView>(&newItem);
}

// Takes off whatever is worn of the item's type, which is nothing if the preview was locked. The
// change event goes out either way, so moving from one wearable hat to another saves twice: bare,
// then with the new hat.
void ShopUIManager::UnEquipItem(ShopItemView& oldItem) {
  if (const ItemPtr item = oldItem.customisationItemSO()) {
    ItemPtr worn;
    if (CustomisationManager::TryGetItem(item->CustomisationType(), worn)) removeItem->Invoke(worn);
    onOutfitChanged->Invoke(item->CustomisationType());
  }
  oldItem.RemoveItem();
}

void ShopUIManager::SetNormalOptions() {
  if (lockedText) lockedText->SetActive(false);
}

void ShopUIManager::SetLockedOptions(const CustomisationItemSO&) {
  if (lockedText) lockedText->SetActive(true);
}

void ShopUIManager::ShowName(const std::string& name) {
  if (itemNameText) itemNameText->SetText(name);
}

}  // namespace zorp::customisation
