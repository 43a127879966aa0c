/*
 * Checks the conversions between world, screen and viewport space, the choice of main camera, the
 * layering of a second camera and the screen's reported state. The conversion tests work on the
 * fixture's camera and compare points worked out by hand from its size, placement and aspect.
 * Tests that change the backend or the scene step a frame before they read the result. The last
 * test builds its own driver and backend, because it needs another screen size and a dpi.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "tests/platform/render/render_fixture.h"

namespace engine::render {
namespace {

using testing::RenderFixture;

// Each axis may differ by 0.001, which absorbs float rounding in the matrix work. The label is
// printed on failure and tells which table row or step broke.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

class CameraConversions : public RenderFixture {};

TEST_F(CameraConversions, OrthographicTable) {
  struct Case { const char* name; Vector3 world; Vector3 screen; Vector3 viewport; };
  // Size 5 on a 200 x 100 screen: 20 x 10 world units, the camera 10 units behind z = 0.
  const std::vector<Case> cases = {
      {"centre", {0, 0, 0}, {100, 50, 10}, {0.5f, 0.5f, 10}},
      {"top right", {10, 5, 0}, {200, 100, 10}, {1, 1, 10}},
      {"bottom left", {-10, -5, 0}, {0, 0, 10}, {0, 0, 10}},
      {"behind the plane", {2.5f, -1, 5}, {125, 40, 15}, {0.625f, 0.4f, 15}},
  };
  // Every row is checked in both directions, so an error in a projection cannot hide behind the
  // same error in its inverse. With 200 pixels for 20 units, one unit is 10 pixels: world x 2.5
  // gives 100 + 25 = 125 on screen and 125 / 200 = 0.625 in the viewport. The z of a screen point
  // is the distance from the camera, here 5 - (-10) = 15.
  for (const Case& c : cases) {
    ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, c.name);
    ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport, c.name);
    ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world, c.name);
    ExpectNear(camera->ViewportToWorldPoint(c.viewport), c.world, c.name);
    ExpectNear(camera->ScreenToViewportPoint(c.screen), c.viewport, c.name);
  }
}

TEST_F(CameraConversions, FollowsPlacementRotationRectAndScreenSize) {
  camera->transform().SetPosition({3, 4, -10});
  ExpectNear(camera->WorldToScreenPoint({3, 4, 0}), {100, 50, 10}, "moved camera");
  // After a quarter turn the camera's right is no longer the world's x axis. Ten units along it is
  // half the view's width, so the point must land on the right edge, viewport x 1.
  camera->transform().SetRotation(Quaternion::Euler(0, 0, 90));
  const Vector3 right = camera->transform().right();
  ExpectNear(camera->WorldToViewportPoint(Vector3(3, 4, 0) + right * 10.0f), {1, 0.5f, 10}, "rotated camera");
  // The checks below add plain x and y offsets, which hold only for an unrotated camera.
  camera->transform().SetRotation(Quaternion::Identity());

  camera->rect = Rect(0.5f, 0.0f, 0.5f, 1.0f);  // right half: 100 x 100 pixels, aspect 1
  EXPECT_EQ(camera->pixelRect(), Rect(100, 0, 100, 100));
  // With aspect 1 the view reaches 5 units to each side, so (3 + 5, 4 + 5) is its top right
  // corner. Screen points count from the whole screen's left edge, hence x 200 and not 100.
  ExpectNear(camera->WorldToScreenPoint({8, 9, 0}), {200, 100, 10}, "half-screen camera");

  camera->rect = Rect(0, 0, 1, 1);
  backend->Resize(400, 100);
  driver.Step();
  // 400 / 100 gives aspect 4. The height stays 10 units, so half the width is now 20 and the right
  // edge lies at x 3 + 20 = 23.
  EXPECT_NEAR(camera->aspect(), 4.0f, 1e-6f);
  ExpectNear(camera->WorldToScreenPoint({23, 4, 0}), {400, 50, 10}, "wider screen shows more");
}

TEST_F(CameraConversions, PerspectiveProjectionAndRays) {
  camera->orthographic = false;
  // Half the height equals depth times tan 45, so it is 10 at depth 10 and 20 at depth 20. Aspect
  // 2 doubles that sideways, which puts the right edge at x 20 for depth 10.
  camera->fieldOfView = 90.0f;  // at depth 10 the view is 20 units tall
  ExpectNear(camera->WorldToViewportPoint({0, 10, 0}), {0.5f, 1.0f, 10}, "top edge at depth 10");
  ExpectNear(camera->WorldToViewportPoint({0, 20, 10}), {0.5f, 1.0f, 20}, "top edge at depth 20");
  ExpectNear(camera->ViewportToWorldPoint({1, 0.5f, 10}), {20, 0, 0}, "right edge at depth 10");

  const Ray ray = camera->ScreenPointToRay({200, 100, 0});
  ExpectNear(ray.direction, Vector3(20, 10, 10).Normalized(), "through the corner");
  // The ray does not have to start at the camera's position, so the gap between the two is taken
  // off the distance before the corner point is compared.
  ExpectNear(ray.GetPoint((Vector3(20, 10, 10)).Magnitude() - (ray.origin - Vector3(0, 0, -10)).Magnitude()),
             {20, 10, 0}, "reaches the corner point");

  camera->orthographic = true;
  const Ray parallel = camera->ScreenPointToRay({150, 75, 0});
  ExpectNear(parallel.direction, {0, 0, 1}, "orthographic rays run along the view");
  // Pixel (150, 75) lies 50 right of and 25 above the centre; at 10 pixels per unit that is (5,
  // 2.5).
  ExpectNear(parallel.origin, {5, 2.5f, -10 + camera->nearClipPlane}, "from the near plane");
}

class MainAndCanvasCameras : public RenderFixture {};

TEST_F(MainAndCanvasCameras, MainIsTheFirstEnabledTaggedCamera) {
  EXPECT_EQ(Camera::main(), camera);
  GameObject* other = GameObject::Create("Other");
  other->SetTag(Camera::kMainCameraTag);
  Camera* second = other->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), camera);
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  // The first camera is still disabled here, so switching off the second one's object leaves no
  // candidate and main() gives null.
  other->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(MainAndCanvasCameras, CanvasCameraDrawsOnlyTheUiLayerOverTheWorld) {
  const int uiLayer = 5;
  // Without this the main camera would draw the UI layer too, and the blue pixel below would not
  // prove that the canvas camera drew it.
  camera->cullingMask &= ~(1u << uiLayer);
  Camera* canvas = CreateCanvasCamera(uiLayer);
  EXPECT_TRUE(canvas->gameObject().CompareTag("CanvasCamera"));
  EXPECT_EQ(canvas->gameObject().layer(), uiLayer);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{camera, canvas}));

  AddSprite("world", Color32(255, 0, 0, 255), {0, 0, 0});
  SpriteRenderer* ui = AddSprite("ui", Color32(0, 0, 255, 255), {5, 0, 0});
  ui->gameObject().SetLayer(uiLayer);
  // A high sorting order does not lift a world sprite above what a later camera draws.
  AddSprite("world under ui", Color32(0, 255, 0, 255), {5, 0, 1}, 50);
  EXPECT_EQ(PixelAfterFrame(100, 50), Color32(255, 0, 0, 255));
  EXPECT_EQ(Pixel(150, 50), Color32(0, 0, 255, 255)) << "the canvas camera draws after the main one";
  EXPECT_EQ(Pixel(10, 10), kBackground) << "the canvas camera does not clear";
}

TEST(Screen, FollowsTheBackendAndAnnouncesResizes) {
  TestDriver driver;
  auto headless = std::make_unique<HeadlessBackend>(300, 200, 160.0f);
  // Install takes ownership of the backend, so the raw pointer is taken before the move to resize
  // it later.
  HeadlessBackend* backend = headless.get();
  Rendering::Install(driver.world(), std::move(headless), {});
  std::vector<std::pair<int, int>> sizes;
  Screen::resized().Subscribe([&](int w, int h) { sizes.emplace_back(w, h); });
  EXPECT_EQ(Screen::width(), 300);
  EXPECT_EQ(Screen::dpi(), 160.0f);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);

  backend->Resize(100, 250);
  backend->SetSafeAreaInsets(0, 30, 0, 20);
  // The first step reports the new size; the second has nothing new and must stay silent.
  driver.Step();
  driver.Step();
  EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{100, 250}})) << "one notification per change";
  EXPECT_EQ(Screen::height(), 250);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
  // The insets 30 and 20 leave 250 - 50 = 200 pixels of height, and the area starts 20 up from the
  // bottom.
  EXPECT_EQ(Screen::safeArea(), Rect(0, 20, 100, 200));

  Screen::SetFullScreen(true);
  driver.Step();
  EXPECT_TRUE(Screen::fullScreen());
}

}  // namespace
}  // namespace engine::render
