/*
 * Fits a content rectangle into a pixel area by turning the area into anchors, which are fractions
 * of the screen. On each side the larger of the area's inset and the minimum padding wins.
 */
#include "toolkit/interface/ui/layout_padding.h"

#include <algorithm>

#include "platform/engine/base/log.h"
#include "platform/engine/game_object.h"
#include "platform/render/screen.h"

namespace orvan {

void LayoutPaddingBase::FitInto(engine::Rect area) {
  if (!contentRectTransform) return;
  const float w = static_cast<float>(engine::render::Screen::width());
  const float h = static_cast<float>(engine::render::Screen::height());
  // Guards the divisions below while the screen has no size.
  if (w <= 0.0f || h <= 0.0f) return;
  engine::ui::RectTransform& content = *contentRectTransform;
  fitting_ = true;
  // On a screen 1000 wide, an area from 50 to 950 with paddings of 20 left and 100 right gives
  // anchors max(0.05, 0.02) = 0.05 and min(0.95, 0.9) = 0.9.
  const engine::Vector2 min{std::max(area.x / w, minPaddingLeft / w), std::max(area.y / h, minPaddingBottom / h)};
  const engine::Vector2 max{std::min((area.x + area.width) / w, 1.0f - minPaddingRight / w),
                            std::min((area.y + area.height) / h, 1.0f - minPaddingTop / h)};
  content.SetAnchors(min, max);
  // With no size delta or offset the content matches its anchors exactly.
  content.SetSizeDelta(engine::Vector2::Zero());
  content.SetAnchoredPosition(engine::Vector2::Zero());
  fitting_ = false;
}

void LayoutGroupPadding::PlatformDependent(bool onCorrectPlatform) {
  if (!onCorrectPlatform) return;
  initiated_ = true;
  Fit();
}

void LayoutGroupPadding::Fit() {
  if (!contentRectTransform) return;
  FitInto(contentRectTransform->rect());
  engine::Log::Info("Safe Area: " + gameObject().name());
}

void LayoutGroupSafePadding::PlatformDependent(bool onCorrectPlatform) {
  initiated_ = true;
  onCorrectPlatform_ = onCorrectPlatform;
  Fit();
}

void LayoutGroupSafePadding::Fit() {
  // On other platforms the area is the full screen, so only the minimum paddings inset the
  // content.
  FitInto(onCorrectPlatform_ ? engine::render::Screen::safeArea()
                             : engine::Rect{0.0f, 0.0f, static_cast<float>(engine::render::Screen::width()),
                                            static_cast<float>(engine::render::Screen::height())});
}

}  // namespace orvan
