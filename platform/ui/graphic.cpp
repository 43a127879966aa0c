/*
 * Decides which points of a graphic count as hits and keeps a text's parsed runs and laid-out
 * lines cached. Text works in two stages, runs and then lines, and each stage is redone only when
 * its own inputs differ from those stored with the result.
 */
#include "platform/ui/graphic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace engine::ui {

// The cast is unchecked: a graphic has to sit on an object whose transform is a RectTransform.
RectTransform& Graphic::rectTransform() const { return static_cast<RectTransform&>(transform()); }
Canvas* Graphic::canvas() const { return Canvas::Of(gameObject()); }
bool Graphic::IsRaycastLocationValid(Vector2) const { return true; }

RectTransform& RectMask2D::rectTransform() const { return static_cast<RectTransform&>(transform()); }

// NaN is handled apart because std::clamp would return it unchanged.
void Image::SetFillAmount(float value) { fillAmount_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

bool Image::IsRaycastLocationValid(Vector2 p) const {
  if (type != Type::Filled) return true;
  const Rect r = rectTransform().rect();
  // Also keeps the divisions below from dividing by zero.
  if (r.width <= 0.0f || r.height <= 0.0f) return false;
  const float u = (p.x - r.XMin()) / r.width;
  const float v = (p.y - r.YMin()) / r.height;
  switch (fillMethod) {
    case FillMethod::Horizontal: return fillOrigin == 0 ? u <= fillAmount_ : u >= 1.0f - fillAmount_;
    case FillMethod::Vertical: return fillOrigin == 0 ? v <= fillAmount_ : v >= 1.0f - fillAmount_;
    case FillMethod::Radial360: break;
  }
  // Angle from the start direction, turning the fill's way, as a fraction of a full turn.
  constexpr float kTurn = 6.2831853f;
  const float start = static_cast<float>(fillOrigin % 4) * (kTurn / 4.0f) - kTurn / 4.0f;  // 0 = bottom
  float angle = std::atan2(v - 0.5f, u - 0.5f) - start;
  if (fillClockwise) angle = -angle;
  // Brings a negative angle into 0 up to a full turn. Origin 0, clockwise, point at the middle of
  // the left edge: 180 - (-90) = 270 degrees, negated to -270, wrapped to 90, so it is hit from a
  // fill of 0.25.
  angle = std::fmod(std::fmod(angle, kTurn) + kTurn, kTurn);
  return angle / kTurn <= fillAmount_;
}

const std::vector<TextRun>& Text::Runs() const {
  // richText is a public field that changes without a setter, so it is compared here on each call.
  if (!parsed_ || parsedRich_ != richText || parsedText_ != text_) {
    runs_ = ParseRichText(text_, richText);
    parsedText_ = text_;
    parsedRich_ = richText;
    parsed_ = true;
    wrapped_.valid = unwrapped_.valid = false;
  }
  return runs_;
}

const std::vector<TextLine>& Text::LinesFor(LaidOut& cache, float wrap) const {
  const std::vector<TextRun>& runs = Runs();  // first: a new text drops the laid-out lines
  const std::uint64_t metrics = ITextMetrics::CurrentVersion();
  // Infinity equals itself, so unwrapped text hits the cache too. Wrapped and unwrapped lines have
  // separate caches, so asking for width and height in turn does not lay out again each time.
  if (!cache.valid || cache.wrap != wrap || cache.fontSize != fontSize || cache.metrics != metrics) {
    cache.lines = LayoutLines(runs, fontSize, wrap, ITextMetrics::Current());
    cache.wrap = wrap;
    cache.fontSize = fontSize;
    cache.metrics = metrics;
    cache.valid = true;
  }
  return cache.lines;
}

const std::vector<TextLine>& Text::Lines() const {
  const float width = rectTransform().size().x;
  return LinesFor(wrapped_,
                  horizontalOverflow == HorizontalOverflow::Wrap ? width : std::numeric_limits<float>::infinity());
}

float Text::preferredWidth() const {
  float widest = 0.0f;
  for (const TextLine& line : LinesFor(unwrapped_, std::numeric_limits<float>::infinity()))
    widest = std::max(widest, line.width);
  return widest;
}

float Text::preferredHeight() const {
  float height = 0.0f;
  for (const TextLine& line : Lines()) height += line.height;
  return height;
}

}  // namespace engine::ui
