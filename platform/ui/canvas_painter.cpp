#include "platform/ui/canvas_painter.h"

#include <algorithm>
#include <cmath>
#include <map>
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

// Canvases of higher sorting order lie on top; the GUI pass puts lower depths on top.
constexpr int kDepthPerCanvas = 1 << 20;

// Text metrics read from the render font, scaled from its pixel size.
class FontTextMetrics : public ITextMetrics {
 public:
  explicit FontTextMetrics(render::Font& font) : font_(font) {}
  float Advance(char32_t c, float size, bool) const override {
    return static_cast<float>(font_.GetGlyph(c).advance) * size / static_cast<float>(font_.pixelSize());
  }
  float LineHeight(float size) const override {
    return static_cast<float>(font_.lineHeight()) * size / static_cast<float>(font_.pixelSize());
  }

 private:
  render::Font& font_;
};

// The GUI pass draws whole textures, so each sprite of an atlas gets a texture of its own.
WorldLocal<std::map<render::SpritePtr, std::shared_ptr<const render::Texture>>> gSpriteTextures;
WorldLocal<bool> gFontMetricsInstalled(false);

std::shared_ptr<const render::Texture> TextureOf(const render::SpritePtr& sprite) {
  if (!sprite || !sprite->texture) return nullptr;
  auto& cache = *gSpriteTextures;
  if (auto it = cache.find(sprite); it != cache.end()) return it->second;
  const render::Image& source = sprite->texture->image();
  const render::PixelRect r = render::PixelRect::Intersect(sprite->rect, source.Bounds());
  if (r.Empty()) return nullptr;
  render::Image cropped(r.width, r.height);
  for (int y = 0; y < r.height; ++y) {
    const Color32* from = source.Row(r.y + y) + r.x;
    std::copy(from, from + r.width, cropped.Row(y));
  }
  auto texture = render::Texture::Create(std::move(cropped), sprite->key);
  cache.emplace(sprite, texture);
  return texture;
}

struct Painter {
  const Canvas& canvas;
  float screenHeight;
  int depth;

  // A world rectangle (canvas world units are screen pixels) as a GUI rect, y down.
  Rect ToGui(Vector2 min, Vector2 max) const { return {min.x, screenHeight - max.y, max.x - min.x, max.y - min.y}; }

  void Draw(Vector2 min, Vector2 max, const Rect& clip, std::shared_ptr<const render::Texture> texture, Color color) {
    if (color.a <= 0.0f) return;
    Vector2 lo = Vector2::Max(min, clip.Min());
    Vector2 hi = Vector2::Min(max, clip.Max());
    if (lo.x >= hi.x || lo.y >= hi.y) return;
    if (texture) {
      // A picture cannot be cut here: it shows whole when its centre is inside the clip.
      const Vector2 center = (min + max) * 0.5f;
      if (!clip.Contains(center)) return;
      lo = min;
      hi = max;
    }
    render::Gui::DrawTexture(ToGui(lo, hi), texture ? texture : render::Texture::White(), color, depth--);
  }

  void Image(const ui::Image& image, Vector2 min, Vector2 max, const Rect& clip, float alpha) {
    if (image.type == ui::Image::Type::Filled) {
      const float amount = image.fillAmount();
      if (image.fillMethod == ui::Image::FillMethod::Horizontal) {
        if (image.fillOrigin == 0) max.x = min.x + (max.x - min.x) * amount;
        else min.x = max.x - (max.x - min.x) * amount;
      } else if (image.fillMethod == ui::Image::FillMethod::Vertical) {
        if (image.fillOrigin == 0) max.y = min.y + (max.y - min.y) * amount;
        else min.y = max.y - (max.y - min.y) * amount;
      } else if (amount <= 0.0f) {
        return;  // a radial fill is drawn whole while anything of it shows
      }
    }
    std::shared_ptr<const render::Texture> texture;
    if (!image.sprite.empty()) texture = TextureOf(render::RenderWorld::Of(image.world()).sprites.Find(image.sprite));
    Color color = image.color;
    color.a *= alpha;
    Draw(min, max, clip, texture, color);
  }

  // Text is laid out in canvas units; unit is the screen pixels of one canvas unit.
  void Text(const ui::Text& text, Vector2 min, Vector2 max, const Rect& clip, float alpha, float unit) {
    render::Font* font = render::RenderWorld::Of(text.world()).font();
    if (!font) return;
    const std::vector<TextRun> runs = text.Runs();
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
    for (const TextLine& line : lines) {
      const float left = min.x + (width - line.width) * ((anchor % 3) * 0.5f);
      if (text.verticalOverflow == ui::Text::VerticalOverflow::Truncate && top - line.height < min.y - 0.5f) break;
      for (const PlacedPiece& piece : line.pieces) {
        const TextRun& run = runs[piece.run];
        const float size = run.size.value_or(text.fontSize) * unit;
        const float scale = size / static_cast<float>(font->pixelSize());
        Color color = run.color.value_or(text.color);
        color.a *= alpha;
        if (piece.text.empty()) {
          // An inline sprite: a square of the line's height.
          const render::SpritePtr sprite = render::RenderWorld::Of(text.world()).sprites.Find(run.sprite);
          Draw({left + piece.x, top - piece.width}, {left + piece.x + piece.width, top}, clip, TextureOf(sprite),
               Color(1, 1, 1, alpha));
          continue;
        }
        const render::Glyph& glyph = font->GetGlyph(piece.text[0]);
        auto texture = TextureOf(glyph.sprite);
        if (!texture) continue;
        const float x = left + piece.x + static_cast<float>(glyph.offsetX) * scale;
        const float w = static_cast<float>(glyph.sprite->rect.width) * scale;
        const float h = static_cast<float>(glyph.sprite->rect.height) * scale;
        // Bold is drawn twice, a pixel apart.
        Draw({x, top - h}, {x + w, top}, clip, texture, color);
        if (run.bold) Draw({x + 1.0f, top - h}, {x + 1.0f + w, top}, clip, texture, color);
      }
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
      if (const auto* image = dynamic_cast<const ui::Image*>(graphic)) Image(*image, min, max, clip, alpha);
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
    if (render::Font* font = render.font()) {
      ITextMetrics::Install(std::make_shared<FontTextMetrics>(*font));
      gFontMetricsInstalled = true;
    }
  }
}

void PaintCanvas(const Canvas& canvas) {
  const Vector2 screen = UiScreen::Size();
  Painter painter{canvas, screen.y, -canvas.sortingOrder() * kDepthPerCanvas};
  painter.Walk(canvas.gameObject(), Rect(0, 0, screen.x, screen.y));
}

}  // namespace engine::ui
