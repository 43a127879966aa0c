#pragma once
// ZorpItemManager: the manager under the game's root that holds the item groups of the match
// (the crate items, the deflectors and their variants) and loads every item's found flag at
// start. Its groups are the one copy every match component uses, so an index into a group means
// the same item on every peer. It is the explore source: while enabled, every first find of an
// item is passed to its explore observers.
#include <memory>
#include <string>
#include <vector>

#include "game/match/items/crate_item.h"
#include "game/match/items/zorp_item_group.h"
#include "game/meta/achievements/achievement_sources.h"
#include "platform/engine/core.h"
#include "toolkit/foundation/managers/base_manager.h"

namespace zorp {

class ZorpItemManager : public orvan::BaseManager, public achievements::IExplore_Observable {
 public:
  static engine::WorldLocal<engine::Ref<ZorpItemManager>> Instance;

  // The groups, in loading order.
  std::vector<std::shared_ptr<IZorpItemGroup>> itemGroups;
  // Named groups the match looks up.
  std::shared_ptr<CrateItemGroupSO> crateItems;
  std::shared_ptr<ZorpItemGroupSO> deflectorItems;
  std::shared_ptr<ZorpItemGroupSO> deflectorVariants;

  // Reads the crate and deflector groups from a data folder's items/ files (and adds them to itemGroups).
  void LoadGroups(const std::string& dataFolder);

  // The item of any group with that id, or none.
  ZorpItemSO* FindItem(const std::string& itemID) const;

  void AwakeInit() override;
  engine::Routine StartInit() override;

  IExplore_Observable* ExploreObservable() override { return this; }
  std::vector<achievements::IExplore_Observer*>& IExploreObservers() override { return exploreObservers_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::vector<achievements::IExplore_Observer*> exploreObservers_;
  engine::SubscriptionId itemFound_ = 0;
};

}  // namespace zorp
