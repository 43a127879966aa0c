#include "platform/render/render_world.h"

#include "platform/engine/world.h"

namespace engine::render {

namespace {
// The address is the key of the per-world slot.
const int kRenderWorldKey = 0;
}  // namespace

RenderWorld& RenderWorld::Of(World& world) {
  return *world.Local<std::shared_ptr<RenderWorld>>(&kRenderWorldKey, [] { return std::make_shared<RenderWorld>(); });
}

RenderWorld& RenderWorld::Current() { return Of(World::Current()); }

Font* RenderWorld::font() {
  if (!font_ && !fontFailed_) {
    font_ = Font::Open(fontPath_, fontPixelSize_);
    fontFailed_ = !font_;  // logged once by Open; text then draws nothing
  }
  return font_.get();
}

void RenderWorld::SetFont(std::string path, int pixelSize) {
  fontPath_ = std::move(path);
  fontPixelSize_ = pixelSize;
  font_.reset();
  fontFailed_ = false;
}

}  // namespace engine::render
