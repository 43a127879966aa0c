#pragma once
// Integer rectangle in pixels: x, y of the top-left corner, rows growing downwards.
#include <algorithm>

namespace engine::render {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  constexpr bool Empty() const { return width <= 0 || height <= 0; }
  constexpr int Right() const { return x + width; }
  constexpr int Bottom() const { return y + height; }
  constexpr bool Contains(int px, int py) const { return px >= x && px < Right() && py >= y && py < Bottom(); }

  // The shared part of two rects; empty (zero size) when they do not overlap.
  static constexpr PixelRect Intersect(PixelRect a, PixelRect b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.Right(), b.Right());
    const int bottom = std::min(a.Bottom(), b.Bottom());
    if (right <= left || bottom <= top) return {left, top, 0, 0};
    return {left, top, right - left, bottom - top};
  }

  friend constexpr bool operator==(PixelRect a, PixelRect b) = default;
};

}  // namespace engine::render
