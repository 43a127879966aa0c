#pragma once
// SelectionIndicator: a marker that follows the selected entry of a list for pad and keyboard
// navigation. It places an anchor rectangle on the marked control (aligned and offset) and lets
// a follower (IOrvanMove) glide the visible marker there; the first marking after start jumps.
#include "platform/animation/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/math/vector.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/ui/event_system.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "toolkit/interface/ui/orvan_ui_interactive.h"
#include "toolkit/motion/follow/orvan_move.h"

namespace orvan {

class SelectionIndicator : public engine::Component {
 public:
  static inline const int IndicatorActiveId = engine::animation::Animator::StringToHash("indicatorActive");
  static inline const int ShowId = engine::animation::Animator::StringToHash("show");
  static inline const int SelectedId = engine::animation::Animator::StringToHash("Selected");

  // ---- authored ----
  engine::Ref<engine::animation::Animator> _animator;
  engine::Ref<engine::Transform> listedOptionsParent;  // its direct children are tracked
  engine::Ref<IOrvanMove> _movementObj;
  bool visibiltyAutoManaged = false;
  engine::Vector2 offset;
  engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter;

  bool Show() const { return show_; }
  void SetShow(bool value);
  bool IndicatorActive() const { return indicatorActive_; }
  void SetIndicatorActive(bool value);
  // The trigger "Selected" (pressing the marked entry).
  void Select();

  void SnaptToFirstSelectable();
  void SetInteractable(OrvanUIInteractive* interactive);
  // Puts the indicator's rectangle on the target, aligned and offset; logs an error without one.
  void PlaceObject(engine::ui::RectTransform* targetRectTransform);
  engine::Vector2 GetPositionAlignment(engine::Vector2 size) const;

  OrvanUIInteractive* marked() const { return interactive_.Get(); }

 protected:
  void Start() override { StartRoutine(FirstFrame()); }
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override { Unmark(); }

 private:
  engine::Routine FirstFrame();
  engine::GameObject* Selected() const;
  bool IsListed(const engine::GameObject& object) const;
  void Unmark();
  // Marks the selected entry of the list, the follower jumping there or gliding.
  void MarkSelection(bool jump);
  void SetAnimatorBool(int id, bool value);

  engine::Ref<engine::ui::EventSystem> eventSystem_;
  engine::ui::RectTransform* indicatorRect_ = nullptr;
  engine::Ref<OrvanUIInteractive> interactive_;
  engine::SubscriptionId pointerDownSubscription_ = 0;
  bool show_ = false;
  bool indicatorActive_ = false;
  bool markedBefore_ = false;
};

}  // namespace orvan
