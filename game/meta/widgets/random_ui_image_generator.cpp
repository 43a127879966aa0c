/*
 * Picks a sprite by random index, leaving the image unchanged when it cannot.
 */
#include "game/meta/widgets/random_ui_image_generator.h"

#include "platform/engine/base/log.h"
#include "platform/engine/data/random.h"

namespace zorp {

void RandomUIImageGenerator::SetRandomImage() {
  if (!targetImage || possibleSprites.empty()) {
    engine::Log::Warning("No image found or sprite array is empty.");
    return;
  }
  // The list is not empty here, so three sprites give index 0, 1 or 2.
  const int index = engine::Random::Shared().Range(0, static_cast<int>(possibleSprites.size()));
  targetImage->sprite = possibleSprites[static_cast<size_t>(index)];
}

}  // namespace zorp
