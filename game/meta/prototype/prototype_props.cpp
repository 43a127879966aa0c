/*
 * Moves the prototype's props and shows their networked state. Course and flag drive each other
 * through Collected: a deposited flag starts the descent, the course marks it Resetting, and at
 * the bottom the flag becomes NotCollected, which shows its object again. Oscillators derive their
 * position from a networked phase, while pads and rotators act only on local scene objects.
 */
#include "game/meta/prototype/prototype_props.h"

#include <cmath>

#include "platform/engine/data/random.h"
#include "platform/net/client/network_runner.h"

namespace zorp::prototype {

// --- flag ---

void FlagNetworkBehaviour::ShowFlag(CollectedState state) {
  if (flagObject) flagObject->SetActive(state == CollectedState::NotCollected);
}

void FlagNetworkBehaviour::OnCollectionChanged() {
  ShowFlag(Collected.Get());
  // A networked change settles what is shown, so a pending local state is dropped.
  localCollectedState.reset();
}

void FlagNetworkBehaviour::ReturnFlagBody(CollectedState state, const engine::net::RpcInfo&) {
  // A byte from the network that names no state is dropped.
  if (static_cast<uint8_t>(state) > static_cast<uint8_t>(CollectedState::Dropped)) return;
  Collected = state;
}

void FlagNetworkBehaviour::Update() {
  // While a local state is pending, a two-second wait runs. If no networked change has cleared it
  // by then, the flag object goes back to what Collected says.
  if (!localCollectedState || !IsSpawned()) return;
  localCollectedTimer += engine::Time::deltaTime();
  if (localCollectedTimer < localCollectedTimerLimit) return;
  if (*localCollectedState != Collected.Get()) ShowFlag(Collected.Get());
  localCollectedState.reset();
  localCollectedTimer = 0.0f;
}

// --- course ---

void ObstacleCourseBehaviour::StartGame() {
  InGame = true;
  Direction = 1;
}

void ObstacleCourseBehaviour::EndGame() {
  InGame = false;
  // This descends at twice the speed of a flag reset. With InGame false, the course is not sent up
  // again at the bottom.
  Direction = -2;
}

void ObstacleCourseBehaviour::RandomizeTracks() {
  for (size_t i = 0; i < kTracks; ++i) {
    const int children = ObstacleCourseTracks[i] ? static_cast<int>(ObstacleCourseTracks[i]->childCount()) : 0;
    // A missing or empty track stores 0, so no random index is drawn from an empty range.
    CourseSegmentValues.SetAt(i, children > 0 ? engine::Random::Shared().Range(0, children) : 0);
  }
}

void ObstacleCourseBehaviour::Spawned() {
  if (HasStateAuthority()) RandomizeTracks();
  OnChangeObstacleCourseTracks();
}

void ObstacleCourseBehaviour::OnChangeObstacleCourseTracks() {
  const auto values = CourseSegmentValues.Get();
  for (size_t i = 0; i < kTracks; ++i) {
    if (!ObstacleCourseTracks[i]) continue;
    for (size_t j = 0; j < ObstacleCourseTracks[i]->childCount(); ++j)
      ObstacleCourseTracks[i]->GetChild(j)->gameObject().SetActive(static_cast<int32_t>(j) == values[i]);
  }
}

// Every peer moves the course by its networked direction; the state authority alone writes.
void ObstacleCourseBehaviour::FixedUpdateNetwork() {
  const bool authority = HasStateAuthority();
  const int32_t direction = Direction.Get();
  engine::Vector3 position = transform().position();
  if (direction != 0) {
    // Direction is both sign and speed factor: at resetSpeed 1 and a 0.02 s tick, 1 raises the
    // course by 0.02 and -2 lowers it by 0.04.
    position.y += static_cast<float>(direction) * Runner()->DeltaTime() * resetSpeed;
    transform().SetPosition(position);
    if (direction < 0 && position.y < lowerLimit) {
      if (authority && flag) flag->Collected = FlagNetworkBehaviour::CollectedState::NotCollected;
      if (authority && InGame.Get()) {
        RandomizeTracks();
        Direction = 1;
      }
      // The overshoot is removed: with a limit of -5, a step to -5.02 is set back to -5.
      transform().SetPosition({position.x, lowerLimit, position.z});
    } else if (direction > 0 && position.y >= 0.0f) {
      transform().SetPosition({position.x, 0.0f, position.z});
      if (authority) Direction = 0;
    }
  } else if (authority && flag && flag->Collected.Get() == FlagNetworkBehaviour::CollectedState::Deposited) {
    Direction = -1;
    // Leaving Deposited uses up the deposit, so it starts one descent and not another when the
    // course next rests.
    flag->Collected = FlagNetworkBehaviour::CollectedState::Resetting;
  }
}

// --- oscillator ---

void OscillatingNetworkBehaviour::Spawned() {
  // A random starting phase keeps several oscillators from moving in step.
  if (HasStateAuthority()) OscillatingValue = engine::Random::Shared().Value() * 6.2831855f;
}

void OscillatingNetworkBehaviour::FixedUpdateNetwork() {
  const float dt = Runner()->DeltaTime();
  if (HasStateAuthority()) OscillatingValue = OscillatingValue.Get() + dt * oscillateRate;
  // Maps the sine from -1..1 to 0..1: a phase of 0 gives 0.5, halfway between localMin and
  // localMax.
  const float t = std::clamp(std::sin(OscillatingValue.Get()) * 0.5f + 0.5f, 0.0f, 1.0f);
  transform().SetLocalPosition(engine::Vector3::Lerp(localMin, localMax, t));
  if (spinRate != 0.0f)
    transform().SetLocalRotation(transform().localRotation() * engine::Quaternion::AngleAxis(spinRate * dt, spinAxis));
}

// --- pads and rotator ---

void StartingPointBehaviour::UpdateScore(int score) {
  if (scoreDisplay) scoreDisplay->SetText(std::to_string(score));
}

void StartingPointBehaviour::SetPlayerName(bool isLocalPlayer, const std::string& name) {
  if (!nameDisplay) return;
  // A given name wins even for the local player; without one, the local pad reads "You" and others
  // stay blank.
  nameDisplay->SetText(!name.empty() ? name : isLocalPlayer ? "You" : "");
}

void SimpleRotator::Update() {
  // Scaling by frame time keeps the speed independent of frame rate: 90 degrees a second over 0.02
  // s turns 1.8 degrees.
  transform().Rotate(rotateEuler * engine::Time::deltaTime(), space == Space::World);
}

}  // namespace zorp::prototype
