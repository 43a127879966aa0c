/*
 * Boots a small copy of the game's scene set-up and checks start-up order, the saved record,
 * streaks, restart and the front-end state. The Spine fixture redirects files and preferences to a
 * temporary folder, registers the scenes, and builds the persistent objects when scene 0 loads.
 * Tests then step the driver until GameManager reports ready or loading ends, since that work
 * spreads over several frames. The managers and the front-end state are reached through statics,
 * so each test relies on its own driver and folder for a fresh start. The listener tests at the
 * end need only a driver and raise the events themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "game/match/spine/game.h"
#include "game/match/spine/game_manager.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/preferences.h"
#include "platform/engine/test_driver.h"
#include "toolkit/foundation/save/encryption_utility.h"
#include "toolkit/interface/scenes/loading_control.h"

using namespace engine;
using namespace zorp;
using orvan::SceneSO;
using orvan::SceneSOPtr;

namespace {

SceneSOPtr Asset(const std::string& name) {
  auto s = std::make_shared<SceneSO>();
  s->sceneName = name;
  return s;
}

// A manager whose start step takes a few frames and notes when it ran.
class SlowManager : public orvan::BaseManager {
 public:
  explicit SlowManager(std::vector<std::string>* trace) : trace_(trace) {}
  void AwakeInit() override {}
  Routine StartInit() override {
    trace_->push_back(std::string("start step, Initiated=") + (*orvan::SceneInitialisation::Initiated ? "1" : "0"));
    // The pointer is passed as a parameter because a coroutine copies its parameters into its
    // frame. A capture would live in the temporary lambda, which is gone by the time the first
    // NextFrame resumes.
    return [](std::vector<std::string>* t) -> Routine {
      co_await NextFrame();
      co_await NextFrame();
      t->push_back("start step done");
    }(trace_);
  }

 private:
  std::vector<std::string>* trace_;
};

// The game's start-up: persistent scene (loading controller + registry, root with one manager,
// front-end hub), the gate as first additive scene, a main menu. Saves go to a fresh folder.
struct Spine : ::testing::Test {
  // Declared before the driver and so destroyed after it: the scene callback and SlowManager hold
  // pointers to this list for as long as the world lives.
  std::vector<std::string> trace;
  std::filesystem::path folder;
  std::shared_ptr<FileSystem> previousFiles;
  std::shared_ptr<Preferences> previousPrefs;
  TestDriver driver;
  SceneSOPtr persistent = Asset("Persistent"), gate = Asset("Gate"), menu = Asset("MainMenu"), game = Asset("Game");

  // Both defaults are replaced before any scene is loaded, so the managers find no earlier record
  // or preference. The random folder name keeps parallel runs apart.
  Spine() {
    folder = std::filesystem::temp_directory_path() / ("zorp-spine-" + std::to_string(std::random_device{}()));
    previousFiles = FileSystem::SetDefault(std::make_shared<FileSystem>(folder));
    previousPrefs = Preferences::SetDefault(std::make_shared<Preferences>(folder / Preferences::kFileName));
    // Position matters: Boot loads index 0, which must be the persistent scene. The names must
    // equal those given to Asset.
    driver.world().scenes().SetBuildList({
        {"Persistent", [this](Scene&) { BuildPersistent(); }},
        {"Gate", [](Scene&) {}},
        {"MainMenu", [](Scene&) {}},
        {"Game", [](Scene&) {}},
    });
    driver.world().scenes().sceneLoaded.Subscribe([this](Scene* s, LoadSceneMode mode) {
      trace.push_back("load " + s->name() + (mode == LoadSceneMode::Additive ? " additive" : " single"));
    });
  }
  // This body runs before the members are destroyed, so the world still exists while the defaults
  // are put back. The error_code overload keeps a failed removal from throwing out of the
  // destructor.
  ~Spine() override {
    FileSystem::SetDefault(previousFiles);
    Preferences::SetDefault(previousPrefs);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  void BuildPersistent() {
    GameObject* control = GameObject::Create("LoadingControl");
    control->AddComponent<orvan::LoadingControl>()->panelShowTime = 0.0f;
    control->AddComponent<orvan::SceneInitialisation>()->scenes = {persistent, gate, menu, game};
    GameObject* root = GameObject::Create("GameManager");
    root->AddComponent<GameManager>();
    GameObject::Create("SlowManager", &root->transform())->AddComponent<SlowManager>(&trace);
    Game* hub = GameObject::Create("Game")->AddComponent<Game>();
    hub->sceneListeners = {menu, game};
    // Each row gives a state, the scenes that must be loaded and the scenes that must not be. With
    // menu and game both loaded the MainMenu row fails on game and the Game row matches; with
    // neither loaded only Empty does.
    hub->_gameStates = {
        {Game::GameStateType::Game, {game}, {}},
        {Game::GameStateType::MainMenu, {menu}, {game}},
        {Game::GameStateType::Empty, {}, {menu, game}},
    };
  }

  // Returns void because ASSERT_TRUE may only be used in a void function.
  void Boot() {
    driver.world().scenes().LoadScene(0);
    ASSERT_TRUE(driver.StepUntil([] { return GameManager::Ready(); }, 300));
  }
  void Settle() { ASSERT_TRUE(driver.StepUntil([] { return !orvan::LoadingControl::IsLoading(); }, 600)); }
  std::filesystem::path RecordFile() const { return folder / "OrvanSave" / "Zorp" / "gameData.json"; }
  // Binary mode keeps the bytes as they are on disk, which the check of the leading marker depends
  // on.
  std::string ReadRecord() const {
    std::ifstream in(RecordFile(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

}  // namespace

TEST_F(Spine, StartUpLoadsTheGateFirstThenInitiatedThenReadyAfterEveryStartStep) {
  CaptureSink logs;
  // The expected trace has no entry for this event, so the test also pins that it is not raised
  // before Ready, although SceneIsLoaded answers true afterwards.
  gate->sceneLoaded.Subscribe([this](SceneSO&) { trace.push_back("gate loaded event"); });
  driver.world().scenes().LoadScene(0);
  ASSERT_TRUE(driver.StepUntil([] { return GameManager::Ready(); }, 300));
  EXPECT_EQ(trace, (std::vector<std::string>{"load Persistent single", "load Gate additive", "start step, Initiated=1",
                                             "start step done"}));
  EXPECT_TRUE(gate->SceneIsLoaded());
  EXPECT_TRUE(logs.Contains("GameManager.Ready"));
  EXPECT_EQ(GameManager::Instance->Get()->NumberOfCrates(), 3);
  EXPECT_FALSE(std::filesystem::exists(RecordFile())) << "a new record is written at its first change";
  EXPECT_EQ(*Game::CurrentStateType, Game::GameStateType::Empty);
}

TEST_F(Spine, CrateSpendWritesTheScrambledRecordExactly) {
  Boot();
  std::vector<int> counts;
  GameManager::onCrateCountChanged->Subscribe([&](int c) { counts.push_back(c); });
  GameManager* gm = GameManager::Instance->Get();
  EXPECT_TRUE(gm->TrySpendCrate());
  const std::string bytes = ReadRecord();
  ASSERT_GE(bytes.size(), 3u);
  // The file starts with the three-byte UTF-8 byte order mark, which must be cut off before the
  // rest is decrypted.
  EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  const auto plain = orvan::EncryptionUtility::Decrypt(bytes.substr(3));
  ASSERT_TRUE(plain);
  // Compared as a whole string, so a renamed, added or reordered field fails here. Crates is 2
  // after one spend from the starting 3.
  EXPECT_EQ(*plain, R"({"currentStreak":0,"highestStreak":0,"shownTutorial":false,"shownOnboardingTutorial":false,"crates":2})");
  EXPECT_EQ(counts, (std::vector<int>{2}));
  gm->TrySpendCrate();
  gm->TrySpendCrate();
  // The fourth spend finds the stock at 0: it returns false and raises no event, so the counts end
  // at 0.
  EXPECT_FALSE(gm->TrySpendCrate());
  EXPECT_EQ(counts, (std::vector<int>{2, 1, 0}));
}

TEST(GameDataRecord, CrateStockReadsAsNeverNegative) {
  // A negative stock and a value of the wrong type both read as 0 while the record itself still
  // parses.
  const std::vector<std::pair<std::string, int>> cases = {
      {R"({"crates":4})", 4}, {R"({"crates":0})", 0}, {R"({"crates":-5})", 0}, {R"({"crates":"7"})", 0}};
  for (const auto& [text, expected] : cases) {
    const auto record = engine::json::FromText<GameData>(text);
    ASSERT_TRUE(record) << text;
    EXPECT_EQ(record->NumberOfCrates(), expected) << text;
    EXPECT_EQ(record->HasCrates(), expected > 0) << text;
  }
  EXPECT_NE(engine::json::ToText(GameData(3)).find(R"("crates":3)"), std::string::npos);
}

TEST_F(Spine, StreakArithmeticForWinsLossesAndTies) {
  Boot();
  struct Observer : achievements::IWinStreak_Observer, achievements::IGames_Observer {
    std::vector<int> streaks;
    std::vector<bool> games;
    void WinStreakUpdate(int s) override { streaks.push_back(s); }
    void GameComplete(bool won) override { games.push_back(won); }
  } observer;
  GameManager* gm = GameManager::Instance->Get();
  gm->WinStreakObservable()->AddObserver(&observer);
  gm->GamesObservable()->AddObserver(&observer);
  int changes = 0;
  GameManager::onStreakChange->Subscribe([&] { ++changes; });
  struct Step {
    bool win, tie;
    int current, highest;
  };
  // A tie keeps the streak at 3 and a loss resets it to 0, while the highest stays at 3
  // throughout.
  const std::vector<Step> steps = {{true, false, 1, 1}, {true, false, 2, 2}, {true, false, 3, 3},
                                   {false, true, 3, 3}, {false, false, 0, 3}, {true, false, 1, 3}};
  for (const Step& s : steps) {
    GameManager::SubmitGameResult(s.win, s.tie);
    EXPECT_EQ(GameManager::CurrentStreak(), s.current);
    EXPECT_EQ(GameManager::HighestStreak(), s.highest);
  }
  // The change event is raised for all six results, even the tie that changes nothing. The streak
  // observer hears only the four wins, and the games observer hears all six, with a tie reported
  // as not won.
  EXPECT_EQ(changes, 6);
  EXPECT_EQ(observer.streaks, (std::vector<int>{1, 2, 3, 1}));
  EXPECT_EQ(observer.games, (std::vector<bool>{true, true, true, false, false, true}));
}

TEST_F(Spine, DeleteAndRestartCarriesTheCrateStockAndWritesItAtOnce) {
  Boot();
  GameManager* gm = GameManager::Instance->Get();
  // Lifts the stock from 3 to 5, so that a carried stock can be told from the starting one after
  // the restart.
  gm->ReceiveReward(true, 2);
  GameManager::SubmitGameResult(true, false);
  Preferences::Default().SetInt("accepted_terms", 1);
  Ref<GameManager> old(gm);
  GameManager::DeleteSaveAndRestart();
  // Checked without a step in between: the old manager is gone by the time the call returns.
  EXPECT_FALSE(old);
  EXPECT_FALSE(Preferences::Default().HasKey("accepted_terms"));
  ASSERT_TRUE(driver.StepUntil([] { return GameManager::Ready(); }, 300));
  EXPECT_EQ(GameManager::Instance->Get()->NumberOfCrates(), 5);
  EXPECT_EQ(GameManager::CurrentStreak(), 0);
  EXPECT_TRUE(std::filesystem::exists(RecordFile())) << "the carried stock is on disk before any change";
}

TEST_F(Spine, DeleteBeforeReadyFallsBackToTheStartingStock) {
  driver.world().scenes().LoadScene(0);
  // No frame has passed since the load was requested, so there is no ready manager to take a stock
  // from.
  GameManager::DeleteSaveAndRestart();
  ASSERT_TRUE(driver.StepUntil([] { return GameManager::Ready(); }, 300));
  EXPECT_EQ(GameManager::Instance->Get()->NumberOfCrates(), 3);
}

TEST_F(Spine, FrontEndStateFollowsLoadedScenesAndRaisesOnlyOnChange) {
  Boot();
  std::vector<std::string> changes;
  Game::gameStateChanged->Subscribe([&](Game::GameStateType a, Game::GameStateType b) {
    changes.push_back(std::string(GameStateName(a)) + "->" + GameStateName(b));
  });
  // The game scene is added on top of the menu, so both are loaded for a while and the state must
  // come from the table, not from the latest load.
  orvan::LoadingControl::LoadScene(orvan::SceneLoad::Additive(menu));
  Settle();
  orvan::LoadingControl::LoadScene(orvan::SceneLoad::Additive(game));
  Settle();
  orvan::LoadingControl::UnloadScene({menu});  // Game still wins: no change
  driver.StepFrames(3);
  orvan::LoadingControl::UnloadScene({game});
  driver.StepFrames(3);
  EXPECT_EQ(changes, (std::vector<std::string>{"Empty->MainMenu", "MainMenu->Game", "Game->Empty"}));
  EXPECT_EQ(*Game::PreviousStateType, Game::GameStateType::Game);
}

TEST(FrontEndListeners, DisablingTheHubKeepsOtherSubscriptionsToItsScenes) {
  TestDriver driver;
  SceneSOPtr menu = Asset("MainMenu");
  int otherLoads = 0, otherUnloads = 0;
  menu->sceneUnLoaded.Subscribe([&](SceneSO&) { ++otherUnloads; });  // takes the unload event's first id
  Game* hub = GameObject::Create("Game")->AddComponent<Game>();
  // The hub is disabled while its list is set because it subscribes to the listed scenes when it
  // is enabled.
  hub->SetEnabled(false);
  hub->sceneListeners = {menu};
  hub->SetEnabled(true);
  menu->sceneLoaded.Subscribe([&](SceneSO&) { ++otherLoads; });
  hub->SetEnabled(false);
  // The early unload subscriber shifts the ids, so the hub's load and unload subscriptions have
  // different ones. Mixing them up on disable would remove a foreign subscriber or leave the hub's
  // own behind.
  EXPECT_EQ(menu->sceneLoaded.SubscriberCount(), 1u);
  EXPECT_EQ(menu->sceneUnLoaded.SubscriberCount(), 1u);
  menu->SceneLoaded();
  menu->SceneUnloaded();
  EXPECT_EQ(otherLoads, 1);
  EXPECT_EQ(otherUnloads, 1);
}

TEST(FrontEndListeners, EventListenerFiltersByPreviousStateAndConditionFollowsIt) {
  TestDriver driver;
  using S = Game::GameStateType;
  auto* any = GameObject::Create("any")->AddComponent<GameStateEventListener>();
  any->_newGameState = {S::Lobby, S::Game};
  auto* fromMenu = GameObject::Create("fromMenu")->AddComponent<GameStateEventListener>();
  fromMenu->_newGameState = {S::Lobby};
  fromMenu->_previousGameState = S::MainMenu;
  int anyCount = 0, fromMenuCount = 0;
  any->_event.Subscribe([&] { ++anyCount; });
  fromMenu->_event.Subscribe([&] { ++fromMenuCount; });
  auto* condition = GameObject::Create("condition")->AddComponent<GameStateCondition>();
  condition->previousGameState = S::MainMenu;
  EXPECT_FALSE(condition->conditionMet());

  struct Change {
    S from, to;
  };
  // The first listener has no previous state set and fires on all three changes. The second fires
  // on the first only, since the last one enters Lobby from Game.
  for (const Change& c : std::vector<Change>{{S::MainMenu, S::Lobby}, {S::Lobby, S::Game}, {S::Game, S::Lobby}}) {
    *Game::PreviousStateType = c.from;
    *Game::CurrentStateType = c.to;
    Game::gameStateChanged->Invoke(c.from, c.to);
  }
  EXPECT_EQ(anyCount, 3);
  EXPECT_EQ(fromMenuCount, 1);
  *Game::PreviousStateType = S::MainMenu;
  // No event is raised after the write above: the condition reads the current static each time it
  // is asked.
  EXPECT_TRUE(condition->conditionMet());
}
