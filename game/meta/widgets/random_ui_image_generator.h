#pragma once
// RandomUIImageGenerator: at its first frame the image shows one of its sprites, drawn
// uniformly (from the shared random source, so tests can seed it).
#include <string>
#include <vector>

#include "platform/engine/core.h"
#include "platform/ui/graphic.h"

namespace zorp {

class RandomUIImageGenerator : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> targetImage;
  std::vector<std::string> possibleSprites;

  void SetRandomImage();

 protected:
  void Start() override { SetRandomImage(); }
};

}  // namespace zorp
