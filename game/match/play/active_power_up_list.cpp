/*
 * Runs a set of reusable icons, found by the id given to SetCrate. The list takes a hidden icon
 * for a new power-up, shows it full, and starts it draining at once or on a later ActivatePowerUp.
 * The icon then counts time in its own Update and hides at the end.
 */
#include "game/match/play/active_power_up_list.h"

#include <algorithm>

#include "game/match/play/gameplay_manager.h"

namespace zorp {

void ActivePowerUpUI::SetShow(bool value) {
  ScrollListElement::SetShow(value);
  if (group) group->alpha = value ? 1.0f : 0.0f;
  // A hidden icon must not go on reporting Active().
  if (!value) active_ = false;
}

void ActivePowerUpUI::SetFill(float amount) {
  if (_imageFill) _imageFill->SetFillAmount(amount);
}

// Clears what an earlier use left behind: the icon is full and does not drain until
// ActivatePowerUp.
void ActivePowerUpUI::ShowElement() {
  ScrollListElement::ShowElement();
  active_ = false;
  isFilling_ = false;
  SetFill(1.0f);
}

void ActivePowerUpUI::HideElement() {
  ScrollListElement::HideElement();
  isFilling_ = false;
  SetFill(0.0f);
}

void ActivePowerUpUI::SetCrate(const CrateItemSO& item, int id) {
  for (auto* image : {_image.Get(), _imageFill.Get()})
    if (image) image->sprite = item.sprite;
  duration_ = item.duration;
  id_ = id;
}

void ActivePowerUpUI::ActivatePowerUp() {
  active_ = true;
  isFilling_ = true;
  elapsedTime_ = 0.0f;
  SetFill(1.0f);
}

void ActivePowerUpUI::Update() {
  if (!isFilling_) return;
  // Drains only while a round runs, as the power-up's own time does.
  GameplayManager* controller = GameplayManager::Instance->Get();
  if (!controller || controller->State() != GameState::Game) return;
  elapsedTime_ += engine::World::Current().time().deltaTime();
  // With a duration of 5 s, 2 s elapsed gives 1 - 0.4 = 0.6. A duration of 0 counts as used up,
  // which avoids dividing by zero and hides the icon on its first counted frame.
  SetFill(1.0f - std::clamp(duration_ > 0.0f ? elapsedTime_ / duration_ : 1.0f, 0.0f, 1.0f));
  if (elapsedTime_ >= duration_) HideElement();
}

void ActivePowerUpList::OnFirstFrame() {
  ScrollListMenu::OnFirstFrame();
  for (const auto& element : listElements)
    if (element) {
      element->HideElement();
      element->SetShow(false);
    }
}

ActivePowerUpUI* ActivePowerUpList::FindAvailableElement() const {
  for (const auto& element : listElements)
    if (auto* icon = dynamic_cast<ActivePowerUpUI*>(element.Get()); icon && !icon->show()) return icon;
  return nullptr;
}

// Only shown icons can match, since a hidden one keeps its old id.
ActivePowerUpUI* ActivePowerUpList::FindActiveElement(int id) const {
  for (const auto& element : listElements)
    if (auto* icon = dynamic_cast<ActivePowerUpUI*>(element.Get()); icon && icon->show() && icon->Id() == id) return icon;
  return nullptr;
}

void ActivePowerUpList::ShowNewPowerUp(const CrateItemSO& item, bool isActive, int id) {
  ActivePowerUpUI* icon = FindAvailableElement();
  if (!icon) return;  // every icon in use: the power-up still runs
  icon->SetCrate(item, id);
  ShowElement(*icon);
  // Must follow ShowElement, which clears isFilling_ and active_ and would stop the drain.
  if (isActive) icon->ActivatePowerUp();
}

void ActivePowerUpList::ActivatePowerUp(int id) {
  if (ActivePowerUpUI* icon = FindActiveElement(id)) icon->ActivatePowerUp();
}

void ActivePowerUpList::RemovePowerUpUI() {
  for (const auto& element : listElements)
    if (element && element->show()) element->HideElement();
}

}  // namespace zorp
