#pragma once
// GameManager: the game's persistent root, under which every manager of the game hangs.
//
// On top of the toolkit root it runs the start sequence (scene set-up, managers' start steps,
// game data, Ready), keeps the game-data record, spends and grants crates, records finished games
// for the win streak, and owns the delete-save-and-restart road, which carries the crate stock.
#include <vector>

#include "game/match/spine/game_data.h"
#include "game/meta/achievements/achievement_sources.h"
#include "platform/engine/core.h"
#include "toolkit/foundation/managers/game_manager_base.h"
#include "toolkit/foundation/save/orvan_save_asset.h"

namespace zorp {

class GameManager : public orvan::GameManagerBase,
                    public orvan::IOrvanSaveAsset<GameData>,
                    public achievements::IWinStreak_Observable,
                    public achievements::IGames_Observable,
                    public achievements::ICrates_Observable {
 public:
  static engine::WorldLocal<engine::Ref<GameManager>> Instance;
  // The save was just deleted: the next new record takes crateCount.
  static engine::WorldLocal<bool> resetFromDeletion;
  static engine::WorldLocal<int> crateCount;
  static engine::WorldLocal<engine::Event<int>> onCrateCountChanged;
  static engine::WorldLocal<engine::Event<>> onStreakChange;

  int numberOfCratesToStart = 3;
  orvan::DataConfig dataConfig{true};

  // True once the start sequence has finished, until the root is disabled.
  static bool Ready();
  static int CurrentStreak();
  static int HighestStreak();
  static bool ShownTutorial();
  static void SetShownTutorial(bool value);
  static bool ShownOnboardingTutorial();
  static void SetShownOnboardingTutorial(bool value);

  int NumberOfCrates() const { return gameData_.NumberOfCrates(); }
  bool TrySpendCrate();
  // A rewarded payload of crates (quantity > 0) or of anything else (0): the record is saved.
  void ReceiveReward(bool crates, int quantity);
  static void SubmitGameResult(bool win, bool tie);
  static void DeleteSaveAndRestart();

  // Save interface.
  GameData IGetAttributes() const override { return gameData_; }
  void ISetAttributes(GameData record) override { gameData_ = record; }
  std::string ISaveID() const override { return "gameData"; }
  std::string ISubFolder() const override { return "Zorp"; }

  // Achievement sources.
  IWinStreak_Observable* WinStreakObservable() override { return this; }
  std::vector<achievements::IWinStreak_Observer*>& IObservers() override { return observers_; }
  IGames_Observable* GamesObservable() override { return this; }
  std::vector<achievements::IGames_Observer*>& IGamesObservers() override { return gamesObservers_; }
  ICrates_Observable* CratesObservable() override { return this; }
  std::vector<achievements::ICrates_Observer*>& ICratesObservers() override { return cratesObservers_; }

 protected:
  void BeginInit() override;
  void EndInit() override {}
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  engine::Routine StartSequence();
  void Init();
  // The record is always written scrambled.
  void Save() const override { IOrvanSaveAsset<GameData>::Save(dataConfig); }

  bool ready_ = false;
  GameData gameData_;
  std::vector<achievements::IWinStreak_Observer*> observers_;
  std::vector<achievements::IGames_Observer*> gamesObservers_;
  std::vector<achievements::ICrates_Observer*> cratesObservers_;
  engine::SubscriptionId reloadSubscription_ = 0;
  engine::SubscriptionId rewardSubscription_ = 0;
};

}  // namespace zorp
