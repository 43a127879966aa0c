/*
 * Converts colours between float components, HSV, bytes and hex text. Hex text passes through
 * Color32 in both directions, so it holds 256 steps per channel, and ToByte cuts off values
 * outside 0 to 1 on the way out.
 */
#include "platform/engine/math/color.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::uint8_t ToByte(float component) {
  // NaN counts as 0 so that a broken colour never turns into an arbitrary byte.
  if (!(component > 0.0f)) return 0;
  if (component >= 1.0f) return 255;
  return static_cast<std::uint8_t>(std::lround(component * 255.0f));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

float Color::MaxColorComponent() const { return std::max({r, g, b}); }

// Near-equality is not transitive, so it does not suit grouping or keys; a NaN component makes the
// result false.
bool operator==(Color x, Color y) {
  constexpr float kTolerance = 1e-5f;
  return std::fabs(x.r - y.r) < kTolerance && std::fabs(x.g - y.g) < kTolerance && std::fabs(x.b - y.b) < kTolerance &&
         std::fabs(x.a - y.a) < kTolerance;
}

Color Color::LerpUnclamped(Color from, Color to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Color Color::Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, std::clamp(t, 0.0f, 1.0f)); }

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
  const float maxC = std::max({rgb.r, rgb.g, rgb.b});
  const float minC = std::min({rgb.r, rgb.g, rgb.b});
  const float delta = maxC - minC;
  v = maxC;
  s = maxC > 0.0f ? delta / maxC : 0.0f;
  // A grey has no hue; returning here also avoids dividing by zero below.
  if (delta <= 0.0f) {
    h = 0.0f;
    return;
  }
  float sector;
  if (maxC == rgb.r) {
    sector = (rgb.g - rgb.b) / delta;
  } else if (maxC == rgb.g) {
    sector = 2.0f + (rgb.b - rgb.r) / delta;
  } else {
    sector = 4.0f + (rgb.r - rgb.g) / delta;
  }
  h = sector / 6.0f;
  // The red case yields sectors from -1 to 1, so hues on its negative side wrap: (1, 0, 0.5) gives
  // -0.5, then -0.083, then 0.917.
  if (h < 0.0f) h += 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
  s = std::clamp(s, 0.0f, 1.0f);
  v = hdr ? std::max(v, 0.0f) : std::clamp(v, 0.0f, 1.0f);
  if (!std::isfinite(h)) h = 0.0f;
  // Keeps only the fraction of a turn: -0.25 becomes 0.75.
  h -= std::floor(h);
  const float scaled = h * 6.0f;
  // For a tiny negative hue the wrap can round up to 1.0, which scales to 6. The cap keeps it in
  // the last sector, where f = 1 yields the same red as hue 0.
  const int sector = std::min(static_cast<int>(scaled), 5);
  const float f = scaled - static_cast<float>(sector);
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  switch (sector) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

std::optional<Color> Color::FromHex(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  // Alpha starts at 255, so the seven-character form is opaque.
  std::uint8_t bytes[4] = {0, 0, 0, 255};
  // Walks digit pairs: at i = 2, characters 3 and 4 fill bytes[1], so the digits 80 give 8 * 16 +
  // 0 = 128.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const int high = HexDigit(text[i + 1]);
    const int low = HexDigit(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return Color(Color32(bytes[0], bytes[1], bytes[2], bytes[3]));
}

std::string Color::ToHex() const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const Color32 c(*this);
  std::string out = "#";
  for (std::uint8_t byte : {c.r, c.g, c.b, c.a}) {
    // High digit first: 200 is 12 * 16 + 8, written C8.
    out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
  }
  return out;
}

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

}  // namespace engine
