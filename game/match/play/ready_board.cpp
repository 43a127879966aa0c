/*
 * Rebuilds both seats' labels each frame from the match controller's boards and the players seated
 * at them. LateUpdate settles a name, status and colour per seat, passes changed names to ShowName
 * for fitting, and gathers the ready flags that decide the waiting notice.
 */
#include "game/match/play/ready_board.h"

#include "game/match/play/gameplay_manager.h"
#include "game/match/play/player_network_behaviour.h"
#include "game/match/play/player_stats.h"
#include "platform/ui/rect_transform.h"

namespace zorp {

namespace {

// A name too long for its label is cut and ends in "...", so it never wraps over the status.
void ShowName(engine::ui::Text& label, const std::string& name) {
  // The full name is set first because the loop measures the label's current text; each shortened
  // text is set again before the next measurement.
  label.SetText(name);
  const float room = label.rectTransform().size().x;
  std::string cut = name;
  while (label.preferredWidth() > room && cut.size() > 1) {
    cut.pop_back();
    while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) cut.pop_back();  // whole UTF-8 characters
    label.SetText(cut + "...");
  }
}

}  // namespace

void ReadyBoard::LateUpdate() {
  GameplayManager* controller = GameplayManager::Instance->Get();
  bool localReady = false, otherReady = false, otherSeated = false;
  for (size_t seat = 0; seat < seats.size(); ++seat) {
    PlayerStats* board = controller && seat < controller->startingPoints.size() ? controller->startingPoints[seat].Get() : nullptr;
    PlayerNetworkBehaviour* player = board ? board->SeatedPlayer() : nullptr;
    // A board can still refer to a player who now has another seat, so the player's own seat index
    // must agree too.
    const bool seated = player && player->IsSpawned() && player->StartingPointIndex.Get() == static_cast<int>(seat);
    std::string name, status;
    engine::Color colour = awaitedColour;
    if (!seated) {
      name = seat == 0 ? "Left seat" : "Right seat";
      status = emptyText;
    } else {
      const bool mine = player->HasInputAuthority();
      const std::string given = player->PlayerName.Get().str();  // Get() hands a copy
      name = !given.empty() ? given : mine ? "You" : "Opponent";
      const bool ready = player->IsPlayerReady();
      status = ready ? readyText : awaitedText;
      if (ready) colour = readyColour;
      (mine ? localReady : otherReady) = ready;
      if (!mine) otherSeated = true;
    }
    if (Seat& shown = seats[seat]; shown.name && shown.status) {
      // The uncut name is compared, so the repeated measuring runs only when the name changes.
      if (shownNames_[seat] != name) {
        shownNames_[seat] = name;
        ShowName(*shown.name, name);
      }
      shown.status->SetText(status);
      shown.status->color = colour;
    }
  }
  // An empty opposite seat counts as not ready: a ready local player alone in the match sees the
  // notice.
  const bool waiting = localReady && (!otherSeated || !otherReady);
  if (waitingNotice && waitingNotice->activeSelf() != waiting) waitingNotice->SetActive(waiting);
}

}  // namespace zorp
