#pragma once
// CrateItemSO: a collectable item that a crate can award, with its power-up. The index of an item
// in the crate item group names a power-up on the network, so every peer holds the same group.
#include <memory>
#include <string>
#include <vector>

#include "game/match/items/zorp_item_group.h"

namespace zorp {

enum class PowerUpType : int {
  IncreaseSpeed = 0,
  IncreaseTongueSize = 1,
  DoubleLicks = 2,
  Stun = 3,
  KetchupSauceRefill = 4,
  MustardSauceRefill = 5,
};

class CrateItemSO : public ZorpItemSO {
 public:
  std::string abilityDisplayText;
  PowerUpType cratePowerUp = PowerUpType::IncreaseSpeed;
  float duration = 0.0f;  // seconds; 0 or less: no icon and no flight
  std::string sfxAward, sfxLost;
  int metaDataInt = 0;  // for a stun, the overlay's index

  static constexpr auto Fields() {
    return std::tuple_cat(ZorpItemSO::Fields(),
                          std::make_tuple(engine::Field("abilityDisplayText", &CrateItemSO::abilityDisplayText),
                                          engine::Field("powerUp", &CrateItemSO::cratePowerUp),
                                          engine::Field("duration", &CrateItemSO::duration),
                                          engine::Field("sfxAward", &CrateItemSO::sfxAward),
                                          engine::Field("sfxLost", &CrateItemSO::sfxLost),
                                          engine::Field("metaDataInt", &CrateItemSO::metaDataInt)));
  }
};

class CrateItemGroupSO : public IZorpItemGroup {
 public:
  std::vector<std::shared_ptr<CrateItemSO>> crateItems;

  static std::shared_ptr<CrateItemGroupSO> LoadFile(const std::string& path);
  std::vector<ZorpItemSO*> items() const override;
  int size() const { return static_cast<int>(crateItems.size()); }
  // The item at an index, none when out of range (indexes arrive from the network).
  CrateItemSO* GetCrateItem(int index) const;
  // A uniform random index; -1 for an empty group.
  int GetRandomCrate() const;
};

}  // namespace zorp
