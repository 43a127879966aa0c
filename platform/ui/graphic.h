#pragma once
// Graphics: what a canvas draws and what the pointer can hit. A graphic with raycastTarget
// catches the pointer inside its rectangle (and inside every RectMask2D above it).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math/color.h"
#include "platform/ui/layout.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text_metrics.h"

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform& rectTransform() const;
  Canvas* canvas() const;
  // Whether a world point on the canvas plane, already inside the rectangle, counts as a hit.
  virtual bool IsRaycastLocationValid(Vector2 localPoint) const;
};

// Clips what is drawn and hit below it to its own rectangle (the viewport of a scroll view).
class RectMask2D : public Component {
 public:
  RectTransform& rectTransform() const;
};

class Image : public Graphic {
 public:
  // Sliced draws nine slices by the sprite's border (corners unstretched) and stretches like
  // Simple when the sprite has none; Filled shows the part given by the fill fields.
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  // Key of the sprite in the sprite atlas; empty draws a plain rectangle of the colour.
  std::string sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the
  // top. Radial: the start angle, 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1; NaN gives 0.
  void SetFillAmount(float value);

  // For a filled image: whether a local point lies in the filled part.
  bool IsRaycastLocationValid(Vector2 localPoint) const override;

 private:
  float fillAmount_ = 1.0f;
};

class Text : public Graphic, public ILayoutElement {
 public:
  enum class HorizontalOverflow { Wrap, Overflow };
  enum class VerticalOverflow { Truncate, Overflow };

  float fontSize = 14.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
  // Off for any text that comes from another player or the network: markup is then shown.
  bool richText = true;

  const std::string& text() const { return text_; }
  void SetText(std::string value) { text_ = std::move(value); }
  // Where a caret is drawn, in characters from the start (a thin bar of the text's colour
  // before that character); none draws no caret. An input field sets it while editing.
  std::optional<size_t> caret;

  // The runs and lines are worked out again only when the text, its settings, its width or
  // the metrics change.
  const std::vector<TextRun>& Runs() const;
  // Lines as they are laid out in the current rectangle.
  const std::vector<TextLine>& Lines() const;
  // Size of the text on one unwrapped line per paragraph, and its height when wrapped at the
  // current width.
  float preferredWidth() const override;
  float preferredHeight() const override;

 private:
  // Lines for one wrap width (infinite: unwrapped), and what they were laid out from.
  struct LaidOut {
    float wrap = 0.0f;
    float fontSize = 0.0f;
    std::uint64_t metrics = 0;
    bool valid = false;
    std::vector<TextLine> lines;
  };
  const std::vector<TextLine>& LinesFor(LaidOut& cache, float wrap) const;

  std::string text_;
  mutable std::string parsedText_;
  mutable bool parsedRich_ = false;
  mutable bool parsed_ = false;
  mutable std::vector<TextRun> runs_;
  mutable LaidOut wrapped_, unwrapped_;
};

}  // namespace engine::ui
