/*
 * Drives the pool manager inside a simulated world: a test wakes a manager with listed pools,
 * spawns copies by tag, returns them and checks queue lengths, parents and the number of copies in
 * the world. Spawning goes through static calls that act on the manager recorded as Instance(),
 * which is the last one made. A returned copy instead goes back to the manager that made it, so
 * the two paths can lead to different managers.
 */
#include "toolkit/foundation/pools/obj_pool_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/test_driver.h"
#include "toolkit/foundation/pools/pool_so.h"
#include "toolkit/foundation/pools/pooled_object.h"
#include "toolkit/foundation/pools/pooled_particle_effect_auto_return.h"

namespace orvan {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// The component type is chosen at compile time and added by the callback each time a copy is
// built, so one helper serves pools with different return behaviour.
template <class TPooled>
engine::Template PooledTemplate(const std::string& name) {
  return {name, [](GameObject& root) { root.AddComponent<TPooled>(); }};
}

// The delay is captured by value, since the callback runs later, when the pool builds its copies.
engine::Template AutoReturnTemplate(const std::string& name, int seconds) {
  return {name, [seconds](GameObject& root) { root.AddComponent<AutoReturnPooledObject>()->returnObjectDelay = seconds; }};
}

class PoolTest : public ::testing::Test {
 protected:
  // A manager configured before it wakes, as a scene would have it.
  ObjPoolManager* MakeManager(std::vector<ScenePool> listed = {}) {
    GameObject* object = GameObject::Create("pools");
    // Adding a component to an active object would wake it at once, before its pools are set.
    // Activating the object last lets the manager wake with its list and default parent in place,
    // and the listed copies exist as soon as this helper returns.
    object->SetActive(false);
    auto* manager = object->AddComponent<ObjPoolManager>();
    manager->pools = std::move(listed);
    // The manager's own transform is the default parent, so copies waiting there are destroyed
    // together with the manager.
    manager->defaultPoolParent = &object->transform();
    object->SetActive(true);
    return manager;
  }
  // The argument true includes inactive objects, so this counts idle copies as well as those
  // handed out.
  size_t Copies() { return driver.world().FindObjectsByType<PooledObject>(true).size(); }
  // Casting to a reference throws std::bad_cast on a mismatch, so a wrong type fails here and not
  // later through a null pointer.
  static PooledObject& AsPooled(IPooledObject* obj) { return dynamic_cast<PooledObject&>(*obj); }
  static IPooledObject* Spawn(const std::string& tag) {
    return ObjPoolManager::SpawnFromPool(tag, Vector3::Zero(), Quaternion::Identity(), nullptr, true);
  }

  // GoogleTest builds a new fixture for every test, so each one starts with its own world.
  engine::TestDriver driver;
};

TEST_F(PoolTest, GrowsByOneCopyPerHandOutFromAnEmptyQueueAndNeverShrinks) {
  MakeManager({ScenePool("text", PooledTemplate<BasicPooledObject>("text"), nullptr, 2)});
  EXPECT_EQ(Copies(), 2u);
  EXPECT_EQ(ObjPoolManager::Instance()->IdleCount("text"), 2u);

  std::vector<IPooledObject*> out;
  // The first two hand-outs empty the queue of 2, and the third finds it empty and makes one more
  // copy: 3 in total.
  for (int i = 0; i < 3; ++i) out.push_back(Spawn("text"));
  EXPECT_EQ(Copies(), 3u);
  EXPECT_EQ(ObjPoolManager::Instance()->IdleCount("text"), 0u);

  for (auto* obj : out) obj->ReturnObject(0);
  EXPECT_EQ(ObjPoolManager::Instance()->IdleCount("text"), 3u);
  for (int i = 0; i < 3; ++i) Spawn("text");
  EXPECT_EQ(Copies(), 3u);  // a hand-out from a non-empty queue creates nothing
}

TEST_F(PoolTest, HandsOutInCreationOrderThenInTheOrderOfReturn) {
  MakeManager({ScenePool("row", PooledTemplate<BasicPooledObject>("row"), nullptr, 3)});
  IPooledObject* a = Spawn("row");
  IPooledObject* b = Spawn("row");
  IPooledObject* c = Spawn("row");
  EXPECT_TRUE(a != b && b != c && a != c);
  // The queue is first in, first out: returning c, a, b hands out c, a, b. A stack would give b
  // first.
  c->ReturnObject(0);
  a->ReturnObject(0);
  b->ReturnObject(0);
  EXPECT_EQ(Spawn("row"), c);
  EXPECT_EQ(Spawn("row"), a);
  EXPECT_EQ(Spawn("row"), b);
}

TEST_F(PoolTest, HandOutActivatesAndPlacesAndIdleCopiesWaitInactiveUnderTheirParent) {
  ObjPoolManager* manager = MakeManager({ScenePool("fx", PooledTemplate<BasicPooledObject>("fx"), nullptr, 1)});
  GameObject* list = GameObject::Create("list");
  list->transform().SetPosition({10, 0, 0});

  struct Case {
    bool useWorldPosition;
    Vector3 expectedWorld;
  };
  // The parent stands at x = 10. Without world positioning {1, 2, 0} is an offset from it, so the
  // copy lands at x = 11; with it the copy lands at x = 1. The pool holds one copy, so the second
  // pass reuses it and also shows that its earlier placement is overwritten.
  for (const Case c : {Case{false, {11, 2, 0}}, Case{true, {1, 2, 0}}}) {
    IPooledObject* obj = ObjPoolManager::SpawnFromPool("fx", {1, 2, 0}, Quaternion::Euler({0, 0, 90}),
                                                       &list->transform(), c.useWorldPosition);
    PooledObject& pooled = AsPooled(obj);
    EXPECT_TRUE(pooled.gameObject().activeSelf());
    EXPECT_TRUE(obj->spawned());
    EXPECT_EQ(pooled.transform().parent(), &list->transform());
    EXPECT_EQ(pooled.transform().position(), c.expectedWorld) << c.useWorldPosition;
    EXPECT_EQ(pooled.transform().rotation(), Quaternion::Euler({0, 0, 90}));

    obj->ReturnObject(0);
    EXPECT_FALSE(obj->spawned());
    EXPECT_FALSE(pooled.gameObject().activeSelf());
    EXPECT_EQ(pooled.transform().parent(), &manager->transform());  // the default parent
  }
}

TEST_F(PoolTest, FirstRegistrationOfATagWins) {
  MakeManager({ScenePool("text", PooledTemplate<BasicPooledObject>("text"), nullptr, 1)});
  PoolSO other("text", PooledTemplate<AutoReturnPooledObject>("other"), 4);
  // The tag is already taken, so neither the other template nor its size of 4 has an effect: one
  // copy exists before and after.
  ObjPoolManager::AddNewObjectToPool(other, true);
  EXPECT_EQ(Copies(), 1u);
  EXPECT_EQ(ObjPoolManager::Instance()->IdleCount("text"), 1u);

  PoolSO fresh("fresh", PooledTemplate<BasicPooledObject>("fresh"), 2);
  ObjPoolManager::AddNewObjectToPool(fresh, true);
  ObjPoolManager::AddNewObjectToPool(fresh, true);
  EXPECT_EQ(ObjPoolManager::Instance()->IdleCount("fresh"), 2u);
  // Passing true also puts the pool in the manager's list. Registering it twice must not list it
  // or fill it twice.
  EXPECT_EQ(ObjPoolManager::Instance()->pools.size(), 2u);  // the listed one and "fresh", once
}

TEST_F(PoolTest, UnknownTagLogsTheWarningAndThrows) {
  MakeManager();
  engine::CaptureSink log;
  // A manager is awake here, so the failure comes from the tag lookup. std::out_of_range derives
  // from std::logic_error, the type checked where no manager is awake, so the narrower type is the
  // one to expect here.
  EXPECT_THROW(Spawn("missing"), std::out_of_range);
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning), (std::vector<std::string>{"ScenePool with tag missingdoesnt exist."}));
}

TEST_F(PoolTest, TemplateWithoutPooledComponentLogsAndStaysInTheScene) {
  MakeManager();
  engine::CaptureSink log;
  // A size of 2 means two attempts. Each builds an object without a pooled component, logs one
  // error and queues nothing.
  PoolSO plain("plain", engine::Template{"plain", [](GameObject&) {}}, 2);
  ObjPoolManager::AddNewObjectToPool(plain, true);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error), (std::vector<std::string>{"plain IS NULL", "plain IS NULL"}));
  EXPECT_EQ(ObjPoolManager::Instance()->IdleCount("plain"), 0u);
  GameObject* copy = ObjPoolManager::Instance()->gameObject().Find("plain");
  ASSERT_NE(copy, nullptr);
  // Idle copies are inactive; this one never entered the queue, so it is still active.
  EXPECT_TRUE(copy->activeSelf());
}

TEST_F(PoolTest, GrownCopiesWaitUnderTheListedParentOrAtTheTopOfTheScene) {
  GameObject* shelf = GameObject::Create("shelf");
  // Both pools start with 0 copies, so the first hand-out from each must grow the pool. That shows
  // where a grown copy is made: under the listed parent, or with no parent when none is listed.
  MakeManager({ScenePool("shelved", PooledTemplate<BasicPooledObject>("shelved"), &shelf->transform(), 0),
               ScenePool("loose", PooledTemplate<BasicPooledObject>("loose"), nullptr, 0)});
  IPooledObject* shelved = Spawn("shelved");
  IPooledObject* loose = Spawn("loose");
  // Spawned without a parent, so they stay where they were made.
  EXPECT_EQ(AsPooled(shelved).transform().parent(), &shelf->transform());
  EXPECT_EQ(AsPooled(loose).transform().parent(), nullptr);

  PoolSO unlisted("unlisted", PooledTemplate<BasicPooledObject>("unlisted"), 0);
  // The size of 0 leaves nothing queued, so the hand-out below has to grow the pool at once.
  ObjPoolManager::AddNewObjectToPool(unlisted, false);
  EXPECT_THROW(Spawn("unlisted"), std::logic_error);  // not in the list, so it cannot grow
}

TEST_F(PoolTest, AutoReturnComesBackAfterWholeSecondsOfGameTime) {
  MakeManager({ScenePool("text", AutoReturnTemplate("text", 3), nullptr, 1),
               ScenePool("instant", AutoReturnTemplate("instant", 0), nullptr, 1)});
  ObjPoolManager* manager = ObjPoolManager::Instance();

  // With a delay of 0 the copy is queued again during the hand-out itself. The pointer stays
  // usable because a returned copy is deactivated, not destroyed.
  IPooledObject* instant = Spawn("instant");
  EXPECT_FALSE(instant->spawned());  // back before the hand-out returned
  EXPECT_EQ(manager->IdleCount("instant"), 1u);

  IPooledObject* text = Spawn("text");
  driver.StepFrames(29, 0.1f);  // 2.9 s
  EXPECT_TRUE(text->spawned());
  // The delay counts scaled time, so the 50 frames below add nothing to the 2.9 s already passed.
  driver.world().time().SetTimeScale(0.0f);
  driver.StepFrames(50, 0.1f);  // paused game time holds it
  EXPECT_TRUE(text->spawned());
  driver.world().time().SetTimeScale(1.0f);
  // 2.9 s plus 0.2 s makes 3.1 s, which is past the delay of 3 even if the sums of 0.1f round
  // slightly low.
  driver.StepFrames(2, 0.1f);
  EXPECT_FALSE(text->spawned());
  EXPECT_EQ(manager->IdleCount("text"), 1u);
}

TEST_F(PoolTest, ReturnsArePendingOnceAndIgnoredWhenIdle) {
  MakeManager({ScenePool("text", PooledTemplate<BasicPooledObject>("text"), nullptr, 1)});
  IPooledObject* obj = Spawn("text");
  obj->ReturnObject(2);
  EXPECT_TRUE(AsPooled(obj).returningObject());
  obj->ReturnObject(0);  // ignored: a return is pending
  EXPECT_TRUE(obj->spawned());
  // 21 frames of 0.1 s make 2.1 s, just past the pending delay of 2.
  driver.StepFrames(21, 0.1f);
  EXPECT_FALSE(obj->spawned());
  obj->ReturnObject(0);  // ignored: idle
  // A second return that was not ignored would queue the same copy twice, and two later callers
  // would then share it.
  EXPECT_EQ(ObjPoolManager::Instance()->IdleCount("text"), 1u);
}

TEST_F(PoolTest, DestroyingAnIdleCopyRemovesItFromItsQueue) {
  MakeManager({ScenePool("text", PooledTemplate<BasicPooledObject>("text"), nullptr, 3)});
  IPooledObject* a = Spawn("text");
  IPooledObject* b = Spawn("text");
  a->ReturnObject(0);
  b->ReturnObject(0);  // queue: third, a, b
  // The destruction takes effect within the call, so the queue has to drop the copy at once; a
  // leftover entry would be handed out as a dangling pointer.
  engine::Object::DestroyImmediate(&AsPooled(a).gameObject());
  EXPECT_EQ(ObjPoolManager::Instance()->IdleCount("text"), 2u);
  Spawn("text");                    // the third copy
  EXPECT_EQ(Spawn("text"), b);      // a is gone; order of the rest kept
}

TEST_F(PoolTest, CopiesDestroyedWithTheirManagerTouchNoQueue) {
  ObjPoolManager* manager = MakeManager({ScenePool("text", PooledTemplate<BasicPooledObject>("text"), nullptr, 2)});
  // The idle copies go down with the manager, so their own teardown runs while its queues are
  // going away and must not reach into them.
  engine::Object::DestroyImmediate(&manager->gameObject());
  driver.Step();
  EXPECT_TRUE(ObjPoolManager::destroyed());
  EXPECT_EQ(ObjPoolManager::Instance(), nullptr);
  EXPECT_EQ(Copies(), 0u);
  EXPECT_THROW(Spawn("text"), std::logic_error);  // no manager awake
}

TEST_F(PoolTest, ObjectGoesBackToTheManagerThatMadeItOrDestroysItself) {
  ObjPoolManager* older = MakeManager({ScenePool("text", PooledTemplate<BasicPooledObject>("text"), nullptr, 1)});
  GameObject* elsewhere = GameObject::Create("elsewhere");
  IPooledObject* first = Spawn("text");
  // The older pool has only one copy, so this hand-out grows it. Parenting the copy elsewhere lets
  // it outlive the manager that made it.
  IPooledObject* second =
      ObjPoolManager::SpawnFromPool("text", {}, Quaternion::Identity(), &elsewhere->transform(), true);
  ObjPoolManager* newer = MakeManager({ScenePool("text", PooledTemplate<BasicPooledObject>("text"), nullptr, 1)});
  ASSERT_EQ(ObjPoolManager::Instance(), newer);

  first->ReturnObject(0);
  EXPECT_EQ(older->IdleCount("text"), 1u);
  // This 1 is the newer manager's own first copy. Had the returned object gone to the recorded
  // manager, the count would be 2.
  EXPECT_EQ(newer->IdleCount("text"), 1u);

  // The reference tests false once its object is destroyed, where a raw pointer would dangle.
  engine::Ref<GameObject> secondObject(&AsPooled(second).gameObject());
  engine::Object::DestroyImmediate(&older->gameObject());
  EXPECT_FALSE(ObjPoolManager::destroyed());  // the older manager was no longer the recorded one
  second->ReturnObject(0);                     // its manager is gone: nowhere to wait
  driver.Step();
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(newer->IdleCount("text"), 1u);
}

TEST_F(PoolTest, DestroyingAManagerThatIsNotRecordedLeavesTheFlagAlone) {
  ObjPoolManager* older = MakeManager();
  MakeManager();
  // The second manager is the recorded one by now, so the older one's teardown must not raise the
  // static flag or clear the instance.
  engine::Object::DestroyImmediate(&older->gameObject());
  EXPECT_FALSE(ObjPoolManager::destroyed());
  EXPECT_NE(ObjPoolManager::Instance(), nullptr);
}

TEST_F(PoolTest, ParticleEffectPlaysItsOwnParticleSystem) {
  // The particle system is added after the pooled component, so a lookup made while the first is
  // being added would find none. Turning playOnAwake off makes sure that only the explicit play
  // call can start it.
  engine::Template effect{"spark", [](GameObject& root) {
                            root.AddComponent<PooledParticleEffectAutoReturn>()->returnObjectDelay = 1;
                            root.AddComponent<engine::render::ParticleSystem>()->playOnAwake = false;
                          }};
  MakeManager({ScenePool("spark", effect, nullptr, 1)});
  auto& spark = dynamic_cast<PooledParticleEffectAutoReturn&>(*Spawn("spark"));
  auto* particles = spark.GetComponent<engine::render::ParticleSystem>();
  EXPECT_FALSE(particles->isPlaying());
  spark.PlayParticleSystem();
  EXPECT_TRUE(particles->isPlaying());
  // 1.1 s passes the return delay of 1 s, which counts from the hand-out and not from the play
  // call.
  driver.StepFrames(11, 0.1f);
  EXPECT_FALSE(spark.spawned());
}

}  // namespace
}  // namespace orvan
