// The stand-in screen drawn over a game screen: it says what it is and keeps input from the game.
#include "platform/services/overlay/stand_in_overlay.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/game_object.h"
#include "platform/engine/test_driver.h"
#include "platform/render/headless_backend.h"
#include "platform/render/rendering.h"
#include "platform/services/local_ad_mediation.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine::services {
namespace {

using namespace engine::ui;

// Puts an ad over a button that fills the screen and checks the block on input in two ways, by the
// event system's state and by a click, then the drawn pixels, and at last that input returns.
TEST(StandInOverlay, AShownAdCoversTheScreenWithItsLabelAndTakesTheInput) {
  TestDriver driver;
  auto headless = std::make_unique<render::HeadlessBackend>(480, 270);
  // Install takes ownership of the backend; this plain pointer is kept to read the drawn frame
  // later.
  render::HeadlessBackend* backend = headless.get();
  render::Rendering::Install(driver.world(), std::move(headless), {});

  // A game screen: one full-screen button.
  EventSystem* events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  GameObject* canvas = GameObject::Create<RectTransform>("Game canvas");
  canvas->AddComponent<Canvas>();
  GameObject* buttonObject = GameObject::Create<RectTransform>("Button", &canvas->transform());
  auto& rt = static_cast<RectTransform&>(buttonObject->transform());
  // Anchors from corner to corner with no size delta stretch the button over the whole canvas, so
  // a click at (240, 135), the middle of 480 x 270, lands on it unless something lies above.
  rt.SetAnchors({0, 0}, {1, 1});
  rt.SetSizeDelta({0, 0});
  buttonObject->AddComponent<Image>()->color = Color(0.2f, 0.6f, 0.3f, 1.0f);
  int clicks = 0;
  buttonObject->AddComponent<Button>()->onClick.Subscribe([&] { ++clicks; });
  const auto click = [&] {
    events->PointerDown(-1, {240, 135});
    events->PointerUp(-1, {240, 135});
  };

  StandInOverlay::Install();
  AdMediationScript script;
  script.adSeconds = 2;
  LocalAdMediation ads(script);
  ads.Initialise("7e41b09cf", "user", {AdFormat::RewardedVideo});
  driver.StepFrames(40);
  ads.ShowRewardedVideo();
  driver.StepFrames(20);
  ASSERT_TRUE(StandInStage::Current().IsShowingScreen());
  EXPECT_FALSE(events->enabled()) << "keys and pads reach no game control";
  click();
  EXPECT_EQ(clicks, 0) << "the backdrop takes the pointer";

  const std::string shot = (std::filesystem::temp_directory_path() / "zorp-stand-in-ad.png").string();
  render::Rendering::RequestScreenshot(driver.world(), shot);
  // The request is carried out by this step, which also draws the frame whose pixels are read
  // below.
  driver.Step();
  EXPECT_TRUE(std::filesystem::exists(shot));
  const Color32 corner = backend->frame().GetPixel(5, 5);
  // The button's green of 0.6 is 153 on the 0 to 255 scale, so a value under 60 can't be the bare
  // button.
  EXPECT_LT(corner.g, 60) << "the game's green is covered";
  int titlePixels = 0;  // the title's yellow letters across its band
  // The band is rows 54 to 107, from 20% to 40% of the height. A count above a low threshold, not
  // exact pixels, keeps the check independent of letter shapes.
  for (int x = 0; x < 480; ++x)
    for (int y = 54; y < 108; ++y) {
      const Color32 p = backend->frame().GetPixel(x, y);
      titlePixels += p.r > 180 && p.g > 140 && p.b < 120;
    }
  EXPECT_GT(titlePixels, 100) << "the honest title is drawn";

  // Together with the 20 frames above, this outlasts the 2 seconds the script gives the ad.
  driver.StepFrames(150);
  EXPECT_FALSE(StandInStage::Current().IsShowingScreen());
  EXPECT_TRUE(events->enabled());
  click();
  EXPECT_EQ(clicks, 1) << "input is back once the ad ends";
}

}  // namespace
}  // namespace engine::services
