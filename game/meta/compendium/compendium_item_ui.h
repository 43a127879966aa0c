#pragma once
// CompendiumItemUI: one cell of the compendium, a button showing one collectable item. A found
// item shows its picture; one not yet found keeps the cell's authored look.
#include "game/match/items/zorp_item.h"
#include "platform/engine/core.h"
#include "platform/ui/graphic.h"
#include "toolkit/interface/ui/orvan_ui_controls.h"
#include "toolkit/interface/ui/ui_scroll_rect_controller.h"

namespace zorp {

class CompendiumItemUI : public orvan::OrvanUIButton, public orvan::IScrollRectElement {
 public:
  // --- scene data ---
  engine::Ref<engine::ui::Image> itemIcon;

  void SetItem(ZorpItemSO* item);
  ZorpItemSO* item() const { return item_; }

  engine::ui::RectTransform* elementRectTransform() const override { return elementRectTransform_; }
  bool IsVisible() const override { return isVisible_; }
  void SetIsVisible(bool visible) override { isVisible_ = visible; }

 protected:
  void OnCreated() override;

 private:
  ZorpItemSO* item_ = nullptr;
  engine::ui::RectTransform* elementRectTransform_ = nullptr;
  bool isVisible_ = false;
};

}  // namespace zorp
