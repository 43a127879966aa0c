/*
 * Checks that WorldInput gives each world its own input system, stepped by that world's frame and
 * timed by its real time. The current World::Scope decides which system the call returns.
 */
#include "platform/input/input_world.h"

#include <gtest/gtest.h>

#include "platform/engine/test_driver.h"
#include "platform/input/test_backend.h"

namespace engine::input {
namespace {

TEST(InputWorldTest, EachWorldHasItsOwnSystemSteppedAtTheStartOfTheFrame) {
  TestDriver a;
  TestDriver b;
  InputSystem* systemA = nullptr;
  {
    World::Scope scope(a.world());
    systemA = &WorldInput();
    EXPECT_EQ(&WorldInput(), systemA);
  }
  World::Scope scope(b.world());
  EXPECT_NE(&WorldInput(), systemA);

  TestInputBackend backend(WorldInput());
  // The keyboard is only queued on b's system here. Stepping b attaches it, and a's list stays
  // empty.
  const DeviceId keyboard = backend.AddKeyboard();
  EXPECT_EQ(WorldInput().FindDevice(keyboard), nullptr);
  b.Step(0.5f);
  ASSERT_NE(WorldInput().FindDevice(keyboard), nullptr);
  EXPECT_TRUE(systemA->devices().empty());

  // The input clock is the world's real time: it runs on under a zero time scale.
  b.world().time().SetTimeScale(0);
  b.Step(0.25f);
  EXPECT_DOUBLE_EQ(WorldInput().Now(), b.world().time().realtimeSinceStartup());
  // The first frame took 0.5 seconds, so anything above that shows that the second one counted
  // too.
  EXPECT_GT(WorldInput().Now(), 0.5);
}

}  // namespace
}  // namespace engine::input
