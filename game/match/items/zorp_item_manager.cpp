/*
 * Publishes the manager as Instance, loads the three item groups, and relays first finds to the
 * explore observers while enabled. LoadGroups must run before StartInit, because StartInit
 * initialises only the items already in itemGroups, and an item that was never initialised ignores
 * ItemFound.
 */
#include "game/match/items/zorp_item_manager.h"

#include "game/match/spine/data_files.h"

namespace zorp {

engine::WorldLocal<engine::Ref<ZorpItemManager>> ZorpItemManager::Instance;

void ZorpItemManager::Awake() { AwakeInit(); }

void ZorpItemManager::AwakeInit() { *Instance = engine::Ref<ZorpItemManager>(this); }

void ZorpItemManager::OnEnable() {
  itemFound_ = ZorpItemSO::onItemFound->Subscribe([this](ZorpItemSO& item) { NotifyObservers(item); });
}

void ZorpItemManager::OnDisable() { ZorpItemSO::onItemFound->Unsubscribe(itemFound_); }

// Where two groups share an id, the group added first wins, so crate items come before deflectors.
ZorpItemSO* ZorpItemManager::FindItem(const std::string& itemID) const {
  for (const auto& group : itemGroups)
    for (ZorpItemSO* item : group->items())
      if (item->itemID == itemID) return item;
  return nullptr;
}

void ZorpItemManager::OnDestroy() {
  // Only the registered manager clears Instance; destroying another one leaves it alone.
  if (Instance->Get() == this) *Instance = engine::Ref<ZorpItemManager>();
}

void ZorpItemManager::LoadGroups(const std::string& dataFolder) {
  crateItems = CrateItemGroupSO::LoadFile(data_files::In(dataFolder, data_files::kCrateItems));
  itemGroups.push_back(crateItems);
  deflectorItems = ZorpItemGroupSO::LoadFile(data_files::In(dataFolder, data_files::kDeflectors));
  deflectorVariants = ZorpItemGroupSO::LoadFile(data_files::In(dataFolder, data_files::kDeflectorVariants));
  itemGroups.push_back(deflectorItems);
  itemGroups.push_back(deflectorVariants);
}

engine::Routine ZorpItemManager::StartInit() {
  // One group per frame, so the record loading is spread out.
  for (const auto& group : itemGroups) {
    for (ZorpItemSO* item : group->items()) item->Init();
    co_await engine::NextFrame();
  }
  co_await engine::NextFrame();
}

}  // namespace zorp
