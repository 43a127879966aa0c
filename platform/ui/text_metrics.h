#pragma once
// How wide characters are and how tall lines are, for layout and wrapping. The world's UI
// uses an estimate until the renderer installs metrics read from its font.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/rich_text.h"

namespace engine::ui {

class ITextMetrics {
 public:
  virtual ~ITextMetrics() = default;
  virtual float Advance(char32_t character, float size, bool bold) const = 0;
  virtual float LineHeight(float size) const = 0;
  // Changes whenever the answers above may have changed (a metrics object reading a font that
  // can be replaced counts its replacements).
  virtual std::uint64_t version() const { return 0; }

  // The metrics of the current world, and a number that changes whenever they may answer
  // differently (another install, or a new version of the installed ones): laid-out text
  // keeps its lines while it stays the same.
  static const ITextMetrics& Current();
  static std::uint64_t CurrentVersion();
  static void Install(std::shared_ptr<const ITextMetrics> metrics);
};

// Half the size per character (a little more in bold), lines of 1.2 times the size.
class EstimatedTextMetrics : public ITextMetrics {
 public:
  float Advance(char32_t character, float size, bool bold) const override;
  float LineHeight(float size) const override { return size * 1.2f; }
};

// One laid-out piece: a character of a run, or a whole inline sprite.
struct PlacedPiece {
  std::u32string text;  // empty for a sprite
  size_t run = 0;       // index into the runs
  float x = 0.0f;       // from the line's left edge
  float width = 0.0f;
};

struct TextLine {
  std::vector<PlacedPiece> pieces;
  float width = 0.0f;
  float height = 0.0f;
};

// Breaks runs into lines at '\n' and, when wrapWidth is finite, at spaces (a word longer than
// the width is broken where it overflows).
std::vector<TextLine> LayoutLines(const std::vector<TextRun>& runs, float size, float wrapWidth,
                                  const ITextMetrics& metrics);

}  // namespace engine::ui
