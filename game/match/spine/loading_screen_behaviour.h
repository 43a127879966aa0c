#pragma once
// LoadingScreenBehaviour: the full-screen overlay with a status text that covers session starts,
// the game scene building up and session shutdowns. LoadingMessageCycler: two lines of filler
// text drawn at random while it shows.
#include <string>
#include <vector>

#include "platform/engine/core.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace zorp {

class LoadingScreenBehaviour : public engine::Component {
 public:
  static engine::WorldLocal<engine::Ref<LoadingScreenBehaviour>> Instance;

  engine::Ref<engine::ui::Canvas> canvas;
  engine::Ref<engine::ui::CanvasGroup> group;
  float rate = 2.0f;  // alpha per second, both ways
  bool fadeIn = false;
  engine::Ref<engine::ui::Text> loadingMessageDisplay;

  void Show(const std::string& loadingMessage);
  void Hide(const std::string& loadingMessage);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void SetMessage(const std::string& text);
};

class LoadingMessageCycler : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> mainMessageDisplay;
  std::vector<std::string> quirkyMessages;
  float mainMessageInterval = 2.0f;
  engine::Ref<engine::ui::Text> prefixDisplay;
  std::vector<std::string> prefixMessages;
  float prefixMessageInterval = 5.0f;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  static void Draw(const engine::Ref<engine::ui::Text>& label, const std::vector<std::string>& pool);
  float mainMessageTimer_ = 0.0f;
  float prefixMessageTimer_ = 0.0f;
};

}  // namespace zorp
