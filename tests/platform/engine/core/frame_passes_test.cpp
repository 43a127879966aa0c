// The frame visits only the components a pass can have work for, and keeps each object's
// activeInHierarchy as flags and parents change. Both are shortcuts: these tests hold them to what
// the full walk over every component and every parent chain would give.
#include <gtest/gtest.h>

#include <random>

#include "platform/engine/test_driver.h"
#include "tests/platform/engine/core/recorder.h"

using namespace engine;
using enginetest::Recorder;
using enginetest::Trace;

namespace {

// Overrides only the late update: it still starts, and keeps its late update for good.
class LateOnly : public Component {
 public:
  explicit LateOnly(Trace* trace) : trace_(trace) {}

 protected:
  void Start() override { trace_->push_back("late.Start"); }
  void LateUpdate() override { trace_->push_back("late.LateUpdate"); }

 private:
  Trace* trace_;
};

// Overrides nothing of the frame.
class Inert : public Component {};

// Counts fixed steps only.
class FixedOnly : public Component {
 public:
  int steps = 0;

 protected:
  void FixedUpdate() override { ++steps; }
};

bool WalkedActive(const GameObject& g) {
  for (const GameObject* p = &g; p; p = p->parent()) {
    if (!p->activeSelf()) return false;
  }
  return true;
}

}  // namespace

TEST(FramePasses, EachComponentGetsExactlyTheCallsItOverridesFrameAfterFrame) {
  Trace trace;
  TestDriver driver;
  GameObject* g = GameObject::Create("g");
  g->AddComponent<Inert>();
  g->AddComponent<LateOnly>(&trace);
  auto* fixed = g->AddComponent<FixedOnly>();
  g->AddComponent<Recorder>(&trace, "rec");
  trace.clear();
  for (int frame = 0; frame < 3; ++frame) driver.Step(1.0 / 60.0);
  EXPECT_EQ(trace, (Trace{"late.Start", "rec.Start", "rec.Update", "late.LateUpdate", "rec.LateUpdate",  // frame 1
                          "rec.Update", "late.LateUpdate", "rec.LateUpdate",                           // frame 2
                          "rec.Update", "late.LateUpdate", "rec.LateUpdate"}));
  const int steps = fixed->steps;
  EXPECT_GT(steps, 0);
  driver.Step(1.0 / 60.0);
  EXPECT_EQ(fixed->steps, steps + 1) << "one fixed step a frame at 60 frames a second";
}

TEST(FramePasses, AComponentThatWaitedInactiveStartsWhenItsObjectActivates) {
  Trace trace;
  TestDriver driver;
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", &parent->transform());
  parent->SetActive(false);
  child->AddComponent<Recorder>(&trace, "c");
  for (int frame = 0; frame < 3; ++frame) driver.Step();
  EXPECT_TRUE(trace.empty());
  parent->SetActive(true);
  driver.Step();
  EXPECT_EQ(trace, (Trace{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
}

TEST(FramePasses, AComponentDestroyedByAnEarlierOneInThePassIsNotCalled) {
  Trace trace;
  TestDriver driver;
  GameObject* g = GameObject::Create("g");
  auto* first = g->AddComponent<Recorder>(&trace, "first");
  auto* second = g->AddComponent<Recorder>(&trace, "second");
  driver.Step();
  first->onUpdate = [second](Recorder&) { Object::DestroyImmediate(second); };
  trace.clear();
  driver.Step();
  EXPECT_EQ(trace, (Trace{"first.Update", "second.OnDisable", "second.OnDestroy", "first.LateUpdate"}));
}

TEST(FramePasses, ManyComponentsComeAndGoAndTheRestKeepTheirCreationOrder) {
  Trace trace;
  TestDriver driver;
  GameObject* g = GameObject::Create("g");
  std::vector<Recorder*> recorders;
  for (int i = 0; i < 200; ++i) recorders.push_back(g->AddComponent<Recorder>(&trace, std::to_string(i)));
  driver.Step();
  // Destroy all but every tenth: the pass lists shrink and are packed at the end of the frame.
  for (int i = 0; i < 200; ++i)
    if (i % 10 != 0) Object::Destroy(recorders[i]);
  driver.Step();
  g->AddComponent<Recorder>(&trace, "new");
  driver.Step();
  trace.clear();
  driver.Step();
  Trace updates;
  for (const std::string& entry : trace)
    if (entry.ends_with(".Update")) updates.push_back(entry);
  Trace expected;
  for (int i = 0; i < 200; i += 10) expected.push_back(std::to_string(i) + ".Update");
  expected.push_back("new.Update");
  EXPECT_EQ(updates, expected);
}

// Passes step over components that are not enabled (their object inactive, or themselves
// disabled) a word of slots at a time: a seeded walk of switching objects and components, with one
// component that enables or disables another later in the list during the update pass, checked
// every frame against the full walk over every component in creation order.
TEST(FramePasses, SwitchedObjectsAndComponentsGetUpdatesExactlyWhenTheFullWalkWouldCallThem) {
  Trace trace;
  TestDriver driver;
  std::mt19937 random(11);
  GameObject* root = GameObject::Create("root");
  auto* switcher = root->AddComponent<Recorder>(&trace, "switcher");
  std::vector<GameObject*> objects;
  std::vector<Recorder*> recorders;
  for (int o = 0; o < 15; ++o) {
    objects.push_back(GameObject::Create("o" + std::to_string(o), o % 3 ? &objects[o - 1]->transform() : nullptr));
    for (int k = 0; k < 10; ++k)
      recorders.push_back(objects.back()->AddComponent<Recorder>(&trace, std::to_string(o * 10 + k)));
  }
  driver.Step();  // everything has started
  for (int frame = 0; frame < 300; ++frame) {
    for (int n = 0; n < 4; ++n) {
      if (random() % 2) {
        GameObject* g = objects[random() % objects.size()];
        g->SetActive(!g->activeSelf());
      } else {
        Recorder* r = recorders[random() % recorders.size()];
        r->SetEnabled(!r->enabled());
      }
    }
    Recorder* target = recorders[random() % recorders.size()];
    switcher->onUpdate = [target](Recorder&) { target->SetEnabled(!target->enabled()); };
    Trace expected{"switcher.Update"};
    for (size_t i = 0; i < recorders.size(); ++i) {
      Recorder* r = recorders[i];
      const bool enabledInPass = r == target ? !r->enabled() : r->enabled();
      if (enabledInPass && r->gameObject().activeInHierarchy()) expected.push_back(std::to_string(i) + ".Update");
    }
    trace.clear();
    driver.Step();
    Trace updates;
    for (const std::string& entry : trace)
      if (entry.ends_with(".Update")) updates.push_back(entry);
    ASSERT_EQ(updates, expected) << "frame " << frame;
  }
}

// A seeded walk of random reparenting and switching, checked after every step against the walk
// up each parent chain.
TEST(ActiveInHierarchy, FollowsEveryActivationAndReparentingLikeTheParentChain) {
  TestDriver driver;
  std::mt19937 random(5);
  std::vector<GameObject*> objects;
  for (int i = 0; i < 40; ++i) {
    Transform* parent = objects.empty() || random() % 4 == 0 ? nullptr : &objects[random() % objects.size()]->transform();
    objects.push_back(GameObject::Create("o" + std::to_string(i), parent));
  }
  for (int step = 0; step < 2000; ++step) {
    GameObject* g = objects[random() % objects.size()];
    switch (random() % 3) {
      case 0: g->SetActive(!g->activeSelf()); break;
      case 1: g->SetParent(nullptr); break;
      case 2: g->SetParent(objects[random() % objects.size()]); break;  // own subtree is refused
    }
    for (const GameObject* o : objects) ASSERT_EQ(o->activeInHierarchy(), WalkedActive(*o)) << o->name() << " at step " << step;
  }
  // A child created under an inactive parent starts inactive in the hierarchy.
  objects[0]->SetActive(false);
  EXPECT_FALSE(GameObject::Create("late", &objects[0]->transform())->activeInHierarchy());
}
