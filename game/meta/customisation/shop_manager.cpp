/*
 * Keeps the list of won items and starts up the catalogue. AwakeInit prepares the lookups,
 * StartInit reads the record, and from then on a hat reward adds an id and saves at once. The id
 * list is what gets stored; the map beside it answers ownership questions and is rebuilt after
 * each successful load.
 */
#include "game/meta/customisation/shop_manager.h"

#include "game/meta/rewards/rewarded_ad_events.h"

#include "platform/engine/base/log.h"
#include "platform/engine/data/files.h"
#include "toolkit/foundation/save/orvan_save.h"

namespace zorp::customisation {

engine::WorldLocal<engine::Ref<ShopManager>> ShopManager::Instance;

// Rebuilds the map and drops repeats in one pass, keeping the first of each: a, b, a becomes a, b.
void ShopSave::Load() {
  purchasedItemsCount.clear();
  std::vector<std::string> unique;
  for (const std::string& id : purchasedItems)
    if (purchasedItemsCount.emplace(id, true).second) unique.push_back(id);
  purchasedItems = std::move(unique);
}

void ShopSave::PurchasedItem(const std::string& itemID) {
  // A hat won again adds nothing, so list and map keep the same ids.
  if (purchasedItemsCount.count(itemID)) return;
  purchasedItems.push_back(itemID);
  purchasedItemsCount.emplace(itemID, true);
}

bool ShopManager::HasPurchasedItem(const std::string& itemID) {
  const ShopManager* manager = Instance->Get();
  if (!manager) return false;
  const auto it = manager->_shopSave.purchasedItemsCount.find(itemID);
  return it != manager->_shopSave.purchasedItemsCount.end() && it->second;
}

bool ShopManager::ShopLoaded() {
  const ShopManager* manager = Instance->Get();
  return manager && manager->shopLoaded;
}

void ShopManager::SaveShop() { Save(dataConfig); }

void ShopManager::AwakeInit() {
  *Instance = engine::Ref<ShopManager>(this);
  // Runs once, although both the root and this object's own wake may ask for it.
  if (initialised_ || !shop) return;
  initialised_ = true;
  shop->Init();
}

engine::Routine ShopManager::StartInit() {
  // Item state needs the lists as Init left them, so this relies on AwakeInit having run.
  if (shop) shop->Load();
  // Hats won before the record was read (none in the game's order of start) are not lost to it.
  const std::vector<std::string> wonMeanwhile = _shopSave.purchasedItems;
  if (Load(dataConfig).loadSuccess) {
    _shopSave.Load();
  } else {
    // Must come before the save below, which would write over the only copy. On a first start
    // there is no file and it returns at once.
    KeepUnreadableRecord();
    _shopSave = ShopSave{};
  }
  // Added after the load, which replaces the record; ids already in it are skipped.
  for (const std::string& id : wonMeanwhile) _shopSave.PurchasedItem(id);
  if (!wonMeanwhile.empty()) SaveShop();
  shopLoaded = true;
  co_return;
}

void ShopManager::KeepUnreadableRecord() {
  const std::optional<std::filesystem::path> file = orvan::OrvanSave::FileOf(*this);
  if (!file || !engine::FileSystem::Exists(*file)) return;
  const std::optional<std::vector<std::uint8_t>> bytes = engine::FileSystem::ReadAllBytes(*file);
  std::filesystem::path kept = *file;
  // Appends to the full file name without a path separator, so the copy lies beside the original.
  kept += ".unreadable";
  if (!bytes || !engine::FileSystem::WriteAllBytes(kept, *bytes)) {
    engine::Log::Error("The owned items could not be read, nor kept aside as " + kept.filename().string());
    return;
  }
  engine::Log::Warning("The owned items could not be read; the record is kept as " + kept.filename().string());
}

void ShopManager::OnRewardedAdComplete(const rewards::Payload& payload) {
  if (payload.PayloadType() != rewards::PayloadType::Hat) return;
  const auto* hat = dynamic_cast<const rewards::HatPayload*>(&payload);
  if (!hat || !hat->_Item()) {
    engine::Log::Warning("A hat reward without a hat is ignored");
    return;
  }
  // Stored under the unique id, the same key that HasPurchasedItem is asked for.
  _shopSave.PurchasedItem(hat->_Item()->UniqueID());
  SaveShop();
}

void ShopManager::OnEnable() {
  if (shop) shop->Subscribe();
  rewardSubscription_ = rewards::RewardedAdEvents::OnRewardedAdComplete->Subscribe(
      this, [this](const rewards::Payload& payload) { OnRewardedAdComplete(payload); });
}

void ShopManager::OnDisable() {
  if (shop) shop->Unsubscribe();
  rewards::RewardedAdEvents::OnRewardedAdComplete->Unsubscribe(rewardSubscription_);
}

void ShopManager::OnDestroy() {
  if (Instance->Get() == this) *Instance = engine::Ref<ShopManager>();
}

}  // namespace zorp::customisation
