/*
 * Drives one seat's board: the rolling score, the tally of rounds won, the player's name and the
 * round result. The state authority changes the networked tally and raises the result calls, while
 * the three result bodies act only on the peer that owns the seated player. SetPlayer therefore
 * has to come before a result, since a board without a player shows none. The score itself is
 * local to each peer and moves through a routine that UpdateScore replaces.
 */
#include "game/match/play/player_stats.h"

#include "game/meta/social/username_display.h"

#include <cmath>

#include "game/match/play/player_network_behaviour.h"
#include "game/match/play/score_count_up.h"
#include "platform/net/client/network_runner.h"

namespace zorp {

void PlayerStats::SetShow(bool value) {
  show_ = value;
  if (animator) animator->SetBool("show", value);
}

void PlayerStats::SetRoundtext() {
  // A match of fewer than two rounds shows no tally; otherwise one win out of three reads "1/3".
  if (numberOfRounds < 2 || !IsSpawned()) return;
  if (roundTallyText) roundTallyText->SetText(std::to_string(RoundsWon.Get()) + "/" + std::to_string(numberOfRounds));
  if (roundTallyTextAnimator) roundTallyTextAnimator->SetBool("showRoundText", true);
}

void PlayerStats::RoundWon() {
  if (!HasStateAuthority()) return;
  RoundsWon = RoundsWon.Get() + 1;
  Rpc_RoundWonEvents();
  if (roundTallyTextAnimator) roundTallyTextAnimator->SetTrigger("RoundIncrease");
  SetRoundtext();
}

void PlayerStats::RoundTied() {
  if (!HasStateAuthority()) return;
  RoundsWon = RoundsWon.Get() + 1;  // a tie counts as won for both seats
  Rpc_RoundTiedEvents();
  if (roundTallyTextAnimator) roundTallyTextAnimator->SetTrigger("RoundIncrease");
  SetRoundtext();
}

void PlayerStats::RoundLost() {
  // A loss leaves the count alone, so the tally text needs no refresh.
  if (HasStateAuthority()) Rpc_RoundLostEvents();
}

void PlayerStats::UpdateScore(int newScore) {
  // Two roll-ups running together would both write the same text, so the old one is stopped first.
  if (rollRoutine_.IsRunning()) StopRoutine(rollRoutine_);
  rollRoutine_ = StartRoutine(RollScore(newScore));
}

// A roll-up replaced before it ends leaves currentScore_ at its old value: the next one starts
// from the last completed score.
engine::Routine PlayerStats::RollScore(int target) {
  // Lives in the routine's own frame, so the callback's reference to it stays valid while the
  // count-up is awaited.
  int lastShown = currentScore_;
  co_await ScoreCountUp(currentScore_, target, [this, &lastShown](int shown) {
    // The trigger fires only when the displayed number changes, not at every step of the count-up.
    if (shown != lastShown) {
      if (animator) animator->SetTrigger("Increased");
      lastShown = shown;
    }
    shownScore_ = shown;
    if (scoreDisplay) scoreDisplay->SetText(std::to_string(shown));
  });
  currentScore_ = target;
}

void PlayerStats::SetPlayer(PlayerNetworkBehaviour* player) { player_ = engine::Ref<PlayerNetworkBehaviour>(player); }

void PlayerStats::SetPlayerName(bool isLocalPlayer, const std::string& name) {
  // World text has no markup; control characters are still dropped.
  const std::string shown = SafeName(name);
  // A name with nothing left after cleaning falls back to "You" or "Opponent".
  if (nameDisplay) nameDisplay->SetText(!shown.empty() ? shown : isLocalPlayer ? "You" : "Opponent");
}

bool PlayerStats::OnSeatOwnersPeer() const {
  // No player, or one not yet spawned, counts as not owned here.
  PlayerNetworkBehaviour* player = player_.Get();
  return player && player->IsSpawned() && player->HasInputAuthority();
}

void PlayerStats::ShowResult(engine::Color colour, const std::string& word) {
  if (roundResultText) {
    roundResultText->color = colour;
    roundResultText->SetText(word);
  }
  if (animator) animator->SetTrigger("RoundResult");
}

void PlayerStats::ClearResult() {
  if (roundResultText) roundResultText->SetText("");
}

void PlayerStats::NewGameBody() {
  // A roll-up left running would write over the zero below and at its end set currentScore_ to the
  // old game's target.
  if (rollRoutine_.IsRunning()) StopRoutine(rollRoutine_);
  if (HasStateAuthority()) RoundsWon = 0;
  currentScore_ = 0;
  shownScore_ = 0;
  if (scoreDisplay) scoreDisplay->SetText("0");
}

void PlayerStats::RoundWonEventsBody() {
  if (!OnSeatOwnersPeer()) return;
  roundWon.Invoke();
  ShowResult(winnerTextColor, resultTexts[0]);
}

void PlayerStats::RoundLostEventsBody() {
  if (!OnSeatOwnersPeer()) return;
  roundLost.Invoke();
  ShowResult(loserTextColor, resultTexts[1]);
}

void PlayerStats::RoundTiedEventsBody() {
  if (!OnSeatOwnersPeer()) return;
  roundTied.Invoke();
  // A tie takes the winner's colour, in line with RoundTied counting it as a won round.
  ShowResult(winnerTextColor, resultTexts[2]);
}

}  // namespace zorp
