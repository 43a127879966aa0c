#pragma once
// AudioToggleBehaviour: a button that mutes and unmutes the whole game through the master
// listener volume, between 0 and audioMax (not 1).
#include <string>

#include "platform/engine/core.h"
#include "platform/ui/graphic.h"

namespace zorp {

class AudioToggleBehaviour : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> audioButtonText;
  std::string audioOnText = "AUDIO: ON";
  std::string audioOffText = "AUDIO: OFF";
  float audioMax = 0.75f;
  bool audioOn = true;

  void ToggleAudio();

 protected:
  void Awake() override;

 private:
  void ShowText();
};

}  // namespace zorp
