#pragma once
// Style-free building blocks of code-authored UI: rect-transform nodes placed three common ways,
// a screen canvas root and a plain label. Looks (colours, sprites, reactions) belong to whoever
// builds the screen: the game's UI kit and the demos layer theirs over these.
#include <string>

#include "platform/engine/core.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace orvan::builders {

engine::ui::RectTransform& Rect(engine::GameObject& object);
// A screen canvas scaled from `referenceResolution` (halfway between matching width and
// height), left inactive so its subtree can be authored before it wakes.
engine::GameObject* CanvasRoot(const std::string& name, int sortingOrder, engine::Vector2 referenceResolution);
// A rectangle of `size` centred `offset` from its anchor (the parent's centre by default), y up.
engine::GameObject* Node(const std::string& name, engine::Transform* parent, engine::Vector2 offset,
                         engine::Vector2 size, engine::Vector2 anchor = {0.5f, 0.5f});
// A rectangle anchored to its parent's top-left corner, placed from there, y down.
engine::GameObject* TopLeftBox(const std::string& name, engine::Transform* parent, engine::Vector2 topLeft,
                               engine::Vector2 size);
// A child that fills its parent.
engine::GameObject* Fill(const std::string& name, engine::Transform* parent);
// A label filling `parent` that takes no pointer.
engine::ui::Text* Label(engine::GameObject& parent, const std::string& text, float size, engine::Color color,
                        engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter);

}  // namespace orvan::builders
