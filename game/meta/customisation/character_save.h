#pragma once
// CharacterSave: the player's outfit, at most one worn item per customisation type, and a colour
// index per type. Saved as {"items": [unique ids in put-on order], "itemCatColor": [3 ints]}.
//
// Load rebuilds the lookups from `items` against the catalogue and connects the record to the
// dressing room's events. What an edited or damaged record cannot be is settled here, so the
// player's next choice is never lost: an id held twice counts once; a second item of a type that
// is already worn logs "Item Was not added to dictionary correctly" and is dropped from the
// outfit and the record; an id the catalogue does not know is kept in the record, unworn; the
// colour array is padded with zeros or cut to one entry per type.
#include <map>
#include <string>
#include <vector>

#include "game/meta/customisation/customisation_item.h"
#include "platform/engine/data/json.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"

namespace zorp::customisation {

struct CharacterSave {
  // Not saved: the worn catalogue items.
  std::vector<ItemPtr> dataItems;
  std::map<std::string, ItemPtr, std::less<>> dataItemsDictionary;
  std::map<customisation::CustomisationType, ItemPtr> dataItemsByType;
  // Saved.
  std::vector<std::string> items;
  std::vector<int> itemCatColor = std::vector<int>(kCustomisationTypeCount, 0);

  static constexpr auto Fields() {
    return std::make_tuple(engine::Field("items", &CharacterSave::items),
                           engine::Field("itemCatColor", &CharacterSave::itemCatColor));
  }

  // `owner` bounds the event connections to its life (the outfit's manager).
  void Load(const engine::Object* owner = nullptr);
  void Unsubscribe();

  bool HasItem(const CustomisationItemSO& shopItem) const { return HasItem(shopItem.UniqueID()); }
  bool HasItem(const std::string& uniqueID) const { return dataItemsDictionary.count(uniqueID) > 0; }
  bool HasItemType(customisation::CustomisationType type) const { return dataItemsByType.count(type) > 0; }
  bool TryGetItem(const std::string& uniqueID, ItemPtr& item) const;
  bool TryGetItem(customisation::CustomisationType type, ItemPtr& item) const;
  int GetColorIndex(customisation::CustomisationType type) const;
  void SetColour(customisation::CustomisationType customisationtype, int color);

  void AssignItem(const ItemPtr& shopItem);
  void RemoveItem(const ItemPtr& shopItem);

 private:
  engine::SubscriptionId assignSubscription_ = 0;
  engine::SubscriptionId removeSubscription_ = 0;
};

}  // namespace zorp::customisation
