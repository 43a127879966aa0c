// The GUI pass keeps its list of drawers between frames; whatever changes in the hierarchy
// between two frames, the drawers still run in hierarchy order, each once, only while active
// and enabled.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/immediate_gui.h"
#include "tests/platform/render/render_fixture.h"

namespace engine::render::testing {
namespace {

// Names in the order the drawers ran. Global so that every drawer can append to it; Frame()
// empties it before each step.
std::vector<std::string> gCalls;

class NamedDrawer : public Component, public IGuiDrawer {
 public:
  void OnGUI() override { gCalls.push_back(gameObject().name()); }
};

class GuiDrawerOrderTest : public RenderFixture {
 protected:
  // Without a parent the object becomes a root.
  GameObject* Drawer(const std::string& name, GameObject* parent = nullptr) {
    GameObject* object = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    object->AddComponent<NamedDrawer>();
    return object;
  }
  // Returns a copy, so a result stays valid when the next call clears the list.
  std::vector<std::string> Frame() {
    gCalls.clear();
    driver.StepFrames(1);
    return gCalls;
  }
};

TEST_F(GuiDrawerOrderTest, ChangesBetweenFramesKeepHierarchyOrder) {
  GameObject* a = Drawer("a");
  GameObject* b = Drawer("b");
  GameObject* c = Drawer("c", a);
  // c was created after b but runs before it: a parent comes first, then its children, then the
  // next root.
  ASSERT_EQ(Frame(), (std::vector<std::string>{"a", "c", "b"}));
  ASSERT_EQ(Frame(), (std::vector<std::string>{"a", "c", "b"}));

  struct Step {
    const char* name;
    std::function<void()> change;
    std::vector<std::string> expected;
  };
  // Declared outside the table because the first step fills it through its reference capture and a
  // later one destroys the object. The steps build on each other: each expected list assumes all
  // changes above it, so a row cannot be moved or removed alone. Reparenting c, for example,
  // appends it after d, and the next step moves it to the front.
  GameObject* d = nullptr;
  const std::vector<Step> steps = {
      {"added under b", [&] { d = Drawer("d", b); }, {"a", "c", "b", "d"}},
      {"c reparented under b", [&] { c->transform().SetParent(&b->transform()); }, {"a", "b", "d", "c"}},
      {"c first among b's children", [&] { c->transform().SetSiblingIndex(0); }, {"a", "b", "c", "d"}},
      {"b switched off", [&] { b->SetActive(false); }, {"a"}},
      {"b switched on", [&] { b->SetActive(true); }, {"a", "b", "c", "d"}},
      {"a's drawer disabled", [&] { a->GetComponent<NamedDrawer>()->SetEnabled(false); }, {"b", "c", "d"}},
      {"a's drawer enabled", [&] { a->GetComponent<NamedDrawer>()->SetEnabled(true); }, {"a", "b", "c", "d"}},
      {"d destroyed", [&] { Object::DestroyImmediate(d); }, {"a", "b", "c"}},
      {"c's drawer removed", [&] { Object::DestroyImmediate(c->GetComponent<NamedDrawer>()); }, {"a", "b"}},
      {"a second drawer on a", [&] { a->AddComponent<NamedDrawer>(); }, {"a", "a", "b"}},
      {"b first among the roots", [&] { b->transform().SetSiblingIndex(0); }, {"b", "a", "a"}},
  };
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(Frame(), step.expected) << step.name;
    // Nothing changed since the frame before, so this run checks that the kept list is still right
    // when reused.
    EXPECT_EQ(Frame(), step.expected) << step.name << ", a frame later";
  }
}

TEST_F(GuiDrawerOrderTest, ADrawerDestroyedByAnEarlierOneIsNotCalled) {
  class Destroyer : public Component, public IGuiDrawer {
   public:
    GameObject* victim = nullptr;
    void OnGUI() override {
      gCalls.push_back("destroyer");
      if (victim) Object::DestroyImmediate(victim);
      // Cleared so that the second frame does not destroy the same object again through a dangling
      // pointer.
      victim = nullptr;
    }
  };
  auto* destroyer = GameObject::Create("destroyer")->AddComponent<Destroyer>();
  // Created after the destroyer, so as a later root its turn comes only once it is gone. The
  // survivor behind it shows that the pass carries on past the removed entry.
  destroyer->victim = Drawer("victim");
  Drawer("survivor");
  EXPECT_EQ(Frame(), (std::vector<std::string>{"destroyer", "survivor"}));
  EXPECT_EQ(Frame(), (std::vector<std::string>{"destroyer", "survivor"}));
}

}  // namespace
}  // namespace engine::render::testing
