/*
 * Checks the order in which components receive their callbacks as objects are created, activated,
 * disabled and destroyed, then how references, parenting and child lookup behave. A TestDriver
 * owns the world under test, and its Step runs one frame. Recorder components append to a Trace,
 * and a test compares the full list, so a missing, extra or misplaced callback fails it. The Trace
 * is declared before the driver, because locals die in reverse order and the world still writes to
 * it while being torn down.
 */
#include <gtest/gtest.h>

#include "platform/engine/test_driver.h"
#include "tests/platform/engine/core/recorder.h"

using namespace engine;
using enginetest::Recorder;
using enginetest::Trace;

TEST(Lifecycle, AddComponentOnActiveObjectWakesSynchronouslyAndStartsNextUpdate) {
  Trace trace;  // outlives the world, whose teardown still records
  TestDriver driver;
  GameObject* g = GameObject::Create("a");
  g->AddComponent<Recorder>(&trace, "a");
  EXPECT_EQ(trace, (Trace{"a.Awake", "a.OnEnable"}));
  // Start waits for the first frame after waking and comes just before that frame's Update, so
  // other setup can still happen between AddComponent and Start.
  driver.Step();
  EXPECT_EQ(trace, (Trace{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivationOnly) {
  Trace trace;  // outlives the world, whose teardown still records
  TestDriver driver;
  GameObject* g = GameObject::Create("a");
  g->SetActive(false);
  g->AddComponent<Recorder>(&trace, "a");
  // Adding to an inactive object runs no callback at all; Awake is held back until the activation
  // below.
  EXPECT_TRUE(trace.empty());
  g->SetActive(true);
  g->SetActive(false);
  g->SetActive(true);
  EXPECT_EQ(trace, (Trace{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

TEST(Lifecycle, TemplateWakesInHierarchyOrderAfterBuilding) {
  Trace trace;  // outlives the world, whose teardown still records
  TestDriver driver;
  // The child gets its component before the root does, so the expected root-first order can't come
  // from the order of adding.
  Template t{"root", [&](GameObject& root) {
               GameObject* child = GameObject::Create("child", &root.transform());
               child->AddComponent<Recorder>(&trace, "child");
               root.AddComponent<Recorder>(&trace, "root");
               EXPECT_TRUE(trace.empty()) << "nothing wakes while the template is being built";
             }};
  driver.world().Instantiate(t);
  EXPECT_EQ(trace, (Trace{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST(Lifecycle, ObjectDestroyedInItsOwnWakeGetsNoFurtherCallbacksNorDoItsChildren) {
  Trace trace;  // outlives the world, whose teardown still records
  TestDriver driver;
  Template t{"root", [&](GameObject& root) {
               auto* r = root.AddComponent<Recorder>(&trace, "root");
               // Destroying the object inside Awake comes before its OnEnable, which is why the
               // trace has OnDestroy without OnDisable. The second component and the child never
               // woke, so they leave no entry.
               r->onAwake = [](Recorder& self) { Object::DestroyImmediate(&self.gameObject()); };
               root.AddComponent<Recorder>(&trace, "second");
               GameObject::Create("child", &root.transform())->AddComponent<Recorder>(&trace, "child");
             }};
  EXPECT_EQ(driver.world().Instantiate(t), nullptr);
  driver.Step();
  EXPECT_EQ(trace, (Trace{"root.Awake", "root.OnDestroy"}));
}

TEST(Lifecycle, DeferredDestroyTakesEffectAtEndOfFrame) {
  Trace trace;  // outlives the world, whose teardown still records
  TestDriver driver;
  GameObject* g = GameObject::Create("a");
  auto* r = g->AddComponent<Recorder>(&trace, "a");
  Ref<Recorder> ref(r);
  driver.Step();
  trace.clear();
  // Destroy called in Update merely marks the object: LateUpdate still runs in that frame, and
  // OnDisable and OnDestroy follow before Step returns.
  r->onUpdate = [](Recorder& self) { Object::Destroy(&self.gameObject()); };
  driver.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(trace, (Trace{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST(Lifecycle, DestroyOnlyCallsOnDestroyForComponentsThatWoke) {
  Trace trace;  // outlives the world, whose teardown still records
  TestDriver driver;
  GameObject* g = GameObject::Create("a");
  g->SetActive(false);
  g->AddComponent<Recorder>(&trace, "a");
  // This component never ran Awake, so it has nothing to undo and gets no OnDestroy.
  Object::DestroyImmediate(g);
  EXPECT_TRUE(trace.empty());
}

TEST(Lifecycle, DisabledComponentWakesButIsNotEnabledOrUpdated) {
  Trace trace;  // outlives the world, whose teardown still records
  TestDriver driver;
  GameObject* g = GameObject::Create("a");
  g->SetActive(false);
  auto* r = g->AddComponent<Recorder>(&trace, "a");
  // Disabling before the first activation separates the two states: Awake depends on the object
  // being active, while OnEnable, Start and the updates also need the component enabled.
  r->SetEnabled(false);
  g->SetActive(true);
  driver.Step();
  EXPECT_EQ(trace, (Trace{"a.Awake"}));
  r->SetEnabled(true);
  driver.Step();
  EXPECT_EQ(trace, (Trace{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST(Ref, EmptiesWhenTargetIsDestroyedAndWorksForInterfaces) {
  struct IThing { virtual ~IThing() = default; };
  struct Thing : Component, IThing {};
  TestDriver driver;
  GameObject* g = GameObject::Create("a");
  Thing* thing = g->AddComponent<Thing>();
  // IThing isn't a Component, so the reference must follow the life of the object behind the
  // interface pointer.
  Ref<IThing> asInterface(static_cast<IThing*>(thing));
  Ref<GameObject> asObject(g);
  EXPECT_TRUE(asInterface);
  EXPECT_EQ(g->GetComponent<IThing>(), static_cast<IThing*>(thing));
  Object::DestroyImmediate(g);
  EXPECT_FALSE(asInterface);
  EXPECT_FALSE(asObject);
  // Using an emptied Ref throws instead of reaching into the destroyed object.
  EXPECT_THROW(asObject->name(), std::logic_error);
}

TEST(Hierarchy, WorldPlacementIsKeptOrLocalOnReparent) {
  TestDriver driver;
  GameObject* parent = GameObject::Create("p");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  GameObject* child = GameObject::Create("c");
  child->transform().SetPosition({12, 2, 0});
  // With true the world position stays and the local one is recomputed: (12 - 10) / 2 = 1 and 2 /
  // 2 = 1. With false, further down, the local (1, 1, 0) stays and becomes the world position.
  child->SetParent(parent, true);
  EXPECT_EQ(child->transform().position(), Vector3(12, 2, 0));
  EXPECT_EQ(child->transform().localPosition(), Vector3(1, 1, 0));
  child->SetParent(nullptr, false);
  EXPECT_EQ(child->transform().position(), Vector3(1, 1, 0));
}

TEST(Hierarchy, ComponentsInChildrenAreDepthFirstAndSkipInactiveUnlessAsked) {
  struct Tag : Component {};
  TestDriver driver;
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", &root->transform());
  GameObject* a1 = GameObject::Create("a1", &a->transform());
  GameObject* b = GameObject::Create("b", &root->transform());
  // Tags are added in an order unlike the hierarchy, so the results must come from walking the
  // tree. Turning off a also hides a1, which is itself still switched on.
  for (GameObject* g : {b, a1, a, root}) g->AddComponent<Tag>();
  a->SetActive(false);
  auto names = [](const std::vector<Tag*>& tags) {
    std::vector<std::string> out;
    for (auto* t : tags) out.push_back(t->name());
    return out;
  };
  EXPECT_EQ(names(root->GetComponentsInChildren<Tag>(true)), (std::vector<std::string>{"root", "a", "a1", "b"}));
  EXPECT_EQ(names(root->GetComponentsInChildren<Tag>(false)), (std::vector<std::string>{"root", "b"}));
  EXPECT_EQ(root->Find("a/a1"), a1);
}
