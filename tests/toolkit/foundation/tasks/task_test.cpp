/*
 * Checks three kinds of task against one set of completion rules and then the JSON record that a
 * savable task keeps under Tasks. The fixture gives each test tasks by id and the raw text of
 * their records, so a check can compare what a task answers with what is on disk. Two task objects
 * with the same id share one record, and a task reads that record at the first question and not
 * before. Events are observed through callbacks, which have to be attached before the call under
 * test.
 */
#include "toolkit/foundation/tasks/task.h"

#include <gtest/gtest.h>

#include "platform/engine/base/log.h"
#include "platform/engine/test_driver.h"
#include "tests/toolkit/foundation/save/save_test_support.h"
#include "toolkit/foundation/tasks/task_non_savable.h"
#include "toolkit/foundation/tasks/task_scene_object.h"

namespace orvan::testing {
namespace {

class TaskTest : public SaveFixture {
 protected:
  std::filesystem::path TaskFile(const std::string& id) const { return Root() / "Tasks" / (id + ".json"); }
  // Gives the text "<missing>" when the file can't be read, so a record that was not written fails
  // a comparison with a readable value.
  std::string TaskRecord(const std::string& id) const {
    return engine::FileSystem::ReadAllText(TaskFile(id)).value_or("<missing>");
  }
  // Two calls with the same id give separate objects over the same record, which is how a test
  // gets a task that has not loaded yet.
  std::shared_ptr<Task> MakeTask(const std::string& id) {
    auto task = std::make_shared<Task>();
    task->id = id;
    return task;
  }
  engine::TestDriver driver_;
};

// Records the events a task raises.
struct EventTrace {
  std::vector<std::string> events;
  // The callbacks keep a pointer to this trace, so it must stay in place while the task can still
  // raise events.
  void Attach(ITask& task) {
    task.AddOnComplete([this] { events.push_back("complete"); });
    task.AddOnUnComplete([this] { events.push_back("uncomplete"); });
  }
};

TEST_F(TaskTest, EachKindFollowsItsCompletionRules) {
  enum class Kind { Savable, NonSavable, SceneObject };
  enum class Op { Complete, UnComplete };
  struct Case {
    Kind kind;
    bool startComplete;
    Op op;
    std::vector<std::string> events;
    bool endComplete;
  };
  // The kinds differ in one row: completing a task that is already complete raises "complete"
  // again for Savable and SceneObject but nothing for NonSavable. Undoing a task that is not
  // complete raises nothing for any kind.
  const std::vector<Case> cases = {
      {Kind::Savable, false, Op::Complete, {"complete"}, true},
      {Kind::Savable, true, Op::Complete, {"complete"}, true},
      {Kind::Savable, true, Op::UnComplete, {"uncomplete"}, false},
      {Kind::Savable, false, Op::UnComplete, {}, false},
      {Kind::NonSavable, false, Op::Complete, {"complete"}, true},
      {Kind::NonSavable, true, Op::Complete, {}, true},
      {Kind::NonSavable, true, Op::UnComplete, {"uncomplete"}, false},
      {Kind::NonSavable, false, Op::UnComplete, {}, false},
      {Kind::SceneObject, false, Op::Complete, {"complete"}, true},
      {Kind::SceneObject, true, Op::Complete, {"complete"}, true},
      {Kind::SceneObject, true, Op::UnComplete, {"uncomplete"}, false},
      {Kind::SceneObject, false, Op::UnComplete, {}, false},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    // Keeps the two shared_ptr kinds alive for the whole pass, since task is a plain pointer. It
    // stays empty for SceneObject, whose component belongs to its game object.
    std::shared_ptr<ITask> asset;
    ITask* task = nullptr;
    switch (c.kind) {
      case Kind::Savable: task = (asset = MakeTask("t" + std::to_string(i))).get(); break;
      case Kind::NonSavable: task = (asset = std::make_shared<Task_NonSavable>()).get(); break;
      case Kind::SceneObject: task = engine::GameObject::Create("task")->AddComponent<TaskSceneObject>(); break;
    }
    // Runs before the trace is attached, so the event of this preparing call is not counted. In
    // case 1 the trace therefore shows one "complete", not two.
    if (c.startComplete) task->Complete();
    task->IsComplete();  // loaded before the file goes, so the call below cannot read it back
    // With the old record gone, a record found afterwards must come from the call under test. The
    // index in the name gives each case its own file, and removing a file that does not exist is
    // harmless.
    std::filesystem::remove(TaskFile("t" + std::to_string(i)));
    EventTrace trace;
    trace.Attach(*task);
    c.op == Op::Complete ? task->Complete() : task->UnComplete();
    EXPECT_EQ(trace.events, c.events) << "case " << i;
    EXPECT_EQ(task->IsComplete(), c.endComplete) << "case " << i;
    // A savable task rewrites its record on every call, whatever the change.
    if (c.kind == Kind::Savable) {
      EXPECT_EQ(TaskRecord("t" + std::to_string(i)),
                kBom + (c.endComplete ? R"({"_completed":true})" : R"({"_completed":false})"))
          << "case " << i;
    }
  }
}

TEST_F(TaskTest, LoadsItsRecordLazilyAtTheFirstQuestion) {
  MakeTask("done")->Complete();
  // A second object with the same id has nothing in memory, so its answer can come only from the
  // record that the first one wrote.
  auto task = MakeTask("done");
  EXPECT_FALSE(task->hasLoaded());
  EXPECT_TRUE(task->IsComplete());
  EXPECT_TRUE(task->hasLoaded());

  // ResetLoad reads the file again.
  ASSERT_TRUE(engine::FileSystem::WriteAllText(TaskFile("done"), kBom + R"({"_completed":false})"));
  // The file now says false, but the loaded value still counts until ResetLoad drops it.
  EXPECT_TRUE(task->IsComplete());
  task->ResetLoad();
  EXPECT_FALSE(task->IsComplete());
}

TEST_F(TaskTest, MissingOrDamagedRecordReadsAsNotCompleteSilently) {
  ASSERT_TRUE(engine::FileSystem::CreateDirectories(TaskFile("x").parent_path()));
  // In order: no file, an empty file, JSON cut off in the middle, an array in place of an object,
  // and a number in place of a boolean. The last shows that 1 is not taken as true.
  for (const std::string raw : {"<none>", "", "{\"_completed\":", "[true]", "{\"_completed\":1}"}) {
    std::filesystem::remove(TaskFile("x"));
    if (raw != "<none>") {
      ASSERT_TRUE(engine::FileSystem::WriteAllText(TaskFile("x"), raw));
    }
    // A new sink for each input ties a log entry to the input that caused it.
    engine::CaptureSink log;
    EXPECT_FALSE(MakeTask("x")->IsComplete()) << raw;
    EXPECT_TRUE(log.Entries().empty()) << raw;
  }
}

TEST_F(TaskTest, RecordIsWrittenBeforeOnCompleteIsRaised) {
  auto task = MakeTask("ordered");
  std::string seen;
  // Reads the file at the moment of the event. If the event came before the write, seen would hold
  // "<missing>".
  task->AddOnComplete([&] { seen = TaskRecord("ordered"); });
  task->Complete();
  EXPECT_EQ(seen, kBom + R"({"_completed":true})");

  // Also asks the task itself inside the callback, so both the record and the value in memory must
  // have changed before the event is raised.
  task->AddOnUnComplete([&] { seen = TaskRecord("ordered") + (task->IsComplete() ? " complete" : " open"); });
  task->UnComplete();
  // The word "open" is inside the raw string but comes from the callback; the file holds only the
  // JSON part.
  EXPECT_EQ(seen, kBom + R"({"_completed":false} open)");
}

}  // namespace
}  // namespace orvan::testing
