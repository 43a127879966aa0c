#pragma once
// ShopSO: the catalogue. Categories list item groups, one group per customisation type; Init
// builds the lookups by category, by type and by unique id (and sets the world's Instance), Load
// loads every item's state record. The owned-items manager runs Init in its immediate step and
// Load in its start step, so the static lookups work from the immediate steps on.
//
// The catalogue file (untrusted, the game's data folder):
//   {"categories": [{"category": "Hats", "name": "Hats", "groups": [
//      {"displayName": "Hats", "type": "Hat", "usesColors": true, "colors": ["#FF6F91", ...],
//       "items": [{"id": "crown", "name": "Crown", "sprite": "customisation/hats/crown"},
//                 {"id": "halo", "name": "Halo", "spriteRef": "customisation/hats/halo",
//                  "requiresRewardedAd": true, "canChangeColor": false}, ...]}]}, ...]}
// "sprite" is a sprite in the atlas, handed out at once; "spriteRef" is loaded by key when first
// shown. Entries that cannot be read are logged and left out; a category, type or unique id met
// twice keeps its first entry with a warning naming it.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/meta/customisation/shop_item_group.h"
#include "platform/engine/world_local.h"

namespace zorp::customisation {

class ShopSO : public std::enable_shared_from_this<ShopSO> {
 public:
  struct ShopCategory {
    customisation::ShopCategoryType shopCategory = customisation::ShopCategoryType::None;
    std::string shopCategoryName;
    std::vector<GroupPtr> itemGroups;
  };

  static engine::WorldLocal<std::shared_ptr<ShopSO>> Instance;

  std::vector<ShopCategory> shopCategories;

  // Reads a catalogue file; a missing or broken file gives an empty catalogue (logged).
  static std::shared_ptr<ShopSO> LoadFile(const std::string& path);
  static std::shared_ptr<ShopSO> FromText(std::string_view text, const std::string& sourceName);

  void Init();
  void Load();
  bool TryGetShopCategory(customisation::ShopCategoryType type, const ShopCategory*& category) const;
  static bool TryGetItem(const std::string& uniqueID, ItemPtr& item);
  static bool TryGetItemGroup(customisation::CustomisationType key, GroupPtr& group);
  void Subscribe() {}
  void Unsubscribe() {}

 private:
  std::map<customisation::ShopCategoryType, ShopCategory*> shopCategoryDictionary_;
  std::map<std::string, ItemPtr, std::less<>> shopItemDictionary_;
  std::map<customisation::CustomisationType, GroupPtr> itemGroupDictionary_;
};

}  // namespace zorp::customisation
