/*
 * Answers outfit questions from one saved record and keeps that record in step with the dressing
 * room. The static queries all pass through LoadedOutfit, so before the start step has finished
 * they get nothing. StartInit fills the record, and the two subscriptions made in OnEnable then
 * pass put-ons to the achievements and write the record after a change.
 */
#include "game/meta/customisation/customisation_manager.h"

#include "game/meta/customisation/shop_ui_manager.h"

namespace zorp::customisation {

engine::WorldLocal<engine::Ref<CustomisationManager>> CustomisationManager::Instance;

// The pointer leads into the running manager's own record, so use it at once and don't keep it
// past the manager's life.
const CharacterSave* CustomisationManager::LoadedOutfit() {
  CustomisationManager* manager = Instance->Get();
  return manager && manager->characterLoaded ? &manager->_character : nullptr;
}

bool CustomisationManager::CharacterLoaded() { return LoadedOutfit() != nullptr; }

bool CustomisationManager::HasItem(const CustomisationItemSO& item) {
  const CharacterSave* outfit = LoadedOutfit();
  return outfit && outfit->HasItem(item);
}

bool CustomisationManager::HasItem(const std::string& uniqueID) {
  const CharacterSave* outfit = LoadedOutfit();
  return outfit && outfit->HasItem(uniqueID);
}

bool CustomisationManager::HasItemType(CustomisationType type) {
  const CharacterSave* outfit = LoadedOutfit();
  return outfit && outfit->HasItemType(type);
}

bool CustomisationManager::TryGetItem(const std::string& uniqueID, ItemPtr& item) {
  // Cleared first, so the caller doesn't keep an old item when no outfit is loaded.
  item = nullptr;
  const CharacterSave* outfit = LoadedOutfit();
  return outfit && outfit->TryGetItem(uniqueID, item);
}

bool CustomisationManager::TryGetItem(CustomisationType type, ItemPtr& item) {
  item = nullptr;
  const CharacterSave* outfit = LoadedOutfit();
  return outfit && outfit->TryGetItem(type, item);
}

int CustomisationManager::GetColorIndex(CustomisationType type) {
  const CharacterSave* outfit = LoadedOutfit();
  return outfit ? outfit->GetColorIndex(type) : 0;
}

void CustomisationManager::SaveCharacter() {
  // A change event that comes before loading must not overwrite the stored record with an empty
  // one.
  if (characterLoaded) Save(_dataConfig);
}

void CustomisationManager::AwakeInit() { *Instance = engine::Ref<CustomisationManager>(this); }

engine::Routine CustomisationManager::StartInit() {
  // A failed load may not leave remains behind, so the record starts afresh; the flag is raised
  // last, once the outfit is ready for queries.
  if (!Load(_dataConfig).loadSuccess) _character = CharacterSave{};
  _character.Load(this);
  characterLoaded = true;
  co_return;
}

void CustomisationManager::OnEnable() {
  // Connected before the outfit's own handlers (the start step comes later), so an equip reaches
  // the achievements first and the record next; the change event then saves the new outfit.
  assignSubscription_ = ShopUIManager::assignItem->Subscribe(this, [this](const ItemPtr& item) {
    if (item) NotifyObservers(*item);
  });
  changedSubscription_ =
      ShopUIManager::onOutfitChanged->Subscribe(this, [this](CustomisationType) { SaveCharacter(); });
}

void CustomisationManager::OnDisable() {
  ShopUIManager::assignItem->Unsubscribe(assignSubscription_);
  ShopUIManager::onOutfitChanged->Unsubscribe(changedSubscription_);
}

void CustomisationManager::OnDestroy() {
  _character.Unsubscribe();
  // Another manager may have taken the slot by now; its entry stays.
  if (Instance->Get() == this) *Instance = engine::Ref<CustomisationManager>();
}

}  // namespace zorp::customisation
