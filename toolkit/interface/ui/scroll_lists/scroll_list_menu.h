#pragma once
// ScrollListMenu: a menu showing a short, changing column of entries. As many anchors (slots
// under a layout group) are on as there are shown entries; a new entry takes the last slot, and
// when one hides the others glide, one after another, into the slots left free. The menu hides
// a while after its last entry hid.
//
// The anchors bound the list: an entry beyond them is refused with a warning.
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "toolkit/interface/ui/menu_base.h"
#include "toolkit/interface/ui/scroll_lists/scroll_list_element.h"

namespace orvan {

class ScrollListMenu : public MenuBase {
 public:
  // ---- authored ----
  engine::Ref<engine::Transform> anchorParent;  // carries the layout group
  std::vector<engine::Ref<ScrollListElement>> listElements;
  float smoothMovementTime = 1.0f;
  float movementDelayBetweenElements = 1.0f;
  float elementShowTime = 0.0f;
  bool hidePanelWhenListIsEmpty = true;

  void ShowElement(ScrollListElement& listElement);
  void ShowElement(ScrollListElement& listElement, float duration);
  void ShowElements(const std::vector<ScrollListElement*>& uis);
  void HideAllElements();

  // The slot of the newest entry.
  int availableSpace() const { return static_cast<int>(activeElements_.size()) - 1; }
  const std::vector<engine::Ref<ScrollListElement>>& activeElements() const { return activeElements_; }
  const std::vector<engine::Ref<ScrollListAnchor>>& anchors() const { return anchors_; }

  static constexpr const char* kHideMenu = "HideMenu";

 protected:
  void Start() override { OnFirstFrame(); }
  // First-frame hook: finds the anchors and follows every listed entry's hiding.
  virtual void OnFirstFrame();

 private:
  void FindAnchors();
  void SetActiveAnchors();
  bool IsActive(const ScrollListElement& element) const;
  // Appends the entry when a slot is free; false (and a warning) when the anchors are used up.
  bool Append(ScrollListElement& element);
  void PlaceOn(ScrollListElement& element, size_t slot);
  void OnElementHidden(ScrollListElement* element);
  engine::Routine ReOrderList();

  engine::ui::RectTransform* anchorParentRect_ = nullptr;
  engine::Ref<engine::ui::LayoutGroup> layOutGroup_;
  std::vector<engine::Ref<ScrollListAnchor>> anchors_;
  std::vector<engine::Ref<ScrollListElement>> activeElements_;
  engine::RoutineHandle reOrderRoutine_;
};

}  // namespace orvan
