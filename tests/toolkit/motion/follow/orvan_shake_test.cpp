/*
 * Checks that a shake moves its target around a resting place and puts it back exactly, whether it
 * runs out, is restarted or is switched off. Rig joins a shaker on one object to a target beneath
 * it, and needs a TestDriver created before it. The last case covers the record of the current
 * camera shaker, which belongs to a world and follows the newest one added.
 */
#include "toolkit/motion/follow/orvan_shake.h"

#include <cmath>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/data/random.h"
#include "platform/engine/test_driver.h"

namespace orvan {
namespace {

using engine::Vector3;

struct Rig {
  engine::GameObject* camera = engine::GameObject::Create("camera");
  engine::GameObject* body = engine::GameObject::Create("body", &camera->transform());
  OrvanShake* shake = camera->AddComponent<OrvanShake>();
  Rig() {
    engine::Random::Shared().SetSeed(7);
    shake->target = &body->transform();
  }
};

// The offsets are added to where the target rests, wherever that is.
TEST(OrvanShakeTest, MovesOnlyXAndYWithinTheMagnitudeAndComesBackToRest) {
  for (const Vector3 rest : {Vector3(0.0f, 0.0f, 4.0f), Vector3(5.0f, 3.0f, 4.0f)}) {
    engine::TestDriver driver;
    Rig rig;
    rig.body->transform().SetLocalPosition(rest);
    rig.shake->PlayShake(1.0f, 10.0f, 0.5f);
    bool moved = false;
    // 70 frames are about 1.17 s, past the 1 s shake, so the checks after the loop see it
    // finished.
    for (int frame = 0; frame < 70; ++frame) {
      driver.Step(1.0f / 60.0f);
      const Vector3 p = rig.body->transform().localPosition();
      // For the second rest this allows x from 4.5 to 5.5; a target set to the bare offset would
      // land near 0 and fail.
      EXPECT_LE(std::abs(p.x - rest.x), 0.5f + 1e-5f) << "rest x " << rest.x;
      EXPECT_LE(std::abs(p.y - rest.y), 0.5f + 1e-5f) << "rest y " << rest.y;
      EXPECT_FLOAT_EQ(p.z, 4.0f);
      moved = moved || p.x != rest.x || p.y != rest.y;
    }
    EXPECT_TRUE(moved);
    EXPECT_FALSE(rig.shake->isShaking());
    EXPECT_EQ(rig.body->transform().localPosition(), rest);
  }
}

TEST(OrvanShakeTest, ZeroDurationPutsTheTargetBackAtOnce) {
  engine::TestDriver driver;
  Rig rig;
  rig.body->transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
  rig.shake->PlayShake(0.0f, 10.0f, 1.0f);
  // No step has run: PlayShake itself must leave nothing shaking.
  EXPECT_FALSE(rig.shake->isShaking());
  EXPECT_EQ(rig.body->transform().localPosition(), Vector3(1.0f, 2.0f, 3.0f));
}

TEST(OrvanShakeTest, EnvelopeFadesOutOverTheSecondHalf) {
  engine::TestDriver driver;
  Rig rig;
  rig.shake->PlayShake(1.0f, 50.0f, 1.0f);
  float lateLargest = 0.0f;
  // A straight fall from 1 at 0.5 s to 0 at 1 s gives (1 - 0.9) / 0.5 = 0.2. The five frames that
  // follow end before 1 s, so they are still part of the shake.
  driver.StepFrames(54);  // past 0.9 s the envelope is at most 0.2
  for (int frame = 0; frame < 5; ++frame) {
    driver.Step();
    const Vector3 p = rig.body->transform().localPosition();
    lateLargest = std::max({lateLargest, std::abs(p.x), std::abs(p.y)});
  }
  EXPECT_LE(lateLargest, 0.2f);
}

// A second shake during the first keeps the first's rest, so the chain ends where it began.
TEST(OrvanShakeTest, ShakeStartedDuringAnotherKeepsTheFirstRest) {
  engine::TestDriver driver;
  Rig rig;
  rig.body->transform().SetLocalPosition({0.25f, -0.5f, 1.0f});
  rig.shake->PlayShake(0.5f, 20.0f, 1.0f);
  driver.StepFrames(5);
  // The second shake has to begin while the target is displaced; if it sat on its rest, a wrongly
  // taken new rest would go unnoticed.
  ASSERT_NE(rig.body->transform().localPosition(), Vector3(0.25f, -0.5f, 1.0f));
  rig.shake->PlayShake(0.5f, 20.0f, 1.0f);
  driver.StepFrames(40);
  EXPECT_FALSE(rig.shake->isShaking());
  EXPECT_EQ(rig.body->transform().localPosition(), Vector3(0.25f, -0.5f, 1.0f));

  // Once a chain has ended, the next shake takes the new resting place.
  rig.body->transform().SetLocalPosition({0.0f, 0.0f, 2.0f});
  rig.shake->PlayShake(0.1f, 20.0f, 1.0f);
  driver.StepFrames(10);
  EXPECT_EQ(rig.body->transform().localPosition(), Vector3(0.0f, 0.0f, 2.0f));
}

TEST(OrvanShakeTest, SwitchingOffMidShakePutsTheTargetBackAndKeepsItsRest) {
  const std::vector<std::pair<const char*, void (*)(Rig&, bool)>> switches = {
      {"component", [](Rig& rig, bool on) { rig.shake->SetEnabled(on); }},
      {"object", [](Rig& rig, bool on) { rig.camera->SetActive(on); }},
  };
  for (const auto& [name, turn] : switches) {
    engine::TestDriver driver;
    Rig rig;
    const Vector3 rest(0.25f, -0.5f, 1.0f);
    rig.body->transform().SetLocalPosition(rest);
    rig.shake->PlayShake(0.5f, 20.0f, 1.0f);
    driver.StepFrames(5);
    ASSERT_NE(rig.body->transform().localPosition(), rest) << name;
    // The target is back as soon as the switch is made, without a step, and the shake played after
    // switching on again must end on the same rest.
    turn(rig, false);
    EXPECT_EQ(rig.body->transform().localPosition(), rest) << name;
    turn(rig, true);
    rig.shake->PlayShake(0.5f, 20.0f, 1.0f);
    driver.StepFrames(40);
    EXPECT_EQ(rig.body->transform().localPosition(), rest) << name;
  }
}

TEST(CameraShakeTest, InstanceIsPerWorldAndClearedOnlyByTheRecordedShaker) {
  engine::TestDriver driver;
  EXPECT_EQ(CameraShake::Instance(), nullptr);
  CameraShake::PlayShake();  // nobody to shake: nothing happens

  Rig first;
  auto* older = first.camera->AddComponent<CameraShake>();
  EXPECT_EQ(CameraShake::Instance(), older);
  Rig second;
  // The newest shaker takes over the record while the older one still exists.
  auto* newer = second.camera->AddComponent<CameraShake>();
  EXPECT_EQ(CameraShake::Instance(), newer);

  engine::Object::DestroyImmediate(older);
  EXPECT_EQ(CameraShake::Instance(), newer);  // an older shaker leaves the record alone

  engine::GameObject* caller = engine::GameObject::Create("caller");
  auto* call = caller->AddComponent<CameraShakeCall>();
  call->shakeConfig = {0.5f, 10.0f, 1.0f};
  // The call names no shaker; it reaches the recorded one, so the first rig stays still.
  call->PlayShake();
  EXPECT_TRUE(newer->shaker()->isShaking());
  EXPECT_FALSE(first.shake->isShaking());

  {
    // The inner driver's world is the current one until the brace closes, so this scope has to end
    // before the checks go on in the first world.
    engine::TestDriver other;  // another world has its own record
    EXPECT_EQ(CameraShake::Instance(), nullptr);
  }

  engine::Object::DestroyImmediate(newer);
  EXPECT_EQ(CameraShake::Instance(), nullptr);
}

}  // namespace
}  // namespace orvan
