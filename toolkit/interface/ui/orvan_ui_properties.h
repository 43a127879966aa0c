#pragma once
// OrvanUIProperties: caches an object's own transform, rectangle and object. ElementProperties is
// its marker: panels and reactions find "the element" they act on through it.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace orvan {

class OrvanUIProperties : public engine::Component {
 public:
  engine::Transform& UITransform() const { return transform(); }
  // Null when the object has a plain transform.
  engine::ui::RectTransform* UIRect() const { return dynamic_cast<engine::ui::RectTransform*>(&transform()); }
  engine::GameObject& GO() const { return gameObject(); }
};

class ElementProperties : public OrvanUIProperties {};

}  // namespace orvan
