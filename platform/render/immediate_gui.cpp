/*
 * Queues draws in the current world's GUI state, with separate lists for canvases and
 * immediate-mode draws; nothing is rasterized here. The current colour is only stored: a draw uses
 * the colour it carries.
 */
#include "platform/render/immediate_gui.h"

#include "platform/render/render_world.h"

namespace engine::render {

Color Gui::color() { return RenderWorld::Current().gui.color; }

void Gui::SetColor(Color color) { RenderWorld::Current().gui.color = color; }

void Gui::DrawTexture(Rect rect, std::shared_ptr<const Texture> texture, Color color, int depth) {
  GuiDraw draw;
  draw.rect = rect;
  draw.texture = std::move(texture);
  draw.color = color;
  draw.depth = depth;
  Draw(std::move(draw));
}

void Gui::Draw(GuiDraw draw) {
  // Replaced before queueing, so queued draws have a texture to sample.
  if (!draw.texture) draw.texture = Texture::White();
  RenderWorld::Current().gui.draws.push_back(std::move(draw));
}

void Gui::DrawOnCanvasLayer(int sortingOrder, GuiDraw draw) {
  if (!draw.texture) draw.texture = Texture::White();
  RenderWorld::Current().gui.canvasDraws.push_back({sortingOrder, std::move(draw)});
}

}  // namespace engine::render
