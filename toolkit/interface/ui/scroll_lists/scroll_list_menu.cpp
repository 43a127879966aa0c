/*
 * Shows entries in a column by keeping activeElements_ and anchors_ in step: the entry at index i
 * belongs on the slot at index i. Showing appends the entry, switches on as many anchors as there
 * are entries, rebuilds the layout and places the entry. An entry's hide event leads to
 * OnElementHidden, which removes it and starts ReOrderList to glide the others into their new
 * slots. OnFirstFrame has to run before anything is shown, since without anchors Append refuses
 * every entry.
 */
#include "toolkit/interface/ui/scroll_lists/scroll_list_menu.h"

#include <algorithm>

#include "platform/engine/base/log.h"
#include "platform/engine/game_object.h"

namespace orvan {

void ScrollListMenu::OnFirstFrame() {
  if (anchorParent) {
    anchorParentRect_ = dynamic_cast<engine::ui::RectTransform*>(anchorParent.Get());
    layOutGroup_ = anchorParent->GetComponent<engine::ui::LayoutGroup>();
  }
  FindAnchors();
  // Entries shown later need to be in listElements, because this subscription is what removes an
  // entry from activeElements_ when it hides.
  for (auto& element : listElements)
    if (element) element->elementCallback.Subscribe(this, [this](ScrollListElement* e) { OnElementHidden(e); });
}

void ScrollListMenu::FindAnchors() {
  anchors_.clear();
  if (!anchorParent) return;
  for (size_t i = 0; i < anchorParent->childCount(); ++i) {
    engine::Transform* child = anchorParent->GetChild(i);
    // A child without the component still adds a null reference, which keeps indexes in anchors_
    // equal to the child indexes that SetActiveAnchors uses.
    anchors_.emplace_back(child->GetComponent<ScrollListAnchor>());
    child->gameObject().SetActive(false);
  }
}

void ScrollListMenu::SetActiveAnchors() {
  if (!anchorParent) return;
  // With five children and two entries, children 0 and 1 are on and 2 to 4 are off.
  for (size_t i = 0; i < anchorParent->childCount(); ++i)
    anchorParent->GetChild(i)->gameObject().SetActive(i < activeElements_.size());
  // The anchors' places are needed in this same frame.
  if (anchorParentRect_) engine::ui::ForceRebuildLayoutImmediate(*anchorParentRect_);
}

bool ScrollListMenu::IsActive(const ScrollListElement& element) const {
  return std::any_of(activeElements_.begin(), activeElements_.end(),
                     [&](const engine::Ref<ScrollListElement>& e) { return e.Get() == &element; });
}

bool ScrollListMenu::Append(ScrollListElement& element) {
  if (activeElements_.size() >= anchors_.size()) {
    engine::Log::Warning("ScrollListMenu \"" + gameObject().name() + "\": no free anchor for \"" +
                         element.gameObject().name() + "\"; the list holds " + std::to_string(anchors_.size()) +
                         " entries.");
    return false;
  }
  activeElements_.emplace_back(&element);
  return true;
}

void ScrollListMenu::PlaceOn(ScrollListElement& element, size_t slot) {
  if (slot < anchors_.size() && anchors_[slot]) element.SetPosition(anchors_[slot]->transform());
}

void ScrollListMenu::ShowElement(ScrollListElement& element) {
  // A hide still pending from when the list ran empty would otherwise close the menu over this
  // entry.
  CancelInvoke(kHideMenu);
  if (!IsActive(element)) {
    ShowMenu();
    if (!Append(element)) return;
    SetActiveAnchors();
    // Append has already grown the list, so the third entry gets slot 3 - 1 = 2.
    PlaceOn(element, static_cast<size_t>(availableSpace()));
  }
  element.ShowElement();
}

void ScrollListMenu::ShowElement(ScrollListElement& element, float duration) {
  CancelInvoke(kHideMenu);
  if (!IsActive(element)) {
    ShowMenu();
    if (!Append(element)) return;
    SetActiveAnchors();
    PlaceOn(element, static_cast<size_t>(availableSpace()));
  }
  // For an entry already in the list this only restarts its timer; it keeps its slot.
  element.ShowElement(duration);
}

void ScrollListMenu::ShowElements(const std::vector<ScrollListElement*>& uis) {
  CancelInvoke(kHideMenu);
  ShowMenu();
  std::vector<ScrollListElement*> accepted;
  for (ScrollListElement* element : uis) {
    if (!element) continue;
    if (IsActive(*element) || Append(*element)) accepted.push_back(element);
  }
  SetActiveAnchors();
  for (size_t j = 0; j < accepted.size(); ++j) {
    PlaceOn(*accepted[j], j);
    accepted[j]->ShowElement();
  }
  SetActiveAnchors();
}

void ScrollListMenu::HideAllElements() {
  // Iterates over a copy, because each HideElement raises the event through which OnElementHidden
  // erases from activeElements_.
  const auto shown = activeElements_;
  for (const auto& element : shown)
    if (element) element->HideElement();
}

void ScrollListMenu::OnElementHidden(ScrollListElement* element) {
  std::erase_if(activeElements_, [&](const engine::Ref<ScrollListElement>& e) { return !e || e.Get() == element; });
  // A pass already under way counts through the old order, so it is stopped and a new one starts
  // from slot 0.
  if (reOrderRoutine_.IsRunning()) StopRoutine(reOrderRoutine_);
  if (!activeElements_.empty()) {
    reOrderRoutine_ = StartRoutine(ReOrderList());
  } else if (hidePanelWhenListIsEmpty) {
    CancelInvoke(kHideMenu);
    Invoke(kHideMenu, elementShowTime, [this] { HideMenu(); });
  }
  SetActiveAnchors();
}

engine::Routine ScrollListMenu::ReOrderList() {
  for (size_t i = 0; i < activeElements_.size(); ++i) {
    co_await engine::WaitForSeconds(movementDelayBetweenElements);
    // The list may have changed during the wait, so the index is checked again before use.
    if (i >= activeElements_.size() || i >= anchors_.size()) break;
    ScrollListElement* element = activeElements_[i].Get();
    ScrollListAnchor* anchor = anchors_[i].Get();
    if (element && anchor) element->StartMove(*this, anchor->transform(), smoothMovementTime);
  }
}

}  // namespace orvan
