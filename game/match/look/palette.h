/*
 * Builds the shared colours at compile time from 0xRRGGBB values, with the player colours defined
 * as aliases of others.
 */
#pragma once
// The game's colours, so every screen built in any part of the game belongs to one game.
#include <cstdint>

#include "platform/engine/math/color.h"

namespace zorp::palette {

// Each byte is divided by 255: 0xff9f43 gives 255, 159 and 67, so about 1.0, 0.62 and 0.26. Bits
// above the low 24 are ignored.
constexpr engine::Color Rgb(uint32_t rgb, float alpha = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

constexpr engine::Color kBackgroundTop = Rgb(0x3d2f73);
constexpr engine::Color kBackgroundBottom = Rgb(0x2b2250);
constexpr engine::Color kPanel = Rgb(0xfff4e0);
constexpr engine::Color kOutline = Rgb(0x1d1b2e);
constexpr engine::Color kPrimary = Rgb(0xff9f43);
constexpr engine::Color kSecondary = Rgb(0x2ec4b6);
constexpr engine::Color kDanger = Rgb(0xe63946);
constexpr engine::Color kTextOnPanel = Rgb(0x1d1b2e);
constexpr engine::Color kTextOnBackground = Rgb(0xfff4e0);
constexpr engine::Color kTongue = Rgb(0xff6f91);
constexpr engine::Color kMustard = Rgb(0xffd23f);
// The players follow the primary and secondary colours, so changing those recolours them.
constexpr engine::Color kPlayerOne = kPrimary;
constexpr engine::Color kPlayerTwo = kSecondary;

}  // namespace zorp::palette
