/*
 * Carries the persistent root from creation to restart. BeginInit publishes it as Instance,
 * StartSequence waits for the scene and the managers before Init loads or creates the record, and
 * the static calls then reach that record through Live(). Changes to gameData_ go through methods
 * that save it and, for crates and streaks, tell the listeners. A deletion destroys the root, so
 * the crate stock crosses to the next one in the world-local crateCount and resetFromDeletion.
 */
#include "game/match/spine/game_manager.h"

#include "game/meta/rewards/rewarded_ad_events.h"
#include "platform/engine/data/preferences.h"
#include "toolkit/foundation/save/game_save.h"
#include "toolkit/interface/scenes/loading_control.h"
#include "toolkit/interface/scenes/scene_initialisation.h"
#include "toolkit/interface/settings/developer_settings.h"

namespace zorp {

engine::WorldLocal<engine::Ref<GameManager>> GameManager::Instance;
engine::WorldLocal<bool> GameManager::resetFromDeletion(false);
engine::WorldLocal<int> GameManager::crateCount(0);
engine::WorldLocal<engine::Event<int>> GameManager::onCrateCountChanged;
engine::WorldLocal<engine::Event<>> GameManager::onStreakChange;

namespace {
// Null while no root is registered; the static getters then answer 0 or false and the setters do
// nothing.
GameManager* Live() { return GameManager::Instance->Get(); }
}  // namespace

void GameManager::BeginInit() { Instance = engine::Ref<GameManager>(this); }

void GameManager::OnEnable() {
  reloadSubscription_ = orvan::DeveloperSettings::onReloadGame->Subscribe(this, [this] {
    engine::Object::DestroyImmediate(&gameObject());
  });
  rewardSubscription_ = rewards::RewardedAdEvents::OnRewardedAdComplete->Subscribe(this, [this](const rewards::Payload& p) {
    // Only a crates payload has its quantity read; for other kinds 0 is passed and ReceiveReward
    // just saves.
    const bool crates = p.PayloadType() == rewards::PayloadType::Crates;
    ReceiveReward(crates, crates ? p.Quantity() : 0);
  });
}

void GameManager::OnDisable() {
  ready_ = false;
  orvan::DeveloperSettings::onReloadGame->Unsubscribe(reloadSubscription_);
  rewards::RewardedAdEvents::OnRewardedAdComplete->Unsubscribe(rewardSubscription_);
}

void GameManager::Start() { StartRoutine(StartSequence()); }

// Order matters: ready_ turns true only after Init has settled gameData_, so callers that check
// Ready() don't see a half-started root.
engine::Routine GameManager::StartSequence() {
  co_await engine::WaitUntil([] { return *orvan::SceneInitialisation::Initiated; });
  co_await engine::NextFrame();
  co_await ReadyGameManagers();
  Init();
  ready_ = true;
  engine::Log::Info("GameManager.Ready");
}

void GameManager::Init() {
  if (Load(dataConfig).loadSuccess) return;
  // With no save, a normal start gives numberOfCratesToStart, 3 by default; after a deletion with
  // 7 crates left it gives 7.
  gameData_ = GameData(*resetFromDeletion ? *crateCount : numberOfCratesToStart);
  if (*resetFromDeletion) {
    // Cleared once used, so a later fresh record does not take the old count again.
    resetFromDeletion = false;
    // The carried stock exists nowhere else: write it now, so closing the game before the
    // first change does not lose it.
    Save();
  }
}

bool GameManager::Ready() {
  GameManager* gm = Live();
  return gm && gm->ready_;
}

int GameManager::CurrentStreak() { return Live() ? Live()->gameData_.currentStreak : 0; }
int GameManager::HighestStreak() { return Live() ? Live()->gameData_.highestStreak : 0; }
bool GameManager::ShownTutorial() { return Live() && Live()->gameData_.shownTutorial; }
bool GameManager::ShownOnboardingTutorial() { return Live() && Live()->gameData_.shownOnboardingTutorial; }

void GameManager::SetShownTutorial(bool value) {
  if (GameManager* gm = Live()) {
    gm->gameData_.shownTutorial = value;
    gm->Save();
  }
}

void GameManager::SetShownOnboardingTutorial(bool value) {
  if (GameManager* gm = Live()) {
    gm->gameData_.shownOnboardingTutorial = value;
    gm->Save();
  }
}

bool GameManager::TrySpendCrate() {
  const bool spent = gameData_.TrySpendCrate();
  if (spent) {
    // The base must be named: three observable bases each declare a NotifyObservers, and an
    // unqualified call would be ambiguous.
    ICrates_Observable::NotifyObservers();
    onCrateCountChanged->Invoke(gameData_.NumberOfCrates());
  }
  Save();
  return spent;
}

void GameManager::ReceiveReward(bool crates, int quantity) {
  if (crates) {
    gameData_.IncreaseCrates(quantity);
    onCrateCountChanged->Invoke(gameData_.NumberOfCrates());
  }
  Save();
}

// A win counts even if tie is also set, and a tie leaves the streak alone. From 4 with a best of
// 4, a win gives 5 and 5, a tie keeps both, and a loss gives 0 and 5.
void GameManager::SubmitGameResult(bool win, bool tie) {
  GameManager* gm = Live();
  if (!gm) {
    engine::Log::Warning("Game result dropped: no game manager");
    return;
  }
  GameData& d = gm->gameData_;
  if (win) {
    ++d.currentStreak;
    if (d.currentStreak > d.highestStreak) d.highestStreak = d.currentStreak;
    gm->IWinStreak_Observable::NotifyObservers(d.currentStreak);
  } else if (!tie) {
    d.currentStreak = 0;
  }
  // Told of each result, ties included, which arrive as false; the streak observers above hear of
  // wins only.
  gm->IGames_Observable::NotifyObservers(win);
  gm->Save();
  onStreakChange->Invoke();
}

void GameManager::DeleteSaveAndRestart() {
  GameManager* gm = Live();
  // Before Ready there is no live record: the starting stock stands in for it.
  crateCount = gm && gm->ready_ ? gm->gameData_.NumberOfCrates() : (gm ? gm->numberOfCratesToStart : 3);
  resetFromDeletion = true;
  // The count has to be taken before this, since the record is a member of the root being
  // destroyed.
  if (gm) engine::Object::DestroyImmediate(&gm->gameObject());
  orvan::GameSave::DeleteRootFolder();
  engine::Preferences::Default().DeleteAll();
  engine::Preferences::Default().Save();
  orvan::LoadingControl::ResetInitialisation();
  orvan::SceneInitialisation::ResetInitialisation();
  engine::World::Current().scenes().LoadScene(0, engine::LoadSceneMode::Single);
}

}  // namespace zorp
