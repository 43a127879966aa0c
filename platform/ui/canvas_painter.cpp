#include "platform/ui/canvas_painter.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/engine/data/utf8.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world_local.h"
#include "platform/render/font.h"
#include "platform/render/immediate_gui.h"
#include "platform/render/render_world.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine::ui {

namespace {

// Text metrics read from the world's current render font, scaled from its pixel size. The font
// is looked up on every call: installing rendering again replaces it.
class FontTextMetrics : public ITextMetrics {
 public:
  explicit FontTextMetrics(render::RenderWorld& render) : render_(render) {}
  float Advance(char32_t c, float size, bool bold) const override {
    render::Font* font = render_.font();
    if (!font) return estimate_.Advance(c, size, bold);
    return static_cast<float>(font->GetGlyph(c).advance) * size / static_cast<float>(font->pixelSize());
  }
  float LineHeight(float size) const override {
    render::Font* font = render_.font();
    if (!font) return estimate_.LineHeight(size);
    return static_cast<float>(font->lineHeight()) * size / static_cast<float>(font->pixelSize());
  }
  std::uint64_t version() const override { return render_.fontVersion(); }

 private:
  render::RenderWorld& render_;
  EstimatedTextMetrics estimate_;
};

WorldLocal<bool> gFontMetricsInstalled(false);

// Italic glyphs lean right by this much of their height.
constexpr float kItalicSlant = 0.2f;

// What a quad shows: a sprite's part of its texture, or plain colour when there is no sprite.
struct Picture {
  std::shared_ptr<const render::Texture> texture;
  std::optional<render::PixelRect> source;
};

Picture PictureOf(const render::SpritePtr& sprite) {
  if (!sprite || !sprite->texture) return {};
  const render::PixelRect r = render::PixelRect::Intersect(sprite->rect, sprite->texture->image().Bounds());
  if (r.Empty()) return {};
  return {sprite->texture, r};
}

// Optional parts of a quad.
struct QuadStyle {
  float shear = 0.0f;  // see render::GuiDraw
  render::RadialFill fill;
};

struct Painter {
  const Canvas& canvas;
  float screenHeight;

  // A world rectangle (canvas world units are screen pixels) as a GUI rect, y down.
  Rect ToGui(Vector2 min, Vector2 max) const { return {min.x, screenHeight - max.y, max.x - min.x, max.y - min.y}; }

  // The quad min..max shows inside clip only; the GUI pass cuts it at the clip's edges.
  void Draw(Vector2 min, Vector2 max, const Rect& clip, const Picture& picture, Color color, const QuadStyle& style = {}) {
    if (color.a <= 0.0f) return;
    // The sheared top edge reaches shear further right (left when negative).
    const Vector2 lo = Vector2::Max(min - Vector2(std::max(-style.shear, 0.0f), 0.0f), clip.Min());
    const Vector2 hi = Vector2::Min(max + Vector2(std::max(style.shear, 0.0f), 0.0f), clip.Max());
    if (lo.x >= hi.x || lo.y >= hi.y) return;
    render::GuiDraw draw;
    draw.rect = ToGui(min, max);
    draw.texture = picture.texture;
    draw.color = color;
    draw.source = picture.source;
    draw.clip = ToGui(clip.Min(), clip.Max());
    draw.shear = style.shear;
    draw.fill = style.fill;
    render::Gui::DrawOnCanvasLayer(canvas.sortingOrder(), std::move(draw));
  }

  // Nine quads: the corners keep the border's size (one texel per canvas unit, shrunk when the
  // rectangle is too small for them), the edges stretch one way and the centre both ways.
  void Sliced(const render::Sprite& sprite, const Picture& picture, Vector2 min, Vector2 max, const Rect& clip, Color color,
              float unit) {
    const render::PixelRect src = *picture.source;
    const render::SpriteBorder& b = sprite.border;
    // Texel columns and rows (rows from the texture's top) of the slices, borders limited to the sprite.
    const int left = std::clamp(b.left, 0, src.width), right = std::clamp(b.right, 0, src.width - left);
    const int top = std::clamp(b.top, 0, src.height), bottom = std::clamp(b.bottom, 0, src.height - top);
    const int columns[4] = {src.x, src.x + left, src.Right() - right, src.Right()};
    const int rows[4] = {src.y, src.y + top, src.Bottom() - bottom, src.Bottom()};
    // Screen edges, left to right and top to bottom (world y is up).
    const float width = max.x - min.x, height = max.y - min.y;
    const float shrinkX = (left + right) * unit > width ? width / ((left + right) * unit) : 1.0f;
    const float shrinkY = (top + bottom) * unit > height ? height / ((top + bottom) * unit) : 1.0f;
    const float xs[4] = {min.x, min.x + left * unit * shrinkX, max.x - right * unit * shrinkX, max.x};
    const float ys[4] = {max.y, max.y - top * unit * shrinkY, min.y + bottom * unit * shrinkY, min.y};
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        const render::PixelRect part{columns[column], rows[row], columns[column + 1] - columns[column],
                                     rows[row + 1] - rows[row]};
        if (part.Empty() || xs[column + 1] <= xs[column] || ys[row] <= ys[row + 1]) continue;
        Draw({xs[column], ys[row + 1]}, {xs[column + 1], ys[row]}, clip, {picture.texture, part}, color);
      }
    }
  }

  void Image(const ui::Image& image, Vector2 min, Vector2 max, Rect clip, float alpha, float unit) {
    QuadStyle style;
    if (image.type == ui::Image::Type::Filled) {
      const float amount = image.fillAmount();
      if (amount <= 0.0f) return;
      // A straight fill shows the part of the whole picture inside the filled rectangle.
      Vector2 lo = min, hi = max;
      if (image.fillMethod == ui::Image::FillMethod::Horizontal) {
        if (image.fillOrigin == 0) hi.x = min.x + (max.x - min.x) * amount;
        else lo.x = max.x - (max.x - min.x) * amount;
      } else if (image.fillMethod == ui::Image::FillMethod::Vertical) {
        if (image.fillOrigin == 0) hi.y = min.y + (max.y - min.y) * amount;
        else lo.y = max.y - (max.y - min.y) * amount;
      } else {
        // Origins 0..3 start at the bottom, right, top and left; the GUI measures turns from
        // the right towards its y-down bottom.
        style.fill = {amount, 0.25f - 0.25f * static_cast<float>(image.fillOrigin % 4), image.fillClockwise};
      }
      lo = Vector2::Max(lo, clip.Min());
      hi = Vector2::Min(hi, clip.Max());
      if (lo.x >= hi.x || lo.y >= hi.y) return;
      clip = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    }
    const render::SpritePtr sprite =
        image.sprite.empty() ? nullptr : render::RenderWorld::Of(image.world()).sprites.Find(image.sprite);
    const Picture picture = PictureOf(sprite);
    Color color = image.color;
    color.a *= alpha;
    if (image.type == ui::Image::Type::Sliced && picture.texture && !sprite->border.None()) {
      Sliced(*sprite, picture, min, max, clip, color, unit);
      return;
    }
    Draw(min, max, clip, picture, color, style);
  }

  // Text is laid out in canvas units; unit is the screen pixels of one canvas unit.
  // Glyphs come from the font rasterised at the size they are drawn, one texel per pixel on
  // whole-pixel positions, so small text stays as crisp as large text.
  void Text(const ui::Text& text, Vector2 min, Vector2 max, const Rect& clip, float alpha, float unit) {
    render::RenderWorld& render = render::RenderWorld::Of(text.world());
    if (!render.font()) return;
    const std::vector<TextRun>& runs = text.Runs();
    std::vector<TextLine> lines = text.Lines();
    float total = 0.0f;
    for (TextLine& line : lines) {
      line.width *= unit;
      line.height *= unit;
      for (PlacedPiece& piece : line.pieces) {
        piece.x *= unit;
        piece.width *= unit;
      }
      total += line.height;
    }
    const int anchor = static_cast<int>(text.alignment);
    const float width = max.x - min.x;
    const float height = max.y - min.y;
    float top = max.y - (height - total) * ((anchor / 3) * 0.5f);
    std::shared_ptr<render::Font> font;
    int fontSize = 0;
    size_t pieceIndex = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
      const TextLine& line = lines[l];
      const float left = min.x + (width - line.width) * ((anchor % 3) * 0.5f);
      if (text.verticalOverflow == ui::Text::VerticalOverflow::Truncate && top - line.height < min.y - 0.5f) break;
      const float lineTop = std::round(top);
      for (const PlacedPiece& piece : line.pieces) {
        const TextRun& run = runs[piece.run];
        Color color = run.color.value_or(text.color);
        color.a *= alpha;
        if (piece.text.empty()) {
          // An inline sprite: a square of the line's height.
          const render::SpritePtr sprite = render.sprites.Find(run.sprite);
          Draw({left + piece.x, top - piece.width}, {left + piece.x + piece.width, top}, clip, PictureOf(sprite),
               Color(1, 1, 1, alpha));
          continue;
        }
        const int size = static_cast<int>(std::lround(run.size.value_or(text.fontSize) * unit));
        if (!font || size != fontSize) {
          font = render.FontAt(size);
          fontSize = size;
        }
        const render::Glyph& glyph = font->GetGlyph(piece.text[0]);
        const Picture picture = PictureOf(glyph.sprite);
        if (!picture.texture) continue;
        const float w = static_cast<float>(glyph.sprite->rect.width);
        const float h = static_cast<float>(glyph.sprite->rect.height);
        QuadStyle style;
        // Italic leans about the glyph's middle, so it stays over its advance.
        if (run.italic) style.shear = h * kItalicSlant;
        const float x = std::round(left + piece.x + static_cast<float>(glyph.offsetX) - style.shear * 0.5f);
        // Bold is drawn twice, a pixel apart.
        Draw({x, lineTop - h}, {x + w, lineTop}, clip, picture, color, style);
        if (run.bold) Draw({x + 1.0f, lineTop - h}, {x + 1.0f + w, lineTop}, clip, picture, color, style);
      }
      if (text.caret && *text.caret >= pieceIndex &&
          (*text.caret < pieceIndex + line.pieces.size() || l + 1 == lines.size())) {
        const size_t at = *text.caret - pieceIndex;
        const float caretX = std::round(left + (at < line.pieces.size() ? line.pieces[at].x : line.width));
        Draw({caretX, top - line.height}, {caretX + std::max(std::round(unit), 1.0f), top}, clip, {},
             text.color.WithAlpha(text.color.a * alpha));
      }
      pieceIndex += line.pieces.size();
      top -= line.height;
    }
  }

  void Walk(GameObject& object, Rect clip) {
    if (!object.activeSelf()) return;
    auto* rect = dynamic_cast<RectTransform*>(&object.transform());
    if (!rect) return;
    // The screen box around the rectangle's corners.
    Vector2 min, max;
    bool first = true;
    for (const Vector3& corner : rect->GetWorldCorners()) {
      const std::optional<Vector2> p = canvas.WorldToScreen(corner);
      if (!p) return;
      min = first ? *p : Vector2::Min(min, *p);
      max = first ? *p : Vector2::Max(max, *p);
      first = false;
    }
    const Rect local = rect->rect();
    const float unit = local.height > 0.0f ? (max.y - min.y) / local.height
                       : local.width > 0.0f ? (max.x - min.x) / local.width
                                            : 1.0f;
    for (const RectMask2D* mask : object.GetComponents<RectMask2D>()) {
      if (!mask->enabled()) continue;
      clip = Rect::MinMaxRect(std::max(clip.XMin(), min.x), std::max(clip.YMin(), min.y), std::min(clip.XMax(), max.x),
                              std::min(clip.YMax(), max.y));
    }
    const float alpha = EffectiveGroupState(object).alpha;
    for (const Graphic* graphic : object.GetComponents<Graphic>()) {
      if (!graphic->enabled()) continue;
      if (const auto* image = dynamic_cast<const ui::Image*>(graphic)) Image(*image, min, max, clip, alpha, unit);
      else if (const auto* text = dynamic_cast<const ui::Text*>(graphic)) Text(*text, min, max, clip, alpha, unit);
    }
    for (size_t i = 0; i < object.childCount(); ++i) Walk(*object.child(i), clip);
  }
};

}  // namespace

void FollowRenderScreen() {
  World& world = World::Current();
  render::RenderWorld& render = render::RenderWorld::Of(world);
  if (!render.backend) return;
  const Vector2 size{static_cast<float>(render.screen.width), static_cast<float>(render.screen.height)};
  if (!(size == UiScreen::Size())) UiScreen::SetSize(size);
  if (!gFontMetricsInstalled.Get()) {
    ITextMetrics::Install(std::make_shared<FontTextMetrics>(render));
    gFontMetricsInstalled = true;
  }
}

void PaintCanvas(const Canvas& canvas) {
  const Vector2 screen = UiScreen::Size();
  Painter painter{canvas, screen.y};
  painter.Walk(canvas.gameObject(), Rect(0, 0, screen.x, screen.y));
}

}  // namespace engine::ui
