/*
 * Reads item files through LoadItemList and serves the loaded items by position or as a flat list
 * of pointers the group still owns.
 */
#include "game/match/items/zorp_item_group.h"

#include "platform/engine/data/files.h"

namespace zorp {

std::optional<std::string> ReadItemFile(const std::string& path) {
  std::optional<std::string> text = engine::FileSystem::ReadAllText(path);
  if (!text) engine::Log::Warning("Item group " + path + " could not be read");
  return text;
}

std::shared_ptr<ZorpItemGroupSO> ZorpItemGroupSO::LoadFile(const std::string& path) {
  auto group = std::make_shared<ZorpItemGroupSO>();
  // A left-out entry leaves no gap: if the second of three has no id, the third loads at index 1.
  group->zorpItems = LoadItemList<ZorpItemSO>(path);
  return group;
}

std::vector<ZorpItemSO*> ZorpItemGroupSO::items() const {
  std::vector<ZorpItemSO*> out;
  for (const auto& item : zorpItems) out.push_back(item.get());
  return out;
}

ZorpItemSO* ZorpItemGroupSO::Get(int index) const {
  if (index < 0 || index >= static_cast<int>(zorpItems.size())) return nullptr;
  return zorpItems[static_cast<size_t>(index)].get();
}

}  // namespace zorp
