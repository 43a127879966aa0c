/*
 * Drives a camera manager through whole frames and checks which camera holds the view as cameras
 * are requested, released or destroyed. ManagerRig builds the manager with its named cameras,
 * records the id in each change notice, and lets a test read the stack, the live camera and the
 * on/off state of a camera object. Requests come from direct calls to the manager's static
 * functions or from control components. A test that needs something done before the manager's
 * first frame passes false for start and calls Start itself.
 */
#include "toolkit/motion/camera/virtual_camera_manager.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/base/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/test_driver.h"
#include "toolkit/interface/scenes/scene_initialisation.h"
#include "toolkit/motion/camera/virtual_camera_control.h"

namespace orvan {
namespace {

// Counts how often its object is switched off.
class OffCounter : public engine::Component {
 public:
  int offs = 0;

 protected:
  // Runs as the object goes from on to off, so a camera switched off and straight back on within
  // one call still leaves a count that the on/off state alone would hide.
  void OnDisable() override { ++offs; }
};

VirtualCameraReferencePtr MakeCamera(const std::string& id) {
  auto record = std::make_shared<VirtualCameraReference>();
  engine::GameObject* object = engine::GameObject::Create("vcam " + id);
  record->virtualCamera = object->AddComponent<engine::render::VirtualCamera>();
  object->AddComponent<OffCounter>();
  record->virtualCameraObject = object;
  record->cameraID = id;
  return record;
}

struct ManagerRig {
  engine::TestDriver driver;
  VirtualCameraManager* manager = nullptr;
  std::vector<std::string> changes;

  explicit ManagerRig(std::vector<std::string> ids = {"Player", "A", "B"}, bool start = true) {
    // Subscribes before Start, so the first camera's own change is recorded too. The handler holds
    // this, so the rig must stay at one address while changes can arrive.
    VirtualCameraManager::onCameraChanged->Subscribe(
        [this](const VirtualCameraReference& r) { changes.push_back(r.cameraID); });
    if (start) Start(ids);
  }
  void Start(const std::vector<std::string>& ids) {
    engine::GameObject* object = engine::GameObject::Create("manager");
    // Kept off while the list is filled, so the manager does not wake before its cameras are
    // there.
    object->SetActive(false);
    manager = object->AddComponent<VirtualCameraManager>();
    for (const std::string& id : ids) manager->virtualCameras.push_back(MakeCamera(id));
    object->SetActive(true);
    driver.Step();
  }
  std::vector<std::string> Stack() const {
    std::vector<std::string> out;
    for (const auto& r : manager->activeCameras) out.push_back(r->cameraID);
    return out;
  }
  std::string Live() const { return VirtualCameraManager::CurrentCameraRef()->cameraID; }
  bool On(const std::string& id) const {
    return VirtualCameraManager::GetVirtualCameraReference(id)->virtualCameraObject->activeSelf();
  }
};

using Ids = std::vector<std::string>;

TEST(VirtualCameraManagerTest, StartsOnTheFirstCamera) {
  ManagerRig rig;
  EXPECT_EQ(rig.Stack(), Ids{"Player"});
  EXPECT_EQ(rig.Live(), "Player");
  EXPECT_EQ(rig.manager->debug_cameraID, "Player");
  EXPECT_EQ(rig.changes, Ids{"Player"});
  EXPECT_TRUE(rig.On("Player"));
  EXPECT_FALSE(rig.On("A"));
}

TEST(VirtualCameraManagerTest, ReleasingFallsBackDownTheStackAndTellsListeners) {
  ManagerRig rig;
  VirtualCameraManager::SetActiveCamera("A");
  VirtualCameraManager::SetActiveCamera("B");
  EXPECT_EQ(rig.Stack(), (Ids{"Player", "A", "B"}));
  EXPECT_TRUE(rig.On("B"));
  EXPECT_FALSE(rig.On("A"));
  VirtualCameraManager::RemoveActiveCamera("B");
  EXPECT_EQ(rig.Live(), "A");
  EXPECT_TRUE(rig.On("A"));
  EXPECT_FALSE(rig.On("B"));
  VirtualCameraManager::RemoveActiveCamera("A");
  EXPECT_EQ(rig.Live(), "Player");
  // One entry for the start, two for the requests and two for the releases, where the camera that
  // regains the view is the one reported.
  EXPECT_EQ(rig.changes, (Ids{"Player", "A", "B", "A", "Player"}));
}

TEST(VirtualCameraManagerTest, EmptyStackFallsBackToTheFirstCamera) {
  ManagerRig rig;
  VirtualCameraManager::SetActiveCamera("A");
  VirtualCameraManager::SetActiveCamera("B");
  VirtualCameraManager::SetActiveCamera("Player");  // the default clears the stack
  EXPECT_EQ(rig.Stack(), Ids{"Player"});
  VirtualCameraManager::RemoveActiveCamera("Player");
  EXPECT_EQ(rig.Stack(), Ids{"Player"});  // nothing active: the first camera is requested again
  EXPECT_TRUE(rig.On("Player"));
}

TEST(VirtualCameraManagerTest, ACameraRequestedTwiceStaysLiveWithoutFlickerAfterOneRelease) {
  ManagerRig rig;
  VirtualCameraManager::SetActiveCamera("A");
  auto* counter = VirtualCameraManager::GetVirtualCameraReference("A")->virtualCameraObject->GetComponent<OffCounter>();
  // A was created on and is off after the first frame, so the counter may already have moved; the
  // test compares against this starting value.
  const int offsBefore = counter->offs;
  VirtualCameraManager::SetActiveCamera("A");
  VirtualCameraManager::RemoveActiveCamera("A");
  // Two requests take two releases: after one the stack still holds A above Player, and after the
  // second Player is live.
  EXPECT_EQ(rig.Stack(), (Ids{"Player", "A"}));
  EXPECT_TRUE(rig.On("A"));
  EXPECT_EQ(counter->offs, offsBefore);
  VirtualCameraManager::RemoveActiveCamera("A");
  EXPECT_EQ(rig.Live(), "Player");
  EXPECT_FALSE(rig.On("A"));
}

TEST(VirtualCameraManagerTest, ReleasingACameraOffTheStackKeepsTheTopLive) {
  ManagerRig rig;
  VirtualCameraManager::SetActiveCamera("A");
  // Switched on without a request, so B is on but not on the stack; releasing it must still turn
  // it off.
  VirtualCameraManager::GetVirtualCameraReference("B")->virtualCameraObject->SetActive(true);
  rig.changes.clear();
  VirtualCameraManager::RemoveActiveCamera("B");
  EXPECT_FALSE(rig.On("B"));
  EXPECT_EQ(rig.Live(), "A");
  EXPECT_TRUE(rig.changes.empty());  // the live camera did not change
}

TEST(VirtualCameraManagerTest, UnknownAndDuplicateIdsAreProgrammingErrors) {
  ManagerRig rig;
  EXPECT_THROW(VirtualCameraManager::SetActiveCamera("nope"), std::out_of_range);
  EXPECT_THROW(VirtualCameraManager::RemoveActiveCamera("nope"), std::out_of_range);
  EXPECT_EQ(rig.Stack(), Ids{"Player"});

  // Thrown at the manager's first frame: the frame's guard logs it with the manager and goes on.
  ManagerRig duplicate({}, false);
  engine::CaptureSink logs;
  EXPECT_NO_THROW(duplicate.Start({"Player", "A", "A"}));
  EXPECT_TRUE(logs.Contains("Unhandled error in 'manager' (orvan::VirtualCameraManager): Duplicate camera id: A"));
}

TEST(VirtualCameraManagerTest, WithoutAManagerTheStaticsDoNothing) {
  engine::TestDriver driver;
  // With no manager in the world even an id nobody defined gives null, where a running manager
  // would throw out_of_range.
  EXPECT_EQ(VirtualCameraManager::SetActiveCamera("A"), nullptr);
  VirtualCameraManager::RemoveActiveCamera("A");
  EXPECT_EQ(VirtualCameraManager::CurrentCameraRef(), nullptr);
}

TEST(VirtualCameraControlTest, ACameraRequestedBeforeTheManagerStartsStaysLive) {
  ManagerRig rig({}, false);
  SceneInitialisation::Initiated = true;
  engine::GameObject* object = engine::GameObject::Create("control");
  object->SetActive(false);
  auto* control = object->AddComponent<VirtualCameraControl>();
  control->initialiseOnStart = true;
  control->activeOnStart = true;
  control->cameraID = "A";
  object->SetActive(true);
  rig.Start({"Player", "A"});  // the control starts first, in the same frame
  // Player was not pushed beneath A: a request already made takes the place of the manager's first
  // camera.
  EXPECT_EQ(rig.Stack(), Ids{"A"});
  EXPECT_EQ(rig.Live(), "A");
  EXPECT_FALSE(rig.On("Player"));
}

TEST(VirtualCameraControlTest, WaitsForTheSceneSetAndDrivesTheTimeScaleSetting) {
  ManagerRig rig({"Player", "A"});
  engine::GameObject* brainObject = engine::GameObject::Create("brain");
  rig.manager->_brain = brainObject->AddComponent<engine::render::CameraDriver>();
  SceneInitialisation::Initiated = false;
  auto* control = engine::GameObject::Create("control")->AddComponent<VirtualCameraControl>();
  control->initialiseOnStart = true;
  control->activeOnStart = true;
  control->ignoreTimescale = true;
  control->removeOnDisable = true;
  control->cameraID = "A";
  // The control is set up but the flag is still false, so three frames pass without a request; the
  // first step after it turns true makes one.
  rig.driver.StepFrames(3);
  EXPECT_EQ(rig.Live(), "Player");
  SceneInitialisation::Initiated = true;
  rig.driver.Step();
  EXPECT_EQ(rig.Live(), "A");
  EXPECT_TRUE(rig.manager->_brain->ignoreTimeScale);
  // removeOnDisable turns this into a release, without a step, and the time scale setting is taken
  // back with it.
  control->SetEnabled(false);
  EXPECT_EQ(rig.Live(), "Player");
  EXPECT_FALSE(rig.manager->_brain->ignoreTimeScale);
}

TEST(VirtualCameraControlReferenceTest, DestroyedOnTopHandsTheViewBack) {
  ManagerRig rig({"Player", "A"});
  VirtualCameraManager::SetActiveCamera("A");
  engine::GameObject* object = engine::GameObject::Create("carrier");
  auto* control = object->AddComponent<VirtualCameraControlReference>();
  // This id is not in the manager's list; the component brings its own reference, so the stack can
  // hold a camera the manager was not given.
  control->cameraReference->cameraID = "cutscene";
  control->cameraReference->virtualCameraObject = engine::GameObject::Create("cutscene cam");
  control->SetActiveCamera();
  EXPECT_EQ(rig.Live(), "cutscene");
  EXPECT_FALSE(rig.On("A"));
  rig.changes.clear();
  // No call releases the camera here. Destroying its carrier has to do it, and the step gives the
  // destruction a frame to take effect.
  engine::Object::Destroy(object);
  rig.driver.Step();
  EXPECT_EQ(rig.Live(), "A");
  EXPECT_TRUE(rig.On("A"));
  EXPECT_EQ(rig.changes, Ids{"A"});
}

}  // namespace
}  // namespace orvan
