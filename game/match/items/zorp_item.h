#pragma once
// ZorpItemSO: a thing the player can discover in a match, with its saved found flag. The item
// manager loads the flag of every item it knows; only such an item is ever marked found, so a
// stray id never writes a record.
#include <string>

#include "platform/engine/core.h"
#include "platform/engine/data/json.h"
#include "toolkit/foundation/save/orvan_save_asset.h"

namespace zorp {

class ZorpItemSO;

struct ItemSave {
  bool found = false;
  static constexpr auto Fields() { return std::make_tuple(engine::Field("found", &ItemSave::found)); }
};

class ZorpItemSO : public orvan::IOrvanSaveAsset<ItemSave> {
 public:
  using ItemFoundCallback = engine::Event<ZorpItemSO&>;
  // Raised once per item, at its first find.
  static engine::WorldLocal<ItemFoundCallback> onItemFound;

  std::string itemID;
  std::string itemName;
  std::string itemDescription;
  std::string sprite;  // the picture's sprite key

  // Loads the found flag; a missing or damaged record reads as not found.
  void Init();
  void ItemFound();
  bool IsItemFound() const { return itemSave_.found; }
  bool Known() const { return loaded_; }

  ItemSave IGetAttributes() const override { return itemSave_; }
  void ISetAttributes(ItemSave record) override { itemSave_ = record; }
  std::string ISaveID() const override { return itemID; }
  std::string ISubFolder() const override { return "item"; }

  static constexpr auto Fields() {
    return std::make_tuple(engine::Field("id", &ZorpItemSO::itemID), engine::Field("name", &ZorpItemSO::itemName),
                           engine::Field("description", &ZorpItemSO::itemDescription),
                           engine::Field("sprite", &ZorpItemSO::sprite));
  }

 private:
  ItemSave itemSave_;
  bool loaded_ = false;
};

}  // namespace zorp
