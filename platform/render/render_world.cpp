/*
 * Finds the rendering state of a world, made on first lookup, and manages its fonts. The base font
 * opens lazily, and other sizes of the same face come from a small cache stamped by use. Both
 * depend on the current path, so SetFont drops them together and clears the failure flag to allow
 * another try.
 */
#include "platform/render/render_world.h"

#include <algorithm>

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
  ++fontVersion_;
  sizedFonts_.clear();
}

std::shared_ptr<Font> RenderWorld::FontAt(int pixelSize) {
  if (!font()) return nullptr;
  pixelSize = std::clamp(pixelSize, Font::kMinPixelSize, Font::kMaxPixelSize);
  if (pixelSize == font_->pixelSize()) return font_;
  auto found = sizedFonts_.find(pixelSize);
  if (found == sizedFonts_.end()) {
    std::shared_ptr<Font> opened = Font::Open(fontPath_, pixelSize);
    // A failed size is not remembered: the next call tries to open it again.
    if (!opened) return font_;
    if (sizedFonts_.size() >= kMaxFontSizes) {
      auto oldest = std::min_element(sizedFonts_.begin(), sizedFonts_.end(),
                                     [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
      // Callers that still hold this font's shared_ptr keep it alive; only the cache lets go.
      sizedFonts_.erase(oldest);
    }
    found = sizedFonts_.emplace(pixelSize, SizedFont{std::move(opened), 0}).first;
  }
  found->second.lastUse = ++fontUses_;
  return found->second.font;
}

}  // namespace engine::render
