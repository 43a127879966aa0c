#include "platform/render/world_text.h"

#include "platform/render/render_world.h"

namespace engine::render {

void WorldText::CollectQuads(std::vector<WorldQuad>& out) {
  Font* font = RenderWorld::Of(world()).font();
  if (!font || text_.empty()) return;
  if (!hasLayout_ || laidOutText_ != text_ || laidOutAlignment_ != alignment) {
    layout_ = font->Layout(text_, alignment);
    laidOutText_ = text_;
    laidOutAlignment_ = alignment;
    hasLayout_ = true;
  }
  const float unitsPerPixel = fontSize / static_cast<float>(font->lineHeight());
  const float top = layout_.height * 0.5f;  // the block's top edge, in font pixels above the anchor
  for (const PlacedGlyph& glyph : layout_.glyphs) {
    WorldQuad quad;
    quad.texture = glyph.sprite->texture.get();
    quad.source = glyph.sprite->rect;
    const Vector2 size{glyph.sprite->rect.width * unitsPerPixel, glyph.sprite->rect.height * unitsPerPixel};
    // Pivot at the glyph's top-left; the offset moves it to its place in the block.
    quad.corners = PlaceRectangle(transform(), size, {0.0f, 1.0f}, false, false,
                                  {glyph.x * unitsPerPixel, (top - glyph.y) * unitsPerPixel});
    quad.color = color;
    out.push_back(quad);
  }
}

}  // namespace engine::render
