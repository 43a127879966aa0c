#include "platform/render/software_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::render {

namespace {

// Texels at or above this alpha belong to a mask's shape.
constexpr std::uint8_t kMaskAlphaCutoff = 128;

// Maps a screen pixel centre back into the quad: u along the source's width, v along its height,
// both in [0, 1) inside the quad.
struct QuadMapping {
  Vector2 origin;
  float dudx = 0, dudy = 0, dvdx = 0, dvdy = 0;
  bool valid = false;

  explicit QuadMapping(const std::array<Vector2, 4>& corners) {
    origin = corners[0];
    const Vector2 u = corners[1] - corners[0];
    const Vector2 v = corners[3] - corners[0];
    const float det = u.x * v.y - u.y * v.x;
    if (!std::isfinite(det) || std::fabs(det) < 1e-6f) return;
    dudx = v.y / det;
    dudy = -v.x / det;
    dvdx = -u.y / det;
    dvdy = u.x / det;
    valid = true;
  }
  void At(float px, float py, float& u, float& v) const {
    const float dx = px - origin.x, dy = py - origin.y;
    u = dx * dudx + dy * dudy;
    v = dx * dvdx + dy * dvdy;
  }
};

PixelRect DrawArea(const DrawCommand& command, PixelRect target) {
  PixelRect area = PixelRect::Intersect(QuadBounds(command.corners), target);
  if (!command.clip.Empty()) area = PixelRect::Intersect(area, command.clip);
  return area;
}

// Visits every pixel of area whose centre lies inside the quad, with the texel it samples.
template <class Visit>
void ForEachCoveredPixel(const DrawCommand& command, PixelRect area, Visit&& visit) {
  const QuadMapping map(command.corners);
  const Image& texels = command.texture->image();
  // A source reaching outside its texture is cut to it, so sampling never reads out of bounds.
  const PixelRect src = PixelRect::Intersect(command.source, texels.Bounds());
  if (!map.valid || area.Empty() || src.Empty()) return;
  // Scale u and v to source texels once, instead of per pixel.
  const float su = static_cast<float>(command.source.width), sv = static_cast<float>(command.source.height);
  const int offsetX = command.source.x, offsetY = command.source.y;
  if (map.dudy == 0.0f && map.dvdx == 0.0f) {
    // Axis-aligned (the usual sprite): the texel column depends on x alone and the texel row
    // on y alone, so columns are worked out once per quad. Same samples as the general loop.
    thread_local std::vector<int> columns;
    columns.assign(static_cast<size_t>(area.width), -1);
    float u, v;
    map.At(area.x + 0.5f, area.y + 0.5f, u, v);
    for (int i = 0; i < area.width; ++i, u += map.dudx)
      if (u >= 0.0f && u < 1.0f) columns[i] = std::clamp(offsetX + static_cast<int>(u * su), src.x, src.Right() - 1);
    for (int y = area.y; y < area.Bottom(); ++y) {
      map.At(area.x + 0.5f, y + 0.5f, u, v);
      if (!(v >= 0.0f && v < 1.0f)) continue;
      const Color32* row = texels.Row(std::clamp(offsetY + static_cast<int>(v * sv), src.y, src.Bottom() - 1));
      for (int i = 0; i < area.width; ++i)
        if (columns[i] >= 0) visit(area.x + i, y, row[columns[i]]);
    }
    return;
  }
  for (int y = area.y; y < area.Bottom(); ++y) {
    float u, v;
    map.At(area.x + 0.5f, y + 0.5f, u, v);
    for (int x = area.x; x < area.Right(); ++x, u += map.dudx, v += map.dvdx) {
      if (!(u >= 0.0f && u < 1.0f && v >= 0.0f && v < 1.0f)) continue;  // also rejects NaN
      const int tx = std::clamp(offsetX + static_cast<int>(u * su), src.x, src.Right() - 1);
      const int ty = std::clamp(offsetY + static_cast<int>(v * sv), src.y, src.Bottom() - 1);
      visit(x, y, texels.Row(ty)[tx]);
    }
  }
}

// Tint and emission in fixed point: multipliers with 16 fraction bits, emission in bytes.
struct FixedTint {
  int r, g, b, a;     // 65536 = 1.0; limited to 0..32 times
  int er, eg, eb;     // 0..255

  explicit FixedTint(const DrawCommand& c) {
    auto scale = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 32.0f) * 65536.0f)); };
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    r = scale(c.color.r), g = scale(c.color.g), b = scale(c.color.b), a = scale(std::min(c.color.a, 1.0f));
    er = byte(c.emission.r), eg = byte(c.emission.g), eb = byte(c.emission.b);
  }
};

inline int Channel(int texel, int multiplier, int emission) {
  return std::min(((texel * multiplier + 32768) >> 16) + emission, 255);
}

}  // namespace

PixelRect QuadBounds(const std::array<Vector2, 4>& corners) {
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vector2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  // Far-off geometry is clamped so the integer box cannot overflow.
  constexpr float kLimit = 1 << 24;
  const int left = static_cast<int>(std::floor(std::clamp(minX, -kLimit, kLimit)));
  const int top = static_cast<int>(std::floor(std::clamp(minY, -kLimit, kLimit)));
  const int right = static_cast<int>(std::ceil(std::clamp(maxX, -kLimit, kLimit)));
  const int bottom = static_cast<int>(std::ceil(std::clamp(maxY, -kLimit, kLimit)));
  return {left, top, right - left, bottom - top};
}

void SoftwareRasterizer::Execute(const DrawList& list, Image& target) {
  masks_.clear();
  for (const DrawCommand& command : list.commands) {
    switch (command.kind) {
      case DrawKind::Clear: {
        const PixelRect area = command.clip.Empty() ? target.Bounds() : PixelRect::Intersect(command.clip, target.Bounds());
        const Color32 fill(command.color);
        for (int y = area.y; y < area.Bottom(); ++y) std::fill(target.Row(y) + area.x, target.Row(y) + area.Right(), fill);
        break;
      }
      case DrawKind::Quad:
        if (command.texture) DrawQuad(command, target);
        break;
      case DrawKind::Mask:
        if (command.texture) masks_.push_back(CoverMask(command, target.Bounds()));
        break;
    }
  }
  masks_.clear();
}

namespace {

// Visits every pixel a quad colours, inside area and its mask (when given), with the shaded
// colour (r, g, b in bytes) and its alpha (0..65536).
template <class Visit>
void ShadeQuad(const DrawCommand& command, PixelRect area, const MaskCoverage* mask, Visit&& visit) {
  if (mask) area = PixelRect::Intersect(area, mask->bounds);
  const FixedTint tint(command);
  if (tint.a == 0) return;
  // A pie fill keeps the pixels whose centre lies in the pie.
  const bool pie = !command.fill.Whole();
  const QuadMapping map(command.corners);
  ForEachCoveredPixel(command, area, [&](int x, int y, Color32 texel) {
    if (mask && !mask->inside[static_cast<size_t>(y - mask->bounds.y) * mask->bounds.width + (x - mask->bounds.x)]) return;
    if (pie) {
      float u, v;
      map.At(x + 0.5f, y + 0.5f, u, v);
      if (!command.fill.Contains(u, v)) return;
    }
    const int alpha = texel.a * tint.a / 255;  // 0..65536
    if (alpha <= 0) return;
    visit(x, y, Channel(texel.r, tint.r, tint.er), Channel(texel.g, tint.g, tint.eg), Channel(texel.b, tint.b, tint.eb),
          alpha);
  });
}

}  // namespace

void SoftwareRasterizer::DrawQuad(const DrawCommand& command, Image& target) const {
  const MaskCoverage* mask = nullptr;
  if (command.maskId != 0) {
    mask = FindMask(command.maskId);
    if (!mask) return;  // an undefined mask shows nothing
  }
  ShadeQuad(command, DrawArea(command, target.Bounds()), mask, [&](int x, int y, int r, int g, int b, int alpha) {
    Color32& dst = target.Row(y)[x];
    if (alpha >= 65536) {
      dst = Color32(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255);
      return;
    }
    // Straight-alpha "over", rounded to nearest.
    const int keep = 65536 - alpha;
    dst.r = static_cast<std::uint8_t>((r * alpha + dst.r * keep + 32768) >> 16);
    dst.g = static_cast<std::uint8_t>((g * alpha + dst.g * keep + 32768) >> 16);
    dst.b = static_cast<std::uint8_t>((b * alpha + dst.b * keep + 32768) >> 16);
    dst.a = static_cast<std::uint8_t>((255 * alpha + dst.a * keep + 32768) >> 16);
  });
}

Image SoftwareRasterizer::MaskedLayer(const DrawCommand& command, const MaskCoverage& mask, PixelRect target) {
  Image layer(mask.bounds.width, mask.bounds.height);
  if (!command.texture) return layer;
  ShadeQuad(command, DrawArea(command, target), &mask, [&](int x, int y, int r, int g, int b, int alpha) {
    layer.Row(y - mask.bounds.y)[x - mask.bounds.x] =
        Color32(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
                static_cast<std::uint8_t>(std::min((255 * alpha + 32768) >> 16, 255)));
  });
  return layer;
}

MaskCoverage SoftwareRasterizer::CoverMask(const DrawCommand& command, PixelRect target) {
  MaskCoverage mask;
  mask.id = command.maskId;
  mask.bounds = DrawArea(command, target);
  mask.inside.assign(static_cast<size_t>(std::max(mask.bounds.width, 0)) * std::max(mask.bounds.height, 0), 0);
  ForEachCoveredPixel(command, mask.bounds, [&](int x, int y, Color32 texel) {
    if (texel.a >= kMaskAlphaCutoff)
      mask.inside[static_cast<size_t>(y - mask.bounds.y) * mask.bounds.width + (x - mask.bounds.x)] = 1;
  });
  return mask;
}

const MaskCoverage* SoftwareRasterizer::FindMask(int id) const {
  for (const MaskCoverage& mask : masks_)
    if (mask.id == id) return &mask;
  return nullptr;
}

}  // namespace engine::render
