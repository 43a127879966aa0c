#pragma once
// PlayerStats: the seat board at one player's seat: name, live score, rounds won and the round
// result, and the pad anchor the player teleports onto. The master client keeps the networked
// count of rounds won.
#include <array>
#include <string>

#include "platform/animation/animator.h"
#include "platform/engine/core.h"
#include "platform/net/client/network_behaviour.h"
#include "platform/render/world_text.h"

namespace zorp {

class PlayerNetworkBehaviour;

class PlayerStats : public engine::net::NetworkBehaviour {
 public:
  engine::net::Networked<int32_t> RoundsWon{this, 0};

  engine::net::RemoteCall<> Rpc_NewGame{this, engine::net::kSourceStateAuthority, engine::net::CallTarget::All,
                                        &PlayerStats::NewGameBody};
  engine::net::RemoteCall<> Rpc_RoundWonEvents{this, engine::net::kSourceStateAuthority, engine::net::CallTarget::All,
                                               &PlayerStats::RoundWonEventsBody};
  engine::net::RemoteCall<> Rpc_RoundLostEvents{this, engine::net::kSourceStateAuthority, engine::net::CallTarget::All,
                                                &PlayerStats::RoundLostEventsBody};
  engine::net::RemoteCall<> Rpc_RoundTiedEvents{this, engine::net::kSourceStateAuthority, engine::net::CallTarget::All,
                                                &PlayerStats::RoundTiedEventsBody};

  // --- scene data ---
  engine::Ref<engine::animation::Animator> animator;
  engine::Ref<engine::render::WorldText> scoreDisplay;
  engine::Ref<engine::render::WorldText> nameDisplay;
  engine::Ref<engine::Transform> playerStartingPosition;
  engine::Ref<engine::animation::Animator> roundTallyTextAnimator;
  engine::Ref<engine::render::WorldText> roundTallyText;
  engine::Ref<engine::render::WorldText> roundResultText;
  std::array<std::string, 3> resultTexts{"Winner!", "Loser!", "Tie!"};
  engine::Color winnerTextColor{1.0f, 0.62f, 0.26f, 1.0f};
  engine::Color loserTextColor{0.9f, 0.22f, 0.27f, 1.0f};
  engine::Event<> roundWon, roundLost, roundTied;
  int numberOfRounds = 1;

  bool Show() const { return show_; }
  void SetShow(bool value);
  void SetRoundtext();
  void RoundWon();
  void RoundLost();
  void RoundTied();
  void UpdateScore(int newScore);
  void SetPlayer(PlayerNetworkBehaviour* player);
  // The player last seated here; none before the first seating or once it is gone.
  PlayerNetworkBehaviour* SeatedPlayer() const { return player_.Get(); }
  void SetPlayerName(bool isLocalPlayer, const std::string& name);
  // Empties the round result's text.
  void ClearResult();
  int currentScore() const { return currentScore_; }
  // What the score text shows now.
  int shownScore() const { return shownScore_; }

 private:
  engine::Routine RollScore(int target);
  bool OnSeatOwnersPeer() const;
  void ShowResult(engine::Color colour, const std::string& word);
  void NewGameBody();
  void RoundWonEventsBody();
  void RoundLostEventsBody();
  void RoundTiedEventsBody();

  bool show_ = false;
  int currentScore_ = 0;
  int shownScore_ = 0;
  engine::RoutineHandle rollRoutine_;
  engine::Ref<PlayerNetworkBehaviour> player_;
};

}  // namespace zorp
