/*
 * Checks camera helpers: a zoom that follows the screen's aspect ratio, a blend watcher, a canvas
 * camera chooser and a camera switched on for an animation. Each test sets up a screen fixture
 * before its cameras. The zoom tests call the pipeline callback directly and read the returned
 * lens, while the others step the fixture's driver. The blend test also drives the camera driver
 * by hand after each step.
 */
#include "toolkit/motion/camera/camera_effects.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "tests/toolkit/foundation/screen/screen_fixture.h"

namespace orvan {
namespace {

using engine::render::CameraStage;
using engine::render::CameraState;

// The base class is constructed first, so the 1920 x 1080 screen is in place before any camera is
// created.
struct ZoomRig : testing::ScreenFixture {
  ZoomRig() : testing::ScreenFixture(1920, 1080) {
    engine::GameObject* object = engine::GameObject::Create("vcam");
    camera = object->AddComponent<engine::render::VirtualCamera>();
    zoom = object->AddComponent<AspectRatioZoomExtension>();
    engine::GameObject* real = engine::GameObject::Create("camera");
    real->SetTag(engine::render::Camera::kMainCameraTag);
    mainCamera = real->AddComponent<engine::render::Camera>();
  }
  // Every call starts from a fresh CameraState, so a lens value that differs from the default was
  // written by this call. Only the blend inside the extension carries over between calls.
  CameraState Run(float dt, CameraStage stage = CameraStage::Body) {
    CameraState state;
    zoom->PostPipelineStageCallback(*camera, stage, state, dt);
    return state;
  }
  engine::render::VirtualCamera* camera = nullptr;
  AspectRatioZoomExtension* zoom = nullptr;
  engine::render::Camera* mainCamera = nullptr;
};

// The blend runs from aspect ratio 1.5 over a span of 0.7, so 16:9 gives (1.778 - 1.5) / 0.7,
// about 0.397. Each step closes a tenth of the gap (2 x 0.05), and after 300 steps nothing
// measurable is left.
TEST(AspectRatioZoomExtensionTest, SixteenByNineSettlesAtTheExpectedLens) {
  ZoomRig rig;
  CameraState state;
  for (int i = 0; i < 300; ++i) state = rig.Run(0.05f);
  EXPECT_NEAR(rig.zoom->currentBlend, (16.0f / 9.0f - 1.5f) / 0.7f, 1e-4f);
  EXPECT_NEAR(state.lens.orthographicSize, 6.81f, 0.01f);
  // The main camera's projection decides which lens value is written. The blend has already
  // settled, so one call is enough to read the field of view.
  rig.mainCamera->orthographic = false;
  state = rig.Run(0.05f);
  EXPECT_NEAR(state.lens.fieldOfView, 52.06f, 0.01f);
}

TEST(AspectRatioZoomExtensionTest, EasesAtBlendSpeedOnlyInTheBodyStage) {
  ZoomRig rig;
  // Outside the Body stage neither the blend nor the lens may change.
  const CameraState untouched = rig.Run(0.1f, CameraStage::Aim);
  EXPECT_EQ(rig.zoom->currentBlend, 0.0f);
  EXPECT_EQ(untouched.lens.orthographicSize, engine::render::LensSettings{}.orthographicSize);
  rig.Run(0.1f);  // one fifth of the way (2 x 0.1)
  EXPECT_NEAR(rig.zoom->currentBlend, 0.2f * (16.0f / 9.0f - 1.5f) / 0.7f, 1e-5f);
}

TEST(AspectRatioZoomExtensionTest, AScreenWithoutHeightKeepsTheLastBlend) {
  ZoomRig rig;
  rig.Run(0.1f);
  const float before = rig.zoom->currentBlend;
  // A height of 0 gives no aspect ratio to work with. The blend must stay as it was, because a NaN
  // stored in it would spread to every later step.
  rig.SetScreen(1920, 0);
  const CameraState state = rig.Run(0.1f);
  EXPECT_EQ(rig.zoom->currentBlend, before);
  EXPECT_FALSE(std::isnan(state.lens.orthographicSize));
  rig.SetScreen(1920, 1080);
  // One step brought the blend to about 0.079; the next closes a fifth of the remaining gap and
  // reaches about 0.143.
  rig.Run(0.1f);
  EXPECT_GT(rig.zoom->currentBlend, before);  // recovers once the screen has a height again
}

TEST(CheckForCameraBlendingTest, TwoBlendsInARowGiveOneStartAndOneFinish) {
  testing::ScreenFixture screen;
  engine::GameObject* brainObject = engine::GameObject::Create("brain");
  auto* driver = brainObject->AddComponent<engine::render::CameraDriver>();
  // At 0.1 per frame a blend lasts about five frames, so the third camera arrives while the first
  // blend is still running.
  driver->defaultBlendTime = 0.5f;
  brainObject->AddComponent<CheckForCameraBlending>();
  int starts = 0, finishes = 0;
  CheckForCameraBlending::onCameraBlendStarted->Subscribe([&](const engine::render::CameraBlend&) { ++starts; });
  CheckForCameraBlending::onCameraBlendFinished->Subscribe([&] { ++finishes; });
  // The driver is advanced by hand after the engine's step, so each call is one complete frame of
  // camera work.
  auto frame = [&] {
    screen.driver.Step(0.1f);
    driver->Drive();
  };
  engine::GameObject::Create("first")->AddComponent<engine::render::VirtualCamera>();
  frame();
  frame();
  engine::GameObject::Create("second")->AddComponent<engine::render::VirtualCamera>();
  frame();  // blend 1 starts
  frame();
  engine::GameObject::Create("third")->AddComponent<engine::render::VirtualCamera>();
  frame();  // blend 2 replaces it with no idle frame
  EXPECT_EQ(starts, 1);
  // Ten frames are twice the blend time, enough for the second blend to end and raise the single
  // finish event.
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(finishes, 1);
}

// The order is the toolkit's main camera, the one tagged CanvasCamera, then the engine's main
// camera. With useOrvan false the first is passed over even though it exists, so the fourth case
// expects "tagged".
TEST(AssignCameraToCanvasTest, FallsThroughToWhateverCameraThereIs) {
  struct Case {
    bool orvanMain, tagged, engineMain, useOrvan;
    const char* expected;
  };
  const Case cases[] = {
      {true, true, true, true, "orvan"},   {false, true, true, true, "tagged"},
      {false, false, true, true, "main"},  {true, true, true, false, "tagged"},
      {false, false, false, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected ? c.expected : "none");
    testing::ScreenFixture screen;
    if (c.orvanMain) {
      screen.AddMainCamera()->gameObject().SetName("orvan");
    }
    if (c.tagged) {
      engine::GameObject* object = engine::GameObject::Create("tagged");
      object->SetTag("CanvasCamera");
      object->AddComponent<engine::render::Camera>();
    }
    if (c.engineMain) {
      engine::GameObject* object = engine::GameObject::Create("main");
      object->SetTag(engine::render::Camera::kMainCameraTag);
      object->AddComponent<engine::render::Camera>();
    }
    engine::GameObject* canvasObject = engine::GameObject::Create<engine::ui::RectTransform>("canvas");
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    // The flag has to be set before the step below, since the choice of camera depends on it.
    canvasObject->AddComponent<AssignCameraToCanvas>()->useOrvanMainCamera = c.useOrvan;
    screen.driver.Step();
    if (!c.expected) {
      EXPECT_FALSE(canvas->worldCamera);
      // With no camera at all the canvas keeps none, so the name check below has nothing to read.
      continue;
    }
    ASSERT_TRUE(canvas->worldCamera);
    EXPECT_EQ(canvas->worldCamera->gameObject().name(), c.expected);
  }
}

TEST(AnimatedVirtualCameraTest, SwitchesItsCameraOffAtStartAndOnToPlay) {
  testing::ScreenFixture screen;
  // The camera has an object of its own, so switching it off leaves the component that controls it
  // active.
  engine::GameObject* cam = engine::GameObject::Create("cam");
  auto* animated = engine::GameObject::Create("anim")->AddComponent<AnimatedVirtualCamera>();
  animated->camera = cam;
  animated->delay = 2;
  screen.driver.Step();
  EXPECT_FALSE(cam->activeSelf());
  animated->PlayCameraAnimation();
  EXPECT_TRUE(cam->activeSelf());
  EXPECT_TRUE(animated->IsInvoking("TriggerAnimation"));
  // Seven frames of 0.3 add up to 2.1, just past the delay of 2, so the pending call has run.
  screen.driver.StepFrames(7, 0.3f);
  EXPECT_FALSE(animated->IsInvoking("TriggerAnimation"));
  animated->StopCamera();
  EXPECT_FALSE(cam->activeSelf());
}

}  // namespace
}  // namespace orvan
