#pragma once
// The prototype's networked props and scene pieces.
//
// FlagNetworkBehaviour: the flag at a course's end; its object shows only while NotCollected.
//   RPC_ReturnFlag (any peer, run on the state authority) sets the state; a state outside the
//   enumeration is dropped.
// ObstacleCourseBehaviour: a course that rises, rests and descends at resetSpeed per tick time;
//   its three tracks each show one randomly chosen segment. A deposited flag sends a resting
//   course down; at its lower limit the flag is reset and, in game, new segments are drawn and
//   the course rises again. The course keeps its own x and z throughout.
// OscillatingNetworkBehaviour: slides between two local positions on a sine of a networked phase
//   (a random start up to 2 pi), spinning about its axis.
// StartingPointBehaviour: a starting pad with its score and name texts.
// SimpleRotator: turns its object every frame by rotateEuler degrees a second.
#include <array>
#include <optional>
#include <string>

#include "platform/engine/core.h"
#include "platform/net/client/network_behaviour.h"
#include "platform/net/client/network_types.h"
#include "platform/ui/graphic.h"

namespace zorp::prototype {

class FlagNetworkBehaviour : public engine::net::NetworkBehaviour {
 public:
  enum class CollectedState : uint8_t { NotCollected = 0, Held = 1, Deposited = 2, Resetting = 3, Dropped = 4 };
  static constexpr float localCollectedTimerLimit = 2.0f;

  engine::net::Networked<CollectedState> Collected{this, CollectedState::NotCollected, &FlagNetworkBehaviour::OnCollectionChanged};
  engine::net::RemoteCall<CollectedState> RPC_ReturnFlag{this, engine::net::kSourceAny, engine::net::CallTarget::StateAuthority,
                                                  &FlagNetworkBehaviour::ReturnFlagBody};

  engine::Ref<engine::GameObject> flagObject;
  std::optional<CollectedState> localCollectedState;
  float localCollectedTimer = 0.0f;

  void Spawned() override { OnCollectionChanged(); }
  void OnCollectionChanged();

 protected:
  void Update() override;

 private:
  void ReturnFlagBody(CollectedState state, const engine::net::RpcInfo& info);
  void ShowFlag(CollectedState state);
};

class ObstacleCourseBehaviour : public engine::net::NetworkBehaviour {
 public:
  static constexpr size_t kTracks = 3;

  engine::net::Networked<int32_t> Direction{this, 0};
  engine::net::Networked<bool> InGame{this, false};
  engine::net::Networked<engine::net::NetworkArray<int32_t, kTracks>> CourseSegmentValues{
      this, engine::net::NetworkArray<int32_t, kTracks>{}, &ObstacleCourseBehaviour::OnChangeObstacleCourseTracks};

  engine::Ref<FlagNetworkBehaviour> flag;
  float resetSpeed = 1.0f;
  float lowerLimit = -5.0f;
  std::array<engine::Ref<engine::Transform>, kTracks> ObstacleCourseTracks;

  void StartGame();
  void EndGame();
  void RandomizeTracks();
  void Spawned() override;
  void FixedUpdateNetwork() override;

 private:
  void OnChangeObstacleCourseTracks();
};

class OscillatingNetworkBehaviour : public engine::net::NetworkBehaviour {
 public:
  engine::net::Networked<float> OscillatingValue{this, 0.0f};
  float oscillateRate = 1.0f;
  engine::Vector3 localMin;
  engine::Vector3 localMax;
  engine::Vector3 spinAxis{0, 1, 0};
  float spinRate = 0.0f;

  void Spawned() override;
  void FixedUpdateNetwork() override;
};

class StartingPointBehaviour : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> scoreDisplay;
  engine::Ref<engine::ui::Text> nameDisplay;

  void UpdateScore(int score);
  void SetPlayerName(bool isLocalPlayer, const std::string& name);
};

class SimpleRotator : public engine::Component {
 public:
  enum class Space { World, Self };
  engine::Vector3 rotateEuler;
  Space space = Space::Self;

 protected:
  void Update() override;
};

}  // namespace zorp::prototype
