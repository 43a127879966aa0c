// The end of a match: the overall result, the results routine every peer runs, clearing the
// match from the screen, shutting the session down, leaving, an opponent's departure and the
// rematch.
#include <string>

#include "game/match/play/gameplay_manager.h"

#include "game/match/play/crate_manager.h"
#include "game/match/play/match_hud.h"
#include "game/match/play/play_space.h"
#include "game/match/play/player_network_behaviour.h"
#include "game/match/play/player_stats.h"
#include "game/match/play/power_up_manager.h"
#include "game/match/play/puck_controller.h"
#include "game/match/play/results_screen.h"
#include "game/match/play/tongue_behaviour.h"
#include "game/match/session/network_session_manager.h"
#include "game/match/spine/game.h"
#include "game/match/spine/loading_screen_behaviour.h"
#include "game/meta/customisation/character_customisation_networked.h"
#include "platform/net/client/network_runner.h"
#include "toolkit/interface/scenes/loading_control.h"

namespace zorp {

namespace {

// Seconds between the result's arrival on a peer and the clearing of the arena.
constexpr float kResultsSceneDelay = 1.5f;
constexpr const char* kLocalNameDefault = "You";
constexpr const char* kOpponentNameDefault = "Opponent";
constexpr const char* kPlayerLeft = "Player Left";

void ShowShuttingDown() {
  if (LoadingScreenBehaviour* overlay = LoadingScreenBehaviour::Instance->Get()) overlay->Show("Runner Shutting Down");
}

// The session manager is looked up in the world, not through the runner, so the notice can still
// be shown after ShutDown.
void ShowPlayerLeft() {
  if (NetworkSessionManager* manager = NetworkSessionManager::Find(engine::World::Current()))
    manager->ShowPlayerLeft(kPlayerLeft);
}

}  // namespace

// Null when the world holds no results screen, which ResultsRoutine tests for and logs.
IResultsScreen* IResultsScreen::Find(engine::World& world) {
  const auto found = world.FindObjectsByType<IResultsScreen>(false);
  return found.empty() ? nullptr : found.front();
}

// --- the overall result ---------------------------------------------------------------------------

void GameplayManager::CalculateResults(PlayerNetworkBehaviour* first, PlayerNetworkBehaviour* second) {
  // A session without the private-access property counts as not private.
  if (isCustomGame_ && Runner()->Session().Property(NetworkSessionManager::private_access_Key).value_or(false))
    NotifyObservers(achievements::MiscAchievementType::PrivateGame);
  // Set before the call goes out: acknowledgements are counted only in this state, and a departure
  // in this state no longer ends the match.
  gameState = GameState::ShowingResults;
  const int a = RoundsWonOf(first), b = RoundsWonOf(second);
  // Equal counts make the first player the nominal winner, but the tie flag overrules that: 2
  // against 2 sends first as winner with tie true, and ResultsRoutine then treats nobody as the
  // winner.
  PlayerNetworkBehaviour* winner = a >= b ? first : second;
  PlayerNetworkBehaviour* loser = winner == first ? second : first;
  // A player object that is gone is sent as PlayerRef::None.
  auto ref = [](PlayerNetworkBehaviour* p) { return p ? p->Object().InputAuthority() : PlayerRef::None(); };
  RpcShowResults(ref(winner), ref(loser), a == b);
}

// The acknowledgement goes out as soon as the routine has started, so it tells that the result
// arrived, not that the results screen was seen.
void GameplayManager::ShowResultsBody(PlayerRef winner, PlayerRef, bool tie) {
  StartRoutine(ResultsRoutine(winner, tie));
  RpcAcknowledgeResults();
}

void GameplayManager::AcknowledgeResultsBody(const engine::net::RpcInfo& info) {
  if (gameState.Get() != GameState::ShowingResults) return;
  // Each source counts once; a repeated call must not raise the count, or the wait in
  // ResultsRoutine could end before the other peer has answered.
  if (std::find(acknowledged_.begin(), acknowledged_.end(), info.source) != acknowledged_.end()) return;
  acknowledged_.push_back(info.source);
  playersAcknowledgedResults = playersAcknowledgedResults.Get() + 1;
}

// A new match counts its acknowledgements from nothing.
void GameplayManager::ResetResultsAcknowledgements() {
  // The list and the count are cleared together: a source left in the list would have its next
  // acknowledgement ignored.
  acknowledged_.clear();
  playersAcknowledgedResults = 0;
}

// --- the results routine (every peer) -------------------------------------------------------------

engine::Routine GameplayManager::ResultsRoutine(PlayerRef winner, bool tie) {
  engine::net::NetworkRunner* runner = Runner();
  const PlayerRef local = runner->LocalPlayer();
  std::string localName = kLocalNameDefault, opponentName = kOpponentNameDefault;
  uint8_t localHat = 0, opponentHat = 0;  // each player's hat byte as its owner sent it
  // False on a tie for both players, and false when the runner no longer holds the winner's
  // object.
  const bool isWinner = !tie && winner == local && runner->GetPlayerObject(winner) != nullptr;
  bool canRejoin = true;

  // The opponent starts as seat 1 with no score and no rounds won, which stands if no held player
  // turns out to be the opponent.
  IResultsScreen::Standing localStanding, opponentStanding{1, 0, 0};
  int rounds = 1;
  // Names, hats and standings are copied into locals before the first wait, because the players
  // are switched off further down and may be gone by the time the screen is up.
  const std::vector<PlayerNetworkBehaviour*> held = HeldPlayers();
  for (PlayerNetworkBehaviour* player : held) {
    const auto* outfit = player->GetComponent<customisation::CharacterCustomisationNetworked>();
    const uint8_t hat = outfit ? outfit->HatInfo.Get().CustomisationID : 0;
    IResultsScreen::Standing standing{player->StartingPointIndex.Get(), player->tongue() ? player->tongue()->Score.Get() : 0, 0};
    if (PlayerStats* board = player->SeatBoard()) {
      standing.roundsWon = board->RoundsWon.Get();
      rounds = board->numberOfRounds;
    }
    (player->Object().InputAuthority() == local ? localStanding : opponentStanding) = standing;
    if (player->Object().InputAuthority() == local) {
      localHat = hat;
      localName = player->PlayerName.Get().str();
      player->UnreadyPlayer();
    } else {
      opponentHat = hat;
      opponentName = player->PlayerName.Get().str();
    }
    // One held player with isWexlo false is enough to rule out the rematch; the session is then
    // shut down at the end of this routine.
    if (!player->isWexlo.Get()) canRejoin = false;
  }

  RemovePucks();
  co_await engine::WaitForSeconds(kResultsSceneDelay);
  if (!Runner() || !IsSpawned()) co_return;  // the session failed meanwhile: its panel says so

  // Power-ups, crates and the crate quota last one match.
  if (CrateManager* crates = CrateManager::Instance->Get()) crates->GameEnded();
  if (HasStateAuthority()) {
    if (PowerUpManager* powerUps = PowerUpManager::Instance->Get()) powerUps->GameEnded();
    // Sent by the state authority alone; GameEndedBody drops a call that does not come from the
    // master client.
    for (PlayerNetworkBehaviour* player : HeldPlayers()) player->RPC_GameEnded();
  }
  QuitCurrentGame();
  // QuitCurrentGame leaves the player objects active, so they are switched off here;
  // PlayerReadyAfterScores switches them on again for a rematch.
  for (PlayerNetworkBehaviour* player : HeldPlayers()) player->gameObject().SetActive(false);

  // isWinner is false on a tie as well, so the tie has to be ruled out before the lose scene is
  // chosen.
  const orvan::SceneLoadOperation& scene = tie ? tieScene : isWinner ? winScene : loseScene;
  const orvan::SceneSOPtr asset = scene.sceneToLoad ? scene.sceneToLoad->sceneToLoad : nullptr;
  if (!asset) {
    engine::Log::Error("Results scene is not set; the session ends without results.");
    ShutDown();
    co_return;
  }
  orvan::LoadingControl::SceneLoadOperation(scene, nullptr);
  while (!asset->SceneIsLoaded()) co_await engine::NextFrame();
  // Gives the objects of the new scene one more frame before the results screen is looked for.
  co_await engine::NextFrame();

  if (IResultsScreen* screen = IResultsScreen::Find(engine::World::Current())) {
    if (tie)
      screen->Tie(localHat, opponentHat, canRejoin);
    else if (isWinner)
      screen->Winner(canRejoin);
    else
      screen->Lose(canRejoin);
    // Each peer shows its own name as its own, on the tie screen too.
    screen->SetPlayerName(true, localName);
    screen->SetOtherPlayerName(false, opponentName);
    // The opponent who left is shown in the other seat.
    if (opponentStanding.seat == localStanding.seat) opponentStanding.seat = localStanding.seat == 1 ? 0 : 1;
    // If the opponent is missing and the local player sits in seat 1, the default seat 1 has been
    // flipped to 0 by now, so the two standings never share a seat.
    screen->SetStandings(localStanding, opponentStanding, rounds);
  } else {
    engine::Log::Error("The results scene has no results screen.");
  }

  // Waits until there are as many acknowledgements as players in the session, or until the
  // timeout. The player count is read anew each frame: with 1 of 2 acknowledged, a departure
  // lowers the goal to 1 and ends the wait. The runner is tested each frame too, since the session
  // may end meanwhile.
  float waited = 0.0f;
  while (Runner() && playersAcknowledgedResults.Get() < Runner()->Session().playerCount &&
         waited < resultsAcknowledgeTimeout) {
    co_await engine::NextFrame();
    waited += engine::World::Current().time().deltaTime();
  }
  // Comes after the wait, so that the session is not closed before the other peer has had its
  // chance to receive the result. With a rematch possible the session stays open for
  // PlayerReadyAfterScores or PlayerQuitAfterScores.
  if (!canRejoin) ShutDown();
}

// --- clearing, shutting down and leaving ----------------------------------------------------------

void GameplayManager::QuitCurrentGame() {
  // The networked part needs a running session and a spawned controller; the clearing of the local
  // screen below runs either way.
  if (Runner() && IsSpawned()) {
    RemovePucks();
    // Food items that came to this peer with a departed master's authority go as well.
    if (HasStateAuthority())
      for (PuckController* puck : engine::World::Current().FindObjectsByType<PuckController>(false))
        if (puck->HasStateAuthority()) Runner()->Despawn(&puck->Object());
    AllPlayersReady = false;
  }
  spawnedPucks_.clear();
  if (readyUpTimerUI) readyUpTimerUI->SetShowTimer(false);
  if (gameTimerUI) gameTimerUI->SetTimer("");
  for (const auto& board : startingPoints)
    if (board) board->SetShow(false);
  if (pausePanel) pausePanel->SetActive(false);
  if (worldObjects) worldObjects->Hide();
  if (hudMenu) hudMenu->HideMenu();
}

void GameplayManager::ShutDown() {
  // Several roads can end one session (results, leaving, a departure): the first one does it.
  if (shutDown_) return;
  // Set before any of the work, so a call that arrives while the shutdown is under way returns at
  // once.
  shutDown_ = true;
  if (unloadPause) unloadPause->UnloadScenes();
  engine::SceneManager& scenes = engine::World::Current().scenes();
  if (engine::Scene* options = scenes.GetSceneByName(createGameOptionsScene); options && options->isLoaded())
    scenes.UnloadSceneAsync(options);
  if (engine::net::NetworkRunner* runner = Runner()) runner->Shutdown(engine::net::ShutdownReason::Ok);
}

void GameplayManager::LeaveGame(bool) {
  engine::Scene* options = engine::World::Current().scenes().GetSceneByName(createGameOptionsScene);
  const bool optionsLoaded = options && options->isLoaded();
  // The master takes the options scene away from every peer before it goes.
  if (optionsLoaded && Runner() && HasStateAuthority()) {
    // A negative index skips the networked unload; ShutDown then still unloads the scene on this
    // peer.
    const int index = BuildIndexOfOptionsScene();
    if (index >= 0) Runner()->UnloadScene(index);
  }
  // Has to run before ShutDown, because despawning the pucks needs the session.
  QuitCurrentGame();
  ShowShuttingDown();
  ShutDown();
}

// --- an opponent's departure ----------------------------------------------------------------------

void GameplayManager::PlayerLeft(PlayerRef) {
  // Outside a running round a departure sends nothing from here.
  if (gameState.Get() == GameState::Game) RPC_PlayerLeft();
}

void GameplayManager::PlayerLeftBody(const engine::net::RpcInfo&) {
  const GameState state = gameState.Get();
  // A departure during the results changes nothing; one already being handled is not handled again.
  if (state == GameState::ShowingResults || state == GameState::EndGame) return;
  if (*Game::CurrentStateType == Game::GameStateType::Scores) return;
  // Only a real departure ends the match: a peer cannot end it while both players are there.
  if (!Runner() || Runner()->Session().playerCount >= MaxPlayers()) return;
  // Set before the clean-up, so a second call about the same departure stops at the state test
  // above.
  gameState = GameState::EndGame;
  QuitCurrentGame();
  ShutDown();
  ShowPlayerLeft();
}

// --- the rematch ----------------------------------------------------------------------------------

void GameplayManager::PlayerReadyAfterScores() {
  // The opponent may have gone while the results were up. With fewer than two active players there
  // is no rematch, and the session ends with the notice.
  if (!Runner() || Runner()->ActivePlayers().size() < 2) {
    ShutDown();
    ShowPlayerLeft();
    return;
  }
  if (CrateManager* crates = CrateManager::Instance->Get()) crates->ResetCrateQuota();
  roundCounter_ = 0;
  // RoundsWon is networked and written by the state authority, while roundCounter_ is cleared by
  // each peer for itself.
  if (HasStateAuthority())
    for (const auto& board : startingPoints)
      if (board) board->RoundsWon = 0;
  if (pausePanel) pausePanel->SetActive(true);
  if (worldObjects) worldObjects->Show();
  engine::Scene* options = engine::World::Current().scenes().GetSceneByName(createGameOptionsScene);
  // A peer without state authority that does not have the options scene asks for it by remote
  // call; the state authority skips this.
  if (!HasStateAuthority() && !(options && options->isLoaded())) RPC_LoadGameCreationScene();
  for (PlayerNetworkBehaviour* player : HeldPlayers()) {
    player->gameObject().SetActive(true);
    // Players not marked ready go through UnreadyPlayer, so that animator and tongue match the
    // flag after the object was switched off.
    if (!player->Ready.Get()) player->UnreadyPlayer();
  }
  // Comes last, when the round counts are cleared and the players are active again.
  StartGame();
}

// Nothing is left to clear here, since ResultsRoutine ran QuitCurrentGame before the results scene
// came up.
void GameplayManager::PlayerQuitAfterScores() { ShutDown(); }

}  // namespace zorp
