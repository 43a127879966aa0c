/*
 * Drives a match as a state machine over the networked `gameState`. The tick handlers on the state
 * authority decide when to move on, and the change callback then does the entry work for the new
 * state: panels, seat boards, timers, food items. A round runs from Waiting (countdown) through
 * Game to CalculatingResults, which scores it and leads back to Waiting or on to CalculateResults.
 * The joining, ready and squirt calls test that the sender controls the player it names.
 * `roundCounter_`, `pendingSeats_` and `spawnedPucks_` are plain members, so each peer holds its
 * own copy and nothing here synchronises them.
 */
#include "game/match/play/gameplay_manager.h"

#include "game/match/play/splat_side.h"

#include <algorithm>
#include <cmath>

#include "game/match/play/game_options_manager.h"
#include "game/match/play/match_hud.h"
#include "game/match/play/play_space.h"
#include "game/match/play/player_network_behaviour.h"
#include "game/match/play/player_sauce.h"
#include "game/match/play/player_stats.h"
#include "game/match/play/splat_side.h"
#include "game/match/play/tongue_behaviour.h"
#include "game/match/spine/loading_screen_behaviour.h"
#include "game/meta/achievements/zorp_achievement_manager.h"
#include "platform/engine/data/random.h"
#include "platform/net/client/network_runner.h"
#include "platform/net/client/network_settings.h"
#include "platform/ui/button.h"
#include "toolkit/interface/ui/orvan_ui_controls.h"

namespace zorp {

using engine::net::NetworkRunner;
using engine::net::TickTimer;

// One reference per world. Spawned fills it and Despawned empties it, so readers outside that span
// get null and must test for it, as SplatOverlayDuration does.
engine::WorldLocal<engine::Ref<GameplayManager>> GameplayManager::Instance;

namespace {

// Length of the countdown TickWaiting starts once the seats are filled. WholeSeconds turns the
// opening 3.1 into 3.
constexpr float kReadyUpSeconds = 3.1f;
// Pause after a scored round; TickCalculatingResults measures its steps against this timer.
constexpr float kPauseBetweenRounds = 4.0f;
// Options the master may choose: at least one of each, at most what a session can hold.
constexpr int32_t kMaxRounds = 99, kMaxRoundSeconds = 3600, kMaxFoodItems = 16;

// Forces a chosen option into 1..max. With a max of 99, 0 becomes 1 and 120 becomes 99. The lower
// bound matters because a count of zero rounds or zero seconds would end the match or the round at
// once.
int32_t ClampOption(int32_t value, int32_t max) { return std::clamp(value, int32_t{1}, max); }

// Rounds down, so 3.9 seconds left counts as 3 and a clock reads 00:00 during its last second.
int WholeSeconds(float seconds) { return static_cast<int>(std::floor(seconds)); }

}  // namespace

// Static, so callers need no manager at hand; without a live one in this world it falls back to 6
// seconds, the same as the member's default.
float GameplayManager::SplatOverlayDuration() {
  GameplayManager* manager = Instance->Get();
  return manager ? manager->splatOverlayDuration : 6.0f;
}

// Null covers several cases: a slot outside 0..1, a manager not yet spawned, an empty slot, and an
// id whose object does not resolve on this peer. Callers treat them all as an empty seat.
PlayerNetworkBehaviour* GameplayManager::PlayerInSlot(int slot) const {
  if (slot < 0 || slot >= 2 || !IsSpawned()) return nullptr;
  const BehaviourId id = playerList.GetAt(static_cast<size_t>(slot));
  if (!id.IsValid() || !Runner()) return nullptr;
  return Runner()->TryFindBehaviour<PlayerNetworkBehaviour>(id);
}

// Counts players that resolve here, not ids in `playerList`, so a seat whose object is gone drops
// out of the ready and total counts. The result stays in slot order but its index is not the slot:
// with slot 0 empty, the player of slot 1 comes first.
std::vector<PlayerNetworkBehaviour*> GameplayManager::HeldPlayers() const {
  std::vector<PlayerNetworkBehaviour*> held;
  for (int slot = 0; slot < 2; ++slot)
    if (PlayerNetworkBehaviour* player = PlayerInSlot(slot)) held.push_back(player);
  return held;
}

int GameplayManager::MaxPlayers() const { return Runner() ? Runner()->Session().maxPlayers : 2; }

// Matches on input authority, so a peer's ready press reaches the player object it controls and
// leaves the other player's mark alone.
void GameplayManager::ReadyHeldPlayersOf(PlayerRef player, bool ready) {
  for (PlayerNetworkBehaviour* held : HeldPlayers()) {
    if (held->Object().InputAuthority() != player) continue;
    if (ready)
      held->ReadyPlayer();
    else
      held->UnreadyPlayer();
  }
}

// --- spawn and the options step -----------------------------------------------------------------

void GameplayManager::Start() { StartRoutine(BindAchievementsWhenLoaded()); }

// Polls once per frame until achievements are loaded, since observers can't be bound before then.
// If this world has no achievement manager, nothing is bound.
engine::Routine GameplayManager::BindAchievementsWhenLoaded() {
  while (!*orvan::AchievementManager::loadedAchievements) co_await engine::NextFrame();
  using achievements::ZorpAchievementManager;
  if (ZorpAchievementManager* manager = ZorpAchievementManager::Find(world()))
    manager->AddObservers<achievements::Misc_AchievementProgress>(
        static_cast<int>(achievements::ZorpAchievementType::Misc), *this);
}

void GameplayManager::Spawned() {
  *Instance = engine::Ref<GameplayManager>(this);
  // StartGame comes first because it reads `isCustomGame_` and wires the options button. The entry
  // work is then called by hand, so the state the object spawns with gets its setup without
  // waiting for a change.
  StartGame();
  OnGameStateChanged();
}

void GameplayManager::Despawned(NetworkRunner&, bool) {
  // Clears the reference only if it still points here, so a late despawn cannot wipe out a newer
  // manager that has already registered.
  if (Instance->Get() == this) *Instance = engine::Ref<GameplayManager>();
}

void GameplayManager::StartGame() {
  // A session without the property counts as a quick game.
  isCustomGame_ = Runner()->Session().Property("custom_game").value_or(false);
  if (HasStateAuthority()) {
    ResetResultsAcknowledgements();
    RPC_LoadGameCreationScene();
  }
  ShowOptionsButton(false);
  if (engine::ui::Button* button = openOptionsButton ? openOptionsButton->Btn() : nullptr) {
    // Dropping the old subscription first keeps a repeated StartGame from opening the options
    // twice per click.
    button->onClick.Unsubscribe(optionsClick_);
    optionsClick_ = button->onClick.Subscribe(this, [this] { OpenGameOptions(); });
  }
}

// A negative result means the scene is not in the build; both callers test for it before loading
// or unloading.
int GameplayManager::BuildIndexOfOptionsScene() const {
  return engine::World::Current().scenes().BuildIndexOf(createGameOptionsScene);
}

void GameplayManager::LoadGameCreationSceneBody() {
  // Only at the start of a match: a peer asking mid-round cannot throw both back to the options.
  const GameState state = gameState.Get();
  if (state != GameState::WaitingForPlayers && state != GameState::ShowingResults) return;
  // Appearance times are drawn here, ahead of the rounds; the start of a round just clears the
  // marks of what has already appeared.
  deflectorSchedule.DrawAppearanceTimes();
  const int index = BuildIndexOfOptionsScene();
  if (index < 0) {
    engine::Log::Error("Game options scene is missing from the build: " + createGameOptionsScene);
  } else {
    Runner()->LoadScene(index);
  }
  gameState = GameState::GameCreation;
}

// --- seating --------------------------------------------------------------------------------------

void GameplayManager::PlayerJoinedBody(BehaviourId id, const engine::net::RpcInfo& info) {
  // The joining object may not have reached this peer yet: it is seated once it resolves.
  if (!Runner()->TryFindBehaviour<PlayerNetworkBehaviour>(id)) {
    // A repeated request for an id that is still waiting is dropped, so the queue holds one entry
    // per id.
    for (const PendingSeat& pending : pendingSeats_)
      if (pending.id == id) return;
    pendingSeats_.push_back({id, info.source});
    return;
  }
  Seat(id, info.source);
}

void GameplayManager::SeatPendingPlayers() {
  for (size_t i = 0; i < pendingSeats_.size();) {
    // Copied because the erase below would leave a reference dangling. After an erase `i` stays
    // put, since the next entry slides into its place: in [A, B], once A is seated, B is at index
    // 0 and is looked at next.
    const PendingSeat pending = pendingSeats_[i];
    if (Runner()->TryFindBehaviour<PlayerNetworkBehaviour>(pending.id)) {
      pendingSeats_.erase(pendingSeats_.begin() + static_cast<long>(i));
      Seat(pending.id, pending.sender);
    } else {
      ++i;
    }
  }
}

void GameplayManager::Seat(BehaviourId id, PlayerRef sender) {
  auto* player = Runner()->TryFindBehaviour<PlayerNetworkBehaviour>(id);
  // A peer seats only its own player object: the id must name an object it controls.
  if (!player || player->Object().InputAuthority() != sender) {
    engine::Log::Warning("Seat request refused: the player object does not belong to its sender.");
    return;
  }
  // Both slots are searched for the id before a free one is looked for. In a single loop, a player
  // in slot 1 would be seated a second time when slot 0 is empty.
  auto list = playerList.Get();
  for (size_t slot = 0; slot < 2; ++slot)
    if (list[slot] == id) return;  // already seated
  for (size_t slot = 0; slot < 2; ++slot) {
    // A slot is free when its player no longer resolves, so a departed player's stale id is
    // overwritten. If both slots are taken, the request ends without effect.
    if (PlayerInSlot(static_cast<int>(slot))) continue;
    playerList.SetAt(slot, id);
    player->RPC_AssignStartingPointIndex(static_cast<int32_t>(slot));
    return;
  }
}

void GameplayManager::PlayerJoined(PlayerRef) {
  NetworkRunner* runner = Runner();
  if (!runner || !runner->IsMasterClient()) return;
  const auto& session = runner->Session();
  // The master client closes and hides a full session so that no further peer can find or enter
  // it.
  if (session.playerCount >= session.maxPlayers) {
    runner->SetSessionOpen(false);
    runner->SetSessionVisible(false);
    ShowWaitingPanel(false);
  }
}

// --- ready-up -------------------------------------------------------------------------------------

void GameplayManager::ReadyUp(GameOptions options, PlayerRef player) {
  if (!HasStateAuthority() || gameState.Get() != GameState::GameCreation) return;
  // A quick game ignores whatever the sliders sent. A custom game clamps the values, so a request
  // for 0 rounds and 40 food items is stored as 1 and 16.
  if (!Runner()->Session().Property("custom_game").value_or(false)) {
    options = GameOptionsFactory::CreateDefaultGameOptions();
  } else {
    options = {ClampOption(options.numberOfRounds, kMaxRounds), ClampOption(options.roundDuration, kMaxRoundSeconds),
               ClampOption(options.maxFoodItems, kMaxFoodItems)};
  }
  // The options are stored before the player is marked ready, because the last ready mark lets
  // TickGameCreation enter Waiting, where the boards read the number of rounds.
  currentGameOptions = options;
  ShowOptionsButton(true);
  ReadyHeldPlayersOf(player, true);
}

void GameplayManager::PlayerReadyBody(PlayerRef player, const engine::net::RpcInfo& info) {
  // A peer readies only its own player, and only while the options step runs.
  if (player != info.source || gameState.Get() != GameState::GameCreation) return;
  // This body runs on every peer, but the button to reopen the options belongs on the screen of
  // the peer that pressed ready.
  if (Runner()->LocalPlayer() == player) ShowOptionsButton(true);
  ReadyHeldPlayersOf(player, true);
}

void GameplayManager::OpenGameOptions() {
  ShowOptionsButton(false);
  if (GameOptionsManager* options = engine::World::Current().FindFirstObjectByType<GameOptionsManager>())
    if (options->gameOptionsUI) options->gameOptionsUI->ShowMenu();
  // Reopening the menu withdraws the ready mark, so TickGameCreation cannot start the match while
  // this player is still changing options.
  ReadyHeldPlayersOf(Runner()->LocalPlayer(), false);
}

// --- entry work -----------------------------------------------------------------------------------

void GameplayManager::OnGameStateChanged() {
  const GameState state = gameState.Get();
  engine::Log::Info(std::string("Match state: ") + GameStateName(state));
  switch (state) {
    case GameState::Waiting: {
      if (HasStateAuthority())
        for (PlayerNetworkBehaviour* player : HeldPlayers()) player->Rpc_PlayerReset();
      ShowOptionsButton(false);
      if (crowdObject) crowdObject->SetActive(true);
      for (const auto& board : startingPoints) {
        if (!board) continue;
        board->SetShow(true);
        board->ClearResult();  // last round's "Winner!" or "Loser!" ends with that round
        board->numberOfRounds = currentGameOptions.Get().numberOfRounds;
        board->SetRoundtext();
      }
      if (HasStateAuthority()) RemovePucks();
      ShowWaitingPanel(false);
      if (LoadingScreenBehaviour* overlay = LoadingScreenBehaviour::Instance->Get()) overlay->Hide("Entering Gameplay");
      if (hudMenu) hudMenu->ShowMenu();
      break;
    }
    case GameState::Game:
      previousTimerSeconds_.reset();  // the ready-up's last second must not blank the round's first
      deflectorSchedule.ClearAppeared();
      if (HasStateAuthority())
        for (PlayerNetworkBehaviour* player : HeldPlayers()) player->Rpc_PlayerGameStart();
      if (gameTimerUI) gameTimerUI->SetShowPanel(true);
      ShowWaitingPanel(false);
      if (hudMenu) hudMenu->ShowMenu();
      ShowOptionsButton(false);
      break;
    case GameState::CalculatingResults:
      // Counted on each peer by its own callback, and before CalculateRound, which needs the
      // number of finished rounds: it is 1 while the first round is being scored.
      ++roundCounter_;
      if (HasStateAuthority()) {
        countdownTimer = TickTimer::CreateFromSeconds(*Runner(), kPauseBetweenRounds);
        RemovePucks();
        RpcTimeIsUp();
        CalculateRound();
      }
      break;
    case GameState::WaitingForPlayers:
    case GameState::GameCreation:
      if (crowdObject) crowdObject->SetActive(false);
      if (Runner()->IsMasterClient()) {
        ShowWaitingPanel(true);
        RemovePucks();
      }
      break;
    case GameState::EndGame:
      QuitCurrentGame();
      LeaveGame(false);
      break;
    case GameState::ShowingResults:
      break;
  }
}

// --- tick work ------------------------------------------------------------------------------------

void GameplayManager::FixedUpdateNetwork() {
  // Other peers follow through the networked values; only the state authority advances the match.
  if (!HasStateAuthority()) return;
  // Done before the state handlers, so a player seated now is counted in this same tick.
  if (!pendingSeats_.empty()) SeatPendingPlayers();
  switch (gameState.Get()) {
    case GameState::GameCreation: TickGameCreation(); break;
    case GameState::WaitingForPlayers: TickWaitingForPlayers(); break;
    case GameState::Waiting: TickWaiting(); break;
    case GameState::Game: TickGame(); break;
    case GameState::CalculatingResults: TickCalculatingResults(); break;
    case GameState::EndGame:
    case GameState::ShowingResults: break;
  }
}

void GameplayManager::TickGameCreation() {
  int total = 0, ready = 0;
  for (PlayerNetworkBehaviour* player : HeldPlayers()) {
    ++total;
    if (player->Ready.Get()) ++ready;
  }
  TotalPlayers = total;
  ReadyPlayers = ready;
  // Both tests are needed. With a maximum of 2, one seated and ready player gives total 1 and
  // ready 1, which are equal, yet the match must wait for the second.
  if (total == MaxPlayers() && total == ready) {
    gameState = GameState::Waiting;
    const int index = BuildIndexOfOptionsScene();
    if (index >= 0) Runner()->UnloadScene(index);
  }
}

void GameplayManager::TickWaitingForPlayers() {
  ReadyPlayers = 0;
  TotalPlayers = static_cast<int32_t>(HeldPlayers().size());
  if (TotalPlayers.Get() >= MaxPlayers()) gameState = GameState::Waiting;
}

void GameplayManager::TickWaiting() {
  TotalPlayers = static_cast<int32_t>(HeldPlayers().size());
  // A player missing during the countdown drops the latch below, so the countdown starts afresh
  // from its full length when the seats are filled again.
  if (TotalPlayers.Get() != MaxPlayers()) {
    AllPlayersReady = false;
    return;
  }
  // `AllPlayersReady` works as a latch: the timer is created and announced on the first tick with
  // full seats, not again on each later tick.
  if (!AllPlayersReady.Get()) {
    AllPlayersReady = true;
    countdownTimer = TickTimer::CreateFromSeconds(*Runner(), kReadyUpSeconds);
    const int rounds = currentGameOptions.Get().numberOfRounds;
    // A custom game of several rounds announces the coming round, counted from 1: with
    // `roundCounter_` at 0 it sends 1, after one finished round 2. Quick games and single-round
    // games send -1 instead of a round number.
    Rpc_StartReadyUpTimer(isCustomGame_ && rounds > 1 ? roundCounter_ + 1 : -1);
  }
  if (countdownTimer.Get().Expired(*Runner())) {
    gameState = GameState::Game;
    gameplayTimer = TickTimer::CreateFromSeconds(*Runner(), static_cast<float>(currentGameOptions.Get().roundDuration));
    countdownTimer = TickTimer::None();
    AllPlayersReady = false;
    TotalPlayers = 0;
    ReadyPlayers = 0;
    if (Runner()->IsMasterClient()) StartRoutine(SpawnPucks());
  }
}

void GameplayManager::TickGame() {
  if (gameplayTimer.Get().Expired(*Runner())) {
    gameState = GameState::CalculatingResults;
    return;
  }
  if (const auto remaining = gameplayTimer.Get().RemainingTime(*Runner())) deflectorSchedule.Tick(WholeSeconds(*remaining));
}

void GameplayManager::TickCalculatingResults() {
  // After the last round there is no way back to Waiting from here; CalculateResults takes over.
  if (roundCounter_ >= currentGameOptions.Get().numberOfRounds) return;
  const auto remaining = countdownTimer.Get().RemainingTime(*Runner());
  // The whole second stays 3 for many ticks, so the panel's own state is tested too: once
  // ShowNextRoundUIBody has hidden it, the call is not sent again.
  if (remaining && WholeSeconds(*remaining) == 3 && gameTimerUI && gameTimerUI->ShowPanel()) RpcShowNextRoundUI();
  if (countdownTimer.Get().Expired(*Runner())) gameState = GameState::Waiting;
}

// --- render work ----------------------------------------------------------------------------------

void GameplayManager::Render() {
  switch (gameState.Get()) {
    case GameState::Waiting: RenderWaiting(); break;
    case GameState::Game: RenderGame(); break;
    case GameState::WaitingForPlayers: ShowWaitingPanel(true); break;
    default: break;
  }
}

void GameplayManager::RenderWaiting() {
  // The timer text is blanked only when a count has changed, not on every frame.
  if (ReadyPlayers.Get() != previousReadyPlayers_ || TotalPlayers.Get() != previousTotalPlayers_) {
    previousReadyPlayers_ = ReadyPlayers.Get();
    previousTotalPlayers_ = TotalPlayers.Get();
    if (gameTimerUI) gameTimerUI->SetTimer("");
  }
  if (AllPlayersReady.Get()) {
    ShowOptionsButton(false);
    if (const auto remaining = countdownTimer.Get().RemainingTime(*Runner()))
      previousTimerSeconds_ = WholeSeconds(*remaining) % 60;
  }
}

void GameplayManager::RenderGame() {
  const auto remaining = gameplayTimer.Get().RemainingTime(*Runner());
  if (!remaining) return;
  const int total = WholeSeconds(*remaining);
  const int minutes = total / 60, seconds = total % 60;
  // Redraws once per second. Comparing seconds alone is enough because a new minute also changes
  // them. With 125.7 seconds left the total is 125, shown as 02:05; the next redraw is at 124.
  if (previousTimerSeconds_ && *previousTimerSeconds_ == seconds) return;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
  if (gameTimerUI) gameTimerUI->SetTimer(minutes, seconds, text);
  previousTimerSeconds_ = seconds;
}

// --- food items -----------------------------------------------------------------------------------

engine::Routine GameplayManager::SpawnPucks() {
  // Copied up front, so the count and the spacing stay the same across the waits of this routine.
  const GameOptions options = currentGameOptions.Get();
  auto spawnOne = [this] {
    const engine::Vector3 at = puckStartingPoint ? puckStartingPoint->position() : engine::Vector3{};
    auto& templates = engine::net::NetworkSettings::Current().templates;
    const engine::Template* source = templates.Find(engine::net::NetworkTemplateTable::IdOfName(puckTemplate));
    if (!source) {
      engine::Log::Error("Food item template is not registered: " + puckTemplate);
      return;
    }
    if (engine::net::NetworkObject* puck = Runner()->Spawn(*source, at, engine::Quaternion::Identity()))
      spawnedPucks_.push_back(engine::Ref<engine::GameObject>(&puck->gameObject()));
  };
  // The first item appears at once, so the loop starts at 1 and `maxFoodItems` is the total, not
  // the number of extras.
  spawnOne();
  auto& random = engine::Random::Shared();
  for (int i = 1; i < options.maxFoodItems; ++i) {
    // The inner draw picks an upper bound for the outer one, which favours short gaps. For 60
    // seconds and 4 items the even share is 15: the inner draw has the bounds 2 and 15, and if it
    // gives 8, the gap is drawn with the bounds 1 and 8.
    const int spacing = random.Range(1, random.Range(2, options.roundDuration / std::max(1, options.maxFoodItems)));
    co_await engine::WaitForSeconds(static_cast<float>(spacing));
    if (gameState.Get() != GameState::Game) co_return;
    spawnOne();
  }
}

void GameplayManager::RemovePucks() {
  if (!HasStateAuthority()) return;
  // Items already gone leave empty references, which are skipped. Clearing the list afterwards
  // makes a second call do nothing.
  for (const auto& puck : spawnedPucks_)
    if (puck)
      if (auto* object = puck->GetComponent<engine::net::NetworkObject>()) Runner()->Despawn(object);
  spawnedPucks_.clear();
}

// --- round results --------------------------------------------------------------------------------

void GameplayManager::CalculateRound() {
  PlayerNetworkBehaviour* first = PlayerInSlot(0);
  PlayerNetworkBehaviour* second = PlayerInSlot(1);
  for (PlayerNetworkBehaviour* player : {first, second})
    if (player) player->RPC_SubmitScore();
  // With a seat empty there is nothing to compare, so no board gets a win, a loss or a tie for
  // this round.
  if (!first || !second) {
    engine::Log::Warning("Unable to calculate results: missing players.");
    AllPlayersReady = false;
    // A round that cannot be scored on the last round would leave the match waiting for ever.
    if (roundCounter_ >= currentGameOptions.Get().numberOfRounds) CalculateResults(first ? first : second, nullptr);
    return;
  }
  // The master's own count of awarded points: a point still on its way to an owner counts too.
  const int firstScore = first->tongue() ? first->tongue()->AwardedScore() : 0;
  const int secondScore = second->tongue() ? second->tongue()->AwardedScore() : 0;
  PlayerNetworkBehaviour* winner = firstScore > secondScore ? first : second;
  PlayerNetworkBehaviour* loser = winner == first ? second : first;
  const bool tie = firstScore == secondScore;  // a tie passes slot 1 on as the round's winner
  PlayerStats* winnerBoard = winner->SeatBoard();
  PlayerStats* loserBoard = loser->SeatBoard();
  if (tie) {
    if (winnerBoard) winnerBoard->RoundTied();
    if (loserBoard) loserBoard->RoundTied();
  } else {
    if (winnerBoard) winnerBoard->RoundWon();
    if (loserBoard) loserBoard->RoundLost();
  }
  AllPlayersReady = false;
  // Read after the boards have been told the outcome, so the decision below takes this round into
  // account. A missing board counts as zero rounds won.
  const int a = winnerBoard ? winnerBoard->RoundsWon.Get() : 0;
  const int b = loserBoard ? loserBoard->RoundsWon.Get() : 0;
  if (MatchIsOver(a, b, currentGameOptions.Get().numberOfRounds, roundCounter_)) CalculateResults(winner, loser);
}

// A missing player or seat board gives 0, so callers need no test of their own.
int GameplayManager::RoundsWonOf(PlayerNetworkBehaviour* player) {
  PlayerStats* board = player ? player->SeatBoard() : nullptr;
  return board ? board->RoundsWon.Get() : 0;
}

// --- remote call bodies ---------------------------------------------------------------------------

void GameplayManager::ShowNextRoundUIBody() {
  if (gameTimerUI) gameTimerUI->SetShowPanel(false);
}

void GameplayManager::TimeIsUpBody() {
  if (!gameTimerUI) return;
  // The panel is shown again first, since it may be hidden when the round ends.
  gameTimerUI->SetShowPanel(true);
  gameTimerUI->TimesUp();
}

void GameplayManager::StartReadyUpTimerBody(int32_t roundInfo) {
  if (readyUpTimerUI) readyUpTimerUI->StartTimer(roundInfo);
}

void GameplayManager::StartSquirtBody(BehaviourId squirter, int32_t sauce, const engine::net::RpcInfo& info) {
  auto* from = Runner()->TryFindBehaviour<PlayerNetworkBehaviour>(squirter);
  // Only a player's own peer squirts in its name, and only during a round.
  if (!from || from->Object().InputAuthority() != info.source || gameState.Get() != GameState::Game) return;
  // Other values must stop here, because ShowSplatOverlay treats everything that is not ketchup as
  // mustard.
  if (sauce != PlayerSauce::kKetchup && sauce != PlayerSauce::kMustard) return;
  // A squirt needs sauce: the squirter's networked count must show a bottle it used for it.
  PlayerSauce* bottles = from->GetComponent<PlayerSauce>();
  // The order matters: AcceptSquirtNow is asked last, so a squirt without sauce behind it is
  // turned away before that question comes up.
  if (!bottles || !bottles->SquirtBacked(sauce) || !from->AcceptSquirtNow()) return;
  bottles->SquirtRelayed(sauce);
  for (PlayerNetworkBehaviour* victim : HeldPlayers()) {
    if (victim == from) continue;
    // Every peer runs this body; only the squirter's own peer sends the victim's splat, so a
    // squirt blinds once.
    if (info.isInvokeLocal) victim->RPC_RecieveSplat(sauce);
    if (victim->HasInputAuthority()) ShowSplatOverlay(sauce, victim->StartingPointIndex.Get());
  }
}

void GameplayManager::ShowSplatOverlay(int32_t sauce, int victimSeat) {
  orvan::OrvanUIPanel* overlay = (sauce == PlayerSauce::kKetchup ? ketchupOverlay : mustardOverlay).Get();
  if (!overlay) return;
  if (auto* side = overlay->GetComponent<SplatSide>()) side->Face(victimSeat);
  // Each sauce has its own timer name, so a mustard splat does not cut short or prolong a ketchup
  // one.
  const std::string hide = sauce == PlayerSauce::kKetchup ? "HideKetchupOverlay" : "HideMustardOverlay";
  overlay->SetShowPanel(true);
  // Each splat restarts the time.
  CancelInvoke(hide);
  // With 6 seconds, splats at 0 and 4 hide the panel at 10, not at 6. The lambda holds a reference
  // and tests it, as the panel may be destroyed before the time is up.
  Invoke(hide, SplatOverlayDuration(), [overlay = engine::Ref<orvan::OrvanUIPanel>(overlay)] {
    if (overlay) overlay->SetShowPanel(false);
  });
}

// --- small helpers --------------------------------------------------------------------------------

void GameplayManager::ShowWaitingPanel(bool show) {
  if (waitingForPlayerUI) waitingForPlayerUI->SetShowPanel(show);
}

// Switches the whole game object, so a hidden button cannot be clicked either. A scene without the
// button is accepted.
void GameplayManager::ShowOptionsButton(bool show) {
  if (openOptionsButton) openOptionsButton->gameObject().SetActive(show);
}

}  // namespace zorp
