/*
 * Checks how a CameraDriver on the real camera picks a live VirtualCamera, blends towards it and
 * applies its view. A test creates or disables virtual cameras, steps the world by a chosen time,
 * then reads the driver's blend state and the real camera's position and lens. The step after a
 * change starts the blend at weight 0, and later steps advance it. The fixture's linear one second
 * blend therefore takes ten more steps of 0.1 s.
 */
#include "platform/render/virtual_camera.h"

#include <gtest/gtest.h>

#include "tests/platform/render/render_fixture.h"

namespace engine::render {
namespace {

using testing::RenderFixture;

class VirtualCameras : public RenderFixture {
 protected:
  CameraDriver* cameraDriver = nullptr;

  void SetUp() override {
    // The base set-up comes first because the driver is attached to the camera it provides.
    RenderFixture::SetUp();
    cameraDriver = camera->gameObject().AddComponent<CameraDriver>();
    cameraDriver->defaultBlendTime = 1.0f;
    // A linear curve makes the weight equal to elapsed time over duration, so expected positions
    // can be worked out by hand.
    cameraDriver->defaultBlendCurve = BlendCurve::Linear;
  }

  VirtualCamera* MakeVirtual(const std::string& name, Vector3 position, float size) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetPosition(position);
    auto* vcam = object->AddComponent<VirtualCamera>();
    vcam->lens.orthographicSize = size;
    return vcam;
  }
};

TEST_F(VirtualCameras, NewestEnabledIsLiveAndBlendsReportForTheirDuration) {
  VirtualCamera* a = MakeVirtual("a", {0, 0, -10}, 5);
  driver.Step(0.1f);
  EXPECT_EQ(cameraDriver->ActiveVirtualCamera(), a);
  EXPECT_FALSE(cameraDriver->IsBlending()) << "the first camera cuts";

  VirtualCamera* b = MakeVirtual("b", {10, 0, -10}, 3);
  // Which camera is live changes as soon as b exists, before a step has moved the real camera.
  EXPECT_TRUE(b->isLive());
  EXPECT_FALSE(a->isLive());
  int blendingFrames = 0;
  driver.Step(0.1f);  // the blend starts
  ASSERT_TRUE(cameraDriver->IsBlending());
  EXPECT_EQ(cameraDriver->ActiveBlend()->to().Get(), b);
  EXPECT_FLOAT_EQ(cameraDriver->ActiveBlend()->duration(), 1.0f);
  // The loop sees weights 0, 0.1 and so on up to 0.9, which makes ten frames, and the step after
  // 0.9 ends the blend. The limit of 100 keeps an endless blend from hanging the test.
  while (cameraDriver->IsBlending() && blendingFrames < 100) {
    ++blendingFrames;
    const float weight = cameraDriver->ActiveBlend()->BlendWeight();
    EXPECT_NEAR(camera->transform().position().x, 10.0f * weight, 1e-3f);
    driver.Step(0.1f);
  }
  EXPECT_EQ(blendingFrames, 10) << "1 s of blend at 0.1 s per frame";
  EXPECT_NEAR(camera->transform().position().x, 10.0f, 1e-4f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 3.0f);

  b->gameObject().SetActive(false);  // back to a, blending again
  driver.Step(0.1f);
  EXPECT_TRUE(cameraDriver->IsBlending());
  EXPECT_EQ(cameraDriver->ActiveVirtualCamera(), a);
}

TEST_F(VirtualCameras, BlendInterruptedByAnotherStaysBlendingFromTheCurrentView) {
  MakeVirtual("a", {0, 0, -10}, 5);
  driver.Step(0.1f);
  MakeVirtual("b", {10, 0, -10}, 5);
  driver.StepFrames(5, 0.1f);  // half way: x = 4 after four advances
  const float midway = camera->transform().position().x;
  EXPECT_GT(midway, 0.0f);
  VirtualCamera* c = MakeVirtual("c", {-10, 0, -10}, 5);
  // The new blend starts from the view at about x = 4, not from b at 10, and at weight 0 the
  // camera has not moved yet.
  driver.Step(0.1f);
  ASSERT_TRUE(cameraDriver->IsBlending());
  EXPECT_EQ(cameraDriver->ActiveBlend()->to().Get(), c);
  EXPECT_NEAR(camera->transform().position().x, midway, 1e-4f) << "no jump: starts where the view was";
  int frames = 0;
  while (cameraDriver->IsBlending() && frames < 100) ++frames, driver.Step(0.1f);
  EXPECT_EQ(frames, 10) << "the second blend runs its full duration";
}

TEST_F(VirtualCameras, IgnoreTimeScaleBlendsWhileTheGameIsPaused) {
  MakeVirtual("a", {0, 0, -10}, 5);
  driver.Step(0.1f);
  MakeVirtual("b", {10, 0, -10}, 5);
  driver.world().time().SetTimeScale(0.0f);
  // The first of these steps starts the blend, but with a time scale of 0 its weight stays at 0.
  driver.StepFrames(3, 0.1f);
  EXPECT_TRUE(cameraDriver->IsBlending());
  EXPECT_NEAR(camera->transform().position().x, 0.0f, 1e-4f) << "scaled time stands still";
  // No progress was made while paused, so on unscaled time the blend still needs its full ten
  // steps.
  cameraDriver->ignoreTimeScale = true;
  int frames = 0;
  while (cameraDriver->IsBlending() && frames < 100) ++frames, driver.Step(0.1f);
  EXPECT_EQ(frames, 10);
}

TEST_F(VirtualCameras, FollowTargetAndExtensionHook) {
  // Records the stages it is called for and overrides the size in the state passed to it, so the
  // real camera gets 8 although the virtual camera's lens was set to 5.
  struct Zoom : VirtualCameraExtension {
    std::vector<CameraStage> stages;
    // No real step is negative, so a hook that was not called shows up in the check.
    float lastDeltaTime = -1;
    void PostPipelineStageCallback(VirtualCamera&, CameraStage stage, CameraState& state, float deltaTime) override {
      stages.push_back(stage);
      lastDeltaTime = deltaTime;
      if (stage == CameraStage::Body) state.lens.orthographicSize = 8.0f;
    }
  };
  GameObject* target = GameObject::Create("target");
  target->transform().SetPosition({3, 2, 0});
  VirtualCamera* vcam = MakeVirtual("a", {0, 0, -10}, 5);
  vcam->follow = &target->transform();
  auto* zoom = vcam->gameObject().AddComponent<Zoom>();
  driver.Step(0.25f);
  // x and y come from the target, while z stays at the virtual camera's -10.
  EXPECT_EQ(camera->transform().position(), Vector3(3, 2, -10));
  EXPECT_FLOAT_EQ(camera->orthographicSize, 8.0f) << "the lens the extension wrote";
  // Checked after a single step, because the list is not cleared and grows with later ones.
  EXPECT_EQ(zoom->stages, (std::vector<CameraStage>{CameraStage::Body, CameraStage::Aim, CameraStage::Noise,
                                                    CameraStage::Finalize}));
  EXPECT_FLOAT_EQ(zoom->lastDeltaTime, 0.25f);

  target->transform().SetPosition({-1, 0, 0});
  driver.Step(0.25f);
  EXPECT_EQ(camera->transform().position(), Vector3(-1, 0, -10));
  // follow is left as it was set, so the virtual camera itself has to notice that its target is
  // gone and hold its position.
  Object::DestroyImmediate(target);
  driver.Step(0.25f);
  EXPECT_EQ(camera->transform().position(), Vector3(-1, 0, -10)) << "a destroyed target leaves the camera in place";
}

}  // namespace
}  // namespace engine::render
