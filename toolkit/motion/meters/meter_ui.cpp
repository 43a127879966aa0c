/*
 * Turns a scaled level, fed in through UpdateMeter, into two smoothed fills, an indicator pose and
 * an animator value. Increased and Decreased start a hold that UpdateMeter counts down, and the
 * direction of the last change decides which fill waits. Subclasses supply SetFillAmount, which
 * writes the results to images or transform scales. Changes that arrive before the opening routine
 * sets ready still start the hold, but trigger no animation and do not show the display.
 */
#include "toolkit/motion/meters/meter_ui.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/engine/math/mathf.h"
#include "platform/engine/math/quaternion.h"
#include "platform/engine/time.h"
#include "toolkit/foundation/screen/orvan_ids.h"

namespace orvan {

namespace {
float NumberOrZero(float v) { return std::isnan(v) ? 0.0f : v; }
}  // namespace

std::string MeterUIBase::FormatNumber(float value, const std::string& format) {
  char text[64];
  // "F2" turns 3.14159 into 3.14, while "F" alone falls through to the plain form. The cap of nine
  // decimals keeps even the largest float, with 39 digits before the point, inside the buffer.
  if (format.size() >= 2 && (format[0] == 'F' || format[0] == 'f')) {
    const int decimals = std::atoi(format.c_str() + 1);
    std::snprintf(text, sizeof text, "%.*f", decimals < 0 ? 0 : (decimals > 9 ? 9 : decimals), value);
  } else {
    std::snprintf(text, sizeof text, "%g", value);
  }
  return text;
}

float MeterUIBase::FrameTime() const {
  return useUnscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}

engine::Routine MeterUIBase::FirstFrame() {
  if (showOnStart) {
    co_await engine::WaitForSeconds(kShowOnStartDelay);
    ShowMeterUI(true);
  }
  ready = true;
}

void MeterUIBase::SetShow(bool value) {
  show = value;
  if (animator) animator->SetBool(OrvanAnimator::Show, value);
}

void MeterUIBase::UpdateMeter(float posAndAngle, float currentLevel, float scaled, bool isPieChart) {
  (void)currentLevel;
  // Direction is judged against overallScale, the value last reached by a moving fill. The swap
  // gives bottomFillAmountSmoothTime to the fill that moves first (bottom on a rise, top on a
  // fall) and the other time to the one that waits.
  const bool falling = scaled < overallScale;
  const float topSmooth = falling ? bottomFillAmountSmoothTime : topFillAmountSmoothTime;
  const float bottomSmooth = falling ? topFillAmountSmoothTime : bottomFillAmountSmoothTime;
  if (setDelay) {
    delayTime += FrameTime();
    if (delayTime >= maxDelayTime) {
      setDelay = false;
      delayTime = 0.0f;
    }
  }
  const float dt = engine::Time::deltaTime();
  float top = scaledValTop;
  float bottom = scaledValBottom;
  if (!(setDelay && increasingNumber)) {
    top = engine::SmoothDamp(scaledValTop, scaled, velocityPos1, topSmooth, engine::Infinity, dt);
    overallScale = top;
  }
  // While bottom is held, overallScale keeps the top value set above; otherwise bottom overwrites
  // it, so it does not come from a waiting fill.
  if (!(setDelay && !increasingNumber)) {
    bottom = engine::SmoothDamp(scaledValBottom, scaled, velocityPos2, bottomSmooth, engine::Infinity, dt);
    overallScale = bottom;
  }
  SetFillAmount(top, bottom);
  if (indicator && !std::isnan(posAndAngle)) UpdateIndicator(posAndAngle, bottomFillAmountSmoothTime, isPieChart);
  if (animator) animator->SetFloat(anim_meterLevel, top);
  scaledValTop = top;
  scaledValBottom = bottom;
}

void MeterUIBase::UpdateIndicator(float posAndAngle, float smoothTime, bool isPieChart) {
  if (isPieChart) {
    // smoothTime multiplies the factor, so a larger one turns the hand faster, the reverse of its
    // effect in SmoothDamp. A frame of 0.02 s with 0.25 and a multiplier of 40 gives 0.2, a fifth
    // of the remaining turn; a multiplier of 0 leaves the hand still.
    const float factor = FrameTime() * smoothTime * indicatorSmoothTimeMultiplier;
    indicator->SetLocalRotation(
        engine::Quaternion::Slerp(indicator->localRotation(), engine::Quaternion::Euler(0.0f, 0.0f, posAndAngle), factor));
    return;
  }
  engine::Vector3 local = indicator->localPosition();
  local.x = engine::SmoothDamp(local.x, posAndAngle, indicatorVelocityPos2, smoothTime, engine::Infinity,
                               engine::Time::deltaTime());
  indicator->SetLocalPosition(local);
}

void MeterUIBase::SetAngle(float angle, float scaled) {
  if (indicator && !std::isnan(angle)) indicator->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
  SetFillAmount(scaled, scaled);
}

void MeterUIBase::SetPosition(float position, float scaled) {
  if (indicator && !std::isnan(position)) {
    engine::Vector3 local = indicator->localPosition();
    local.x = position;
    indicator->SetLocalPosition(local);
  }
  SetFillAmount(scaled, scaled);
}

void MeterUIBase::Increased() {
  // A change during a hold restarts the full wait, and one in the opposite direction also switches
  // which fill is held.
  delayTime = 0.0f;
  increasingNumber = true;
  setDelay = true;
  if (!ready) return;
  if (animator) animator->SetTrigger("Increase");
  if (!alwaysShow) TempShow();
}

void MeterUIBase::Decreased() {
  delayTime = 0.0f;
  increasingNumber = false;
  setDelay = true;
  if (!ready) return;
  if (animator) animator->SetTrigger("Decrease");
  if (!alwaysShow) TempShow();
}

void MeterUIBase::TempShow() {
  // The pending hide is cancelled first, so repeated changes keep the display up until the delay
  // has passed since the last one. With a delay of 0 or less no hide is scheduled here.
  if (tempHideUIDelay > 0.0f) {
    CancelInvoke("HideUI");
    Invoke("HideUI", tempHideUIDelay, [this] { HideUI(); });
  }
  ShowMeterUI(true);
}

void MeterUIBase::ShowTextIncrease(float value) {
  if (!calculationValue || value <= kTextThreshold) return;
  if (animator) animator->SetTrigger("TextIncrease");
  calculationValue->SetText("+" + FormatNumber(value, valueFormat));
}

void MeterUIBase::ShowTextDecrease(float value) {
  if (!calculationValue) return;
  // A tiny fall clears the text, whereas a tiny rise leaves the previous text standing.
  if (std::fabs(value) <= kTextThreshold) {
    calculationValue->SetText("");
    return;
  }
  if (animator) animator->SetTrigger("TextDecrease");
  // Accepts either sign: 1.5 gets a minus added and -1.5 brings its own, so both read -1.50 under
  // "F2".
  calculationValue->SetText(value >= 0.0f ? "-" + FormatNumber(value, valueFormat) : FormatNumber(value, valueFormat));
}

// ---- MeterUICanvas ----

void MeterUICanvas::SetShow(bool value) {
  MeterUIBase::SetShow(value);
  if (panel) panel->SetShowPanel(value);
}

void MeterUICanvas::SetFillAmount(float top, float bottom) {
  if (fillImageTop) fillImageTop->SetFillAmount(NumberOrZero(top));
  if (fillImageBottom) fillImageBottom->SetFillAmount(NumberOrZero(bottom));
}

// ---- MeterUISprite ----

void MeterUISprite::SetFillAmount(float top, float bottom) {
  if (fill) {
    engine::Vector3 scale = fill->localScale();
    scale.x = NumberOrZero(top);
    fill->SetLocalScale(scale);
  }
  if (preFill) {
    engine::Vector3 scale = preFill->localScale();
    scale.x = NumberOrZero(bottom);
    preFill->SetLocalScale(scale);
  }
}

}  // namespace orvan
