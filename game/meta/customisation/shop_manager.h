#pragma once
// ShopManager: the manager under the game's root that sets the catalogue up (its lookups in the
// immediate step, every item's state record in the start step) and keeps the owned items, the
// scrambled record "user"/"shopItems" {"purchasedItems": [unique ids in the order won]}.
//
// Only hats won by a rewarded video need the record: every other item is owned from the start.
// A hat reward is recorded at once and saved; it is not put on. The record is written only when
// a hat is won and never shrinks. An id held twice loads once. A record that cannot be read is
// kept beside itself as shopItems.json.unreadable (with a warning) before anything overwrites
// it, so hats won with videos are never silently lost.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/meta/customisation/shop.h"
#include "game/meta/rewards/payload.h"
#include "platform/engine/core.h"
#include "toolkit/foundation/managers/base_manager.h"
#include "toolkit/foundation/save/orvan_save_asset.h"

namespace zorp::customisation {

struct ShopSave {
  std::vector<std::string> purchasedItems;
  std::map<std::string, bool, std::less<>> purchasedItemsCount;  // not saved

  static constexpr auto Fields() { return std::make_tuple(engine::Field("purchasedItems", &ShopSave::purchasedItems)); }

  void Load();
  void PurchasedItem(const std::string& itemID);
};

class ShopManager : public orvan::BaseManager, public orvan::IOrvanSaveAsset<ShopSave> {
 public:
  static engine::WorldLocal<engine::Ref<ShopManager>> Instance;

  // --- scene data ---
  std::shared_ptr<ShopSO> shop;

  static bool HasPurchasedItem(const std::string& itemID);
  static bool ShopLoaded();
  void SaveShop();
  // The reward of a rewarded video: a hat becomes owned; crates are not this manager's.
  void OnRewardedAdComplete(const rewards::Payload& payload);

  void AwakeInit() override;
  engine::Routine StartInit() override;

  ShopSave IGetAttributes() const override { return _shopSave; }
  void ISetAttributes(ShopSave record) override { _shopSave = std::move(record); }
  std::string ISaveID() const override { return "shopItems"; }
  std::string ISubFolder() const override { return "user"; }

 protected:
  void Awake() override { AwakeInit(); }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void KeepUnreadableRecord();

  ShopSave _shopSave;
  bool shopLoaded = false;
  bool initialised_ = false;
  engine::SubscriptionId rewardSubscription_ = 0;
  orvan::DataConfig dataConfig{true};
};

}  // namespace zorp::customisation
