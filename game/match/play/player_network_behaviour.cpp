/*
 * Runs one player's character on each peer: seat, name, ready state, movement, blinding and the
 * bodies of its remote calls. The master client assigns a seat; OnStartingPointChanged looks up
 * that seat's board and stores its position, and the next network tick puts the character there.
 * Movement begins only after that first placement, on the peer with input authority, and reads the
 * shared values of PlayerInputBehaviour. The calls that seat, reset or end a player are accepted
 * from the master client alone.
 */
#include "game/match/play/player_network_behaviour.h"

#include <algorithm>
#include <cmath>

#include "game/meta/social/social_manager.h"
#include "game/meta/social/username_display.h"
#include "game/match/play/gameplay_manager.h"
#include "game/match/play/play_space.h"
#include "game/match/play/player_input_behaviour.h"
#include "game/match/play/player_power_ups.h"
#include "game/match/play/player_sauce.h"
#include "game/match/play/power_up_manager.h"
#include "game/match/play/player_stats.h"
#include "game/match/play/tongue_behaviour.h"
#include "platform/engine/math/mathf.h"
#include "platform/net/client/network_runner.h"
#include "platform/net/client/network_transform.h"
#include "platform/render/render_world.h"
#include "platform/render/screen.h"
#include "toolkit/foundation/screen/main_camera.h"
#include "toolkit/interface/input/input_manager.h"

namespace zorp {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

GameplayManager* FindController() {
  // The published instance is used when there is one; otherwise the world is searched, so a
  // controller that has not published itself is still found.
  if (GameplayManager* manager = GameplayManager::Instance->Get()) return manager;
  return engine::World::Current().FindFirstObjectByType<GameplayManager>();
}

}  // namespace

// --- spawn and set-up -----------------------------------------------------------------------------

void PlayerNetworkBehaviour::Spawned() {
  engine::Log::Info("Player object spawned for player " + std::to_string(Object().InputAuthority().playerId));
  isWexlo = false;
  for (const auto& overlay : stunOverlays)
    if (overlay) overlay->SetActive(false);
  if (HasInputAuthority()) {
    RPC_SendScreenResolution(engine::render::Screen::width(), engine::render::Screen::height());
  }
  OnReadyChanged();
  // Lets the runner find this object by player; ResultsRoutine relies on it when it checks the
  // winner.
  Runner()->SetPlayerObject(Object().StateAuthority(), &Object());
  // On peers without state authority Setup follows a tenth of a second later; the owner first
  // writes its own values below and then sets up at once.
  if (!HasStateAuthority()) {
    Invoke("Setup", 0.1f, [this] { Setup(); });
    return;
  }
  if (GameplayManager* manager = FindController()) manager->RPC_PlayerJoined(Id());
  IsMasterClient = Runner()->IsMasterClient();
  // If sign-in finishes later, the name comes through the subscription made in OnEnable.
  if (SocialManager* social = SocialManager::Instance->Get(); social && social->authenticated)
    SetNetworkedName(social->displayName);
  Setup();
}

void PlayerNetworkBehaviour::Setup() {
  // Applies the values as they stand now, so seat, name and ready state show without waiting for a
  // change of any of them.
  if (Ready.Get())
    ReadyPlayer();
  else
    UnreadyPlayer();
  OnStartingPointChanged();
  OnPlayerNameSet();
  // Has to follow the ready step, because UnreadyPlayer hides the tutorial. A session without the
  // custom_game property counts as an ordinary one.
  if (HasInputAuthority() && !Runner()->Session().Property("custom_game").value_or(false)) PlaySpace::TryShowTutorial();
}

void PlayerNetworkBehaviour::SetPlayerReady(bool value) {
  if (animator) animator->SetBool("playerReady", value);
  Ready = value;
}

void PlayerNetworkBehaviour::ReadyPlayer() {
  SetPlayerReady(true);
  if (tongue()) tongue()->SetTongueOut(true);
  if (HasInputAuthority()) PlaySpace::TryShowTutorial();
}

void PlayerNetworkBehaviour::UnreadyPlayer() {
  SetPlayerReady(false);
  if (tongue()) tongue()->SetTongueOut(false);
  if (HasInputAuthority()) PlaySpace::HideTutorial();
}

void PlayerNetworkBehaviour::PlayerLeft(engine::net::PlayerRef) {
  // The master role may pass to this peer when another leaves, so the owner reads it again.
  if (HasStateAuthority()) IsMasterClient = Runner()->IsMasterClient();
}

// --- change callbacks -----------------------------------------------------------------------------

PlayerStats* PlayerNetworkBehaviour::SeatBoard() const {
  GameplayManager* manager = FindController();
  const int seat = StartingPointIndex.Get();
  // Null without a controller and for a seat outside the list, such as -1; callers take null as
  // not seated.
  if (!manager || seat < 0 || seat >= static_cast<int>(manager->startingPoints.size())) return nullptr;
  return manager->startingPoints[static_cast<size_t>(seat)].Get();
}

void PlayerNetworkBehaviour::OnStartingPointChanged() {
  PlayerStats* board = SeatBoard();
  if (!board) {
    // Without a board a position still waiting for the next tick is dropped, so the character is
    // not moved to a seat it no longer has.
    startingPointPosition_.reset();
    return;
  }
  board->SetPlayer(this);
  const size_t seat = static_cast<size_t>(StartingPointIndex.Get());
  // A seat without a sprite of its own, or one that is not found, keeps the current sprite.
  if (bodyRenderer && seat < seatSprites.size())
    if (auto sprite = engine::render::RenderWorld::Current().sprites.Find(seatSprites[seat])) bodyRenderer->sprite = sprite;
  // Only stored here; FixedUpdateNetwork does the move. The board's own position serves when it
  // has no separate starting point.
  startingPointPosition_ = board->playerStartingPosition ? board->playerStartingPosition->position() : board->transform().position();
  // The name may have arrived before the seat, when there was no board to write it on.
  OnPlayerNameSet();
}

void PlayerNetworkBehaviour::OnPlayerNameSet() {
  // The flag tells the board whether the name is that of the player on this peer.
  if (PlayerStats* board = SeatBoard())
    board->SetPlayerName(Runner()->LocalPlayer() == Object().StateAuthority(), PlayerName.Get().str());
}

void PlayerNetworkBehaviour::OnStunChanged() {
  const int index = stunIndex.Get();
  // At most one overlay is on; an index that matches none, such as -1, switches them all off.
  for (size_t i = 0; i < stunOverlays.size(); ++i)
    if (stunOverlays[i]) stunOverlays[i]->SetActive(static_cast<int>(i) == index);
}

void PlayerNetworkBehaviour::OnReadyChanged() {
  if (tongue()) tongue()->SetTongueOut(Ready.Get());
}

// --- the tick -------------------------------------------------------------------------------------

void PlayerNetworkBehaviour::FixedUpdateNetwork() {
  // Each stored position is used once and then cleared, so a later change of seat moves the
  // character again while ordinary ticks go straight to movement.
  if (startingPointPosition_) {
    PlayerStats* board = SeatBoard();
    const engine::Quaternion rotation =
        board && board->playerStartingPosition ? board->playerStartingPosition->rotation() : transform().rotation();
    // A jump onto the pad, never a glide across the arena on the other peer.
    if (auto* placement = GetComponent<engine::net::NetworkTransform>(); placement && HasStateAuthority())
      placement->Teleport(*startingPointPosition_, rotation);
    else {
      transform().SetPosition(*startingPointPosition_);
      transform().SetRotation(rotation);
    }
    startingPointPosition_.reset();
    spawned_ = true;
  } else if (!spawned_) {
    // Before the first placement there is no movement, or input would shift the character away
    // from a place it was never given.
    return;
  }
  MovementControl();
}

void PlayerNetworkBehaviour::MovementControl() {
  if (!HasInputAuthority()) return;
  const engine::Vector2 delta = *PlayerInputBehaviour::mouseDelta;
  // Mouse movement above 0.1 selects the pointer. With the mouse at rest, a held key selects the
  // keys; with no key held, the last used device keeps control, so the character goes on closing
  // in on a resting pointer.
  if (delta.Magnitude() > 0.1f) {
    usingMouse_ = true;
    PointerMovement();
  } else if (*PlayerInputBehaviour::isMoving || !usingMouse_) {
    KeyMovement();
  } else {
    PointerMovement();
  }
}

void PlayerNetworkBehaviour::PointerMovement() {
  orvan::MainCamera* view = orvan::MainCamera::Instance();
  if (!view || !view->camera()) {
    *PlayerInputBehaviour::mouseDelta = {};
    return;
  }
  const engine::Vector2 pointer = orvan::InputManager::CurrentPointerPosition();
  const engine::render::Ray ray = view->camera()->ScreenPointToRay({pointer.x, pointer.y, 0.0f});
  const engine::Vector3 here = transform().position();
  // The plane through the character that faces the camera axis.
  const float facing = ray.direction.z;
  *PlayerInputBehaviour::mouseDelta = {};
  // A ray almost parallel to the plane would make the division below blow up.
  if (engine::Approximately(facing, 0.0f)) return;
  // A camera at z -10 and a character at z 0 give a distance of 10 for a direction z of 1, and 20
  // for 0.5. Zero or less means the plane is not in front of the camera.
  const float distance = (here.z - ray.origin.z) / facing;
  if (distance <= 0.0f) return;
  const float hitY = ray.GetPoint(distance).y;
  const float targetY = std::clamp(hitY, PlaySpace::BottomLimit(), PlaySpace::TopLimit());
  // The share of the remaining way covered in one tick: with multiplier 1 and a tick of 0.02
  // seconds it is 0.15, so from y 0 towards 2 the character moves to 0.3. The clamp to 1 keeps a
  // high multiplier from overshooting the target.
  const float t = Clamp01(powerUpSpeedMultiplier_ * 0.75f * (Runner()->DeltaTime() * 10.0f));
  const float y = std::clamp(here.y + (targetY - here.y) * t, PlaySpace::BottomLimit(), PlaySpace::TopLimit());
  transform().SetPosition({here.x, y, here.z});
}

void PlayerNetworkBehaviour::KeyMovement() {
  const float v = PlayerInputBehaviour::moveValue->y;
  const float frame = engine::World::Current().time().deltaTime();
  if (*PlayerInputBehaviour::isMoving) {
    // A key takes control away from the pointer until the mouse moves again.
    usingMouse_ = false;
    currentVertical_ += (v - currentVertical_) * Clamp01(powerUpSpeedMultiplier_ * frame * 10.0f);
  } else {
    // After release the speed falls towards zero without the power-up multiplier, so a faster
    // player stops as quickly as any other. With a frame of 0.02 seconds it loses 0.4 of itself
    // each time: 1, 0.6, 0.36.
    currentVertical_ += (v - currentVertical_) * Clamp01(frame * 20.0f);
  }
  // Cuts off the tail of the easing, which approaches zero without reaching it and would leave the
  // character creeping.
  if (std::abs(currentVertical_) <= 0.01f) return;
  engine::Vector3 here = transform().position();
  here.y = std::clamp(here.y + currentVertical_ * moveSpeed * Runner()->DeltaTime(), PlaySpace::BottomLimit(),
                      PlaySpace::TopLimit());
  transform().SetPosition(here);
}

bool PlayerNetworkBehaviour::IsPowerUpActive_Networked(PowerUpType type) const {
  PowerUpManager* manager = PowerUpManager::Instance->Get();
  // The manager must be spawned before it is asked; until then no power-up counts as active.
  return manager && manager->IsSpawned() && manager->IsPowerUpActive(Object().InputAuthority(), type);
}

// --- blinding -------------------------------------------------------------------------------------

void PlayerNetworkBehaviour::SetBlindedByKetchup(bool value) {
  blindedByKetchup_ = value;
  if (animator) animator->SetBool("blinded_ketchup", value);
}

void PlayerNetworkBehaviour::SetBlindedByMustard(bool value) {
  blindedByMustard_ = value;
  if (animator) animator->SetBool("blinded_mustard", value);
}

engine::Routine PlayerNetworkBehaviour::BlindRoutine(int sauce) {
  // 1 is ketchup and any other value is taken as mustard; ReceiveSplatBody has already turned away
  // values that are neither sauce.
  if (sauce == 1) SetBlindedByKetchup(true); else SetBlindedByMustard(true);
  co_await engine::WaitForSeconds(GameplayManager::SplatOverlayDuration());
  if (sauce == 1) SetBlindedByKetchup(false); else SetBlindedByMustard(false);
}

// --- remote call bodies ---------------------------------------------------------------------------

bool PlayerNetworkBehaviour::FromMasterClient(const engine::net::RpcInfo& info) const {
  return info.source == Runner()->MasterClient();
}

void PlayerNetworkBehaviour::AssignStartingPointBody(int32_t index, const engine::net::RpcInfo& info) {
  // A match has two seats, 0 and 1; any other index is ignored and the present seat kept.
  if (!FromMasterClient(info) || index < 0 || index > 1) return;
  StartingPointIndex = index;
}

namespace {

// Calls sent half a second apart may arrive a little closer together.
constexpr float kSquirtArrivalAllowance = 0.1f;

bool KeepsCooldown(std::optional<int32_t>& lastTick, const engine::net::NetworkRunner& runner) {
  const int32_t now = runner.Tick();
  if (lastTick && static_cast<float>(now - *lastTick) * runner.DeltaTime() <
                      PlayerSauce::sauceCooldown - kSquirtArrivalAllowance)
    return false;
  // Only an accepted call moves the mark, so a stream of refused calls does not prolong the wait.
  lastTick = now;
  return true;
}

}  // namespace

// Squirts and splats keep separate ticks, so a player's own squirt does not use up the cooldown
// for being hit.
bool PlayerNetworkBehaviour::AcceptSquirtNow() { return KeepsCooldown(lastSquirtTick_, *Runner()); }

void PlayerNetworkBehaviour::ReceiveSplatBody(int32_t sauce, const engine::net::RpcInfo& info) {
  if (sauce != PlayerSauce::kKetchup && sauce != PlayerSauce::kMustard) return;
  // Only the opponent's own peer splats this player.
  GameplayManager* manager = FindController();
  // Stays false when there is no controller or no opponent in either slot, and the splat is then
  // refused.
  bool fromOpponent = false;
  for (int slot = 0; manager && slot < 2; ++slot)
    if (PlayerNetworkBehaviour* other = manager->PlayerInSlot(slot))
      fromOpponent |= other != this && other->Object().InputAuthority() == info.source;
  // The source is tested first, so a call from anyone else leaves the stored splat tick untouched.
  if (!fromOpponent || !KeepsCooldown(lastSplatTick_, *Runner())) return;
  StartRoutine(BlindRoutine(sauce));
}

void PlayerNetworkBehaviour::PlayerResetBody(const engine::net::RpcInfo& info) {
  if (!FromMasterClient(info)) return;
  if (auto* powerUps = GetComponent<PlayerPowerUps>()) powerUps->RemoveApplied();
  if (tongue()) tongue()->ResetScore();
}

void PlayerNetworkBehaviour::PlayerGameStartBody(const engine::net::RpcInfo& info) {
  // Sets the tongue from the Ready flag again, in case it no longer matches when the round starts.
  if (FromMasterClient(info)) OnReadyChanged();
}

void PlayerNetworkBehaviour::ScreenResolutionBody(int32_t width, int32_t height) {
  ScreenWidth = width;
  ScreenHeight = height;
}

void PlayerNetworkBehaviour::SubmitScoreBody(const engine::net::RpcInfo& info) {
  // Only the round results of the master client count; each owner reports its own score.
  if (!FromMasterClient(info) || !HasInputAuthority() || !tongue()) return;
  if (SocialManager* social = SocialManager::Instance->Get())
    social->SetLeaderboardScore(SocialManager::Leaderboards::DoroDudevu, tongue()->Score.Get());
}

void PlayerNetworkBehaviour::SetNetworkedName(const std::string& name) {
  // Cut to the capacity on a character boundary, so the wire carries valid text.
  std::string cut = SafeName(name);
  // cut[end] is the first byte to be dropped. If it continues a UTF-8 character, the loop steps
  // back to that character's first byte and drops it whole: with a capacity of 16 and a two-byte
  // character at bytes 15 and 16, end becomes 15.
  if (cut.size() > kNameCapacity) {
    size_t end = kNameCapacity;
    while (end > 0 && (static_cast<unsigned char>(cut[end]) & 0xC0) == 0x80) --end;
    cut.resize(end);
  }
  PlayerName = Name(cut);
}

void PlayerNetworkBehaviour::OnEnable() {
  // Only a signed-in name goes on the wire: the signed-out "You" would read as the opponent's name
  // on the other screen.
  nameSubscription_ = SocialManager::onNameUpdated->Subscribe(this, [this](const std::string& name) {
    SocialManager* social = SocialManager::Instance->Get();
    // The subscription lasts as long as the object is enabled, which may include time before it is
    // spawned, so this is tested before the networked name is written.
    if (social && social->authenticated && IsSpawned() && HasStateAuthority()) SetNetworkedName(name);
  });
}

void PlayerNetworkBehaviour::OnDisable() {
  SocialManager::onNameUpdated->Unsubscribe(nameSubscription_);
}

void PlayerNetworkBehaviour::GameEndedBody(const engine::net::RpcInfo& info) {
  if (!FromMasterClient(info)) return;
  // Stops a running BlindRoutine before it can clear its own flag, which is why both blindings are
  // switched off by hand below.
  StopAllRoutines();
  SetBlindedByKetchup(false);
  SetBlindedByMustard(false);
  if (auto* powerUps = GetComponent<PlayerPowerUps>()) powerUps->RemoveApplied();
  // The sauce is reset only on the peer with state authority over the player, while blinding and
  // power-ups are cleared on whichever peer runs this body.
  if (auto* sauce = GetComponent<PlayerSauce>(); sauce && HasStateAuthority()) sauce->ResetPlayer();
}

}  // namespace zorp
