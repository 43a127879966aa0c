/*
 * Finds places for new objects by testing random points against everything registered. PlaceWithin
 * asks the current registry first and falls back to an untested point. The registry holds plain
 * pointers it does not own, so an object must unregister before it is destroyed.
 */
#include "game/match/play/spawn_position_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/data/random.h"

namespace zorp {

engine::WorldLocal<engine::Ref<SpawnPositionManager>> SpawnPositionManager::Instance;

void SpawnPositionManager::Awake() {
  if (Instance->Get() && Instance->Get() != this) {
    // A second registry removes itself, and OnDestroy then leaves the first one's instance alone.
    Destroy(this);
    return;
  }
  *Instance = engine::Ref<SpawnPositionManager>(this);
}

void SpawnPositionManager::OnDestroy() {
  if (Instance->Get() == this) *Instance = engine::Ref<SpawnPositionManager>();
}

void SpawnPositionManager::Register(ISpawnable* object) {
  if (object && std::find(spawnedObjects_.begin(), spawnedObjects_.end(), object) == spawnedObjects_.end())
    spawnedObjects_.push_back(object);
}

void SpawnPositionManager::Unregister(ISpawnable* object) {
  spawnedObjects_.erase(std::remove(spawnedObjects_.begin(), spawnedObjects_.end(), object), spawnedObjects_.end());
}

bool SpawnPositionManager::IsPositionValid(engine::Vector3 candidate) const {
  for (const ISpawnable* object : spawnedObjects_) {
    // Depth counts in the distance. With a radius of 1.5, an object exactly 1.5 away is accepted.
    if (engine::Vector3::Distance(object->GetPosition(), candidate) < spawnRadius) return false;
  }
  return true;
}

bool SpawnPositionManager::TryGetValidPosition(engine::Vector2 xRange, engine::Vector2 yRange, float z,
                                               engine::Vector3& position) const {
  auto& random = engine::Random::Shared();
  // The search is bounded, so false means that no tried point was free, not that the area is full.
  for (int i = 0; i < kCandidatesPerSearch; ++i) {
    const engine::Vector3 candidate{random.Range(xRange.x, xRange.y), random.Range(yRange.x, yRange.y), z};
    if (IsPositionValid(candidate)) {
      position = candidate;
      return true;
    }
  }
  position = {};
  return false;
}

engine::Vector3 SpawnPositionManager::PlaceWithin(engine::Vector2 xRange, engine::Vector2 yRange, float z) {
  engine::Vector3 position;
  if (SpawnPositionManager* registry = Instance->Get(); registry && registry->TryGetValidPosition(xRange, yRange, z, position))
    return position;
  // Reached without a registry or after a failed search; this point may overlap something.
  auto& random = engine::Random::Shared();
  return {random.Range(xRange.x, xRange.y), random.Range(yRange.x, yRange.y), z};
}

}  // namespace zorp
