#pragma once
// CompendiumManager: the compendium screen. At its first frame (once the game is ready) it makes
// one cell per collectable item, in the shuffled order authored with the screen, and shows the
// pointed-at or selected item's name and description in the detail panel (placeholder texts for
// an item not yet found). Found flags are read when the cells are made, once per opening.
//
// indexPositions[i] is the cell of the i-th item (groups in order, their items in order). When
// the item count no longer matches it, or it is not an ordering of 0..n-1 (a damaged authored
// order, logged once), a fresh order is drawn with the shared random generator, for this
// opening only; the authored one stays as it was.
#include <memory>
#include <string>
#include <vector>

#include "game/match/items/zorp_item_group.h"
#include "game/meta/compendium/compendium_item_ui.h"
#include "platform/engine/core.h"
#include "platform/ui/graphic.h"
#include "toolkit/interface/ui/ui_scroll_rect_controller.h"

namespace zorp {

class CompendiumManager : public engine::Component {
 public:
  // --- scene data ---
  std::vector<std::shared_ptr<IZorpItemGroup>> itemGroupObjects;
  std::vector<IZorpItemGroup*> itemGroups;
  engine::Template itemUI;  // one cell; its root carries a CompendiumItemUI
  engine::Ref<engine::Transform> itemUIParent;
  engine::Ref<engine::ui::Text> titleTxt;
  engine::Ref<engine::ui::Text> descriptionTxt;
  std::string itemTitleSuffix;
  std::string hiddenItemTitle;
  std::string hiddenItemDescription;
  engine::Ref<orvan::UIScrollRectController> scrollRectController;
  // --- state others read ---
  std::vector<CompendiumItemUI*> itemUIs;
  std::vector<int> indexPositions;

  // Recomputes itemGroups and draws a fresh indexPositions over every item.
  void SetRandomItemCompendiumIndexPosition();
  // Shows the cell's item in the detail panel (the placeholder texts when it is not found).
  void SetItemDisplay(CompendiumItemUI* cell);

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;

 private:
  engine::Routine Build();
  void CollectGroups();
  int ItemCount() const;
  bool IsOrderOf(int count) const;
  void Connect(CompendiumItemUI& cell);
  void Disconnect();

  struct Connection {
    engine::Ref<CompendiumItemUI> cell;
    engine::SubscriptionId enter, exit, select;  // a deselect changes nothing shown
  };
  std::vector<Connection> connections_;
};

}  // namespace zorp
