#pragma once
// EventSystem: the current UI selection and the routing of pointer, navigation and text
// events to UI objects. The input layer (or a test) feeds it; it raycasts the canvases.
//
// Selection: one object at most; changing it sends deselect to the old object, then select to
// the new one. Pointer: enter/exit follow the topmost graphic under the pointer; a press goes
// to the nearest pointer-down (or click) handler and selects what it pressed, or clears the
// selection when that is not selectable; a click is sent on release only when the release is
// over the object that took the press. A touch enters at its press and exits after release.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/ui/event_data.h"
#include "platform/ui/event_handlers.h"

namespace engine::ui {

class EventSystem : public Component {
 public:
  // The enabled event system of the current world, or null.
  static EventSystem* current();

  // Pixels a press must move before it becomes a drag.
  float pixelDragThreshold = 10.0f;
  // Selected by a navigation move when nothing is selected.
  Ref<GameObject> firstSelectedGameObject;
  // Takes a cancel that nothing on the selected control's path took, while active: a header
  // shared by several screens, whose Back sits outside the screen's own hierarchy.
  Ref<GameObject> unclaimedCancelTarget;

  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  // Sends deselect to the old selection, then select to the new one; null clears. A change
  // asked for while a change is being made is refused with an error in the log.
  void SetSelectedGameObject(GameObject* object);
  bool alreadySelecting() const { return selecting_; }

  // Every graphic under a screen point, topmost first.
  std::vector<RaycastResult> RaycastAll(Vector2 screen) const;
  // Whether a UI graphic is under the pointer now, at its last position (-1: the mouse, or any
  // pointer when there is no mouse). The input layer's "pointer over UI" asks this.
  bool IsPointerOverGameObject(int pointerId = -1) const;

  // --- Input, in screen pixels with the origin at the bottom-left.
  void PointerMove(int pointerId, Vector2 screen);
  void PointerDown(int pointerId, Vector2 screen, PointerButton button = PointerButton::Left);
  void PointerUp(int pointerId, Vector2 screen, PointerButton button = PointerButton::Left);
  void TouchDown(int touchId, Vector2 screen);
  void TouchMove(int touchId, Vector2 screen);
  void TouchUp(int touchId, Vector2 screen);
  void Scroll(Vector2 screen, Vector2 delta);
  void Move(MoveDirection direction);
  void Submit();
  void Cancel();
  void TextInput(const std::string& utf8);
  void KeyDown(EditKey key);
  // The world's application focus arrives here while the event system is enabled.
  void ApplicationFocus(bool focused);

  // Raised on every focus change; panels restore a lost selection on regained focus.
  Event<bool> onApplicationFocus;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  PointerEventData& Pointer(int pointerId, bool isTouch);
  void UpdateHover(PointerEventData& data, Vector2 screen);
  void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
  void Press(PointerEventData& data);
  void Release(PointerEventData& data);
  void DeselectIfSelectionChanged(GameObject* pressed);

  Ref<GameObject> selected_;
  bool selecting_ = false;
  SubscriptionId focusSubscription_ = 0;
  std::map<int, PointerEventData> pointers_;
};

}  // namespace engine::ui
