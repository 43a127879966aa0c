#pragma once
// SpawnPositionManager: the registry of what occupies a place in the arena (crates and
// deflectors) and the search for a free place for a new one.
#include <vector>

#include "platform/engine/core.h"

namespace zorp {

class ISpawnable {
 public:
  virtual ~ISpawnable() = default;
  // The object has been placed; it registers itself.
  virtual void OnSpawned(engine::Vector3 position) = 0;
  virtual engine::Vector3 GetPosition() const = 0;
};

class SpawnPositionManager : public engine::Component {
 public:
  static constexpr int kCandidatesPerSearch = 15;
  static engine::WorldLocal<engine::Ref<SpawnPositionManager>> Instance;

  float spawnRadius = 1.5f;

  void Register(ISpawnable* object);
  void Unregister(ISpawnable* object);
  // A free place within the ranges (x and y of each range are its min and max) at depth z.
  bool TryGetValidPosition(engine::Vector2 xRange, engine::Vector2 yRange, float z, engine::Vector3& position) const;
  bool IsPositionValid(engine::Vector3 candidate) const;
  // A free place when there is one, else any point of the ranges.
  static engine::Vector3 PlaceWithin(engine::Vector2 xRange, engine::Vector2 yRange, float z);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<ISpawnable*> spawnedObjects_;
};

// SortingOrderUpdater: draws lower objects in front of higher ones through the sorting group on
// its object.
class SortingOrderUpdater : public engine::Component {
 public:
  static constexpr float kFactor = 100.0f;
  int offset = 0;
  bool alwaysUpdate = false;

  void UpdateSortingOrder();

 protected:
  void LateUpdate() override;
};

}  // namespace zorp
