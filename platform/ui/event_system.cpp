/*
 * Turns pointer, navigation and text input into handler calls on UI objects, and keeps the one
 * selection. Pointer calls first refresh the hover state through a raycast; press, release and
 * scroll then act on the topmost hit stored by that refresh, so it has to come first. State per
 * pointer id lives in pointers_, and a touch's entry is dropped at its release. Keys and text skip
 * the raycast and start from the selected object. Handlers run synchronously inside these calls,
 * so they see the event data as it stands at that step.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/base/log.h"
#include "platform/engine/world_local.h"
#include "platform/input/input_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"

namespace engine::ui {

namespace {

WorldLocal<Ref<EventSystem>> gCurrent;

// The walk starts at the object itself, so a mask on the same object clips it too. Every enabled
// mask on the way up must contain the point; one miss is enough to reject the hit.
bool InsideMasks(const GameObject& object, Vector3 world) {
  for (const GameObject* g = &object; g; g = g->parent()) {
    for (const RectMask2D* mask : g->GetComponents<RectMask2D>()) {
      if (mask->enabled() && !mask->rectTransform().ContainsWorldPoint(world)) return false;
    }
  }
  return true;
}

// Walks the tree parent first, then children in order, and appends hits in that same order. With a
// parent graphic and two child graphics all under the point, the orders are 0, 1, 2, and
// RaycastAll reverses them to get the topmost first. An inactive object ends the walk for its
// whole subtree.
void CollectHits(const Canvas& canvas, GameObject& object, Vector2 screen, int& depth,
                 std::vector<RaycastResult>& hits) {
  if (!object.activeSelf()) return;
  for (Graphic* graphic : object.GetComponents<Graphic>()) {
    // Counted before the filters below, so the number is the graphic's place in the walk and not
    // among the hits: if graphic 0 is disabled and the next one is hit, that hit still carries 1.
    const int order = depth++;
    if (!graphic->enabled() || !graphic->raycastTarget) continue;
    auto* rect = dynamic_cast<RectTransform*>(&object.transform());
    if (!rect) continue;
    const std::optional<Vector3> world = canvas.ScreenToWorldOnPlane(*rect, screen);
    if (!world || !rect->ContainsWorldPoint(*world)) continue;
    // The rectangle test has passed by now; this lets a graphic refuse part of its own rectangle,
    // as a filled Image does for its unfilled part.
    if (!graphic->IsRaycastLocationValid(rect->WorldToLocal(*world))) continue;
    if (!InsideMasks(object, *world) || !EffectiveGroupState(object).blocksRaycasts) continue;
    hits.push_back({&object, graphic, const_cast<Canvas*>(&canvas), object.layer(), object.name(),
                    canvas.sortingOrder(), order, screen});
  }
  for (size_t i = 0; i < object.childCount(); ++i) CollectHits(canvas, *object.child(i), screen, depth, hits);
}

// The object and its parents, deepest first.
std::vector<Ref<GameObject>> Chain(GameObject* object) {
  std::vector<Ref<GameObject>> chain;
  for (GameObject* g = object; g; g = g->parent()) chain.emplace_back(g);
  return chain;
}

bool Contains(const std::vector<Ref<GameObject>>& chain, const GameObject* object) {
  return std::any_of(chain.begin(), chain.end(), [&](const Ref<GameObject>& g) { return g.Get() == object; });
}

}  // namespace

EventSystem* EventSystem::current() { return gCurrent->Get(); }

// The system enabled last becomes the current one.
void EventSystem::OnEnable() {
  gCurrent = Ref<EventSystem>(this);
  // The input layer asks whoever is current, so the query outlives any one event system.
  input::WorldInput().SetPointerOverUiQuery([] {
    EventSystem* events = EventSystem::current();
    return events && events->IsPointerOverGameObject();
  });
  focusSubscription_ = world().applicationFocusChanged.Subscribe(this, [this](bool focused) { ApplicationFocus(focused); });
}

void EventSystem::OnDisable() {
  // Cleared only if this system is still the current one, so disabling an older system does not
  // unseat one enabled after it.
  if (gCurrent->Get() == this) gCurrent = Ref<EventSystem>();
  world().applicationFocusChanged.Unsubscribe(focusSubscription_);
}

// Until OnDeselect has returned, selected_ still names the old object; OnSelect already sees the
// new one. Execute skips null and inactive objects, so a selection that was deactivated gets no
// OnDeselect from here; InputField covers that case by ending its edit in OnDisable.
void EventSystem::SetSelectedGameObject(GameObject* object) {
  // Checked before the comparison below, so a handler that asks again for the object being
  // selected is refused as well.
  if (selecting_) {
    Log::Error("Attempting to select " + (object ? object->name() : std::string("nothing")) +
               " while already selecting an object.");
    return;
  }
  if (object == selected_.Get()) return;
  selecting_ = true;
  GameObject* previous = selected_.Get();
  events::Execute<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
  selected_ = Ref<GameObject>(object);
  events::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
  selecting_ = false;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
  std::vector<RaycastResult> all;
  // A NaN or infinite position hits nothing, so a pointer moved there leaves everything it
  // hovered.
  if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) return all;
  std::vector<Canvas*> canvases = Canvas::RootsInDrawOrder();
  // Front first: the canvas drawn last, and inside it the graphic drawn last.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    std::vector<RaycastResult> hits;
    int depth = 0;
    CollectHits(**it, (*it)->gameObject(), screen, depth, hits);
    // Reversed per canvas, not over the whole list: canvases already come front first from the
    // reverse iteration, and only the hits inside each one are still back to front.
    std::reverse(hits.begin(), hits.end());
    all.insert(all.end(), hits.begin(), hits.end());
  }
  return all;
}

// Asked now, not at the last move: what was under a resting mouse may have faded or gone since.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const auto over = [this](const PointerEventData& data) {
    // A touch answers from what it entered at its last event; any other pointer is raycast again.
    return data.isTouch ? data.pointerEnter.Get() != nullptr : !RaycastAll(data.position).empty();
  };
  auto it = pointers_.find(pointerId);
  if (it != pointers_.end()) return over(it->second);
  // An unknown id is over nothing, except that -1 without a mouse entry falls through to ask all
  // known pointers.
  if (pointerId != -1) return false;
  return std::any_of(pointers_.begin(), pointers_.end(), [&](const auto& entry) { return over(entry.second); });
}

void EventSystem::Update() {
  // A mouse that rests still enters and leaves what appears and disappears under it.
  auto mouse = pointers_.find(-1);
  if (mouse != pointers_.end() && !mouse->second.isTouch) UpdateHover(mouse->second, mouse->second.position);
}

// isTouch counts only when the entry is created. TouchMove relies on this: it goes through
// PointerMove, which passes false, and the finger stays a touch. The reference stays valid while
// other pointers are added, because a std::map does not move its elements.
PointerEventData& EventSystem::Pointer(int pointerId, bool isTouch) {
  auto [it, added] = pointers_.try_emplace(pointerId);
  if (added) {
    it->second.pointerId = pointerId;
    it->second.isTouch = isTouch;
  }
  return it->second;
}

// Compares the parent chains of the old and new target. Moving from child B to its sibling C under
// A sends exit to B and enter to C; A is in both chains and gets neither.
void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
  // A null target is let through even when pointerEnter also reads null, because the parents still
  // listed in hovered may need their exits.
  if (newEnter == data.pointerEnter.Get() && newEnter) return;
  const std::vector<Ref<GameObject>> newChain = Chain(newEnter);
  // Exits for what the pointer left, deepest first; enters for what it reached, deepest first.
  const std::vector<Ref<GameObject>> oldChain = data.hovered;
  for (const Ref<GameObject>& g : oldChain) {
    if (g && !Contains(newChain, g.Get())) {
      events::Execute<IPointerExitHandler>(g.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
  }
  data.pointerEnter = Ref<GameObject>(newEnter);
  for (const Ref<GameObject>& g : newChain) {
    if (g && !Contains(oldChain, g.Get())) {
      events::Execute<IPointerEnterHandler>(g.Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
  }
  data.hovered = newChain;
}

void EventSystem::UpdateHover(PointerEventData& data, Vector2 screen) {
  // Taken before position is overwritten. Update passes the stored position back in, which gives a
  // zero delta for a resting mouse.
  data.delta = screen - data.position;
  data.position = screen;
  const std::vector<RaycastResult> hits = RaycastAll(screen);
  data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  HandleEnterExit(data, data.pointerCurrentRaycast.gameObject);
}

// Looks up from the pressed object, so pressing a label inside the selected button resolves to
// that button and keeps the selection. Anything else clears it, including a press on nothing;
// selecting the new object is not done here.
void EventSystem::DeselectIfSelectionChanged(GameObject* pressed) {
  GameObject* selectable = events::GetEventHandler<ISelectHandler>(pressed);
  if (selectable != selected_.Get()) SetSelectedGameObject(nullptr);
}

void EventSystem::Press(PointerEventData& data) {
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  data.eligibleForClick = true;
  data.dragging = false;
  data.delta = {};
  GameObject* over = data.pointerCurrentRaycast.gameObject;
  // Done before the pointer-down handlers run, so that a selection made by one of them is not
  // cleared again.
  DeselectIfSelectionChanged(over);
  GameObject* pressed =
      events::ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  // With no pointer-down handler on the path, the nearest click handler counts as pressed, so
  // Release can still match it.
  if (!pressed) pressed = events::GetEventHandler<IPointerClickHandler>(over);
  data.pointerPress = Ref<GameObject>(pressed);
  data.rawPointerPress = Ref<GameObject>(over);
  data.clickCount = 1;
  // Looked up separately from the press, so the two may differ: a button can take the press while
  // a parent that handles drags takes the drag.
  data.pointerDrag = Ref<GameObject>(events::GetEventHandler<IDragHandler>(over));
}

// Sends pointer-up, then click, then end of drag, and clears the press state last because the
// handlers receive the same data and may read it.
void EventSystem::Release(PointerEventData& data) {
  GameObject* over = data.pointerCurrentRaycast.gameObject;
  GameObject* pressed = data.pointerPress.Get();
  events::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  // Compares objects that handle the event, not the graphics hit: pressing a button's text and
  // releasing on its icon both resolve to the button and give a click.
  GameObject* clickTarget = events::GetEventHandler<IPointerClickHandler>(over);
  if (pressed && pressed == clickTarget && data.eligibleForClick) {
    events::Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  if (data.dragging) {
    events::Execute<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  }
  data.eligibleForClick = false;
  data.pointerPress.Reset();
  data.rawPointerPress.Reset();
  data.pointerDrag.Reset();
  data.dragging = false;
}

void EventSystem::PointerMove(int pointerId, Vector2 screen) {
  PointerEventData& data = Pointer(pointerId, false);
  UpdateHover(data, screen);
  GameObject* drag = data.pointerDrag.Get();
  if (!drag) return;  // set only while a press is held
  if (!data.dragging) {
    // Compares squares to avoid a root. With the default 10, a move of (6, 7) gives 85 < 100 and
    // waits, while (6, 8) gives 100 and starts the drag. The first OnDrag follows in the same
    // call.
    if ((data.position - data.pressPosition).SqrMagnitude() < pixelDragThreshold * pixelDragThreshold) return;
    events::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    data.dragging = true;
    // A drag is not a click.
    if (data.pointerPress.Get() != drag) {
      // Reached only when another object took the press: it gets its pointer-up now and, with
      // pointerPress reset, none at release. An object that takes both press and drag keeps its
      // press.
      events::Execute<IPointerUpHandler>(data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
      data.eligibleForClick = false;
      data.pointerPress.Reset();
    }
  }
  events::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerDown(int pointerId, Vector2 screen, PointerButton button) {
  PointerEventData& data = Pointer(pointerId, false);
  data.button = button;
  UpdateHover(data, screen);
  Press(data);
}

void EventSystem::PointerUp(int pointerId, Vector2 screen, PointerButton button) {
  PointerEventData& data = Pointer(pointerId, false);
  data.button = button;
  UpdateHover(data, screen);
  Release(data);
}

void EventSystem::TouchDown(int touchId, Vector2 screen) {
  PointerEventData& data = Pointer(touchId, true);
  data.position = screen;  // no delta from an earlier touch of the same finger
  UpdateHover(data, screen);
  Press(data);
}

void EventSystem::TouchMove(int touchId, Vector2 screen) {
  // Without this check a move of an unknown finger would create an entry marked as not a touch.
  if (!pointers_.count(touchId)) return;
  PointerMove(touchId, screen);
}

void EventSystem::TouchUp(int touchId, Vector2 screen) {
  auto it = pointers_.find(touchId);
  if (it == pointers_.end()) return;
  PointerEventData& data = it->second;
  UpdateHover(data, screen);
  Release(data);
  // Exits come after Release, so the up and click handlers still find the finger over its target;
  // the entry goes last because both steps use it.
  HandleEnterExit(data, nullptr);
  pointers_.erase(touchId);
}

void EventSystem::Scroll(Vector2 screen, Vector2 delta) {
  if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) return;
  PointerEventData& data = Pointer(-1, false);
  UpdateHover(data, screen);
  data.scrollDelta = delta;
  events::ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.gameObject,
                                           [&](IScrollHandler& h) { h.OnScroll(data); });
  // The entry is shared with the mouse's other events, which must not carry an old scroll amount.
  data.scrollDelta = {};
}

void EventSystem::Move(MoveDirection direction) {
  GameObject* selected = selected_.Get();
  // Keys that navigate (w, a, s, d) are letters to a text field being edited.
  if (const InputField* field = selected ? selected->GetComponent<InputField>() : nullptr; field && field->isFocused()) return;
  // With no usable selection the move is spent on selecting the first object; it does not also
  // move on from there.
  if (!selected || !selected->activeInHierarchy()) {
    if (GameObject* first = firstSelectedGameObject.Get(); first && first->activeInHierarchy()) {
      SetSelectedGameObject(first);
    }
    return;
  }
  AxisEventData axis;
  axis.moveDir = direction;
  switch (direction) {
    case MoveDirection::Left: axis.moveVector = {-1, 0}; break;
    case MoveDirection::Right: axis.moveVector = {1, 0}; break;
    case MoveDirection::Up: axis.moveVector = {0, 1}; break;
    case MoveDirection::Down: axis.moveVector = {0, -1}; break;
    case MoveDirection::None: return;
  }
  events::Execute<IMoveHandler>(selected, [&](IMoveHandler& h) { h.OnMove(axis); });
}

void EventSystem::Submit() {
  events::Execute<ISubmitHandler>(selected_.Get(), [](ISubmitHandler& h) { h.OnSubmit(); });
}

void EventSystem::Cancel() {
  // The selected control first, then its parents: a screen takes cancel as its way back.
  auto cancel = [](ICancelHandler& h) { h.OnCancel(); };
  // Only the nearest object with a cancel handler gets the call. With nothing selected this
  // returns null, and the fallback target below is tried.
  if (events::ExecuteHierarchy<ICancelHandler>(selected_.Get(), cancel)) return;
  if (GameObject* target = unclaimedCancelTarget.Get(); target && target->activeInHierarchy())
    events::Execute<ICancelHandler>(target, cancel);
}

void EventSystem::TextInput(const std::string& utf8) {
  // No search up the parents: text reaches only handlers on the selected object itself, and with
  // no selection nothing happens.
  events::Execute<ITextInputHandler>(selected_.Get(), [&](ITextInputHandler& h) { h.OnTextInput(utf8); });
}

void EventSystem::KeyDown(EditKey key) {
  events::Execute<ITextInputHandler>(selected_.Get(), [&](ITextInputHandler& h) { h.OnEditKey(key); });
}

void EventSystem::ApplicationFocus(bool focused) { onApplicationFocus.Invoke(focused); }

}  // namespace engine::ui
