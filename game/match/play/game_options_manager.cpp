/*
 * Takes the players from the options menu to the ready call. On the state authority the slider
 * values become GameOptions and go straight into ReadyUp; another peer sends RPC_PlayerReady with
 * just its player. A press is held in readyPending_ and retried by Update until the controller can
 * take it, and only then does the menu hide. The menu opens from its start routine or from the
 * game state event, and NetworkSlider mirrors the authority's slider positions to the other peers.
 */
#include "game/match/play/game_options_manager.h"

#include <cmath>

#include "game/match/play/gameplay_manager.h"
#include "game/match/play/player_network_behaviour.h"
#include "game/match/spine/game.h"
#include "platform/net/client/network_runner.h"
#include "platform/ui/button.h"

namespace zorp {

namespace {

int32_t RoundHalfToEven(float value) { return static_cast<int32_t>(std::nearbyint(value)); }

float SliderValue(const engine::Ref<engine::ui::Slider>& slider) { return slider ? slider->value() : 0.0f; }

}  // namespace

// --- the manager ----------------------------------------------------------------------------------

GameplayManager* GameOptionsManager::Controller() {
  // The search result is kept; as long as none is found, each call searches again.
  if (!gameplayManager_) gameplayManager_ = engine::Ref<GameplayManager>(engine::World::Current().FindFirstObjectByType<GameplayManager>());
  return gameplayManager_.Get();
}

void GameOptionsManager::Spawned() {
  // MenuStartRoutine waits for this flag before it reads the session through the runner, and
  // TrySendReady before it looks for the local player.
  spawned_ = true;
  // Bound only now: a press before the manager exists on the network does nothing.
  GameOptionsUI* menu = gameOptionsUI.Get();
  if (engine::ui::Button* button = menu && menu->readyUpButton ? menu->readyUpButton->Btn() : nullptr) {
    button->onClick.Unsubscribe(readyClick_);
    readyClick_ = button->onClick.Subscribe(this, [this] { ReadyUpClicked(); });
  }
}

void GameOptionsManager::ReadyUpClicked() {
  // Repeated presses during the wait collapse into this one flag, so a single ready goes out.
  readyPending_ = true;
  TrySendReady();
}

void GameOptionsManager::Update() {
  if (readyPending_) TrySendReady();
}

// Compares the input authority of each seated player with this peer's own player; an empty slot is
// passed over.
bool GameOptionsManager::LocalPlayerSeated(GameplayManager& controller) const {
  const engine::net::PlayerRef local = Runner()->LocalPlayer();
  for (int slot = 0; slot < 2; ++slot)
    if (PlayerNetworkBehaviour* player = controller.PlayerInSlot(slot); player && player->Object().InputAuthority() == local)
      return true;
  return false;
}

// Under latency the menu can show before this peer sees its own player seated; a ready sent then
// would find nobody to ready. The press waits until it can take effect, and the menu stays up
// until it did.
void GameOptionsManager::TrySendReady() {
  GameplayManager* controller = Controller();
  if (!spawned_ || !controller || !controller->IsSpawned()) return;
  const GameState state = controller->State();
  // While players are awaited the press is held in any case, and during game creation until the
  // local player is seated. In a later state it falls through: no ready is sent, but the menu
  // still closes.
  if (state == GameState::WaitingForPlayers || (state == GameState::GameCreation && !LocalPlayerSeated(*controller))) return;
  // Lowered before sending, so the next Update does not send a second ready.
  readyPending_ = false;
  if (state == GameState::GameCreation) {
    const engine::net::PlayerRef local = Runner()->LocalPlayer();
    // Only the authority's sliders count, so the other branch sends no options.
    if (HasStateAuthority())
      controller->ReadyUp(gameOptionsUI ? gameOptionsUI->SliderOptions() : GameOptionsFactory::CreateDefaultGameOptions(), local);
    else
      controller->RPC_PlayerReady(local);
  }
  if (gameOptionsUI) gameOptionsUI->HideMenu();
}

// --- the menu -------------------------------------------------------------------------------------

GameOptions GameOptionsUI::SliderOptions() const {
  return GameOptionsFactory::CreateCustomGameOptions(RoundHalfToEven(SliderValue(roundCountSlider)),
                                                     RoundHalfToEven(SliderValue(roundDurationSlider)),
                                                     RoundHalfToEven(SliderValue(maxFoodItems)));
}

void GameOptionsUI::SetSlidersActive(bool active) {
  for (const auto* slider : {&roundCountSlider, &roundDurationSlider, &maxFoodItems})
    if (*slider) (*slider)->gameObject().SetActive(active);
}

void GameOptionsUI::ShowMenu() {
  SetSlidersActive(true);
  engine::Log::Info("ShowMenu");
  MenuBase::ShowMenu();
}

void GameOptionsUI::Start() { StartRoutine(MenuStartRoutine()); }

engine::Routine GameOptionsUI::MenuStartRoutine() {
  if (interactiveOptions) interactiveOptions->gameObject().SetActive(false);
  if (title) title->SetActive(false);
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  while (!options || !options->spawned()) co_await engine::NextFrame();
  // Without this property the options and the title stay hidden and onGameKindKnown is not raised.
  if (const auto custom = options->Runner()->Session().Property("custom_game")) {
    if (interactiveOptions) interactiveOptions->gameObject().SetActive(*custom);
    if (title) title->SetActive(*custom);
    onGameKindKnown.Invoke(*custom);
  }
  if (!options->HasStateAuthority() && interactiveOptions) {
    // The other player sees the master's choices but cannot move them.
    interactiveOptions->alpha = 0.5f;
    interactiveOptions->interactable = false;
  }
  GameplayManager* controller = GameplayManager::Instance->Get();
  // A controller not yet on the network counts as waiting for players, so its state is not read
  // and the menu stays closed.
  const GameState state = controller && controller->IsSpawned() ? controller->State() : GameState::WaitingForPlayers;
  // Catches a state entered before this routine got here, which the subscription in OnEnable would
  // no longer report.
  if (controller && (state == GameState::GameCreation || state == GameState::Game) &&
      *Game::CurrentStateType != Game::GameStateType::Scores)
    ShowMenu();
}

void GameOptionsUI::OnEnable() {
  stateSubscription_ = Game::gameStateChanged->Subscribe(this, [this](Game::GameStateType previous, Game::GameStateType current) {
    GameplayManager* controller = GameplayManager::Instance->Get();
    // A return from the in-game menu does not open the options again.
    if (current == Game::GameStateType::CreateGameOptions && previous != Game::GameStateType::InGameMenu && controller &&
        controller->IsSpawned() && controller->State() == GameState::GameCreation)
      ShowMenu();
  });
}

void GameOptionsUI::OnDisable() { Game::gameStateChanged->Unsubscribe(stateSubscription_); }

// --- the mirrored slider --------------------------------------------------------------------------

void NetworkSlider::Awake() {
  slider_ = engine::Ref<engine::ui::Slider>(GetComponent<engine::ui::Slider>());
  if (slider_) subscription_ = slider_->onValueChanged.Subscribe(this, [this](float value) { OnLocalChange(value); });
}

void NetworkSlider::OnDestroy() {
  if (slider_) slider_->onValueChanged.Unsubscribe(subscription_);
}

void NetworkSlider::Spawned() {
  if (!slider_) return;
  // The authority's slider supplies the first value; on the other peers the networked value
  // overwrites whatever the scene had set.
  if (HasStateAuthority())
    NetworkedValue = slider_->value();
  else
    slider_->SetValue(NetworkedValue.Get());
}

void NetworkSlider::OnLocalChange(float value) {
  // A change before the spawn is not written here; Spawned picks it up from the slider.
  if (IsSpawned() && HasStateAuthority()) NetworkedValue = value;
}

void NetworkSlider::OnSliderValueChanged() {
  // If SetValue raises onValueChanged in turn, OnLocalChange stops at its authority test, so a
  // mirrored value is not written back.
  if (slider_ && !HasStateAuthority()) slider_->SetValue(NetworkedValue.Get());
}

}  // namespace zorp
