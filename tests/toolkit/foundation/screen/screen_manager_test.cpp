#include "toolkit/foundation/screen/screen_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "tests/toolkit/foundation/screen/screen_fixture.h"
#include "toolkit/foundation/screen/host_messages.h"
#include "toolkit/foundation/screen/screen_orientation_event.h"

namespace orvan {
namespace {

using engine::render::ScreenOrientation;

class ScreenManagerTest : public ::testing::Test, public testing::ScreenFixture {
 protected:
  ScreenManagerTest() : ScreenFixture(540, 960) {
    ScreenManager::onScreenOrientationChanged().Subscribe([this](bool isPortrait) { announced.push_back(isPortrait); });
  }
  ScreenManager* AddManager() { return engine::GameObject::Create("Screen")->AddComponent<ScreenManager>(); }

  std::vector<bool> announced;
};

TEST_F(ScreenManagerTest, WithoutAManagerTheShapeDecides) {
  EXPECT_TRUE(ScreenManager::IsPortriat());
  SetScreen(960, 540);
  EXPECT_FALSE(ScreenManager::IsPortriat());
  EXPECT_THROW(ScreenManager::CurrentOrientation(), std::logic_error);
}

TEST_F(ScreenManagerTest, TurningTheDeviceAnnouncesOnceInTheFirstFrameOfTheNewShape) {
  AddManager();
  EXPECT_EQ(ScreenManager::CurrentOrientation(), ScreenOrientation::Portrait);
  driver.StepFrames(3);
  EXPECT_TRUE(announced.empty());

  SetScreen(960, 540);
  driver.Step();
  EXPECT_EQ(announced, std::vector<bool>{false});
  EXPECT_EQ(ScreenManager::CurrentOrientation(), ScreenOrientation::LandscapeLeft);
  driver.StepFrames(3);
  EXPECT_EQ(announced.size(), 1u);

  SetScreen(600, 600);  // square counts as not narrower than tall: still landscape
  driver.Step();
  EXPECT_EQ(announced.size(), 1u);
}

TEST_F(ScreenManagerTest, AnnouncementCarriesThePlatformsReportNotTheShape) {
  AddManager();
  SetScreen(960, 540);
  Screen().orientation = ScreenOrientation::PortraitUpsideDown;  // the device says otherwise
  driver.Step();
  EXPECT_EQ(announced, std::vector<bool>{true});
  EXPECT_FALSE(ScreenManager::IsPortriat());  // the stored value follows the shape
}

TEST_F(ScreenManagerTest, HostingPageCallsOnOrientationChangeByName) {
  AddManager();  // portrait
  struct Step {
    const char* text;
    std::vector<bool> announced;
    ScreenOrientation stored;
  };
  const std::vector<Step> steps = {
      {"Portrait", {}, ScreenOrientation::Portrait},                    // no change: silent
      {"LandscapeLeft", {false}, ScreenOrientation::LandscapeLeft},     // any other text is landscape
      {"garbage", {false}, ScreenOrientation::LandscapeLeft},
      {"Portrait", {false, true}, ScreenOrientation::Portrait},
  };
  for (const Step& step : steps) {
    EXPECT_TRUE(HostMessages::Send("Screen", "OnOrientationChange", step.text)) << step.text;
    EXPECT_EQ(announced, step.announced) << step.text;
    EXPECT_EQ(ScreenManager::CurrentOrientation(), step.stored) << step.text;
  }
  EXPECT_FALSE(HostMessages::Send("Screen", "NoSuchMethod", "x"));
  EXPECT_FALSE(HostMessages::Send("Nobody", "OnOrientationChange", "Portrait"));
}

TEST_F(ScreenManagerTest, OrientationEventFiresOnEnableAndOnEveryChangeWhileEnabled) {
  AddManager();
  engine::GameObject* object = engine::GameObject::Create("listener");
  object->SetActive(false);
  auto* listener = object->AddComponent<ScreenOrientationEvent>();
  int portrait = 0, landscape = 0;
  listener->onPortraitMode.Subscribe([&] { ++portrait; });
  listener->onLandScapeMode.Subscribe([&] { ++landscape; });
  object->SetActive(true);
  EXPECT_EQ(portrait, 1);

  SetScreen(960, 540);
  Screen().orientation = ScreenOrientation::LandscapeLeft;
  driver.Step();
  EXPECT_EQ(landscape, 1);

  object->SetActive(false);
  SetScreen(540, 960);
  driver.Step();
  EXPECT_EQ(portrait, 1);  // unsubscribed while disabled
  object->SetActive(true);
  EXPECT_EQ(portrait, 2);  // the state on enable
}

}  // namespace
}  // namespace orvan
