/*
 * Supplies each world's text measurements and breaks styled runs into positioned lines. Layout
 * measures one character or sprite at a time and appends it to the last line. On overflow, the
 * pieces after the last space move to a new line.
 */
#include "platform/ui/text_metrics.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/data/utf8.h"
#include "platform/engine/world_local.h"

namespace engine::ui {

namespace {
WorldLocal<std::shared_ptr<const ITextMetrics>> gMetrics;
WorldLocal<std::uint64_t> gInstalls(0);
}  // namespace

const ITextMetrics& ITextMetrics::Current() {
  std::shared_ptr<const ITextMetrics>& metrics = gMetrics.Get();
  // Filled on first use, so installing a null pointer brings the estimate back.
  if (!metrics) metrics = std::make_shared<EstimatedTextMetrics>();
  return *metrics;
}

// The install count sits above the low 32 bits, so two metrics objects that both report version 0
// still differ.
std::uint64_t ITextMetrics::CurrentVersion() { return (gInstalls.Get() << 32) ^ Current().version(); }

void ITextMetrics::Install(std::shared_ptr<const ITextMetrics> metrics) {
  gMetrics = std::move(metrics);
  gInstalls = gInstalls.Get() + 1;
}

float EstimatedTextMetrics::Advance(char32_t, float size, bool bold) const { return size * (bold ? 0.55f : 0.5f); }

std::vector<TextLine> LayoutLines(const std::vector<TextRun>& runs, float size, float wrapWidth,
                                  const ITextMetrics& metrics) {
  std::vector<TextLine> lines(1);
  // An infinite, NaN, zero or negative width turns wrapping off.
  const bool wrap = std::isfinite(wrapWidth) && wrapWidth > 0.0f;
  // Index of the first piece after the last space in the current line: where a wrap breaks.
  size_t breakAt = 0;

  auto lineHeightOf = [&](const TextRun& run) { return metrics.LineHeight(run.size.value_or(size)); };
  auto newLine = [&] {
    lines.emplace_back();
    breakAt = 0;
  };
  auto place = [&](PlacedPiece piece, float height) {
    TextLine* line = &lines.back();
    // A piece wider than the limit is still placed on an empty line, so no blank line precedes it.
    if (wrap && !line->pieces.empty() && line->width + piece.width > wrapWidth) {
      // Carry the unfinished word to a new line; a word without a break point is split here.
      std::vector<PlacedPiece> carried;
      // With a width of 50 and advances of 10, "ab cdef" overflows at e: breakAt is 3, "ab " stays
      // and c and d move down.
      if (breakAt > 0 && breakAt < line->pieces.size()) {
        carried.assign(line->pieces.begin() + static_cast<long>(breakAt), line->pieces.end());
        line->pieces.resize(breakAt);
      }
      line->width = line->pieces.empty() ? 0.0f : line->pieces.back().x + line->pieces.back().width;
      newLine();
      // Adding a line may reallocate the vector, so the pointer is fetched again.
      line = &lines.back();
      for (PlacedPiece& p : carried) {
        p.x = line->width;
        line->width += p.width;
        line->pieces.push_back(std::move(p));
      }
      line->height = std::max(line->height, height);
    }
    piece.x = line->width;
    line->width += piece.width;
    line->height = std::max(line->height, height);
    line->pieces.push_back(std::move(piece));
  };

  for (size_t r = 0; r < runs.size(); ++r) {
    const TextRun& run = runs[r];
    const float height = lineHeightOf(run);
    const float runSize = run.size.value_or(size);
    if (!run.sprite.empty()) {
      place({U"", r, 0.0f, runSize}, height);
      continue;
    }
    for (char32_t c : Utf8::Decode(run.text)) {
      if (c == U'\n') {
        // A blank line takes its height from the run holding the line break.
        lines.back().height = std::max(lines.back().height, height);
        newLine();
        continue;
      }
      place({std::u32string(1, c), r, 0.0f, metrics.Advance(c, runSize, run.bold)}, height);
      // Read after placing, because place may have started a new line.
      if (c == U' ') breakAt = lines.back().pieces.size();
    }
  }
  for (TextLine& line : lines) {
    // Covers lines that received nothing, such as the single line of an empty input.
    if (line.height == 0.0f) line.height = metrics.LineHeight(size);
  }
  return lines;
}

}  // namespace engine::ui
