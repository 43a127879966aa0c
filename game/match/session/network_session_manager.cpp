/*
 * Starts two-player shared sessions and lists sessions, each attempt on a freshly made runner. The
 * three press handlers build their settings and meet in StartSession, which joins the lobby,
 * starts the game and reports to Finish, whether the start worked, failed or threw. Finish takes
 * one answer per start, judged by starting_ and startCount_. Failed starts, shutdowns and
 * departures all go through ShowFailure, which finds the words for the panel.
 */
#include "game/match/session/network_session_manager.h"

#include "game/match/session/runner_callbacks.h"
#include "game/match/spine/game.h"
#include "game/match/spine/loading_screen_behaviour.h"
#include "platform/engine/data/preferences.h"
#include "platform/net/client/network_settings.h"
#include "platform/net/client/shutdown_reason.h"
#include "platform/ui/event_system.h"
#include "toolkit/interface/scenes/loading_control.h"

namespace zorp {

using engine::net::NetworkRunner;
using engine::net::ShutdownReason;
using engine::net::StartGameResult;

engine::WorldLocal<engine::Ref<NetworkRunner>> NetworkSessionManager::Runner;

namespace {

LoadingScreenBehaviour* Overlay() { return LoadingScreenBehaviour::Instance->Get(); }

std::string NameOf(ShutdownReason reason) { return std::string(engine::net::ShutdownReasonName(reason)); }

}  // namespace

NetworkSessionManager* NetworkSessionManager::Find(engine::World& world) {
  const auto found = world.FindObjectsByType<NetworkSessionManager>(true);
  return found.empty() ? nullptr : found.front();
}

void NetworkSessionManager::AwakeInit() {
  engine::Time::SetTargetFrameRate(60);
  if (connectionFailedPanel) connectionFailedPanel->SetShowPanel(false);
}

engine::Routine NetworkSessionManager::StartInit() {
  StartRoutine(RegionRoutine());
  if (connectionFailOkayButton && connectionFailOkayButton->Btn())
    connectionFailOkayButton->Btn()->onClick.Subscribe(this, [this] { ConnectionFailedOkayClicked(); });
  co_return;
}

engine::Routine NetworkSessionManager::RegionRoutine() {
  // With no stored preference the choice is 0, the same entry a bad choice falls back to.
  OnChangeRegion(engine::Preferences::Default().GetInt(kRegionPreference, 0));
  co_return;
}

void NetworkSessionManager::OnEnable() {
  // The overlay is looked up when the event arrives, not when subscribing, so one that appears
  // later is still found and a missing one is skipped.
  stateSubscription_ = Game::gameStateChanged->Subscribe(this, [](Game::GameStateType, Game::GameStateType current) {
    if (current != Game::GameStateType::MainMenu) return;
    if (LoadingScreenBehaviour* overlay = Overlay()) overlay->Hide("Returning To Main Menu");
  });
}

void NetworkSessionManager::OnDisable() { Game::gameStateChanged->Unsubscribe(stateSubscription_); }

void NetworkSessionManager::OnChangeRegion(int choice) {
  // Valid choices run from 0 to the size less one: with four regions, both 4 and -1 become 0. The
  // list must hold at least one entry, since entry 0 is the fallback.
  if (choice < 0 || choice >= static_cast<int>(availableRegions.size())) {
    engine::Log::Warning("Matchmaking region " + std::to_string(choice) + " is unknown; using the best region");
    choice = 0;
  }
  currentRegion = availableRegions[static_cast<size_t>(choice)];
}

// No callback is passed, so the player learns the outcome from the overlay and the failure panel.
void NetworkSessionManager::OnQuickJoinPressed() {
  StartSession({"", false, true, false, currentRegion, engine::net::NetworkSettings::Current().appVersion}, nullptr);
}

void NetworkSessionManager::OnCreateGamePressed(const std::string& roomName, bool privateAccess, SessionCallback callback) {
  StartSession({roomName, privateAccess, false, true, currentRegion, engine::net::NetworkSettings::Current().appVersion},
               std::move(callback));
}

// Takes the same road as creating a room, with private access fixed to false.
void NetworkSessionManager::OnJoinPressed(const std::string& roomName, SessionCallback callback) {
  StartSession({roomName, false, false, true, currentRegion, engine::net::NetworkSettings::Current().appVersion},
               std::move(callback));
}

void NetworkSessionManager::ResetNetworkRunner() {
  if (NetworkRunner* old = Runner->Get()) {
    // The object is held by a Ref and tested again after the shutdown, in case that call has
    // already removed it.
    engine::Ref<engine::GameObject> object(&old->gameObject());
    // ShowShutdown ignores the reason Ok, so a planned reset reported there raises no failure
    // panel.
    if (!old->IsShutdown()) old->Shutdown(ShutdownReason::Ok);
    if (object) engine::Object::Destroy(object.Get());
  }
  engine::GameObject* copy = world().Instantiate(runnerTemplate);
  // The runner has to survive scene changes, because the session it starts moves on to the game
  // scene.
  world().scenes().DontDestroyOnLoad(*copy);
  Runner = engine::Ref<NetworkRunner>(copy->GetComponent<NetworkRunner>());
}

// Gives the build position of the first scene with this name, or -1, which StartSession turns into
// a failed start.
int NetworkSessionManager::BuildIndex(const std::string& targetSceneName) {
  engine::SceneManager& scenes = engine::World::Current().scenes();
  for (size_t i = 0; i < scenes.sceneCountInBuildSettings(); ++i)
    if (scenes.NameOfBuildIndex(static_cast<int>(i)) == targetSceneName) return static_cast<int>(i);
  engine::Log::Error("Did not find scene");
  return -1;
}

void NetworkSessionManager::StartSession(GameSettings settings, SessionCallback callback) {
  // One road at a time: a second press (or a key repeat) must not replace the runner under a
  // start that is still running.
  if (starting_) {
    engine::Log::Warning("A session start is already running; the new request is ignored");
    return;
  }
  starting_ = true;
  // Numbers the starts so a late answer can be told apart. If start 1 has failed and start 2 is
  // running, an answer from start 1 finds startCount_ at 2 and Finish drops it.
  const uint64_t start = ++startCount_;
  const int sceneIndex = BuildIndex(loadGameScene ? loadGameScene->sceneName : std::string());
  if (LoadingScreenBehaviour* overlay = Overlay()) overlay->Show("");
  // With nothing selected, a repeated submit key has no button to press while the start runs.
  if (engine::ui::EventSystem* events = engine::ui::EventSystem::current()) events->SetSelectedGameObject(nullptr);
  ResetNetworkRunner();
  if (sceneIndex < 0) {
    // The service would start a session nobody can play: fail here, saying why.
    Finish(start, false, kMissingGameScene, callback);
    return;
  }

  engine::net::NetworkSettings& net = engine::net::NetworkSettings::Current();
  // Region and version travel through the shared settings, not through the start arguments, so
  // they must be set before the lobby join below.
  net.fixedRegion = settings.region;
  net.appVersion = settings.appVersion;
  engine::net::StartGameArgs args;
  args.mode = engine::net::GameMode::Shared;
  args.sessionName = settings.sessionName;
  args.playerCount = 2;
  args.sceneIndex = sceneIndex;
  args.properties = {{quick_play_Key, settings.isQuickPlay},
                     {custom_game_Key, settings.isCustomGame},
                     {private_access_Key, settings.privateAccess}};
  // A private session is marked in its properties and also kept from being visible.
  args.isVisible = !settings.privateAccess;

  // The callbacks below may run after this manager or the runner is gone. They hold Refs and test
  // them before use, and they capture the start number and the callback by value.
  engine::Ref<NetworkSessionManager> self(this);
  engine::Ref<NetworkRunner> runner = *Runner;
  // Anything that throws or faults instead of answering counts as a failed start, so the
  // overlay still hides, the caller still hears back and a fresh runner stands ready.
  auto fail = [self, start, callback](const std::string& what) {
    engine::Log::Error("Session start failed: " + what);
    if (self) self->Finish(start, false, NameOf(ShutdownReason::Error), callback);
  };
  auto onStarted = [self, start, callback, fail](const engine::Future<StartGameResult>& done) {
    if (!self) return;
    // A faulted future holds only an error text and is reported as Error. One that completed
    // carries its own reason, which lets the panel say, for example, that the room is full. The
    // fault must be tested before Value is read.
    if (done.IsFaulted()) return fail(done.Error());
    const StartGameResult result = done.Value();
    self->Finish(start, result.ok, NameOf(result.reason), callback);
  };
  try {
    runner->JoinSessionLobby().Then([runner, args, fail, onStarted](const engine::Future<StartGameResult>&) {
      // The lobby's own result does not matter: the start reports any problem.
      if (!runner) return fail("the runner went away");
      // The outer try covers the join call and not what a later continuation throws, so the start
      // needs its own.
      try {
        runner->StartGame(args).Then(onStarted);
      } catch (const std::exception& e) {
        fail(e.what());
      }
    });
  } catch (const std::exception& e) {
    fail(e.what());
  }
}

void NetworkSessionManager::Finish(uint64_t start, bool ok, const std::string& message,
                                   const SessionCallback& callback) {
  // Several paths can report the same start, for instance a throw after an answer. The first one
  // clears starting_, and the others stop here.
  if (start != startCount_ || !starting_) return;  // answered already
  starting_ = false;
  if (ok) {
    if (callback) callback(true, message);
  } else {
    ShowFailure(message, true);
    if (callback) callback(false, message);
    // Replaces the failed runner, so the next attempt does not inherit its state.
    ResetNetworkRunner();
  }
  // Reached after success and failure alike, so the overlay shown by StartSession does not stay
  // up.
  if (LoadingScreenBehaviour* overlay = Overlay()) overlay->Hide("Entering Gameplay");
}

void NetworkSessionManager::ListSessions() {
  listingSessions_ = true;
  ResetNetworkRunner();
  ListAllSessions();
}

// On success only the flag is cleared here. This method invokes onSessionCallback itself just for
// a failure, and then with an empty list.
void NetworkSessionManager::ListAllSessions() {
  engine::Ref<NetworkSessionManager> self(this);
  engine::Ref<NetworkRunner> runner = *Runner;
  // A join that fails or throws still ends the listing, with an empty list, so the lobby's
  // refresh works again.
  auto endEmpty = [self, runner] {
    if (!self) return;
    self->listingSessions_ = false;
    if (RunnerCallbacks::onSessionCallback->HasSubscribers()) RunnerCallbacks::onSessionCallback->Invoke(runner.Get(), {});
  };
  // A missing runner is treated like a failed join, so the flag does not stay set.
  if (!runner) return endEmpty();
  try {
    runner->JoinSessionLobby().Then([self, endEmpty](const engine::Future<StartGameResult>& done) {
      if (!self) return;
      if (done.IsFaulted() || !done.Value().ok) return endEmpty();
      self->listingSessions_ = false;
    });
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Session listing failed: ") + e.what());
    endEmpty();
  }
}

namespace {

// Ties a failure string to its words on the panel. The string must match exactly what reaches
// ShowFailure, be it the name of a shutdown reason or one of the fixed texts; otherwise the
// general words are used.
struct FailureWords {
  const char* failure;
  const char* title;
  const char* hint;
};

// Each failure the panel can show, with its own title and what the player can do about it.
const FailureWords kFailureWords[] = {
    {"GameIsFull", "Room is full", "That room already has two players."},
    {"GameClosed", "Room is full", "That room already has two players."},
    {"GameNotFound", "Room not found", "No open room has that name."},
    {"ServerUnreachable", "No connection", "The match service could not be reached. Check the connection and try again."},
    {"ConnectionTimeout", "Connection lost", "The connection was lost. Check it and try again."},
    {"Disconnected", "Connection lost", "The connection was lost. Check it and try again."},
    {"IncompatibleVersion", "Different versions", "The other player runs another version of Zorp."},
    {NetworkSessionManager::kMissingGameScene, "Match missing", "This copy of Zorp is missing the match. Please reinstall it."},
    {"Player Left", "Opponent left", "Your opponent left the match."},
};

// Returns a pointer into the static table, which stays valid, or null when the failure has no row.
// Both callers then fall back to their general words.
const FailureWords* WordsFor(const std::string& failure) {
  for (const FailureWords& words : kFailureWords)
    if (failure == words.failure) return &words;
  return nullptr;
}

}  // namespace

std::string NetworkSessionManager::FailureHint(const std::string& failure) {
  const FailureWords* words = WordsFor(failure);
  return words ? words->hint : "Something went wrong. Please try again.";
}

std::string NetworkSessionManager::FailureTitle(const std::string& failure) {
  const FailureWords* words = WordsFor(failure);
  return words ? words->title : "Could not join";
}

void NetworkSessionManager::ShowShutdown(ShutdownReason reason) {
  // Ok marks an intended shutdown, which is no failure to show.
  if (reason == ShutdownReason::Ok) return;
  ShowFailure(NameOf(reason), true);
}

void NetworkSessionManager::ShowShutdown() {
  engine::Log::Info("ShowShutdown");
  // This text is also a lookup key: it must equal the "Player Left" row of the table to get the
  // title "Opponent left".
  ShowFailure("Player Left", true);
}

void NetworkSessionManager::ShowPlayerLeft(const std::string& text) {
  engine::Log::Info("ShowPlayerLeft");
  // Leaves the scenes loaded and only shows the panel, unlike the two shutdown calls.
  ShowFailure(text, false);
}

// The text serves twice: it is shown as it stands and it selects the title and hint.
// "GameNotFound" appears under the title "Room not found", with the hint that no open room has
// that name.
void NetworkSessionManager::ShowFailure(const std::string& text, bool closeScenes) {
  if (closeScenes && networkFailUnloadScenes) networkFailUnloadScenes->UnloadScenes();
  if (connectionFailTitle) connectionFailTitle->SetText(FailureTitle(text));
  if (connectionFailText) connectionFailText->SetText(text);
  if (connectionFailHint) connectionFailHint->SetText(FailureHint(text));
  if (connectionFailedPanel) connectionFailedPanel->SetShowPanel(true);
}

void NetworkSessionManager::ConnectionFailedOkayClicked() {
  // Loads the menu only if it is neither loaded nor loading, so a second click does not queue it
  // twice. The other scenes are unloaded only together with that load; if the menu is already
  // there, okay just closes the panel.
  if (loadMainMenuScene && !loadMainMenuScene->SceneIsLoaded() && !loadMainMenuScene->SceneIsLoading()) {
    if (returnToMenuUnloadScenes) returnToMenuUnloadScenes->UnloadScenes();
    orvan::LoadingControl::SceneLoadOperation(loadMainMenu, nullptr);
  }
  if (connectionFailedPanel) connectionFailedPanel->SetShowPanel(false);
}

}  // namespace zorp
