#pragma once
// Item groups: the lists the item manager loads. A group file is {"items": [ ... ]}; each entry
// holds an item's id, name, description and sprite, and a crate item also its power-up.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/match/items/zorp_item.h"

namespace zorp {

class IZorpItemGroup {
 public:
  virtual ~IZorpItemGroup() = default;
  virtual std::vector<ZorpItemSO*> items() const = 0;
};

// Reads a group file into its entries; a missing file, a broken text or an entry without an id
// is logged and left out.
template <class Item>
std::vector<std::shared_ptr<Item>> LoadItemList(const std::string& path);
std::optional<std::string> ReadItemFile(const std::string& path);

class ZorpItemGroupSO : public IZorpItemGroup {
 public:
  std::vector<std::shared_ptr<ZorpItemSO>> zorpItems;

  static std::shared_ptr<ZorpItemGroupSO> LoadFile(const std::string& path);
  std::vector<ZorpItemSO*> items() const override;
  size_t size() const { return zorpItems.size(); }
  // The item at an index, none when out of range.
  ZorpItemSO* Get(int index) const;
};

template <class Item>
std::vector<std::shared_ptr<Item>> LoadItemList(const std::string& path) {
  std::vector<std::shared_ptr<Item>> list;
  const std::optional<std::string> text = ReadItemFile(path);
  if (!text) return list;
  engine::json::Json root;
  if (!engine::json::Parse(*text, root) || !root.is_object() || !root.contains("items") || !root["items"].is_array()) {
    engine::Log::Warning("Item group " + path + " is no item list");
    return list;
  }
  for (const auto& entry : root["items"]) {
    auto item = std::make_shared<Item>();
    if (!engine::json::FromJson(entry, *item) || item->itemID.empty()) {
      engine::Log::Warning("Item group " + path + ": an entry without an id is left out");
      continue;
    }
    list.push_back(std::move(item));
  }
  return list;
}

}  // namespace zorp
