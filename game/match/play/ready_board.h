#pragma once
// ReadyBoard: the options step's view of both seats, on every peer: who sits there, who is ready
// and who is awaited; once the local player is ready and the other is not, a notice says that
// the match waits for the other. It reads the seated players' networked ready flags each frame.
#include <array>
#include <string>

#include "platform/engine/core.h"
#include "platform/engine/math/color.h"
#include "platform/ui/graphic.h"

namespace zorp {

class ReadyBoard : public engine::Component {
 public:
  struct Seat {
    engine::Ref<engine::ui::Text> name;
    engine::Ref<engine::ui::Text> status;
  };
  std::array<Seat, 2> seats;
  engine::Ref<engine::GameObject> waitingNotice;
  std::string readyText = "Ready!";
  std::string awaitedText = "Getting ready...";
  std::string emptyText = "Joining...";
  engine::Color readyColour = engine::Color::White();
  engine::Color awaitedColour = engine::Color::White();

  bool WaitingNoticeShown() const { return waitingNotice && waitingNotice->activeSelf(); }

 protected:
  void LateUpdate() override;

 private:
  std::array<std::string, 2> shownNames_;  // the full names last shown, before any cut
};

}  // namespace zorp
