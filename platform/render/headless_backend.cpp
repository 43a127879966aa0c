/*
 * Keeps the picture in a frame at least one pixel wide and high, and works the safe area out from
 * the current frame and insets on each call, so either can change first.
 */
#include "platform/render/headless_backend.h"

#include <algorithm>

namespace engine::render {

HeadlessBackend::HeadlessBackend(int width, int height, float dpi)
    : frame_(std::max(width, 1), std::max(height, 1), Color32(0, 0, 0, 255)), dpi_(dpi) {}

Rect HeadlessBackend::safeArea() const {
  // Insets that overlap give zero, not a negative size: 100 wide with 60 and 70 leaves 0.
  const float w = static_cast<float>(std::max(frame_.width() - insetLeft_ - insetRight_, 0));
  const float h = static_cast<float>(std::max(frame_.height() - insetTop_ - insetBottom_, 0));
  return {static_cast<float>(insetLeft_), static_cast<float>(insetBottom_), w, h};
}

void HeadlessBackend::Resize(int width, int height) {
  frame_ = Image(std::max(width, 1), std::max(height, 1), Color32(0, 0, 0, 255));
}

void HeadlessBackend::SetSafeAreaInsets(int left, int top, int right, int bottom) {
  insetLeft_ = std::max(left, 0);
  insetTop_ = std::max(top, 0);
  insetRight_ = std::max(right, 0);
  insetBottom_ = std::max(bottom, 0);
}

}  // namespace engine::render
