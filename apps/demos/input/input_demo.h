#pragma once
// The input demo scene: a camera and a few lines of text that follow the input service.
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/input/action_asset.h"
#include "platform/render/world_text.h"

namespace zorp::demos {

// Rewrites the text lines every frame from the input service and the match's actions, and logs
// every change of the detected input type.
class InputDemoPanel : public engine::Component {
 public:
  engine::render::WorldText* deviceType = nullptr;
  engine::render::WorldText* controlType = nullptr;
  engine::render::WorldText* device = nullptr;
  engine::render::WorldText* pointer = nullptr;
  engine::render::WorldText* move = nullptr;
  engine::render::WorldText* last = nullptr;
  std::shared_ptr<engine::input::ActionAsset> matchControls;

 protected:
  void Awake() override;
  void Update() override;
};

// Builds the scene in the current world, which must have rendering installed. `root` is the
// repository root (for data/input). Returns the panel.
InputDemoPanel* BuildInputDemo(const std::string& dataFolder);

}  // namespace zorp::demos
