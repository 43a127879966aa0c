#pragma once
// Interfaces of components that take UI events, and the helpers that deliver them.
//
// An event reaches every handler of its kind on one object; pointer events go to the first
// object up the parent chain that has such a handler. Only handlers whose component is enabled
// on an object active in the hierarchy are called.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/ui/event_data.h"

namespace engine::ui {

class IPointerEnterHandler { public: virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData&) = 0; };
class IPointerExitHandler { public: virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData&) = 0; };
class IPointerDownHandler { public: virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData&) = 0; };
class IPointerUpHandler { public: virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData&) = 0; };
class IPointerClickHandler { public: virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData&) = 0; };
class IBeginDragHandler { public: virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData&) = 0; };
class IDragHandler { public: virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData&) = 0; };
class IEndDragHandler { public: virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData&) = 0; };
class IScrollHandler { public: virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData&) = 0; };
class ISelectHandler { public: virtual ~ISelectHandler() = default; virtual void OnSelect() = 0; };
class IDeselectHandler { public: virtual ~IDeselectHandler() = default; virtual void OnDeselect() = 0; };
class IMoveHandler { public: virtual ~IMoveHandler() = default; virtual void OnMove(AxisEventData&) = 0; };
class ISubmitHandler { public: virtual ~ISubmitHandler() = default; virtual void OnSubmit() = 0; };
class ICancelHandler { public: virtual ~ICancelHandler() = default; virtual void OnCancel() = 0; };

// Keys a focused text field understands.
enum class EditKey { Backspace, Delete, Left, Right, Home, End, Return, Escape };

class ITextInputHandler {
 public:
  virtual ~ITextInputHandler() = default;
  virtual void OnTextInput(const std::string& utf8) = 0;
  virtual void OnEditKey(EditKey key) = 0;
};

namespace events {

// Handlers of kind H on the object that may take events now.
template <class H>
std::vector<Ref<H>> HandlersOn(const GameObject* object) {
  std::vector<Ref<H>> found;
  if (!object || !object->IsAlive() || !object->activeInHierarchy()) return found;
  for (const auto& c : object->components()) {
    if (!c->IsAlive() || !c->enabled()) continue;
    if (H* h = dynamic_cast<H*>(c.get())) found.emplace_back(h);
  }
  return found;
}

// Calls every handler of kind H on the object; false when it has none.
template <class H>
bool Execute(GameObject* object, const std::function<void(H&)>& call) {
  const std::vector<Ref<H>> handlers = HandlersOn<H>(object);
  for (const Ref<H>& h : handlers) {
    if (h) call(*h);
  }
  return !handlers.empty();
}

// The object itself or its nearest parent with a handler of kind H.
template <class H>
GameObject* GetEventHandler(GameObject* object) {
  for (GameObject* g = object; g; g = g->parent()) {
    if (!HandlersOn<H>(g).empty()) return g;
  }
  return nullptr;
}

// Delivers to the nearest handler up the chain; returns the object that took it.
template <class H>
GameObject* ExecuteHierarchy(GameObject* object, const std::function<void(H&)>& call) {
  GameObject* target = GetEventHandler<H>(object);
  if (target) Execute<H>(target, call);
  return target;
}

}  // namespace events
}  // namespace engine::ui
