// Colours: floating-point RGBA (linear 0..1, may exceed 1) and packed 8-bit RGBA.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/math/vector.h"

namespace engine {

struct Color32;

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color(const Color32& c);

  static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
  static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  // The same colour with another alpha.
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  float MaxColorComponent() const;

  constexpr Color& operator+=(Color o) { r += o.r; g += o.g; b += o.b; a += o.a; return *this; }
  constexpr Color& operator-=(Color o) { r -= o.r; g -= o.g; b -= o.b; a -= o.a; return *this; }
  constexpr Color& operator*=(Color o) { r *= o.r; g *= o.g; b *= o.b; a *= o.a; return *this; }
  constexpr Color& operator*=(float s) { r *= s; g *= s; b *= s; a *= s; return *this; }
  constexpr Color& operator/=(float s) { r /= s; g /= s; b /= s; a /= s; return *this; }
  friend constexpr Color operator+(Color x, Color y) { return x += y; }
  friend constexpr Color operator-(Color x, Color y) { return x -= y; }
  // Component-wise product: tinting.
  friend constexpr Color operator*(Color x, Color y) { return x *= y; }
  friend constexpr Color operator*(Color x, float s) { return x *= s; }
  friend constexpr Color operator*(float s, Color x) { return x *= s; }
  friend constexpr Color operator/(Color x, float s) { return x /= s; }
  // Approximate, like the vectors: all components within 1e-5.
  friend bool operator==(Color x, Color y);

  static Color LerpUnclamped(Color from, Color to, float t);
  static Color Lerp(Color from, Color to, float t);

  // Hue, saturation and value, each 0..1 (hue wraps).
  static void RGBToHSV(Color rgb, float& h, float& s, float& v);
  // Opaque colour from hue, saturation, value; hue wraps, saturation and value are clamped
  // to 0..1 unless hdr allows value above 1.
  static Color HSVToRGB(float h, float s, float v, bool hdr = true);

  // Parses "#RRGGBB" or "#RRGGBBAA" (the '#' is required, hex digits in either case).
  // Anything else gives no value.
  static std::optional<Color> FromHex(std::string_view text);
  // "#RRGGBBAA", upper case, components clamped to 0..1.
  std::string ToHex() const;
};

struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
  // Components are clamped to 0..1 and rounded to the nearest step.
  Color32(Color c);

  friend constexpr bool operator==(Color32 x, Color32 y) = default;
};

constexpr Color::Color(const Color32& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

}  // namespace engine
