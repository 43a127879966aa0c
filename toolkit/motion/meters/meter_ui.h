#pragma once
// Meter displays. MeterUIBase draws a level with two fills: after a rise only the bottom fill
// moves for maxDelayTime while the top one holds the old value (after a fall the other way
// round), so the gap shows the change; then both meet. An optional indicator slides along a bar
// or turns like a clock hand, a value text shows each change, and the animator (when there is
// one) hears the reactions. MeterUICanvas fills UI images and shows through a panel;
// MeterUISprite scales transforms along x.
#include <string>

#include "platform/animation/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/math/vector.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"
#include "platform/ui/graphic.h"
#include "toolkit/interface/ui/orvan_ui_base.h"

namespace orvan {

class MeterUIBase : public engine::Component {
 public:
  virtual void SetShow(bool value);
  virtual bool Show() const { return show; }
  virtual void ShowMeterUI(bool value) { SetShow(value); }
  void ShowUI(bool value) { SetShow(value); }
  virtual void SetFillAmount(float top, float bottom) = 0;
  virtual void UpdateMeter(float posAndAngle, float currentLevel, float scaledValue, bool isPieChart);
  virtual void ShowTextDecrease(float value);
  virtual void ShowTextIncrease(float value);
  void Increased();
  virtual void Decreased();
  virtual void HideUI() { ShowMeterUI(false); }
  void TempShow();
  // Put the display straight onto a level (no smoothing): turn or place the indicator, then
  // both fills to `scaled`.
  void SetAngle(float angle, float scaled);
  void SetPosition(float position, float scaled);

  engine::Ref<engine::animation::Animator> animator;
  float indicatorMinPosition = 0.0f;
  float indicatorMaxPosition = -160.0f;
  engine::Ref<engine::Transform> indicator;
  float indicatorSmoothTimeMultiplier = 0.0f;
  bool useUnscaledTime = false;
  bool showOnStart = false;
  bool alwaysShow = false;
  float tempHideUIDelay = 4.0f;
  engine::Ref<engine::ui::Text> calculationValue;
  std::string valueFormat = "F2";
  float topFillAmountSmoothTime = 0.25f;
  float bottomFillAmountSmoothTime = 0.25f;
  float maxDelayTime = 2.0f;

  bool show = false;
  bool ready = false;
  float scaledValTop = 0.0f;
  float scaledValBottom = 0.0f;
  float overallScale = 0.0f;
  float indicatorVelocityPos2 = 0.0f;
  float velocityPos1 = 0.0f;
  float velocityPos2 = 0.0f;
  bool increasingNumber = false;
  bool setDelay = false;
  float delayTime = 0.0f;

  static inline const int anim_meterLevel = engine::animation::Animator::StringToHash("meterLevel");
  static constexpr float kShowOnStartDelay = 2.0f;
  // Changes this small show no value text.
  static constexpr float kTextThreshold = 0.05f;

  // "F<n>": fixed with n decimals; anything else: the shortest plain form.
  static std::string FormatNumber(float value, const std::string& format);

 protected:
  void Start() override { StartRoutine(FirstFrame()); }

 private:
  engine::Routine FirstFrame();
  void UpdateIndicator(float posAndAngle, float smoothTime, bool isPieChart);
  float FrameTime() const;
};

class MeterUICanvas : public MeterUIBase {
 public:
  void SetShow(bool value) override;
  void SetFillAmount(float top, float bottom) override;

  engine::Ref<OrvanUIPanel> panel;
  engine::Ref<engine::ui::Image> fillImageTop;
  engine::Ref<engine::ui::Image> fillImageBottom;
};

class MeterUISprite : public MeterUIBase {
 public:
  void SetFillAmount(float top, float bottom) override;

  engine::Ref<engine::Transform> preFill;
  engine::Ref<engine::Transform> fill;
};

}  // namespace orvan
