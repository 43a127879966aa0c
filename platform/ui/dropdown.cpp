/*
 * Keeps an index into a list of options and builds the popup for choosing one from ordinary UI
 * objects each time it opens. Show creates a blocker and a list under the canvas, and list_
 * doubles as the open flag. A click on a row runs SetValue, then Hide, then selects the dropdown
 * again. RefreshCaption relies on value_ being a valid index whenever there are options, so code
 * that changes options_ must keep it so.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"

namespace engine::ui {

void Dropdown::SetOptions(std::vector<Option> options) {
  options_ = std::move(options);
  // The old index is clamped to the new list without notifying: value 4 with three new options
  // becomes 2.
  Set(value_, false);
  RefreshCaption();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) options_.push_back({text, {}});
  RefreshCaption();
}

void Dropdown::ClearOptions() {
  options_.clear();
  // Reset by hand, so that options added later start from a valid index.
  value_ = 0;
  RefreshCaption();
}

void Dropdown::Set(int value, bool sendCallback) {
  const int last = std::max(0, static_cast<int>(options_.size()) - 1);
  const int next = std::clamp(value, 0, last);
  // An unchanged index sends no event, but the caption is still redrawn because the option behind
  // that index may be a different one.
  if (next == value_) {
    RefreshCaption();
    return;
  }
  value_ = next;
  RefreshCaption();
  // Sent last, so a handler already sees the new value and caption.
  if (sendCallback) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshCaption() {
  const Option* option = options_.empty() ? nullptr : &options_[static_cast<size_t>(value_)];
  if (Text* caption = captionText.Get()) caption->SetText(option ? option->text : std::string());
  if (Image* image = captionImage.Get()) {
    image->sprite = option ? option->sprite : std::string();
    // An option without a sprite disables the image, which would otherwise paint as a plain
    // coloured quad.
    image->SetEnabled(option && !option->sprite.empty());
  }
}

std::vector<Selectable*> Dropdown::ListItems() const {
  std::vector<Selectable*> items;
  if (GameObject* list = list_.Get()) {
    for (size_t i = 0; i < list->childCount(); ++i) {
      if (auto* item = list->child(i)->GetComponent<Selectable>()) items.push_back(item);
    }
  }
  return items;
}

void Dropdown::Show() {
  // The isExpanded test keeps a second list and blocker from being created over the first, and
  // lets OnSubmit call this while open.
  if (isExpanded() || !isActiveAndEnabled() || !IsInteractable() || options_.empty()) return;
  Canvas* canvas = Canvas::Of(gameObject());
  if (!canvas) return;
  // A clear cover over the whole canvas closes the list on a press anywhere else.
  GameObject* blocker = GameObject::Create<RectTransform>("Blocker", &canvas->rectTransform());
  // Made before the list: children are painted in order, so the list ends up above the cover.
  blocker_ = Ref<GameObject>(blocker);
  auto& blockerRect = static_cast<RectTransform&>(blocker->transform());
  blockerRect.SetAnchors({0, 0}, {1, 1});
  blockerRect.SetSizeDelta({0, 0});
  blockerRect.SetAnchoredPosition({0, 0});
  blocker->AddComponent<Image>()->color = Color::Clear();
  blocker->AddComponent<Button>()->onClick.Subscribe(this, [this] { Hide(); });

  // The list lives at the end of the canvas, so it is drawn over everything else there.
  GameObject* list = GameObject::Create<RectTransform>("Dropdown List", &canvas->rectTransform());
  list_ = Ref<GameObject>(list);
  auto& listRect = static_cast<RectTransform&>(list->transform());
  const auto corners = rectTransform().GetWorldCorners();
  const Vector2 bottomLeft = canvas->rectTransform().WorldToLocal(corners[0]);
  const Vector2 bottomRight = canvas->rectTransform().WorldToLocal(corners[3]);
  // With the pivot at the top left, the list extends right and down from its position. Four
  // options of height 30 make it 120 high.
  listRect.SetPivot({0.0f, 1.0f});
  listRect.SetSizeDelta({bottomRight.x - bottomLeft.x, itemHeight * static_cast<float>(options_.size())});
  listRect.SetAnchoredPosition(bottomLeft);
  list->AddComponent<Image>()->color = Color(0.95f, 0.95f, 0.95f, 1.0f);
  auto* column = list->AddComponent<VerticalLayoutGroup>();
  column->childForceExpandHeight = false;

  Button* current = nullptr;
  for (size_t i = 0; i < options_.size(); ++i) {
    GameObject* item = GameObject::Create<RectTransform>("Item " + std::to_string(i) + ": " + options_[i].text,
                                                         &listRect);
    item->AddComponent<LayoutElement>()->preferredHeightValue = itemHeight;
    Image* background = item->AddComponent<Image>();
    Button* button = item->AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(background);
    GameObject* label = GameObject::Create<RectTransform>("Item Label", &item->transform());
    auto& labelRect = static_cast<RectTransform&>(label->transform());
    labelRect.SetAnchors({0, 0}, {1, 1});
    labelRect.SetSizeDelta({-10.0f, 0.0f});
    Text* text = label->AddComponent<Text>();
    text->richText = false;  // option texts may come from anywhere
    text->fontSize = itemFontSize;
    text->alignment = TextAnchor::MiddleLeft;
    text->color = Color::Black();
    text->raycastTarget = false;
    text->SetText(options_[i].text);
    // Captured by value, so each row's handler keeps its own option number after the loop moves
    // on.
    const int index = static_cast<int>(i);
    button->onClick.Subscribe(this, [this, index] {
      SetValue(index);
      Hide();
      Select();
    });
    if (index == value_) current = button;
  }
  // Gives the rows their places now instead of at the next layout rebuild.
  ForceRebuildLayoutImmediate(listRect);
  if (current) current->Select();
}

void Dropdown::Hide() {
  // Out of sight and reach now; gone at the end of the frame (a click on them may be running).
  for (Ref<GameObject>* part : {&list_, &blocker_}) {
    GameObject* object = part->Get();
    if (!object) continue;
    // Cleared before the object is deactivated, so isExpanded() is already false and a nested Hide
    // finds nothing left to close.
    part->Reset();
    object->SetActive(false);
    Object::Destroy(object);
  }
}

void Dropdown::OnPointerClick(PointerEventData& data) {
  if (data.button != PointerButton::Left) return;
  if (isExpanded()) Hide();
  else Show();
}

void Dropdown::OnSubmit() { Show(); }
void Dropdown::OnCancel() { Hide(); }

// The list and blocker are children of the canvas, not of this object, so they would stay on
// screen if not closed here.
void Dropdown::OnDisable() {
  Hide();
  Selectable::OnDisable();
}

}  // namespace engine::ui
