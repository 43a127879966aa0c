/*
 * Writes the crate stock into a label along two paths: a routine begun in Start reads it once, and
 * a subscription held between OnEnable and OnDisable passes on later counts.
 */
#include "game/match/play/crate_counter_ui.h"

#include <string>

#include "game/match/spine/game_manager.h"

namespace zorp {

void CrateCounterUI::UpdateCounter(int count) {
  if (textModifier) textModifier->SetText("x" + std::to_string(count));
}

void CrateCounterUI::Start() { StartRoutine(ShowWhenReady()); }

engine::Routine CrateCounterUI::ShowWhenReady() {
  while (!GameManager::Ready()) co_await engine::NextFrame();
  // The subscription only brings changes, so this one read fills the label.
  if (GameManager* manager = GameManager::Instance->Get()) UpdateCounter(manager->NumberOfCrates());
}

void CrateCounterUI::OnEnable() {
  subscription_ = GameManager::onCrateCountChanged->Subscribe(this, [this](int count) { UpdateCounter(count); });
}

void CrateCounterUI::OnDisable() { GameManager::onCrateCountChanged->Unsubscribe(subscription_); }

}  // namespace zorp
