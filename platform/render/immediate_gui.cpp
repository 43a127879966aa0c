#include "platform/render/immediate_gui.h"

#include "platform/render/render_world.h"

namespace engine::render {

Color Gui::color() { return RenderWorld::Current().gui.color; }

void Gui::SetColor(Color color) { RenderWorld::Current().gui.color = color; }

void Gui::DrawTexture(Rect rect, std::shared_ptr<const Texture> texture, Color color, int depth) {
  RenderWorld::Current().gui.draws.push_back({rect, texture ? std::move(texture) : Texture::White(), color, depth});
}

}  // namespace engine::render
