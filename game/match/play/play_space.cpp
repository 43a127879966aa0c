/*
 * Publishes one arena per world through instance, which the static methods work on; without an
 * arena they return defaults or do nothing. At spawn the state authority picks a colour index, and
 * each peer paints from that index. The tutorials run in sequence: Update times the onboarding
 * during a round, saves it as shown and calls TryShowTutorial, which puts up the movement tutorial
 * until CompleteTutorial saves that too.
 */
#include "game/match/play/play_space.h"

#include "game/match/play/gameplay_manager.h"
#include "game/match/spine/game_manager.h"
#include "platform/engine/data/random.h"

namespace zorp {

engine::WorldLocal<engine::Ref<PlaySpace>> PlaySpace::instance;

namespace {
constexpr float kOnboardingSeconds = 7.0f;
// Limits of an arena that is not there: characters stay where they are allowed to be anyway.
constexpr float kDefaultTop = 3.5f, kDefaultBottom = -3.5f;
}  // namespace

void PlaySpace::Awake() {
  *instance = engine::Ref<PlaySpace>(this);
  // The setters are static and act through instance, so it has to be set before them.
  SetShowingTutorial(false);
  SetShowingOnboardingTutorial(false);
}

void PlaySpace::OnDestroy() {
  // An arena that has been replaced as the published one must not clear its successor.
  if (instance->Get() == this) *instance = engine::Ref<PlaySpace>();
}

float PlaySpace::TopLimit() { return instance->Get() ? instance->Get()->topLimit : kDefaultTop; }
float PlaySpace::BottomLimit() { return instance->Get() ? instance->Get()->bottomLimit : kDefaultBottom; }

engine::Transform* PlaySpace::GetPowerupPosition(int playerID) {
  PlaySpace* space = instance->Get();
  if (!space || (playerID != 1 && playerID != 2)) return nullptr;
  // Player id 1 maps to index 0 and id 2 to index 1; a list too short for the index gives null.
  const size_t index = static_cast<size_t>(playerID - 1);
  return index < space->powerupPositions.size() ? space->powerupPositions[index].Get() : nullptr;
}

void PlaySpace::Spawned() {
  if (HasStateAuthority() && !playSpaceColours.empty())
    currentColor = engine::Random::Shared().Range(0, static_cast<int>(playSpaceColours.size()));
  // Called directly as well, so the arena is painted at spawn without waiting for the index to
  // change.
  OnColorChanged();
}

void PlaySpace::OnColorChanged() {
  const int index = currentColor.Get();
  // The index arrives from the network: one outside the palette keeps the current colour.
  if (index >= 0 && index < static_cast<int>(playSpaceColours.size()) && playSpaceSpriteRenderer)
    playSpaceSpriteRenderer->color = playSpaceColours[static_cast<size_t>(index)];
  for (const auto& detail : playSpaceFeatureSpriteRenderers)
    if (detail) detail->color = playSpaceFeatureColours;
}

bool PlaySpace::ShowingTutorial() { return instance->Get() && instance->Get()->showingTutorial_; }
bool PlaySpace::ShowingOnboardingTutorial() { return instance->Get() && instance->Get()->showingOnboardingTutorial_; }

void PlaySpace::SetShowingTutorial(bool value) {
  PlaySpace* space = instance->Get();
  if (!space) return;
  space->showingTutorial_ = value;
  if (space->movementTutorial) space->movementTutorial->SetActive(value);
  if (space->squirtTutorial) space->squirtTutorial->SetActive(value);
}

void PlaySpace::SetShowingOnboardingTutorial(bool value) {
  PlaySpace* space = instance->Get();
  if (!space) return;
  space->showingOnboardingTutorial_ = value;
  for (const auto& object : space->onboardingTutorial)
    if (object) object->SetActive(value);
}

void PlaySpace::TryShowTutorial() {
  if (!GameManager::ShownOnboardingTutorial()) {
    SetShowingOnboardingTutorial(true);
  } else if (!GameManager::ShownTutorial()) {
    SetShowingTutorial(true);
  }
}

void PlaySpace::HideTutorial() {
  // Hiding does not save anything as shown, so the same tutorial returns with the next
  // TryShowTutorial.
  if (ShowingTutorial()) SetShowingTutorial(false);
  if (ShowingOnboardingTutorial()) SetShowingOnboardingTutorial(false);
}

void PlaySpace::CompleteTutorial(bool squirtAvailable) {
  if (squirtAvailable) {
    // With squirtAvailable set, the tutorial is completed only while it is on screen and not yet
    // saved.
    if (GameManager::ShownTutorial() || !ShowingTutorial()) return;
    GameManager::SetShownTutorial(true);
    HideTutorial();
    return;
  }
  GameManager::SetShownTutorial(true);
  SetShowingTutorial(false);
}

void PlaySpace::Update() {
  if (!showingOnboardingTutorial_) return;
  GameplayManager* manager = GameplayManager::Instance->Get();
  // Only time in a running round counts, so the countdown and the options step use up none of the
  // seven seconds.
  if (!manager || !manager->IsSpawned() || manager->State() != GameState::Game) return;
  // The sum is kept when the tutorial is hidden: after 3 seconds, a hide and a new show, 4 more
  // seconds complete it.
  showTimer_ += engine::World::Current().time().deltaTime();
  if (showTimer_ < kOnboardingSeconds) return;
  SetShowingOnboardingTutorial(false);
  // Saved before TryShowTutorial, which would otherwise put the onboarding up again instead of the
  // movement tutorial.
  GameManager::SetShownOnboardingTutorial(true);
  TryShowTutorial();
}

}  // namespace zorp
