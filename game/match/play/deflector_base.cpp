/*
 * Takes a deflector through showing, standing and hiding. Activate draws a variant on the state
 * authority and sends it to all peers; ActivateBody shows the deflector on each of them, but only
 * the authority places it and starts its clock. FixedUpdateNetwork runs that clock and sends the
 * hiding call when it is up. showDeflector_ is a plain member that changes on each peer through
 * these two calls, and it gates activation, clock and contacts alike. A touch turns into a bounce
 * request to the food item.
 */
#include "game/match/play/deflector_base.h"

#include "game/match/play/sorting_order_updater.h"

#include "game/match/items/zorp_item_manager.h"
#include "game/match/play/puck_controller.h"
#include "platform/engine/data/random.h"
#include "platform/net/client/network_object.h"
#include "platform/net/client/network_runner.h"
#include "platform/net/client/network_transform.h"
#include "platform/render/render_world.h"

namespace zorp {

namespace {
constexpr const char* kPuckTag = "Puck";
}

void DeflectorBase::Start() {
  objCollider_ = engine::Ref<engine::physics::Collider2D>(GetComponent<engine::physics::Collider2D>());
  SetShowDeflector(showDeflector_);
}

void DeflectorBase::Spawned() {}

ZorpItemSO* DeflectorBase::Item() const {
  ZorpItemManager* items = ZorpItemManager::Instance->Get();
  // Null when the manager or its group is missing, so callers test the result before use.
  return items && items->deflectorItems ? items->deflectorItems->Get(itemIndex) : nullptr;
}

ZorpItemGroupSO* DeflectorBase::Variants() const {
  ZorpItemManager* items = ZorpItemManager::Instance->Get();
  return items ? items->deflectorVariants.get() : nullptr;
}

void DeflectorBase::SetShowDeflector(bool value) {
  showDeflector_ = value;
  // Hidden, it is out of the food items' way: nothing drawn, nothing to touch.
  for (auto* renderer : GetComponentsInChildren<engine::render::SpriteRenderer>(true)) renderer->SetEnabled(value);
  if (auto* collider = GetComponent<engine::physics::Collider2D>()) collider->SetEnabled(value);
  // Forgets the contacts of this showing, so an item that was touching can bounce again in the
  // next one.
  if (!value) pucksInCollision_.clear();
}

void DeflectorBase::Activate() {
  // A deflector already showing is left alone; a second activation would move it and restart its
  // clock midway.
  if (!HasStateAuthority() || showDeflector_) return;
  const ZorpItemGroupSO* variants = Variants();
  const int count = variants ? static_cast<int>(variants->size()) : 0;
  // Without hasVariants the number sent is 0, and ActivateBody does not use it.
  Rpc_ActivateDeflector(hasVariants && count > 0 ? engine::Random::Shared().Range(0, count) : 0);
}

void DeflectorBase::ActivateBody(int32_t variant, const engine::net::RpcInfo&) {
  SetShowDeflector(true);
  if (HasStateAuthority()) {
    elapsedTime_ = 0.0f;
    OnSpawned(SpawnPositionManager::PlaceWithin(xRange, yRange, transform().position().z));
  }
  if (hasVariants) {
    ZorpItemSO* item = Variants() ? Variants()->Get(variant) : nullptr;
    if (item) {
      currentVariant_ = variant;
      if (spriteRendererVariant)
        if (auto sprite = engine::render::RenderWorld::Current().sprites.Find(item->sprite)) spriteRendererVariant->sprite = sprite;
      item->ItemFound();
    }
  } else if (ZorpItemSO* item = Item()) {
    item->ItemFound();
  }
  OnDeflectorShow.Invoke();
}

void DeflectorBase::OnSpawned(engine::Vector3 position) {
  targetPosition_ = position;
  if (auto* placement = GetComponent<engine::net::NetworkTransform>())
    placement->Teleport(position, transform().rotation());
  else
    transform().SetPosition(position);
  if (SpawnPositionManager* registry = SpawnPositionManager::Instance->Get()) registry->Register(this);
}

void DeflectorBase::FixedUpdateNetwork() {
  if (!HasStateAuthority() || !showDeflector_) return;
  elapsedTime_ += engine::World::Current().time().fixedDeltaTime();
  // Puts it back each tick on the place stored by OnSpawned, so a push in between does not last.
  transform().SetPosition(targetPosition_);
  if (auto* sorting = GetComponent<SortingOrderUpdater>()) sorting->UpdateSortingOrder();
  // With the default 8 seconds and a step of 0.02, this is reached after about 400 ticks.
  if (elapsedTime_ >= activeDuration) Rpc_DeactivateDeflector();
}

void DeflectorBase::DeactivateBody(const engine::net::RpcInfo&) {
  elapsedTime_ = 0.0f;
  SetShowDeflector(false);
  OnDeflectorHide.Invoke();
  // Pairs with the Register in OnSpawned, which ActivateBody reaches only on the authority.
  if (HasStateAuthority())
    if (SpawnPositionManager* registry = SpawnPositionManager::Instance->Get()) registry->Unregister(this);
}

void DeflectorBase::DeflectorHitBody() { OnDeflectorHit.Invoke(); }

void DeflectorBase::OnTriggerStay2D(engine::physics::Collider2D& other) {
  if (!IsSpawned() || !showDeflector_ || other.gameObject().tag() != kPuckTag) return;
  auto* item = other.GetComponentInParent<engine::net::NetworkObject>();
  if (!item || !item->IsSpawned()) return;
  // insert reports false for an id it already holds, and the id stays until OnTriggerExit2D or
  // hiding removes it. Each peer keeps its own set.
  if (!pucksInCollision_.insert(item->Id().raw).second) return;  // one bounce per contact
  // Of the peers that notice the touch, only the one with authority over the item goes on to ask
  // for the bounce.
  if (!item->HasStateAuthority()) return;
  auto* puck = item->GetComponent<PuckController>();
  if (!puck) return;
  const float height = objCollider_ ? objCollider_->bounds().Size().y : 1.0f;
  puck->RpcRequestBounceFromDeflector(transform().position(), height, engine::net::NetworkObjectRef{Object().Id()});
  RpcRequestDeflectorHit();
}

void DeflectorBase::OnTriggerExit2D(engine::physics::Collider2D& other) {
  if (other.gameObject().tag() != kPuckTag) return;
  if (auto* item = other.GetComponentInParent<engine::net::NetworkObject>()) pucksInCollision_.erase(item->Id().raw);
}

}  // namespace zorp
