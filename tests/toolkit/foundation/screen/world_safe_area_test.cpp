#include "toolkit/foundation/screen/world_safe_area.h"

#include <gtest/gtest.h>

#include "platform/engine/base/log.h"
#include "tests/toolkit/foundation/screen/screen_fixture.h"
#include "toolkit/foundation/screen/safe_area_to_world_space.h"

namespace orvan {
namespace {

using engine::Vector3;

// A square screen seen by the fixture's camera: at depth 10 the safe area spans -5..5 both ways.
class WorldSafeAreaTest : public ::testing::Test, public testing::ScreenFixture {
 protected:
  WorldSafeAreaTest() : ScreenFixture(500, 500) { AddMainCamera(); }
  WorldSafeArea* Make(float maxWidth = 100.0f) {
    auto* area = engine::GameObject::Create("area")->AddComponent<WorldSafeArea>();
    area->maxWidth = maxWidth;
    return area;
  }
};

TEST_F(WorldSafeAreaTest, CornersFollowTheSafeAreaAtTheObjectsDepth) {
  WorldSafeArea* area = Make();
  area->UpdateSafeArea();
  EXPECT_EQ(area->BottomLeft(), Vector3(-5, -5, 0));
  EXPECT_EQ(area->TopLeft(), Vector3(-5, 5, 0));
  EXPECT_EQ(area->BottomRight(), Vector3(5, -5, 0));
  EXPECT_EQ(area->TopRight(), Vector3(5, 5, 0));
  EXPECT_EQ(area->GetCenter(), Vector3(0, 0, 0));
  EXPECT_EQ(area->GetMiddleRight(), Vector3(5, 0, 0));
  EXPECT_EQ(area->GetMiddleTop(), Vector3(0, 5, 0));

  Screen().safeArea = engine::Rect(50, 100, 400, 300);  // a notch below and above
  area->UpdateSafeArea();
  EXPECT_EQ(area->BottomLeft(), Vector3(-4, -3, 0));
  EXPECT_EQ(area->TopRight(), Vector3(4, 3, 0));
}

TEST_F(WorldSafeAreaTest, ShapingOptions) {
  struct Case {
    const char* name;
    void (*configure)(WorldSafeArea&);
    Vector3 bottomLeft, topRight;
  };
  const std::vector<Case> cases = {
      {"width limit", [](WorldSafeArea& a) { a.maxWidth = 4; }, {-2, -5, 0}, {2, 5, 0}},
      {"no width set shrinks to the centre line", [](WorldSafeArea& a) { a.maxWidth = 0; }, {0, -5, 0}, {0, 5, 0}},
      {"x override", [](WorldSafeArea& a) {
         a.overrideXPosition = true;
         a.overrideXValue = 20;
       }, {15, -5, 0}, {25, 5, 0}},
      {"height factors", [](WorldSafeArea& a) {
         a.heightMaxBasedOnScreenNormal = 0.5f;
         a.heightMinBasedOnScreenNormal = 0.2f;
       }, {-5, -1, 0}, {5, 2.5f, 0}},
      {"offsets", [](WorldSafeArea& a) {
         a.screenOffsetX = 1;
         a.screenOffsetY = -2;
       }, {-4, -7, 0}, {4, 3, 0}},
  };
  for (const auto& c : cases) {
    WorldSafeArea* area = Make();
    c.configure(*area);
    area->UpdateSafeArea();
    EXPECT_EQ(area->BottomLeft(), c.bottomLeft) << c.name;
    EXPECT_EQ(area->TopRight(), c.topRight) << c.name;
  }
}

TEST_F(WorldSafeAreaTest, EqualSegmentsOfASquareAreItsSideMiddles) {
  WorldSafeArea* area = Make();
  area->UpdateSafeArea();
  const std::vector<Vector3> middles = {{-5, 0, 0}, {0, 5, 0}, {5, 0, 0}, {0, -5, 0}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(area->GetEqualSpacingSegmentedRectangle(4, i), middles[i]) << i;
  EXPECT_EQ(area->GetEqualSpacingSegmentedRectangle(8, 1), Vector3(-5, 2.5f, 0));  // 7.5 of 40 up the left side
  for (int count : {1, 0, -3}) EXPECT_EQ(area->GetEqualSpacingSegmentedRectangle(count, 0), Vector3(0, 0, 0)) << count;
}

TEST_F(WorldSafeAreaTest, RandomPointsStayInside) {
  WorldSafeArea* area = Make();
  area->UpdateSafeArea();
  for (int i = 0; i < 200; ++i) {
    const Vector3 p = area->GetRandomPositionInRectangle();
    EXPECT_TRUE(p.x >= -5 && p.x <= 5 && p.y >= -5 && p.y <= 5) << p.x << "," << p.y;
  }
}

TEST_F(WorldSafeAreaTest, DebugComponentLogsTheCornersEveryTenthFrame) {
  engine::CaptureSink log;
  engine::GameObject::Create("debug")->AddComponent<SafeAreaToWorldSpace>();
  driver.StepFrames(9);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Info).empty());
  driver.Step();
  EXPECT_EQ(log.Texts(engine::LogLevel::Info),
            (std::vector<std::string>{"Safe Area in World Space:", "Bottom Left: (-5.00, -5.00, 0.00)",
                                      "Top Left: (-5.00, 5.00, 0.00)", "Bottom Right: (5.00, -5.00, 0.00)",
                                      "Top Right: (5.00, 5.00, 0.00)"}));
  driver.StepFrames(10);
  EXPECT_EQ(log.Texts(engine::LogLevel::Info).size(), 10u);
}

}  // namespace
}  // namespace orvan
