/*
 * Checks how a root object collects its managers, wakes them and then starts them one after
 * another. Instantiating a root runs the wake step at once, while the start step spreads over
 * later frames as a coroutine that awaits each manager. Test roots and managers write their names
 * into a shared trace, so the order of steps is compared as text. The last test runs the cloud
 * services component on such a root and follows its success and failure paths.
 */
#include <gtest/gtest.h>

#include "platform/engine/test_driver.h"
#include "platform/services/cloud_services.h"
#include "toolkit/foundation/managers/game_manager_base.h"
#include "toolkit/foundation/managers/initialise_cloud_services.h"

using namespace engine;
using orvan::BaseManager;
using orvan::GameManagerBase;
using orvan::InitialiseCloudServices;

namespace {
using Trace = std::vector<std::string>;

class TestRoot : public GameManagerBase {
 public:
  explicit TestRoot(Trace* t, std::string id) : trace_(t), id_(std::move(id)) {}
  RoutineHandle ready;
  bool readied = false;

 protected:
  void BeginInit() override { trace_->push_back(id_ + ".BeginInit"); }
  void EndInit() override { trace_->push_back(id_ + ".EndInit"); }
  void Start() override {
    // The lambda is a coroutine that may outlive this call, so it takes the root as a parameter
    // and captures nothing: captures live in the temporary lambda object, which is gone after this
    // statement, while parameters are kept in the coroutine frame.
    ready = StartRoutine([](TestRoot& self) -> Routine {
      co_await self.ReadyGameManagers();
      // Reached only after the awaited sequence has ended, so tests step the world until this
      // turns true.
      self.readied = true;
    }(*this));
  }

 private:
  Trace* trace_;
  std::string id_;
};

class TestManager : public BaseManager {
 public:
  TestManager(Trace* t, std::string id, int frames) : trace_(t), id_(std::move(id)), frames_(frames) {}
  bool throws = false;
  void AwakeInit() override { trace_->push_back(id_ + ".AwakeInit"); }
  // Not a coroutine itself: it writes its line at the moment it is called, and Run writes
  // ".StartDone" when the work ends. The pair in the trace shows whether two managers overlapped.
  Routine StartInit() override {
    trace_->push_back(id_ + ".StartInit");
    return Run();
  }

 private:
  Routine Run() {
    // With 0 frames the loop does not wait at all.
    for (int i = 0; i < frames_; ++i) co_await NextFrame();
    // Thrown after the waits and before the done line, so a throwing manager leaves only its start
    // line in the trace.
    if (throws) throw std::runtime_error(id_ + " broke");
    trace_->push_back(id_ + ".StartDone");
  }
  Trace* trace_;
  std::string id_;
  int frames_;
};

// Root "id" with managers m1 (on the root), m2 (child, 2 frames), m3 (inactive child).
GameObject* MakeRoot(Trace& trace, const std::string& id, Transform* parent = nullptr) {
  // The id is copied into the template, but the trace is held by reference and must outlive the
  // root.
  Template t{id, [&trace, id](GameObject& root) {
               root.AddComponent<TestRoot>(&trace, id);
               root.AddComponent<TestManager>(&trace, id + "m1", 0);
               GameObject::Create("child", &root.transform())->AddComponent<TestManager>(&trace, id + "m2", 2);
               GameObject* off = GameObject::Create("off", &root.transform());
               // Switched off before its manager is added, so m3 is inactive from the start and
               // misses the wake step.
               off->SetActive(false);
               off->AddComponent<TestManager>(&trace, id + "m3", 0);
             }};
  // Null when the new root destroyed itself as a duplicate.
  return World::Current().Instantiate(t, parent);
}
}  // namespace

TEST(ManagerStartup, SecondRootDestroysItselfSilentlyAndFirstRunsBothStepsInOrder) {
  Trace trace;
  TestDriver driver;
  CaptureSink logs;
  GameObject* holder = GameObject::Create("holder");
  GameObject* first = MakeRoot(trace, "a", &holder->transform());
  GameObject* second = MakeRoot(trace, "b");
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(first->parent(), nullptr) << "the root detaches to the top of its scene";
  EXPECT_EQ(first->scene(), driver.world().scenes().existingPersistentScene());
  // No frame has been stepped yet, so the whole wake step happened during instantiation. Both
  // managers wake between the root's two hooks, and the second root left no line of its own.
  EXPECT_EQ(trace, (Trace{"a.BeginInit", "am1.AwakeInit", "am2.AwakeInit", "a.EndInit"}));
  EXPECT_EQ(GameManagerBase::InstanceBase->Get(), first->GetComponent<TestRoot>());

  trace.clear();
  auto* root = first->GetComponent<TestRoot>();
  ASSERT_TRUE(driver.StepUntil([&] { return root->readied; }, 20));
  // The second manager starts only after the first is done, and its own two frames pass before its
  // done line.
  EXPECT_EQ(trace, (Trace{"am1.StartInit", "am1.StartDone", "am2.StartInit", "am2.StartDone"}));
  EXPECT_EQ(root->gameManagers().size(), 2u);
  EXPECT_TRUE(logs.Entries().empty());
}

TEST(ManagerStartup, ManagerActivatedLaterIsNeverCollectedOrStarted) {
  Trace trace;
  TestDriver driver;
  GameObject* root = MakeRoot(trace, "a");
  // Collection is over by now, so switching the child on does not bring its manager in.
  root->Find("off")->SetActive(true);
  driver.StepFrames(10);
  for (const auto& line : trace) EXPECT_EQ(line.find("am3"), std::string::npos) << line;
}

TEST(ManagerStartup, DestroyedManagerIsSkippedAndThrowingStartStepDoesNotStopTheSequence) {
  Trace trace;
  TestDriver driver;
  CaptureSink logs;
  Template t{"r", [&](GameObject& root) {
               root.AddComponent<TestRoot>(&trace, "r");
               root.AddComponent<TestManager>(&trace, "broken", 1)->throws = true;
               root.AddComponent<TestManager>(&trace, "gone", 0);
               root.AddComponent<TestManager>(&trace, "last", 0);
             }};
  GameObject* g = driver.world().Instantiate(t);
  // Index 1 is "gone", following the order of AddComponent. It has been collected but not started,
  // so the sequence meets a destroyed manager between two living ones.
  Object::DestroyImmediate(g->GetComponents<TestManager>()[1]);
  auto* root = g->GetComponent<TestRoot>();
  ASSERT_TRUE(driver.StepUntil([&] { return root->readied; }, 20));
  EXPECT_EQ(trace.back(), "last.StartDone");
  // The exception's text, the id "broken" followed by " broke", ends up in the log instead of
  // stopping the routine.
  EXPECT_TRUE(logs.Contains("broken broke"));
  for (const auto& line : trace) EXPECT_NE(line, "gone.StartInit");
}

TEST(ManagerStartup, RootWithNoManagersIsReadyAtOnceAndSurvivesSingleLoads) {
  Trace trace;
  TestDriver driver;
  driver.world().scenes().SetBuildList({{"Other", [](Scene&) {}}});
  GameObject* g = driver.world().Instantiate(Template{"r", [&](GameObject& root) { root.AddComponent<TestRoot>(&trace, "r"); }});
  // A Ref turns false once its object is destroyed, so it can be tested after the load, when the
  // plain pointer might dangle.
  Ref<GameObject> ref(g);
  driver.Step();
  EXPECT_TRUE(g->GetComponent<TestRoot>()->readied);
  driver.world().scenes().LoadScene("Other", LoadSceneMode::Single);
  driver.Step();
  // A single load clears the ordinary scenes; the root outlives it.
  EXPECT_TRUE(ref);
  EXPECT_EQ(trace, (Trace{"r.BeginInit", "r.EndInit"}));
}

TEST(CloudServicesStart, InitialisesOnceAndLogsAFailureAtInformationLevel) {
  struct Case {
    std::string failure;
    bool initialised;
  };
  // An empty failure text means that no failure is set up, so the first pass succeeds and the
  // second fails.
  for (const Case& c : std::vector<Case>{{"", true}, {"cloud unreachable", false}}) {
    Trace trace;
    TestDriver driver;
    CaptureSink logs;
    auto services = std::make_shared<services::LocalCloudServices>();
    if (!c.failure.empty()) services->FailWith(c.failure);
    // Installed before the root is instantiated, so the component finds this pass's services.
    services::SetCloudServices(services);
    int raised = 0;
    InitialiseCloudServices::onServicesInitialised->Subscribe([&] { ++raised; });
    Template t{"r", [&](GameObject& root) {
                 root.AddComponent<TestRoot>(&trace, "r");
                 root.AddComponent<InitialiseCloudServices>();
               }};
    driver.world().Instantiate(t);
    driver.StepFrames(3);
    EXPECT_EQ(*InitialiseCloudServices::ServicesInitialised, c.initialised);
    EXPECT_EQ(raised, c.initialised ? 1 : 0);
    EXPECT_EQ(services->lastEnvironment(), "production");
    if (!c.initialised) {
      // The failure text is the only line at this level.
      EXPECT_EQ(logs.Texts(LogLevel::Info), (std::vector<std::string>{c.failure}));
    }

    // A later root (after the first was destroyed) does nothing once the services are up.
    Object::DestroyImmediate(GameManagerBase::InstanceBase->Get() ? &GameManagerBase::InstanceBase->Get()->gameObject() : nullptr);
    // With the first root destroyed this one is no duplicate, so its component gets to run.
    driver.world().Instantiate(t);
    driver.StepFrames(3);
    // After success the second root makes no further call, leaving 1. After a failure the flag is
    // still false, so it tries again and the count reaches 2.
    EXPECT_EQ(services->initializeCalls(), c.initialised ? 1 : 2);
  }
}
