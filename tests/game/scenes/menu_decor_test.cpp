#include <gtest/gtest.h>

#include "game/meta/decor/eye_movement_behaviour.h"
#include "tests/game/scenes/front_end_steps.h"

using namespace zorp;
using namespace zorp::testing;

// The main menu's characters look at the pointer: their pupils move toward it, within the eyes.
TEST(MenuDecor, TheCharactersEyesFollowThePointer) {
  GameHarness game(ScreenOptions(1));
  AcceptedTermsBefore(game);
  GameClient& c = game.client(0);
  ASSERT_NE(OpenMainMenu(game, c), nullptr);
  auto offsets = [&] {
    return c.In([&] {
      // Each pupil's offset from its eye, with its reach in screen pixels (the dressed character
      // bounces, so its scale moves).
      std::vector<std::pair<engine::Vector3, float>> out;
      for (EyeMovementBehaviour* eyes : c.world().FindObjectsByType<EyeMovementBehaviour>(false))
        for (size_t i = 0; i < eyes->pupils.size(); ++i)
          out.emplace_back(eyes->pupils[i]->position() - eyes->eyesCenters[i]->position(),
                           eyes->maxPupilDistance * eyes->eyesCenters[i]->lossyScale().x);
      return out;
    });
  };
  struct Case {
    float x, y;
    bool right, up;
  };
  for (const Case& k : {Case{1270, 700, true, true}, Case{10, 10, false, false}, Case{10, 700, false, true}}) {
    c.PointerAt(k.x, k.y);
    game.StepSeconds(0.2);
    const auto seen = offsets();
    ASSERT_EQ(seen.size(), 4u);
    for (const auto& [d, reach] : seen) {
      EXPECT_EQ(d.x > 0, k.right) << k.x << "," << k.y;
      EXPECT_EQ(d.y > 0, k.up) << k.x << "," << k.y;
      EXPECT_LE(std::sqrt(d.x * d.x + d.y * d.y), reach + 0.5f);
    }
  }
  c.PointerAt(1270, 700);
  game.StepSeconds(2.0);  // the loading overlay has faded
  Screenshot(game, c, "main_menu_eyes.png");
}
