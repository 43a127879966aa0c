/*
 * Checks that Instance() gives one object per type and per world. A read first looks for a live
 * copy in the current world and makes a persistent object only when there is none; a copy that
 * wakes while another is recorded loses its whole object. Each test builds its own TestDriver
 * first, because Instance() works on the current world, so nothing carries over between tests.
 */
#include "toolkit/foundation/utility/singleton.h"

#include <gtest/gtest.h>

#include "platform/engine/test_driver.h"

namespace orvan {
namespace {

class Tracker : public Singleton<Tracker> {
 public:
  int wakes = 0;

 protected:
  void Awake() override {
    // The base Awake does the recording and the duplicate check, so an override has to call it or
    // this copy would skip both.
    Singleton<Tracker>::Awake();
    ++wakes;
  }
};

// Reads Tracker::Instance() while it wakes, before any Tracker further down has woken.
class EarlyReader : public engine::Component {
 public:
  Tracker* seen = nullptr;

 protected:
  void Awake() override { seen = Tracker::Instance(); }
};

size_t LiveTrackers(engine::World& world) { return world.FindObjectsByType<Tracker>(true).size(); }

TEST(SingletonTest, MakesOnePersistentObjectNamedAfterTheType) {
  engine::TestDriver driver;
  Tracker* first = Tracker::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Tracker::Instance(), first);
  EXPECT_EQ(first->gameObject().name(), TypeName<Tracker>() + " (Singleton)");
  // The object name carries the namespace-qualified type name.
  EXPECT_NE(first->gameObject().name().find("orvan::"), std::string::npos);
  EXPECT_EQ(first->gameObject().scene(), driver.world().scenes().persistentScene());
  EXPECT_EQ(first->wakes, 1);
  EXPECT_EQ(LiveTrackers(driver.world()), 1u);
}

TEST(SingletonTest, AdoptsASceneCopyReadBeforeItWakesAndDropsLaterDuplicates) {
  engine::TestDriver driver;
  engine::Template scene{"scene", [](engine::GameObject& root) {
                           // The reader is created before the tracker, so its Awake runs while the
                           // tracker is still asleep and Instance() has to search for it.
                           engine::GameObject::Create("reader", &root.transform())->AddComponent<EarlyReader>();
                           engine::GameObject::Create("tracker", &root.transform())->AddComponent<Tracker>();
                         }};
  engine::GameObject* root = driver.world().Instantiate(scene);
  auto* reader = root->GetComponentInChildren<EarlyReader>();
  Tracker* sceneCopy = root->GetComponentInChildren<Tracker>();
  ASSERT_NE(sceneCopy, nullptr);
  EXPECT_EQ(reader->seen, sceneCopy);  // found by the search, not made
  EXPECT_EQ(Tracker::Instance(), sceneCopy);
  EXPECT_TRUE(sceneCopy->IsAlive());  // it woke already recorded and kept its object

  engine::GameObject* duplicate = engine::GameObject::Create("duplicate");
  duplicate->AddComponent<Tracker>();
  engine::Ref<engine::GameObject> duplicateRef(duplicate);
  driver.Step();  // the duplicate's object goes at the end of the frame
  EXPECT_FALSE(duplicateRef);
  EXPECT_EQ(Tracker::Instance(), sceneCopy);
}

TEST(SingletonTest, DestroyedInstanceReadsAsAbsentAndIsReplaced) {
  engine::TestDriver driver;
  Tracker* first = Tracker::Instance();
  // The old pointer dangles from here on, so the test counts live trackers instead of comparing
  // second with first.
  engine::Object::DestroyImmediate(&first->gameObject());
  driver.Step();
  Tracker* second = Tracker::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(LiveTrackers(driver.world()), 1u);
}

TEST(SingletonTest, EachWorldHasItsOwnInstance) {
  engine::TestDriver a;
  Tracker* inA = Tracker::Instance();
  {
    engine::TestDriver b;  // current while it lives
    Tracker* inB = Tracker::Instance();
    EXPECT_NE(inA, inB);
    EXPECT_EQ(&inB->world(), &b.world());
  }
  // Instance() follows the current world, so a is made current again before its tracker is read.
  a.world().MakeCurrent();
  EXPECT_EQ(Tracker::Instance(), inA);
}

}  // namespace
}  // namespace orvan
