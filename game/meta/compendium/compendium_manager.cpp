/*
 * Builds the compendium's cells in a coroutine and keeps the detail panel in step with the pointer
 * and the selection. Awake collects the group pointers and Start launches Build, which waits for
 * the game, settles the order, makes all the cells and only then hands out items, since an item
 * may land on any cell. Each filled cell is connected to SetItemDisplay, and the subscription ids
 * stay in connections_ until OnDisable drops them.
 */
#include "game/meta/compendium/compendium_manager.h"

#include <algorithm>
#include <numeric>

#include "game/match/spine/game_manager.h"
#include "platform/engine/base/log.h"
#include "platform/engine/data/random.h"
#include "platform/ui/event_system.h"
#include "platform/ui/scroll_rect.h"

namespace zorp {

void CompendiumManager::Awake() { CollectGroups(); }

void CompendiumManager::Start() { StartRoutine(Build()); }

void CompendiumManager::CollectGroups() {
  itemGroups.clear();
  // Null groups are left out here, so ItemCount and Build can dereference every entry unchecked.
  // The raw pointers borrow from itemGroupObjects, which must keep the groups alive.
  for (const auto& group : itemGroupObjects)
    if (group) itemGroups.push_back(group.get());
}

int CompendiumManager::ItemCount() const {
  size_t n = 0;
  for (const IZorpItemGroup* group : itemGroups) n += group->items().size();
  return static_cast<int>(n);
}

// Compares a sorted copy with 0, 1, 2 and so on: {2, 0, 1} passes, while {0, 0, 2} fails at i = 1.
// Build uses these values as indices into itemUIs without a bounds check, so it relies on this
// test.
bool CompendiumManager::IsOrderOf(int count) const {
  if (static_cast<int>(indexPositions.size()) != count) return false;
  std::vector<int> sorted = indexPositions;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < count; ++i)
    if (sorted[static_cast<size_t>(i)] != i) return false;
  return true;
}

void CompendiumManager::SetRandomItemCompendiumIndexPosition() {
  CollectGroups();
  const int n = ItemCount();
  std::vector<int> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  engine::Random& random = engine::Random::Shared();
  // Each step swaps position idx with one drawn from idx onwards, so settled positions stay put
  // and every number survives exactly once. From 0, 1, 2, a draw of 2 at idx 0 gives 2, 1, 0.
  for (int idx = 0; idx < n; ++idx)
    std::swap(order[static_cast<size_t>(idx)], order[static_cast<size_t>(random.Range(idx, n))]);
  indexPositions = std::move(order);
}

engine::Routine CompendiumManager::Build() {
  while (!GameManager::Ready()) co_await engine::NextFrame();
  CollectGroups();
  const int n = ItemCount();
  if (static_cast<int>(indexPositions.size()) != n) {
    SetRandomItemCompendiumIndexPosition();
  } else if (!IsOrderOf(n)) {
    engine::Log::Warning("Compendium order is not an ordering of its " + std::to_string(n) + " items; drew a new one");
    SetRandomItemCompendiumIndexPosition();
  }

  for (int i = 0; i < n; ++i) {
    engine::GameObject* copy = world().Instantiate(itemUI, itemUIParent.Get());
    CompendiumItemUI* cell = copy ? copy->GetComponent<CompendiumItemUI>() : nullptr;
    if (!cell) {
      engine::Log::Error("Compendium cell template carries no CompendiumItemUI");
      co_return;
    }
    itemUIs.push_back(cell);
  }
  // i runs on across groups and is not reset: with groups of 2 and 3 items, the second group's
  // first item has i = 2 and goes to the cell at indexPositions[2].
  int i = 0;
  for (IZorpItemGroup* group : itemGroups)
    for (ZorpItemSO* item : group->items()) {
      CompendiumItemUI* cell = itemUIs[static_cast<size_t>(indexPositions[static_cast<size_t>(i++)])];
      cell->SetItem(item);
      Connect(*cell);
    }

  if (orvan::UIScrollRectController* scroll = scrollRectController.Get()) {
    scroll->RefreshElements(std::vector<orvan::IScrollRectElement*>(itemUIs.begin(), itemUIs.end()));
    if (scroll->_scrollRect) scroll->_scrollRect->SetVerticalNormalizedPosition(1.0f);
  }
  // With no items there is no front cell to select, and the panel texts are left untouched.
  if (itemUIs.empty()) co_return;
  if (engine::ui::EventSystem* events = engine::ui::EventSystem::current())
    events->SetSelectedGameObject(&itemUIs.front()->gameObject());
  // Called directly, so the panel is filled even when there is no current event system.
  SetItemDisplay(itemUIs.front());
}

void CompendiumManager::SetItemDisplay(CompendiumItemUI* cell) {
  // A null cell or a cell without an item counts as not found and gets the placeholder texts.
  const ZorpItemSO* item = cell ? cell->item() : nullptr;
  const bool found = item && item->IsItemFound();
  if (titleTxt) titleTxt->SetText(found ? item->itemName + itemTitleSuffix : hiddenItemTitle);
  if (descriptionTxt) descriptionTxt->SetText(found ? item->itemDescription : hiddenItemDescription);
}

void CompendiumManager::Connect(CompendiumItemUI& cell) {
  auto show = [this](orvan::OrvanUIInteractive* control) { SetItemDisplay(dynamic_cast<CompendiumItemUI*>(control)); };
  // Off a cell, the panel falls back to the cell that holds the selection.
  auto fallBack = [this](orvan::OrvanUIInteractive*) {
    // If nothing is selected, or the selected object is not a cell, the panel keeps what it last
    // showed.
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    if (CompendiumItemUI* cell = selected ? selected->GetComponent<CompendiumItemUI>() : nullptr) SetItemDisplay(cell);
  };
  connections_.push_back({engine::Ref<CompendiumItemUI>(&cell), cell.onInteractiveUIHoverEnter.Subscribe(show),
                          cell.onInteractiveUIHoverExit.Subscribe(fallBack), cell.onSelect.Subscribe(show)});
}

void CompendiumManager::Disconnect() {
  // The handlers capture this manager, so they are removed by id from each cell that still exists.
  for (const Connection& c : connections_) {
    CompendiumItemUI* cell = c.cell.Get();
    if (!cell) continue;
    cell->onInteractiveUIHoverEnter.Unsubscribe(c.enter);
    cell->onInteractiveUIHoverExit.Unsubscribe(c.exit);
    cell->onSelect.Unsubscribe(c.select);
  }
  connections_.clear();
}

void CompendiumManager::OnDisable() {
  Disconnect();
  itemUIs.clear();
}

}  // namespace zorp
