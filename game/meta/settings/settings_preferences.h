#pragma once
// The settings' integer preferences: each change is written and the preferences saved at once.
// Stored values come from outside (a preferences file), so reads are checked: an index outside
// its list reads as 0 with one warning per key and run, a volume outside 0..10 is clamped.
#include <string_view>

namespace zorp::settings {

constexpr int kMaxVolume = 10;
constexpr int kDefaultVolume = 7;

// The stored index under `key` when it lies in 0 .. count - 1, else 0 (one warning).
int StoredIndex(std::string_view key, int count);
// The stored volume (default 7) clamped to 0 .. 10.
int StoredVolume(std::string_view key);
// Sets the integer and saves the preferences.
void Store(std::string_view key, int value);
// A slider value rounded to the nearest whole number, halves to the even neighbour.
int RoundHalfToEven(float value);

}  // namespace zorp::settings
