#pragma once
// What the event system tells handlers.
#include <string>
#include <vector>

#include "platform/engine/math/vector.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;
class Graphic;

// One graphic under a screen point. Results are ordered topmost first.
struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  int layer = 0;
  std::string name;
  int sortingOrder = 0;
  int depth = 0;  // draw order inside the canvas; larger is in front
  Vector2 screenPosition;

  bool isValid() const { return gameObject != nullptr; }
};

enum class PointerButton { Left, Right, Middle };

// One pointer (the mouse is -1, touches count from 0), kept across its events.
struct PointerEventData {
  int pointerId = -1;
  bool isTouch = false;
  PointerButton button = PointerButton::Left;
  Vector2 position;       // screen pixels, origin bottom-left
  Vector2 delta;
  Vector2 pressPosition;
  Vector2 scrollDelta;
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<GameObject> pointerEnter;    // deepest object the pointer is over
  Ref<GameObject> pointerPress;    // the object that took the press
  Ref<GameObject> rawPointerPress; // the object under the pointer at the press
  Ref<GameObject> pointerDrag;     // the object that takes drag events
  std::vector<Ref<GameObject>> hovered;  // pointerEnter and its parents
};

enum class MoveDirection { Left, Up, Right, Down, None };

struct AxisEventData {
  MoveDirection moveDir = MoveDirection::None;
  Vector2 moveVector;
};

}  // namespace engine::ui
