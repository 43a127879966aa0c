/*
 * Loads the crate items and hands them out by position or as a list of borrowed pointers; the
 * group's shared_ptrs own the items, so callers must not delete them.
 */
#include "game/match/items/crate_item.h"

#include "platform/engine/data/random.h"

namespace zorp {

std::shared_ptr<CrateItemGroupSO> CrateItemGroupSO::LoadFile(const std::string& path) {
  auto group = std::make_shared<CrateItemGroupSO>();
  group->crateItems = LoadItemList<CrateItemSO>(path);
  return group;
}

std::vector<ZorpItemSO*> CrateItemGroupSO::items() const {
  std::vector<ZorpItemSO*> out;
  for (const auto& item : crateItems) out.push_back(item.get());
  return out;
}

CrateItemSO* CrateItemGroupSO::GetCrateItem(int index) const {
  if (index < 0 || index >= size()) return nullptr;
  return crateItems[static_cast<size_t>(index)].get();
}

// GetCrateItem answers the -1 of an empty group with nullptr.
int CrateItemGroupSO::GetRandomCrate() const {
  return crateItems.empty() ? -1 : engine::Random::Shared().Range(0, size());
}

}  // namespace zorp
