/*
 * Holds the worn items in a list and two maps, by unique id and by type, beside the saved id list.
 * Load rebuilds these from the saved ids and then subscribes AssignItem and RemoveItem to the
 * dressing room's events, which change all four containers together. The lookups read only the
 * maps, so an id the catalogue could not resolve is never reported as worn.
 */
#include "game/meta/customisation/character_save.h"

#include <algorithm>
#include <set>

#include "game/meta/customisation/shop.h"
#include "game/meta/customisation/shop_ui_manager.h"
#include "platform/engine/base/log.h"

namespace zorp::customisation {

namespace {
constexpr const char* kNotAdded = "Item Was not added to dictionary correctly";
}

void CharacterSave::Load(const engine::Object* owner) {
  dataItems.clear();
  dataItemsDictionary.clear();
  dataItemsByType.clear();
  std::vector<std::string> kept;
  std::set<std::string> seen;
  // Saved order decides which item wins a type. With 1_crown, 1_crown, 1_cap and both hats in the
  // catalogue, the repeat fails the insert, the cap finds its type taken, and only 1_crown is
  // kept.
  for (const std::string& id : items) {
    if (!seen.insert(id).second) continue;  // held twice: once is enough
    ItemPtr item;
    if (!ShopSO::TryGetItem(id, item)) {
      kept.push_back(id);  // not in this catalogue: unworn, but kept for a catalogue that has it
      continue;
    }
    if (dataItemsByType.count(item->CustomisationType())) {
      engine::Log::Error(kNotAdded);
      continue;
    }
    kept.push_back(id);
    dataItemsDictionary.emplace(id, item);
    dataItems.push_back(item);
    dataItemsByType.emplace(item->CustomisationType(), item);
  }
  items = std::move(kept);
  itemCatColor.resize(kCustomisationTypeCount, 0);

  // Dropping earlier connections first lets Load run again without one event calling the handlers
  // twice.
  Unsubscribe();
  assignSubscription_ = ShopUIManager::assignItem->Subscribe(owner, [this](const ItemPtr& item) { AssignItem(item); });
  removeSubscription_ = ShopUIManager::removeItem->Subscribe(owner, [this](const ItemPtr& item) { RemoveItem(item); });
}

void CharacterSave::Unsubscribe() {
  // An id of 0 means not subscribed, so calling this twice, or before Load, does nothing.
  if (assignSubscription_) ShopUIManager::assignItem->Unsubscribe(assignSubscription_);
  if (removeSubscription_) ShopUIManager::removeItem->Unsubscribe(removeSubscription_);
  assignSubscription_ = removeSubscription_ = 0;
}

bool CharacterSave::TryGetItem(const std::string& uniqueID, ItemPtr& item) const {
  const auto it = dataItemsDictionary.find(uniqueID);
  item = it == dataItemsDictionary.end() ? nullptr : it->second;
  return item != nullptr;
}

bool CharacterSave::TryGetItem(CustomisationType type, ItemPtr& item) const {
  const auto it = dataItemsByType.find(type);
  item = it == dataItemsByType.end() ? nullptr : it->second;
  return item != nullptr;
}

int CharacterSave::GetColorIndex(CustomisationType type) const {
  const auto index = static_cast<size_t>(type);
  return index < itemCatColor.size() ? itemCatColor[index] : 0;
}

void CharacterSave::SetColour(CustomisationType customisationtype, int color) {
  // A negative type would become a huge size_t and fail the range check too. Only the slot is
  // checked; the colour index itself is stored as given.
  const auto index = static_cast<size_t>(customisationtype);
  if (index < itemCatColor.size()) itemCatColor[index] = color;
}

void CharacterSave::AssignItem(const ItemPtr& shopItem) {
  if (!shopItem) return;
  const std::string id = shopItem->UniqueID();
  // An item already worn returns quietly; tested after the type check, it would be logged as an
  // error.
  if (dataItemsDictionary.count(id)) return;
  if (dataItemsByType.count(shopItem->CustomisationType())) {
    // The dressing room takes the worn item of a type off first; a second one is refused whole,
    // so the record never holds two of a type.
    engine::Log::Error(kNotAdded);
    return;
  }
  dataItemsDictionary.emplace(id, shopItem);
  dataItems.push_back(shopItem);
  items.push_back(id);
  dataItemsByType.emplace(shopItem->CustomisationType(), shopItem);
}

void CharacterSave::RemoveItem(const ItemPtr& shopItem) {
  if (!shopItem) return;
  const std::string id = shopItem->UniqueID();
  const auto it = dataItemsDictionary.find(id);
  if (it == dataItemsDictionary.end()) return;
  // Copied before the erase, which destroys the map's own pointer. The steps below use this
  // recorded object, since the caller's may be another instance with the same id.
  const ItemPtr worn = it->second;
  dataItemsDictionary.erase(it);
  std::erase(dataItems, worn);
  if (const auto at = std::find(items.begin(), items.end(), id); at != items.end()) items.erase(at);
  dataItemsByType.erase(worn->CustomisationType());
}

}  // namespace zorp::customisation
