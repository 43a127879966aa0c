/*
 * Turns catalogue text into categories, groups and items, then into lookup tables. FromText skips
 * a bad entry and goes on with the next, so one slip does not cost the whole catalogue. Init must
 * follow: it drops repeats, numbers each group's items and publishes the catalogue as the world's
 * Instance, which the static lookups read. Load comes after Init, because it walks the lists
 * without testing for null.
 */
#include "game/meta/customisation/shop.h"

#include <set>

#include "platform/engine/base/log.h"
#include "platform/engine/data/files.h"
#include "platform/render/render_world.h"

namespace zorp::customisation {

engine::WorldLocal<std::shared_ptr<ShopSO>> ShopSO::Instance;

namespace {

using engine::json::Json;

// Names match exactly, capitals included. On failure the output keeps its old value, and the
// caller drops the entry.
bool ReadCategory(const Json& value, ShopCategoryType& out) {
  if (!value.is_string()) return false;
  const std::string name = value.get<std::string>();
  if (name == "Hats")
    out = ShopCategoryType::Hats;
  else if (name == "Medals")
    out = ShopCategoryType::Medals;
  else
    return false;
  return true;
}

// None has no name here, so a group read from a file has a real type or is left out.
bool ReadType(const Json& value, CustomisationType& out) {
  if (!value.is_string()) return false;
  const std::string name = value.get<std::string>();
  if (name == "Hat")
    out = CustomisationType::Hat;
  else if (name == "Medal")
    out = CustomisationType::Medal;
  else
    return false;
  return true;
}

std::string StringOr(const Json& object, const char* key, std::string fallback = "") {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// A value of the wrong kind counts as absent: "requiresRewardedAd": "true" is a string, so the
// item gets the fallback, false.
bool BoolOr(const Json& object, const char* key, bool fallback) {
  const auto it = object.find(key);
  return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// Everything but a medal becomes a hat. That holds while ReadType accepts just these two types; a
// new type needs a branch here as well.
std::shared_ptr<CustomisationSpriteItemSO> MakeItem(CustomisationType type) {
  if (type == CustomisationType::Medal) return std::make_shared<MedalItemSO>();
  return std::make_shared<HatItemSO>();
}

// One item entry; none (logged) when it has no usable id.
ItemPtr ReadItem(const Json& entry, CustomisationType type, const std::string& where) {
  // StringOr gives an empty string for a missing id and for one that is not text, so "id": 7 is
  // left out too.
  if (!entry.is_object() || StringOr(entry, "id").empty()) {
    engine::Log::Warning(where + ": an item without an id is left out");
    return nullptr;
  }
  auto item = MakeItem(type);
  item->itemID = StringOr(entry, "id");
  // Without a name the item shows its id, so the label is not blank.
  item->itemName = StringOr(entry, "name", item->itemID);
  item->requiresRewardedAd = BoolOr(entry, "requiresRewardedAd", false);
  item->canChangeColor = BoolOr(entry, "canChangeColor", false);
  const std::string direct = StringOr(entry, "sprite");
  item->characterSpriteRef = StringOr(entry, "spriteRef");
  item->loadsByKey = !item->characterSpriteRef.empty();
  if (!direct.empty()) {
    item->_characterSprite = engine::render::RenderWorld::Current().sprites.Find(direct);
    if (!item->_characterSprite) {
      // Not packed: the item loads it by key when first shown (and logs if that fails too).
      engine::Log::Warning(where + ": sprite '" + direct + "' of " + item->UniqueID() + " is not in the atlas");
      // A spriteRef given in the entry wins over the name that was not found.
      if (item->characterSpriteRef.empty()) item->characterSpriteRef = direct;
    }
  }
  return item;
}

GroupPtr ReadGroup(const Json& entry, const std::string& where) {
  auto group = std::make_shared<ShopItemGroupSO>();
  // The tests run left to right, so "type" is looked up only in an object that has it.
  if (!entry.is_object() || !entry.contains("type") || !ReadType(entry["type"], group->customisationType)) {
    engine::Log::Warning(where + ": a group without a known type is left out");
    return nullptr;
  }
  group->displayName = StringOr(entry, "displayName");
  group->usesColors = BoolOr(entry, "usesColors", false);
  if (const auto colors = entry.find("colors"); colors != entry.end() && colors->is_array()) {
    for (const Json& c : *colors) {
      const auto value = c.is_string() ? engine::Color::FromHex(c.get<std::string>()) : std::nullopt;
      if (!value) engine::Log::Warning(where + ": a colour that is not #RRGGBB[AA] is kept as an empty entry");
      // A bad colour still takes its place, because the outfit stores a colour as an index. With
      // "#FF6F91", "oops", "#00FF00" the last stays at index 2; dropping the bad one would move it
      // to 1. Readers of the table must expect null entries.
      group->color.push_back(value ? std::make_shared<orvan::SharedColorValuesSO>(*value) : nullptr);
    }
  }
  if (const auto items = entry.find("items"); items != entry.end() && items->is_array())
    for (const Json& item : *items)
      if (ItemPtr read = ReadItem(item, group->customisationType, where)) group->items.push_back(std::move(read));
  return group;
}

}  // namespace

std::shared_ptr<ShopSO> ShopSO::LoadFile(const std::string& path) {
  const std::optional<std::string> text = engine::FileSystem::ReadAllText(path);
  if (!text) {
    engine::Log::Warning("Catalogue " + path + " could not be read");
    // Callers get an empty catalogue rather than null, so they can run Init and Load on it as
    // usual.
    return std::make_shared<ShopSO>();
  }
  return FromText(*text, path);
}

// Only parses: repeats are still in the lists and the lookups are empty until Init has run.
// sourceName serves the log messages alone.
std::shared_ptr<ShopSO> ShopSO::FromText(std::string_view text, const std::string& sourceName) {
  auto shop = std::make_shared<ShopSO>();
  Json root;
  if (!engine::json::Parse(text, root) || !root.is_object() || !root.contains("categories") ||
      !root["categories"].is_array()) {
    engine::Log::Warning("Catalogue " + sourceName + " has no list of categories");
    return shop;
  }
  for (const Json& entry : root["categories"]) {
    ShopCategory category;
    if (!entry.is_object() || !entry.contains("category") || !ReadCategory(entry["category"], category.shopCategory)) {
      engine::Log::Warning("Catalogue " + sourceName + ": a category of no known kind is left out");
      continue;
    }
    category.shopCategoryName = StringOr(entry, "name");
    if (const auto groups = entry.find("groups"); groups != entry.end() && groups->is_array())
      for (const Json& group : *groups)
        if (GroupPtr read = ReadGroup(group, "Catalogue " + sourceName)) category.itemGroups.push_back(std::move(read));
    shop->shopCategories.push_back(std::move(category));
  }
  return shop;
}

// The catalogue must already be held by a shared_ptr, or shared_from_this throws. The lists are
// rebuilt from the entries that are kept, and the tables are emptied first, so a second run gives
// the same result as the first.
void ShopSO::Init() {
  *Instance = shared_from_this();
  shopCategoryDictionary_.clear();
  shopItemDictionary_.clear();
  itemGroupDictionary_.clear();
  // A repeated key is an authoring slip: the first entry stays, the repeat is dropped from the
  // lists too, so the dressing room, the loads and the byte ids all see one catalogue.
  std::set<ShopCategoryType> categoriesSeen;
  std::vector<ShopCategory> kept;
  for (ShopCategory& category : shopCategories) {
    // insert reports false for a kind seen before. The whole repeated category goes, with its
    // groups, before any of its items can claim a unique id.
    if (!categoriesSeen.insert(category.shopCategory).second) {
      engine::Log::Warning("Catalogue category " + std::to_string(static_cast<int>(category.shopCategory)) +
                           " is listed twice; the first is kept");
      continue;
    }
    std::vector<GroupPtr> groups;
    for (GroupPtr& group : category.itemGroups) {
      if (!group) continue;
      // The table spans all categories, so a type has one group in the whole catalogue: a second
      // Hat group is dropped even when it stands under Medals. As this test precedes the item
      // loop, its items do not enter the id table.
      if (itemGroupDictionary_.count(group->customisationType)) {
        engine::Log::Warning("Catalogue customisation type " +
                             std::to_string(static_cast<int>(group->customisationType)) +
                             " has a second group; the first is kept");
        continue;
      }
      std::vector<ItemPtr> items;
      for (ItemPtr& item : group->items) {
        if (!item) continue;
        // emplace leaves an existing entry alone and reports false. The type is part of the unique
        // id, so a hat "crown" (1_crown) and a medal "crown" (2_crown) can both stay.
        if (!shopItemDictionary_.emplace(item->UniqueID(), item).second) {
          engine::Log::Warning("Catalogue item " + item->UniqueID() + " is listed twice; the first is kept");
          continue;
        }
        items.push_back(item);
      }
      group->items = std::move(items);
      // Byte ids are list positions, so they are given out after the repeats are gone: from crown,
      // crown, halo the halo gets 2, not 3.
      group->Init();
      itemGroupDictionary_.emplace(group->customisationType, group);
      groups.push_back(group);
    }
    category.itemGroups = std::move(groups);
    kept.push_back(std::move(category));
  }
  shopCategories = std::move(kept);
  // These are pointers to elements of shopCategories, so they are taken once the list is final.
  // Adding or removing a category later can leave them dangling until Init runs again.
  for (ShopCategory& category : shopCategories) shopCategoryDictionary_.emplace(category.shopCategory, &category);
}

// Passes each item the category it is listed under. Empty groups and items were removed by Init.
void ShopSO::Load() {
  for (const ShopCategory& category : shopCategories)
    for (const GroupPtr& group : category.itemGroups)
      for (const ItemPtr& item : group->items) item->Load(category.shopCategory);
}

// The category found belongs to the catalogue and is valid only as long as its list is unchanged.
bool ShopSO::TryGetShopCategory(ShopCategoryType type, const ShopCategory*& category) const {
  const auto it = shopCategoryDictionary_.find(type);
  category = it == shopCategoryDictionary_.end() ? nullptr : it->second;
  return category != nullptr;
}

bool ShopSO::TryGetItem(const std::string& uniqueID, ItemPtr& item) {
  item = nullptr;
  const std::shared_ptr<ShopSO>& shop = *Instance;
  // Before Init has set the Instance, a lookup simply finds nothing.
  if (!shop) return false;
  const auto it = shop->shopItemDictionary_.find(uniqueID);
  if (it != shop->shopItemDictionary_.end()) item = it->second;
  return item != nullptr;
}

bool ShopSO::TryGetItemGroup(CustomisationType key, GroupPtr& group) {
  group = nullptr;
  const std::shared_ptr<ShopSO>& shop = *Instance;
  if (!shop) return false;
  const auto it = shop->itemGroupDictionary_.find(key);
  if (it != shop->itemGroupDictionary_.end()) group = it->second;
  return group != nullptr;
}

}  // namespace zorp::customisation
