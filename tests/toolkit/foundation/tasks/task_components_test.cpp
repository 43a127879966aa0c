#include <gtest/gtest.h>

#include "platform/engine/test_driver.h"
#include "tests/toolkit/foundation/achievements/achievement_test_support.h"
#include "toolkit/foundation/tasks/non_savable_task_resetter.h"
#include "toolkit/foundation/tasks/task_achievement_group.h"
#include "toolkit/foundation/tasks/task_completer.h"
#include "toolkit/foundation/tasks/task_conditions.h"
#include "toolkit/foundation/tasks/task_group_listener.h"
#include "toolkit/foundation/tasks/task_listener.h"
#include "toolkit/foundation/tasks/task_non_savable.h"
#include "toolkit/foundation/tasks/task_scene_object.h"

namespace orvan::testing {
namespace {

using engine::GameObject;

class TaskComponentsTest : public AchievementFixture {
 protected:
  // A component woken only after `configure` set its authored fields.
  template <class T>
  T* AddConfigured(const std::function<void(T&)>& configure) {
    GameObject* object = GameObject::Create("holder");
    object->SetActive(false);
    T* component = object->AddComponent<T>();
    configure(*component);
    object->SetActive(true);
    return component;
  }
  std::shared_ptr<Task_NonSavable> MakeMemoryTask() { return std::make_shared<Task_NonSavable>(); }
  void LoadAchievements() { *AchievementManager::loadedAchievements = true; }
};

TEST_F(TaskComponentsTest, ListenerWithoutATaskIsComplete) {
  auto* listener = AddConfigured<TaskListener>([](TaskListener&) {});
  EXPECT_TRUE(listener->IsComplete());
}

TEST_F(TaskComponentsTest, ListenerFindsTheTaskComponentOfASceneObject) {
  GameObject* carrier = GameObject::Create("carrier");
  auto* sceneTask = carrier->AddComponent<TaskSceneObject>();
  auto* listener = AddConfigured<TaskListener>([&](TaskListener& l) { l.taskObject = carrier; });
  EXPECT_EQ(listener->task().Get(), sceneTask);
  EXPECT_FALSE(listener->IsComplete());
  sceneTask->Complete();
  EXPECT_TRUE(listener->IsComplete());

  auto* bare = AddConfigured<TaskListener>([](TaskListener& l) { l.taskObject = GameObject::Create("no task"); });
  EXPECT_FALSE(bare->task());
  EXPECT_FALSE(bare->IsComplete());
}

TEST_F(TaskComponentsTest, ListenerRelaysWhileEnabled) {
  auto task = MakeMemoryTask();
  std::vector<std::string> trace;
  auto* listener = AddConfigured<TaskListener>([&](TaskListener& l) { l.taskObject = TaskObject(task); });
  listener->onPlayComplete.Subscribe([&] { trace.push_back("play"); });
  listener->AddOnComplete([&] { trace.push_back("complete"); });
  listener->AddOnUnComplete([&] { trace.push_back("uncomplete"); });

  task->Complete();
  task->UnComplete();
  EXPECT_EQ(trace, (std::vector<std::string>{"play", "complete", "uncomplete"}));

  listener->SetEnabled(false);
  task->Complete();
  EXPECT_EQ(trace.size(), 3u);
  listener->SetEnabled(true);
  task->UnComplete();
  EXPECT_EQ(trace.back(), "uncomplete");

  listener->useEvents = false;
  trace.clear();
  task->Complete();
  EXPECT_EQ(trace, std::vector<std::string>{"complete"});
}

TEST_F(TaskComponentsTest, ListenerReportsATaskFinishedInAnEarlierRunOnceLoaded) {
  auto earlier = std::make_shared<Task>();
  earlier->id = "earlier";
  earlier->Complete();
  auto task = std::make_shared<Task>();
  task->id = "earlier";  // a fresh asset in a new run reads the saved record

  int loadCompletes = 0;
  int plays = 0;
  auto* listener = AddConfigured<TaskListener>([&](TaskListener& l) {
    l.taskObject = TaskObject(task);
    l.onLoadComplete.Subscribe([&] { ++loadCompletes; });
    l.onPlayComplete.Subscribe([&] { ++plays; });
  });
  driver_.StepFrames(3);
  EXPECT_EQ(loadCompletes, 0) << "waits for the achievements";
  LoadAchievements();
  driver_.StepFrames(3);
  EXPECT_EQ(loadCompletes, 1);
  EXPECT_EQ(plays, 0);
  EXPECT_TRUE(listener->IsComplete());
}

TEST_F(TaskComponentsTest, GroupListenerCompletesWithItsLastTaskAndUncompletesWithAny) {
  auto first = MakeMemoryTask();
  auto second = MakeMemoryTask();
  std::vector<std::string> trace;
  auto* group = AddConfigured<TaskGroupListener>([&](TaskGroupListener& g) {
    g.taskObjects = {TaskObject(first), TaskObject(second)};
    g.useEvents = false;
  });
  group->AddOnComplete([&] { trace.push_back("complete"); });
  group->AddOnUnComplete([&] { trace.push_back("uncomplete"); });
  EXPECT_FALSE(group->subscribed());
  driver_.Step();
  EXPECT_TRUE(group->subscribed());
  EXPECT_TRUE(group->initiated());

  first->Complete();
  EXPECT_TRUE(trace.empty());
  second->Complete();
  EXPECT_EQ(trace, std::vector<std::string>{"complete"});
  first->UnComplete();
  EXPECT_EQ(trace, (std::vector<std::string>{"complete", "uncomplete"}));

  group->SetEnabled(false);
  first->Complete();
  EXPECT_EQ(trace.size(), 2u);
  group->SetEnabled(true);
  group->SetEnabled(true);
  second->UnComplete();
  EXPECT_EQ(trace, (std::vector<std::string>{"complete", "uncomplete", "uncomplete"})) << "subscribed once";
}

TEST_F(TaskComponentsTest, GroupListenerReportsAnAlreadyCompleteGroupOnceLoaded) {
  auto task = MakeMemoryTask();
  task->Complete();
  int loadCompletes = 0;
  auto* group = AddConfigured<TaskGroupListener>([&](TaskGroupListener& g) {
    g.taskObjects = {TaskObject(task)};
    g.onLoadComplete.Subscribe([&] { ++loadCompletes; });
  });
  driver_.StepFrames(2);
  EXPECT_FALSE(group->initiated());
  LoadAchievements();
  driver_.StepFrames(2);
  EXPECT_TRUE(group->initiated());
  EXPECT_EQ(loadCompletes, 1);

  auto* empty = AddConfigured<TaskGroupListener>([](TaskGroupListener&) {});
  EXPECT_TRUE(empty->IsComplete());
}

TEST_F(TaskComponentsTest, SetTaskObjectsMovesTheSubscription) {
  auto oldTask = MakeMemoryTask();
  auto newTask = MakeMemoryTask();
  int completes = 0;
  auto* group = AddConfigured<TaskGroupListener>([&](TaskGroupListener& g) {
    g.taskObjects = {TaskObject(oldTask)};
    g.useEvents = false;
  });
  group->AddOnComplete([&] { ++completes; });
  driver_.Step();
  group->SetTaskObjects({TaskObject(newTask)});
  oldTask->Complete();
  EXPECT_EQ(completes, 0);
  newTask->Complete();
  EXPECT_EQ(completes, 1);
}

TEST_F(TaskComponentsTest, ConditionsCompareCompletion) {
  auto done = MakeMemoryTask();
  done->Complete();
  auto open = MakeMemoryTask();
  struct Case {
    std::vector<TaskComparison> comparisons;
    bool met;
  };
  const std::vector<Case> cases = {
      {{}, true},
      {{{TaskObject(done), true}}, true},
      {{{TaskObject(done), false}}, false},
      {{{TaskObject(open), false}, {TaskObject(done), true}}, true},
      {{{TaskObject(open), true}, {TaskObject(done), true}}, false},
      {{{TaskObject(), true}}, false},
  };
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(TaskConditions{cases[i].comparisons}.AllConditionMet(), cases[i].met) << "case " << i;
}

TEST_F(TaskComponentsTest, CompleterCompletesOnlyAnOpenTask) {
  GameObject* carrier = GameObject::Create("carrier");
  auto* sceneTask = carrier->AddComponent<TaskSceneObject>();
  int completes = 0;
  sceneTask->AddOnComplete([&] { ++completes; });
  auto* completer = AddConfigured<TaskCompleter>([&](TaskCompleter& c) { c.taskObject = carrier; });
  EXPECT_FALSE(completer->IsComplete());
  completer->CompleteTask();
  completer->CompleteTask();
  EXPECT_TRUE(completer->IsComplete());
  EXPECT_EQ(completes, 1);

  engine::Object::DestroyImmediate(carrier);
  EXPECT_FALSE(completer->task()) << "a destroyed task component reads as none";
  completer->CompleteTask();
}

TEST_F(TaskComponentsTest, ResetterClearsInMemoryTasksWhenCreated) {
  auto done = MakeMemoryTask();
  done->Complete();
  auto open = MakeMemoryTask();
  int uncompletes = 0;
  done->AddOnUnComplete([&] { ++uncompletes; });
  open->AddOnUnComplete([&] { ++uncompletes; });
  AddConfigured<NonSavableTaskResetter>([&](NonSavableTaskResetter& r) { r.tasks = {done, open}; });
  EXPECT_FALSE(done->IsComplete());
  EXPECT_EQ(uncompletes, 1);
}

class TaskAchievementGroupTest : public TaskComponentsTest {
 protected:
  void SetUp() override {
    TaskComponentsTest::SetUp();
    a_ = MakeDialogueAchievement("a", {{Callback::StartDialogue, "a", 1}});
    b_ = MakeDialogueAchievement("b", {{Callback::StartDialogue, "b", 1}});
    group_ = std::make_shared<TaskAchievementGroup>();
    group_->id = "group";
    group_->achievements = {a_, b_};
  }
  TestAchievementManager* Start() {
    auto* manager = MakeManager({a_, b_});
    RunStart(manager);
    return manager;
  }
  std::shared_ptr<Dialogue_Achievement> a_;
  std::shared_ptr<Dialogue_Achievement> b_;
  std::shared_ptr<TaskAchievementGroup> group_;
};

TEST_F(TaskAchievementGroupTest, CompletesWhenTheLastAchievementCompletes) {
  Start();
  int completes = 0;
  group_->AddOnComplete([&] { ++completes; });
  EXPECT_FALSE(group_->IsComplete());  // starts listening
  EXPECT_TRUE(group_->listening());
  source_.NotifyStartDialogue("a");
  EXPECT_EQ(completes, 0);
  source_.NotifyStartDialogue("b");
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(group_->IsComplete());
  EXPECT_FALSE(group_->listening());
  EXPECT_EQ(engine::FileSystem::ReadAllText(Root() / "Tasks" / "group.json"), kBom + R"({"_completed":true})");
}

TEST_F(TaskAchievementGroupTest, CompletesOnConnectingWhenEveryAchievementIsAlreadyComplete) {
  Start();
  source_.NotifyStartDialogue("a");
  source_.NotifyStartDialogue("b");
  int completes = 0;
  group_->AddOnComplete([&] { ++completes; });
  EXPECT_TRUE(group_->IsComplete());
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(group_->listening());

  // Loaded again in a later run with its record saved complete: no second completion.
  auto later = std::make_shared<TaskAchievementGroup>();
  later->id = "group";
  later->achievements = {a_, b_};
  int laterCompletes = 0;
  later->AddOnComplete([&] { ++laterCompletes; });
  EXPECT_TRUE(later->IsComplete());
  EXPECT_EQ(laterCompletes, 0);
}

TEST_F(TaskAchievementGroupTest, AnEmptyGroupDoesNotCompleteByItself) {
  Start();
  auto empty = std::make_shared<TaskAchievementGroup>();
  empty->id = "empty";
  int completes = 0;
  empty->AddOnComplete([&] { ++completes; });
  EXPECT_FALSE(empty->IsComplete());
  source_.NotifyStartDialogue("a");
  EXPECT_FALSE(empty->IsComplete());
  EXPECT_EQ(completes, 0);
}

}  // namespace
}  // namespace orvan::testing
