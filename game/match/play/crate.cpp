/*
 * Carries a crate from its fall to its removal. Initialize places it, FixedUpdateNetwork lowers it
 * on the state authority, and landing turns on its collider. A licked food item touching it then
 * fixes winner and item, and Roulette plays the reveal, raises the award callback and has the
 * crate and its shadow despawned. The flags hasLanded, collected_ and readyToMove_ tell which
 * stage is running.
 */
#include "game/match/play/crate.h"

#include "game/match/play/play_space.h"
#include "game/match/play/power_up_manager.h"
#include "game/match/play/puck_controller.h"
#include "platform/engine/data/random.h"
#include "platform/engine/math/mathf.h"
#include "platform/net/client/network_object.h"
#include "platform/net/client/network_runner.h"
#include "platform/net/client/network_transform.h"
#include "platform/render/render_world.h"

namespace zorp {

namespace {
constexpr const char* kPuckTag = "Puck";
}

void Shadow::OnShowChanged() {
  for (auto* renderer : GetComponentsInChildren<engine::render::SpriteRenderer>(true)) renderer->SetEnabled(showShadow.Get());
}

void Crate::Spawned() {
  // Nothing touches a falling crate.
  SetColliderEnabled(hasLanded.Get());
  if (itemRenderer) itemRenderer->SetEnabled(false);
  if (resultText) resultText->SetText("");
}

void Crate::SetColliderEnabled(bool value) {
  if (auto* collider = GetComponent<engine::physics::Collider2D>()) collider->SetEnabled(value);
}

void Crate::Initialize(engine::Vector3 start, engine::Vector3 landing, AwardCrateEvent crateEvent, Shadow* shadow) {
  if (!HasStateAuthority()) return;
  shadow_ = engine::Ref<Shadow>(shadow);
  if (auto* placement = GetComponent<engine::net::NetworkTransform>())
    placement->Teleport(start, transform().rotation());
  else
    transform().SetPosition(start);
  landingPosition = landing;
  OnSpawned(landing);
  hasLanded = false;
  // Kept on the state authority alone, which is also the one peer that calls it in Roulette.
  crateEvent_ = std::move(crateEvent);
  RPC_Initialize();
}

void Crate::OnSpawned(engine::Vector3) {
  if (SpawnPositionManager* registry = SpawnPositionManager::Instance->Get()) registry->Register(this);
}

void Crate::InitializeBody() { SetColliderEnabled(false); }

void Crate::FixedUpdateNetwork() {
  if (!HasStateAuthority()) return;
  const float tick = Runner()->DeltaTime();
  if (!hasLanded.Get()) {
    const engine::Vector3 landing = landingPosition.Get();
    // The step is capped at floatSpeed * tick and does not pass the target: at 2 units a second
    // and a 0.02 s tick, the crate moves 0.04.
    transform().SetPosition(engine::Vector3::MoveTowards(transform().position(), landing, floatSpeed * tick));
    if (engine::Vector3::Distance(transform().position(), landing) < 0.01f) {
      hasLanded = true;
      LandedChanged();
    }
  } else if (readyToMove_) {
    transform().SetPosition(
        engine::SmoothDamp(transform().position(), targetPosition_, currentVelocity_, smoothTime, moveSpeed, tick));
    // Being within 0.01 counts as arrived, because smooth damping slows down as it nears the
    // target.
    if (engine::Vector3::Distance(transform().position(), targetPosition_) < 0.01f) readyToMove_ = false;
  }
}

void Crate::LandedChanged() {
  if (!hasLanded.Get()) return;
  // A crate already collected keeps its collider off, so a late call cannot open it to touches
  // again.
  SetColliderEnabled(!collected_);
  onLanded.Invoke();
}

void Crate::OnTriggerStay2D(engine::physics::Collider2D& other) {
  if (!IsSpawned() || !hasLanded.Get() || collected_ || other.gameObject().tag() != kPuckTag) return;
  auto* item = other.GetComponentInParent<engine::net::NetworkObject>();
  if (!item || !item->IsSpawned()) return;
  // Stay repeats while the two overlap, so the id set has each contact judged once, until the exit
  // erases the id.
  if (!pucksInCollision_.insert(item->Id().raw).second) return;
  if (!item->HasStateAuthority()) return;
  auto* puck = item->GetComponent<PuckController>();
  CrateItemGroupSO* crates = PowerUpManager::Crates();
  // An unlicked food item passes through.
  if (!puck || !puck->beenLicked.Get() || !crates || crates->size() == 0) return;
  // Winner and item are set before the RPC goes out, since Roulette reads both for its result.
  awardedToPlayer = puck->lastPlayerLickRef.Get();
  chosenItem = crates->GetRandomCrate();
  RPC_FlickThroughSprites();
}

void Crate::OnTriggerExit2D(engine::physics::Collider2D& other) {
  if (other.gameObject().tag() != kPuckTag) return;
  if (auto* item = other.GetComponentInParent<engine::net::NetworkObject>()) pucksInCollision_.erase(item->Id().raw);
}

void Crate::FlickThroughSpritesBody() {
  // Set first, so a further touch returns early in OnTriggerStay2D instead of asking for a second
  // roulette.
  collected_ = true;
  SetColliderEnabled(false);
  onOpened.Invoke();
  StartRoutine(Roulette());
}

void Crate::ShowItem(int index) {
  CrateItemGroupSO* crates = PowerUpManager::Crates();
  const CrateItemSO* item = crates ? crates->GetCrateItem(index) : nullptr;
  if (!item || !itemRenderer) return;
  itemRenderer->SetEnabled(true);
  if (auto sprite = engine::render::RenderWorld::Current().sprites.Find(item->sprite)) itemRenderer->sprite = sprite;
}

engine::Routine Crate::Roulette() {
  if (HasStateAuthority() && shadow_) shadow_->SetShow(false);
  co_await engine::NextFrame();
  CrateItemGroupSO* crates = PowerUpManager::Crates();
  for (float timer = 0.0f; timer < kRouletteSeconds; timer += kRouletteStep) {
    // These picks are only for show and are drawn locally, so peers may flash different items. The
    // run ends on chosenItem, which is the one that counts.
    if (crates && crates->size() > 0) ShowItem(crates->GetRandomCrate());
    co_await engine::WaitForSeconds(kRouletteStep);
  }
  const CrateItemSO* item = crates ? crates->GetCrateItem(chosenItem.Get()) : nullptr;
  const PlayerRef winner = awardedToPlayer.Get();
  const bool won = Runner()->LocalPlayer() == winner;
  ShowItem(chosenItem.Get());
  if (!won && resultText) resultText->SetText("Missed!");
  co_await engine::WaitForSeconds(0.45f);
  // The item flies to the winner's anchor, when the winner has one.
  if (HasStateAuthority() && item && item->duration > 0.0f)
    if (engine::Transform* anchor = PlaySpace::GetPowerupPosition(winner.playerId)) {
      // FixedUpdateNetwork glides the crate to this target over the next ticks. An item with a
      // duration of zero sets none and stays where it landed.
      targetPosition_ = anchor->position();
      readyToMove_ = true;
    }
  if (won) {
    co_await engine::WaitForSeconds(0.25f);
    if (resultText && item) resultText->SetText(item->abilityDisplayText);
  }
  // Raised before Remove, so the handler still gets a live crate. Nothing is awarded when the
  // winner is not a real player.
  if (HasStateAuthority() && crateEvent_ && item && winner.IsRealPlayer()) crateEvent_(*this, winner);
  co_await engine::WaitForSeconds(1.0f);
  if (HasStateAuthority()) Remove();
}

void Crate::Remove() {
  if (SpawnPositionManager* registry = SpawnPositionManager::Instance->Get()) registry->Unregister(this);
  // The shadow goes before the crate, since shadow_ is read from the crate.
  if (shadow_) Runner()->Despawn(&shadow_->Object());
  Runner()->Despawn(&Object());
}

void Crate::RemoveCrateBody() {
  // Ends a running Roulette, which would otherwise reach its own Remove after this one.
  StopAllRoutines();
  if (HasStateAuthority()) Remove();
}

}  // namespace zorp
