#pragma once
// StandInOverlay: draws the stand-ins' screens (a local test ad, a test suite, a built-in
// games-service screen, a review prompt) as a full-screen UI canvas above everything else. While
// one shows, its backdrop takes every pointer hit and the event system is switched off, so no
// pointer, key or pad reaches the game's UI for the screen's length. Without an installed overlay (headless) the
// screens still last their time, unseen.
#include <memory>

#include "platform/engine/object.h"
#include "platform/services/stand_in_stage.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class EventSystem;
class Text;
}  // namespace engine::ui

namespace engine::services {

class StandInOverlay final : public IStandInPresenter {
 public:
  // Builds the (hidden) canvas in the current world's persistent scene.
  StandInOverlay();
  ~StandInOverlay() override;

  void Show(const StandInScreen& screen) override;
  void Hide() override;

  // Makes an overlay and hands it to the current world's stand-in stage.
  static void Install();

 private:
  Ref<GameObject> root_;
  Ref<ui::Text> title_;
  Ref<ui::Text> body_;
  Ref<ui::EventSystem> pausedEvents_;
};

}  // namespace engine::services
