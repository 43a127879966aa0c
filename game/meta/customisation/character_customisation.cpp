/*
 * Sorts the character's slots by customisation type in Awake and sends each type through Dress
 * when the outfit is loaded or changed. FirstFrame polls until the outfit is there, while the
 * subscription held between OnEnable and OnDisable reports later changes; both paths end in
 * SetOutFit, which redoes every type whichever one changed. The menu subclass replaces only
 * FirstFrame, placing the same dressing between its hide and show steps.
 */
#include "game/meta/customisation/character_customisation.h"

#include "game/meta/customisation/customisation_manager.h"
#include "game/meta/customisation/shop_ui_manager.h"

namespace zorp::customisation {

void CharacterCustomisation::Awake() {
  _characteristics[CustomisationType::Hat].renderer = {hat};
  _characteristics[CustomisationType::Medal].renderer = {medals};
  for (auto& [type, slots] : _characteristics)
    for (const auto& slot : slots.renderer)
      if (slot) slot->MAwake();
}

void CharacterCustomisation::OnEnable() {
  changedSubscription_ =
      ShopUIManager::onOutfitChanged->Subscribe(this, [this](CustomisationType type) { OutfitChanged(type); });
}

void CharacterCustomisation::OnDisable() { ShopUIManager::onOutfitChanged->Unsubscribe(changedSubscription_); }

void CharacterCustomisation::Start() { StartRoutine(FirstFrame()); }

engine::Routine CharacterCustomisation::FirstFrame() {
  while (!CustomisationManager::CharacterLoaded()) co_await engine::NextFrame();
  SetOutFit();
}

void CharacterCustomisation::OutfitChanged(CustomisationType) {
  // Before the outfit is loaded there is nothing to dress in; the first frame's wait does it.
  if (CustomisationManager::CharacterLoaded()) SetOutFit();
}

void CharacterCustomisation::SetOutFit() {
  for (const auto& [type, slots] : _characteristics) Dress(type, slots);
  dressed_ = true;
}

void CharacterCustomisation::Dress(CustomisationType type, const Characteristic& slots) {
  const bool enabled = type == CustomisationType::Hat     ? enableHats
                       : type == CustomisationType::Medal ? enableMedals
                                                          : true;
  ItemPtr worn;
  // The flag is tested first, so a type switched off is never looked up; worn then stays null and
  // so does the cast below.
  const bool wearing =
      enabled && CustomisationManager::HasItemType(type) && CustomisationManager::TryGetItem(type, worn);
  const auto sprite = std::dynamic_pointer_cast<CustomisationSpriteItemSO>(worn);
  for (const auto& slot : slots.renderer) {
    if (!slot) continue;
    // A worn item that is not a sprite item matches neither branch, and the slot stays as it was.
    if (!wearing)
      slot->SetNoCharacteristic();
    else if (sprite)
      slot->SetCharacteristic(sprite);
  }
}

void MainMenuCharacterCustomisation::SetShowCharacter(bool value) {
  showCharacter = value;
  if (animator) animator->SetBool(kShowCharacter, value);
}

engine::Routine MainMenuCharacterCustomisation::FirstFrame() {
  SetShowCharacter(false);
  // Enters the hidden state directly, so hiding does not depend on a transition driven by the
  // bool.
  if (animator) animator->Play(kHiddenState);
  while (!CustomisationManager::CharacterLoaded()) co_await engine::NextFrame();
  SetOutFit();
  SetShowCharacter(true);
}

}  // namespace zorp::customisation
