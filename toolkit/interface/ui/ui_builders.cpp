#include "toolkit/interface/ui/ui_builders.h"

#include "platform/ui/canvas.h"

namespace orvan::builders {

using namespace engine;
using namespace engine::ui;

RectTransform& Rect(GameObject& object) { return static_cast<RectTransform&>(object.transform()); }

GameObject* CanvasRoot(const std::string& name, int sortingOrder, Vector2 referenceResolution) {
  GameObject* root = GameObject::Create<RectTransform>(name);
  root->SetActive(false);
  root->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->referenceResolution = referenceResolution;
  scaler->matchWidthOrHeight = 0.5f;
  return root;
}

GameObject* Node(const std::string& name, Transform* parent, Vector2 offset, Vector2 size, Vector2 anchor) {
  GameObject* object = GameObject::Create<RectTransform>(name, parent);
  RectTransform& rect = Rect(*object);
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(offset);
  return object;
}

GameObject* TopLeftBox(const std::string& name, Transform* parent, Vector2 topLeft, Vector2 size) {
  GameObject* object = GameObject::Create<RectTransform>(name, parent);
  RectTransform& rect = Rect(*object);
  rect.SetAnchors({0, 1}, {0, 1});
  rect.SetPivot({0, 1});
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition({topLeft.x, -topLeft.y});
  return object;
}

GameObject* Fill(const std::string& name, Transform* parent) {
  GameObject* object = GameObject::Create<RectTransform>(name, parent);
  Rect(*object).SetAnchors({0, 0}, {1, 1});
  Rect(*object).SetSizeDelta({0, 0});
  return object;
}

Text* Label(GameObject& parent, const std::string& text, float size, Color color, TextAnchor alignment) {
  GameObject* object = Fill("Label", &parent.transform());
  Text* label = object->AddComponent<Text>();
  label->fontSize = size;
  label->alignment = alignment;
  label->color = color;
  label->raycastTarget = false;
  label->SetText(text);
  return label;
}

}  // namespace orvan::builders
