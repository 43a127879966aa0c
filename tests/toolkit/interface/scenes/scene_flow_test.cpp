/*
 * Tests scene loading against a scripted build list, from start-up through queueing, held
 * activation, unloading and failure to the components that react to scenes. Boot() loads the
 * persistent scene, which creates the controller and the registry, and waits until start-up has
 * finished. Requests then go through the static loading interface, and Settle() steps until
 * nothing is loading. The trace mixes engine events with those of the scene assets, so tests can
 * check which were raised and in what order. Later tests cover the scene catalogue, the loading
 * panel and the per-scene event component.
 */
#include <gtest/gtest.h>

#include "platform/engine/test_driver.h"
#include "toolkit/interface/scenes/loading_control.h"
#include "toolkit/interface/scenes/scene_components.h"
#include "toolkit/interface/scenes/scene_initialisation.h"

using namespace engine;
using namespace orvan;

namespace {

SceneSOPtr Asset(const std::string& name) {
  auto s = std::make_shared<SceneSO>();
  s->sceneName = name;
  return s;
}

// Build list: Persistent (the controller and registry), Gate, Menu, Extra, and Broken, whose
// asset exists but which is not in the build list.
struct SceneFlow : ::testing::Test {
  // Declared before the driver and so destroyed after it: a callback that runs while the world
  // shuts down still finds a live list.
  std::vector<std::string> trace;
  TestDriver driver;
  CaptureSink logs;
  SceneSOPtr persistent = Asset("Persistent"), gate = Asset("Gate"), menu = Asset("Menu"), extra = Asset("Extra"),
             broken = Asset("Broken");

  SceneFlow() {
    driver.world().scenes().SetBuildList({
        {"Persistent",
         [this](Scene&) {
           GameObject* g = GameObject::Create("LoadingControl");
           // A zero show time keeps the panel from delaying loads; the panel test sets its own
           // value.
           g->AddComponent<LoadingControl>()->panelShowTime = 0.0f;
           g->AddComponent<SceneInitialisation>()->scenes = {persistent, gate, menu, extra, broken};
         }},
        {"Gate", [](Scene&) { GameObject::Create("gate"); }},
        {"Menu", [](Scene&) { GameObject::Create("menu"); }},
        {"Extra", [](Scene&) { GameObject::Create("extra"); }},
    });
    // The asset events and the engine event are traced separately, because a scene can be open in
    // the engine without its asset having raised "loaded".
    for (auto& s : {persistent, gate, menu, extra}) {
      s->sceneLoaded.Subscribe([this](SceneSO& a) { trace.push_back("loaded " + a.sceneName); });
      s->sceneUnLoaded.Subscribe([this](SceneSO& a) { trace.push_back("unloaded " + a.sceneName); });
    }
    driver.world().scenes().sceneLoaded.Subscribe([this](Scene* s, LoadSceneMode mode) {
      trace.push_back(std::string("engine ") + s->name() + (mode == LoadSceneMode::Additive ? " additive" : " single"));
    });
  }

  // Index 0 is the persistent scene in the build list. The helper returns void because ASSERT_TRUE
  // requires it, and the frame limit turns a start-up that hangs into a failure.
  void Boot() {
    driver.world().scenes().LoadScene(0);
    ASSERT_TRUE(driver.StepUntil([] { return *SceneInitialisation::Initiated; }, 120));
  }
  // Asks the engine and not the asset's flags, so tests can compare the two.
  bool Open(const std::string& name) { return driver.world().scenes().GetSceneByName(name) != nullptr; }
  void Settle() { ASSERT_TRUE(driver.StepUntil([] { return !LoadingControl::IsLoading(); }, 600)); }
};

}  // namespace

TEST_F(SceneFlow, StartingAloneLoadsTheFirstAdditiveSceneAndOnlyMarksIt) {
  gate->requiredScenes = {extra};
  driver.world().scenes().LoadScene(0);
  EXPECT_FALSE(*SceneInitialisation::Initiated);
  driver.Step();
  EXPECT_TRUE(LoadingControl::IsLoading());
  ASSERT_TRUE(driver.StepUntil([] { return *SceneInitialisation::Initiated; }, 120));
  EXPECT_FALSE(LoadingControl::IsLoading());
  // Gate has an engine line but no "loaded Gate": start-up sets its flag without raising its
  // event. Persistent does raise its own.
  EXPECT_EQ(trace, (std::vector<std::string>{"engine Persistent single", "loaded Persistent", "engine Gate additive"}));
  EXPECT_TRUE(gate->SceneIsLoaded());
  EXPECT_FALSE(gate->SceneIsLoading()) << "a scene marked loaded during start-up can load again later";
  EXPECT_FALSE(Open("Extra")) << "required scenes of the first additive scene are not requested";
}

TEST_F(SceneFlow, QueuedLoadsRunOneAtATimeAndDuplicatesAreDropped) {
  Boot();
  trace.clear();
  std::vector<std::string> overlaps;
  LoadingControl::LoadScene(SceneLoad::Additive(menu));
  LoadingControl::LoadScene(SceneLoad::Additive(extra));
  LoadingControl::LoadScene(SceneLoad::Additive(extra));  // queued: dropped
  LoadingControl::LoadScene(SceneLoad::Additive(menu));   // loading: refused
  // Only extra is waiting. Menu has already left the queue to load, and both repeated requests
  // were dropped.
  EXPECT_EQ(LoadingControl::instance->Get()->queuedRequests(), 1u);
  while (LoadingControl::IsLoading()) {
    driver.Step();
    // Checked on each frame, since the final state alone would not show extra opening ahead of
    // menu.
    if (Open("Extra") && !Open("Menu")) overlaps.push_back("extra before menu");
  }
  EXPECT_TRUE(overlaps.empty());
  EXPECT_EQ(trace, (std::vector<std::string>{"engine Menu additive", "loaded Menu", "engine Extra additive", "loaded Extra"}));
}

TEST_F(SceneFlow, HeldActivationWaitsAtPointNineUntilActivateScene) {
  Boot();
  SceneLoadOperation op;
  op.sceneToLoad = SceneLoad::Additive(menu);
  // Holds the scene back once its data is ready. Thirty frames pass without it opening, and the
  // controller still counts as loading meanwhile.
  op.sceneToLoad->sceneActivationOverride = true;
  LoadingControl::SceneLoadOperation(op, nullptr);
  driver.StepFrames(30);
  EXPECT_FALSE(Open("Menu"));
  EXPECT_TRUE(LoadingControl::IsLoading());
  op.loadDelay = 0.5f;
  LoadingControl::ActivateScene(op, nullptr);
  EXPECT_TRUE(logs.Contains("activate delay"));
  // Twenty default steps must add up to less than the 0.5 s delay for this check to mean anything;
  // a longer default step would need fewer frames.
  driver.StepFrames(20);
  EXPECT_FALSE(Open("Menu")) << "activation waits for the operation's delay";
  Settle();
  EXPECT_TRUE(Open("Menu"));
  EXPECT_FALSE(op.sceneToLoad->SceneActivate()) << "the grant is cleared after the load";
}

TEST_F(SceneFlow, UnloadingAQueuedOrLoadingSceneIsNotLost) {
  Boot();
  LoadingControl::LoadScene(SceneLoad::Additive(menu));
  LoadingControl::LoadScene(SceneLoad::Additive(extra));
  // The two scenes take different paths. A queued request can be dropped at once, so extra stops
  // counting as loading before any frame runs. A load under way is unloaded after it finishes,
  // hence the three extra frames after Settle().
  LoadingControl::UnloadScene({menu, extra});  // menu is loading, extra is queued
  EXPECT_FALSE(extra->SceneIsLoading());
  Settle();
  driver.StepFrames(3);
  EXPECT_FALSE(Open("Menu"));
  EXPECT_FALSE(Open("Extra"));
  EXPECT_FALSE(menu->SceneIsLoaded());
  LoadingControl::LoadScene(SceneLoad::Additive(menu));
  Settle();
  EXPECT_TRUE(Open("Menu")) << "the scene can load again afterwards";
}

// Broken is registered as an asset but absent from the build list, so the engine cannot open it.
// Its loading flag must be cleared, or later requests would be refused as duplicates, and menu
// must still get its turn.
TEST_F(SceneFlow, FailedLoadIsLoggedAndTheQueueGoesOn) {
  Boot();
  LoadingControl::LoadScene(SceneLoad::Additive(broken));
  LoadingControl::LoadScene(SceneLoad::Additive(menu));
  Settle();
  EXPECT_TRUE(logs.Contains("Scene load failed: Broken"));
  EXPECT_FALSE(broken->SceneIsLoading());
  EXPECT_TRUE(Open("Menu"));
}

TEST_F(SceneFlow, SingleModeAndRemoveActiveSceneNeverClosePersistentScene) {
  Boot();
  auto single = std::make_shared<SceneLoad>();
  single->sceneToLoad = menu;
  single->loadSceneMode = LoadSceneMode::Single;
  LoadingControl::LoadScene(single);
  Settle();
  driver.StepFrames(2);
  EXPECT_TRUE(Open("Persistent"));
  EXPECT_TRUE(Open("Menu"));
  EXPECT_FALSE(Open("Gate")) << "single mode still replaces the screens";

  auto removing = SceneLoad::Additive(extra);
  removing->removeActiveScene = true;
  // Makes the persistent scene the active one, so that removeActiveScene would pick it. The
  // removal is skipped while extra still loads.
  driver.world().scenes().SetActiveScene(driver.world().scenes().GetSceneByName("Persistent"));
  LoadingControl::LoadScene(removing);
  Settle();
  EXPECT_TRUE(Open("Persistent"));
  EXPECT_TRUE(Open("Extra"));
}

TEST_F(SceneFlow, UnloadingThePersistentSceneIsRefusedWithAWarning) {
  Boot();
  LoadingControl::UnloadScene({persistent, gate});
  driver.StepFrames(3);
  EXPECT_TRUE(Open("Persistent"));
  EXPECT_TRUE(persistent->SceneIsLoaded());
  EXPECT_FALSE(Open("Gate")) << "the other scenes of the request still go";
  EXPECT_TRUE(logs.Contains("The persistent scene Persistent is never unloaded"));
}

// Boot() is not called, so there is no controller. The request is logged and leaves the asset's
// loading flag unset, which keeps the scene loadable later.
TEST_F(SceneFlow, NoControllerIsNeutral) {
  EXPECT_FALSE(LoadingControl::IsLoading());
  LoadingControl::LoadScene(SceneLoad::Additive(menu));
  EXPECT_TRUE(logs.Contains("No loading controller"));
  EXPECT_FALSE(menu->SceneIsLoading());
}

TEST_F(SceneFlow, SecondControllerDestroysItselfAndFirstKeepsItsQueue) {
  Boot();
  LoadingControl::LoadScene(SceneLoad::Additive(menu));
  LoadingControl* first = LoadingControl::instance->Get();
  GameObject* copy = GameObject::Create("copy");
  Ref<GameObject> copyRef(copy);
  copy->AddComponent<LoadingControl>();
  // The reference is already empty without a step: the duplicate destroys its whole object while
  // it is being added, so the raw copy pointer must not be used from here on.
  EXPECT_FALSE(copyRef);
  EXPECT_EQ(LoadingControl::instance->Get(), first);
  Settle();
  EXPECT_TRUE(Open("Menu"));
}

namespace {
// Reports a fade speed and counts the calls without drawing anything, so the wait under test comes
// from the controller alone.
struct StubFade : Component, ISceneFading {
  float speed = 0.3f;
  int begun = 0;
  float FadeSpeed() const override { return speed; }
  float BeginFade(int) override {
    ++begun;
    return speed;
  }
};
}  // namespace

// Speed is a rate, so the wait is its inverse: 0.3 gives about 3.33 s. Zero must mean no wait and
// not a division by zero.
TEST_F(SceneFlow, FadedLoadWaitsOneOverFadeSpeedAndSpeedZeroIsInstant) {
  struct Case {
    float speed;
    float expectedWait;
  };
  for (const Case& c : std::vector<Case>{{0.3f, 1.0f / 0.3f}, {0.0f, 0.0f}}) {
    SCOPED_TRACE(c.speed);
    Boot();
    auto* fade = GameObject::Create("fade")->AddComponent<StubFade>();
    fade->speed = c.speed;
    SceneLoadOperation op;
    op.sceneToLoad = SceneLoad::Additive(menu);
    const double start = driver.world().time().time();
    LoadingControl::SceneLoadOperation(op, fade);
    ASSERT_TRUE(driver.StepUntil([&] { return menu->SceneIsLoading(); }, 600, 0.05f));
    // The clock moves in steps of 0.05 s, so the measured wait can overshoot by a frame; 0.06
    // allows for that.
    EXPECT_NEAR(driver.world().time().time() - start, c.expectedWait, 0.06);
    EXPECT_EQ(fade->begun, 1);
    Settle();
    // A scene that is already loaded refuses another load, so menu has to go before the next pass.
    LoadingControl::UnloadScene({menu});
    driver.StepFrames(3);
  }
}

// Both lists must hold together, and empty lists are met. Loading A satisfies the condition and
// loading B breaks it again. The flags are set directly, with no engine scene involved.
TEST(LoadSceneConditionTest, FollowsTheLoadedFlags) {
  TestDriver driver;
  auto a = Asset("A"), b = Asset("B");
  auto* condition = GameObject::Create("c")->AddComponent<LoadSceneCondition>();
  EXPECT_TRUE(condition->conditionMet());
  condition->scenesLoadedConditions = {a};
  condition->scenesUnLoadedConditions = {b};
  EXPECT_FALSE(condition->conditionMet());
  a->SceneLoadedOnInitiation();
  EXPECT_TRUE(condition->conditionMet());
  b->SceneLoadedOnInitiation();
  EXPECT_FALSE(condition->conditionMet());
}

#include "toolkit/interface/scenes/scene_catalogue.h"

// Menu requires Backdrop, which appears after it, so names can be resolved only once the entries
// have been read. Of five entries two remain: the second Menu, the number and the nameless entry
// are skipped. Text that is not JSON gives an empty list instead of an exception.
TEST(SceneCatalogueTest, ResolvesRequiredScenesAndSkipsBadEntries) {
  CaptureSink logs;
  auto scenes = SceneCatalogue::FromJson(R"([
    {"sceneName":"Menu","requiredScenes":["Backdrop","Nowhere"]},
    {"sceneName":"Backdrop","addSceneAudio":true},
    {"sceneName":"Menu"}, 7, {"requiredScenes":[]}])");
  ASSERT_EQ(scenes.size(), 2u);
  ASSERT_EQ(scenes[0]->requiredScenes.size(), 1u);
  EXPECT_EQ(scenes[0]->requiredScenes[0], scenes[1]);
  EXPECT_TRUE(scenes[1]->addSceneAudio);
  EXPECT_TRUE(logs.Contains("unknown scene: Nowhere"));
  EXPECT_TRUE(logs.Contains("duplicate Menu"));
  EXPECT_TRUE(SceneCatalogue::FromJson("{not json").empty());
}

// A wrong type costs the member and not the whole entry: Menu stays with addSceneAudio at its
// default of false. The second entry loses its name that way and is dropped, leaving one scene.
// The last argument is the source name that prefixes the messages.
TEST(SceneCatalogueTest, MembersOfTheWrongTypeKeepTheirDefaultsAndAreNamed) {
  CaptureSink logs;
  auto scenes = SceneCatalogue::FromJson(R"([
    {"sceneName":"Menu","addSceneAudio":"yes"},
    {"sceneName":5}])", {}, "data/scenes/scenes.json");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_FALSE(scenes[0]->addSceneAudio);
  EXPECT_TRUE(logs.Contains("data/scenes/scenes.json: \"addSceneAudio\" has the wrong type"));
  EXPECT_TRUE(logs.Contains("data/scenes/scenes.json: \"sceneName\" has the wrong type"));
}

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "toolkit/interface/ui/orvan_ui_base.h"
#include "toolkit/interface/ui/orvan_ui_properties.h"

TEST_F(SceneFlow, LoadingPanelShowsAndHidesOncePerLoadThatAsksForIt) {
  Boot();
  LoadingControl* control = LoadingControl::instance->Get();
  GameObject* canvasObject = GameObject::Create<ui::RectTransform>("panel canvas", &control->transform());
  auto* canvas = canvasObject->AddComponent<ui::Canvas>();
  GameObject* panelObject = GameObject::Create<ui::RectTransform>("panel", &canvasObject->transform());
  panelObject->SetActive(false);  // authored before it wakes
  panelObject->AddComponent<ElementProperties>();
  auto* panel = panelObject->AddComponent<OrvanUIPanel>();
  panel->startActiveState = false;
  panelObject->SetActive(true);
  control->uiPanel = Ref<OrvanUIPanel>(panel);
  control->canvas = Ref<ui::Canvas>(canvas);
  control->panelShowTime = 0.2f;
  std::vector<std::string> events;
  control->onMenuOpen.Subscribe([&] { events.push_back("open"); });
  control->onMenuClose.Subscribe([&] { events.push_back("close"); });

  auto shown = [](SceneSOPtr s) {
    auto load = SceneLoad::Additive(std::move(s));
    load->showUI = true;
    return load;
  };
  LoadingControl::LoadScene(shown(menu));
  LoadingControl::LoadScene(shown(extra));
  LoadingControl::LoadScene(SceneLoad::Additive(gate));  // loaded already: refused
  Settle();
  // Two full pairs show that the panel closes for menu before it opens for extra. The refused gate
  // request adds no pair.
  EXPECT_EQ(events, (std::vector<std::string>{"open", "close", "open", "close"}));
  EXPECT_TRUE(Open("Menu"));
  EXPECT_TRUE(Open("Extra"));
  driver.StepFrames(150);  // 2 s after the last close the menu's canvas is off
  EXPECT_FALSE(canvas->enabled());
}

TEST_F(SceneFlow, SceneEventsComponentFiresAtItsFirstFrameWhenLoadedAndOnEveryLoad) {
  Boot();
  LoadingControl::LoadScene(SceneLoad::Additive(menu));
  Settle();
  auto* events = GameObject::Create("events")->AddComponent<SceneSOEvents>();
  // Disabled while the scene is assigned, so that enabling the component already finds it. The
  // handlers are attached before the next step and so hear the first-frame event.
  events->SetEnabled(false);
  events->_sceneSo = menu;
  events->SetEnabled(true);
  int loads = 0, unloads = 0;
  events->onSceneLoad.Subscribe([&] { ++loads; });
  events->onSceneUnload.Subscribe([&] { ++unloads; });
  driver.Step();
  EXPECT_EQ(loads, 1) << "already loaded at its first frame";
  LoadingControl::UnloadScene({menu});
  driver.StepFrames(3);
  LoadingControl::LoadScene(SceneLoad::Additive(menu));
  Settle();
  EXPECT_EQ(unloads, 1);
  // One from the first frame, for a scene that was already open, and one from the reload.
  EXPECT_EQ(loads, 2);
}
