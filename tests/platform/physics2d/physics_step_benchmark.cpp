// Cost of one physics step with 50 trigger colliders moving through 50 solid ones, so later
// changes can see regressions in the trigger search.
#include <cmath>

#include <benchmark/benchmark.h>

#include "platform/engine/core.h"
#include "platform/engine/test_driver.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/physics2d.h"
#include "platform/physics2d/physics_world2d.h"
#include "platform/physics2d/trigger_handler2d.h"

namespace engine::physics {
namespace {

void BM_StepWith50Triggers(benchmark::State& state) {
  PhysicsWorld2D world({0, 0});
  std::vector<BodyId> movers;
  for (int i = 0; i < 50; ++i) {
    const BodyId body = world.CreateBody({.type = BodyType::Kinematic, .position = {float(i % 10), float(i / 10)}});
    // Mover groups run from 1 to 50 and wall groups from 100 to 149. They must not meet, as
    // colliders of one group never touch and such a pair would drop out of the measured work.
    world.CreateCollider(body, {.shape = CircleShape{0.4f}, .isTrigger = true, .group = std::uint64_t(i + 1)});
    movers.push_back(body);
    const BodyId wall = world.CreateBody({.position = {float(i % 10) + 0.5f, float(i / 10) + 0.5f}});
    world.CreateCollider(wall, {.shape = BoxShape{{0.3f, 0.3f}}, .group = std::uint64_t(i + 100)});
  }
  size_t contacts = 0;
  world.SetTriggerListener([&](const TriggerEvent&) { ++contacts; });
  float t = 0;
  for (auto _ : state) {
    t += 0.02f;
    for (size_t i = 0; i < movers.size(); ++i) {
      const Vector2 home{float(i % 10), float(i / 10)};
      // Poses are worked out from the fixed home, so movers do not drift away from their walls
      // over a long run. The timed part includes these 50 pose changes as well as the step.
      world.SetBodyPose(movers[i], home + Vector2{std::sin(t + float(i)) * 0.5f, std::cos(t) * 0.5f}, 0);
    }
    world.Step(0.02f);
  }
  benchmark::DoNotOptimize(contacts);
}
BENCHMARK(BM_StepWith50Triggers);

// Counts reports, as a game handler would look at each one.
class CountingHandler : public Component, public ITriggerHandler2D {
 public:
  void OnTriggerStay2D(Collider2D&) override { ++stays; }
  size_t stays = 0;
};

// The same through game objects: transforms read each step, handlers found and called.
void BM_ObjectStepWith50Triggers(benchmark::State& state) {
  TestDriver driver;
  Physics2D& physics = Physics2D::Current();
  physics.SetAutoStep(false);
  std::vector<GameObject*> movers;
  for (int i = 0; i < 50; ++i) {
    GameObject* mover = GameObject::Create("trigger");
    mover->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
    mover->AddComponent<CountingHandler>();
    movers.push_back(mover);
    GameObject* wall = GameObject::Create("wall");
    wall->transform().SetPosition({float(i % 10) + 0.5f, float(i / 10) + 0.5f, 0});
    wall->AddComponent<BoxCollider2D>()->SetSize({0.3f, 0.3f});
  }
  float t = 0;
  for (auto _ : state) {
    t += 0.02f;
    for (size_t i = 0; i < movers.size(); ++i) {
      // Movers get no position when they are created; the first pass of this loop puts them on the
      // grid before the first Step.
      movers[i]->transform().SetPosition(
          {float(i % 10) + std::sin(t + float(i)) * 0.5f, float(i / 10) + std::cos(t) * 0.5f, 0});
    }
    physics.Step(0.02f);
  }
}
BENCHMARK(BM_ObjectStepWith50Triggers);

}  // namespace
}  // namespace engine::physics
