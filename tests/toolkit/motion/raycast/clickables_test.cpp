#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/base/log.h"
#include "platform/engine/game_object.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/collider3d.h"
#include "tests/toolkit/foundation/screen/screen_fixture.h"
#include "toolkit/interface/input/input_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "toolkit/motion/raycast/clickable_events.h"

namespace orvan {
namespace {

// A raycaster that records its hooks.
class RecordingRaycaster : public GameRaycasting {
 public:
  std::vector<std::string> hooks;

 protected:
  void OnPosition_NoRayCastHits() override { hooks.push_back("hover none"); }
  void OnPosition_RayCastHits(const std::vector<engine::physics::RaycastHit3D>&) override { hooks.push_back("hover"); }
  void OnStartTapPosition_RayCastHits(const std::vector<engine::physics::RaycastHit3D>&) override {
    hooks.push_back("drag");
  }
  void OnStartTap_RayCastHits(const std::vector<engine::physics::RaycastHit3D>&) override { hooks.push_back("press"); }
  void OnStartTap_RayCastHits2D(const std::vector<engine::physics::RaycastHit2D>&) override {
    hooks.push_back("press 2D");
  }
};

// The screen centre (480, 270) looks down +Z through the world origin; clickables stand on it.
struct ClickRig : testing::ScreenFixture {
  engine::render::Camera* cam = nullptr;
  RecordingRaycaster* raycaster = nullptr;
  std::vector<std::string> log;
  engine::CaptureSink quiet;  // the clickables log every press

  explicit ClickRig(bool is2D = false, bool isInstance = true) {
    engine::GameObject* camObject = engine::GameObject::Create("camera");
    camObject->SetTag(engine::render::Camera::kMainCameraTag);
    camObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
    cam = camObject->AddComponent<engine::render::Camera>();
    engine::GameObject* r = engine::GameObject::Create("raycaster");
    r->SetActive(false);
    raycaster = r->AddComponent<RecordingRaycaster>();
    raycaster->camera = cam;
    raycaster->raycastDistance = 100.0f;
    raycaster->is2D = is2D;
    raycaster->isInstance = isInstance;
    r->SetActive(true);
    driver.Step();
  }
  template <class T = BasicClickableEvent>
  T* Clickable(const std::string& name, float z, bool priority, bool oneTime, bool collider3D = true) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->SetTag("Clickable");
    object->transform().SetPosition({0.0f, 0.0f, z});
    if (collider3D) object->AddComponent<engine::physics::SphereCollider3D>();
    auto* c = object->AddComponent<T>();
    c->priorityHit = priority;
    c->oneTimeClick = oneTime;
    c->onPointerDownEvent.Subscribe([this, name](ClickableEventBase&) { log.push_back(name + " down"); });
    c->onPointerClickEvent.Subscribe([this, name](ClickableEventBase&) { log.push_back(name + " click"); });
    c->onPointerUpEvent.Subscribe([this, name](ClickableEventBase&) { log.push_back(name + " up"); });
    return c;
  }
  static InputMeta At(float x, float y) {
    InputMeta meta;
    meta.screenPos = {x, y};
    return meta;
  }
  void Press(float x = 480.0f, float y = 270.0f) { InputManager::onStartTap->Invoke(At(x, y)); }
  void Release(float x = 480.0f, float y = 270.0f) { InputManager::onTapUp->Invoke(At(x, y)); }
};

using Log = std::vector<std::string>;

TEST(GameRaycastingTest, PriorityObjectsShieldThoseBehindThem) {
  for (bool priority : {true, false}) {
    SCOPED_TRACE(priority);
    ClickRig rig;
    rig.Clickable("back", 5.0f, true, false);  // registered first
    rig.Clickable("front", 0.0f, priority, false);
    rig.driver.Step();
    rig.Press();
    EXPECT_EQ(rig.log, priority ? Log{"front down"} : (Log{"front down", "back down"}));
  }
}

TEST(GameRaycastingTest, AFullClickRaisesDownClickUpAndCountsTwice) {
  ClickRig rig;
  auto* c = rig.Clickable("c", 0.0f, true, false);
  rig.driver.Step();
  rig.Press();
  rig.Release();
  EXPECT_EQ(rig.log, (Log{"c down", "c click", "c up"}));
  EXPECT_EQ(c->clicks, 2);
}

TEST(GameRaycastingTest, AOneTimeClickStopsOnThePressAndStillReportsTheRelease) {
  ClickRig rig;
  auto* c = rig.Clickable("c", 0.0f, true, true);
  rig.driver.Step();
  rig.Press();
  EXPECT_TRUE(rig.raycaster->registry().empty());
  EXPECT_FALSE(c->collider->enabled());
  rig.Release();
  rig.Press();
  EXPECT_EQ(rig.log, (Log{"c down", "c up"}));
  EXPECT_EQ(c->clicks, 1);
}

TEST(GameRaycastingTest, TheRegistryMayChangeWhileAPressIsDelivered) {
  ClickRig rig;
  auto* front = rig.Clickable("front", 0.0f, false, true);  // stops itself on its press
  auto* back = rig.Clickable("back", 5.0f, false, false);
  auto* far = rig.Clickable("far", 8.0f, false, false);
  rig.driver.Step();
  front->onPointerDownEvent.Subscribe([&](ClickableEventBase&) { back->StopEvent(); });
  rig.Press();
  EXPECT_EQ(rig.log, (Log{"front down", "far down"}));  // back left the registry before its turn
  (void)far;
}

TEST(GameRaycastingTest, SlidingOffBeforeTheReleaseIsNoClick) {
  ClickRig rig;
  rig.Clickable("c", 0.0f, true, false);
  rig.driver.Step();
  rig.Press();
  rig.Release(10.0f, 10.0f);
  EXPECT_EQ(rig.log, (Log{"c down", "c up"}));
}

TEST(GameRaycastingTest, AClickableThatNeverStartedIsIgnored) {
  ClickRig rig;
  auto* started = rig.Clickable("started", 5.0f, true, false);
  auto* waiting = rig.Clickable("waiting", 0.0f, true, false);
  waiting->autoStart = false;
  rig.driver.Step();
  rig.Press();
  EXPECT_EQ(rig.log, Log{"started down"});
  (void)started;
}

TEST(GameRaycastingTest, WithoutIsInstanceOnlyTheEventAndHooksHearThePress) {
  ClickRig rig(false, false);
  int events = 0;
  GameRaycasting::onRayCastHitStart->Subscribe([&](const std::vector<engine::physics::RaycastHit3D>&) { ++events; });
  rig.Clickable("c", 0.0f, true, false);
  rig.driver.Step();
  rig.raycaster->InputManager_onStartTap(ClickRig::At(480.0f, 270.0f));
  EXPECT_EQ(events, 1);
  EXPECT_EQ(rig.raycaster->hooks, Log{"press"});
  EXPECT_TRUE(rig.log.empty());
}

TEST(GameRaycastingTest, CancelSkipsEverythingUntilTheSwallowedRelease) {
  ClickRig rig;
  rig.Clickable("c", 0.0f, true, false);
  rig.driver.Step();
  GameRaycasting::CancelRaycastForCurrentInputDown();
  rig.Press();
  InputManager::onStartTapPosition->Invoke(ClickRig::At(480.0f, 270.0f));
  InputManager::onPosition->Invoke(ClickRig::At(480.0f, 270.0f));
  EXPECT_TRUE(rig.raycaster->hooks.empty());
  rig.Release();
  EXPECT_FALSE(rig.raycaster->_cancelRaycastForCurrentInputDown);
  InputManager::onPosition->Invoke(ClickRig::At(0.0f, 0.0f));
  EXPECT_EQ(rig.raycaster->hooks, Log{"hover none"});
  EXPECT_TRUE(rig.log.empty());
}

TEST(GameRaycastingTest, ANonFinitePositionHitsNothing) {
  ClickRig rig;
  rig.Clickable("c", 0.0f, true, false);
  rig.driver.Step();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  rig.Press(nan, 270.0f);
  InputManager::onPosition->Invoke(ClickRig::At(480.0f, std::numeric_limits<float>::infinity()));
  EXPECT_TRUE(rig.log.empty());
  EXPECT_EQ(rig.raycaster->hooks, Log{"hover none"});
}

TEST(GameRaycastingTest, AReenabledRaycasterHearsAtOnce) {
  ClickRig rig;
  rig.Clickable("c", 0.0f, true, false);
  rig.driver.Step();
  rig.raycaster->SetEnabled(false);
  rig.Press();
  EXPECT_TRUE(rig.log.empty());
  rig.raycaster->SetEnabled(true);
  rig.Press();
  EXPECT_EQ(rig.log, Log{"c down"});
}

TEST(GameRaycastingTest, AnInputTypeChangeBetweenPressAndReleaseKeepsTheClick) {
  ClickRig rig;
  rig.Clickable("c", 0.0f, true, false);
  rig.driver.Step();
  rig.Press();
  InputManager::onInputTypeChanged->Invoke(DeviceType::MouseAndKeyboard, ControlType::Pointer, nullptr);
  rig.Release();
  EXPECT_EQ(rig.log, (Log{"c down", "c click", "c up"}));
}

TEST(GameRaycastingTest, TouchDevicesFollowFingerEvents) {
  ClickRig rig;
  rig.Clickable("c", 0.0f, true, false);
  rig.driver.Step();
  InputManager::onInputTypeChanged->Invoke(DeviceType::Touch, ControlType::Pointer, nullptr);
  EXPECT_TRUE(rig.raycaster->multiTouchEventsEnabled);
  rig.Press();  // a tap event: not followed on a touch device
  EXPECT_TRUE(rig.log.empty());
  InputMeta finger = ClickRig::At(480.0f, 270.0f);
  finger.isTouch = true;
  finger.touchID = 2;
  InputManager::onTouchStart->Invoke(finger);
  InputMeta other = finger;
  other.touchID = 3;
  InputManager::onTouchEnd->Invoke(other);  // another finger: neither click nor release
  InputManager::onTouchEnd->Invoke(finger);
  EXPECT_EQ(rig.log, (Log{"c down", "c click", "c up"}));
}

TEST(GameRaycastingTest, TwoDimensionalClickablesUseTheir2DCollider) {
  ClickRig rig(true);
  auto* c = rig.Clickable("flat", 0.0f, true, true, false);
  c->gameObject().AddComponent<engine::physics::CircleCollider2D>()->SetRadius(0.5f);
  auto* bare = rig.Clickable("bare", 0.0f, true, false, false);  // no collider at all
  rig.driver.Step();
  EXPECT_TRUE(bare->started);
  rig.Press();
  EXPECT_EQ(rig.log, Log{"flat down"});
  EXPECT_EQ(rig.raycaster->hooks, Log{"press 2D"});
  EXPECT_FALSE(c->collider2D->enabled());  // stopped on its one-time press
}

}  // namespace
}  // namespace orvan

namespace orvan {
namespace {

TEST(GameRaycastingUITest, FindsUIGraphicsOnTheUILayerButNotTheJoystick) {
  engine::TestDriver driver;
  ASSERT_TRUE(engine::physics::Physics2D::Current().layers().LoadJson(R"({"layers": ["Default", "Wall", "UI"]})"));
  engine::ui::UiScreen::SetSize({1000.0f, 1000.0f});
  auto* raycaster = engine::GameObject::Create("raycaster")->AddComponent<GameRaycasting>();
  driver.Step();
  EXPECT_FALSE(raycaster->IsPointerOverUIObject({500.0f, 500.0f}));  // no event system
  engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
  engine::GameObject* canvasObject = engine::GameObject::Create<engine::ui::RectTransform>("Canvas");
  auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
  engine::GameObject* button = engine::GameObject::Create<engine::ui::RectTransform>("Button", &canvas->rectTransform());
  static_cast<engine::ui::RectTransform&>(button->transform()).SetSizeDelta({100.0f, 100.0f});
  button->AddComponent<engine::ui::Image>();
  EXPECT_FALSE(raycaster->IsPointerOverUIObject({500.0f, 500.0f}));  // on the Default layer
  button->SetLayer(2);
  EXPECT_TRUE(raycaster->IsPointerOverUIObject({500.0f, 500.0f}));
  EXPECT_FALSE(raycaster->IsPointerOverUIObject({100.0f, 100.0f}));
  button->SetName(GameRaycasting::kJoystickName);
  EXPECT_FALSE(raycaster->IsPointerOverUIObject({500.0f, 500.0f}));
}

}  // namespace
}  // namespace orvan
