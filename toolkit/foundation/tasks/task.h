#pragma once
// Task: a savable task asset whose completion is the record "Tasks/<id>" ({"_completed":bool}).
//
// The record is loaded lazily, at the first IsComplete, and every Complete and UnComplete
// rewrites it. The state changes and the record is written before the event is raised, so a
// handler sees the new state and a crash inside a handler cannot lose the change.
#include <string>

#include "toolkit/foundation/save/orvan_save_asset.h"
#include "toolkit/foundation/tasks/itask.h"

namespace orvan {

struct TaskSave {
  bool _completed = false;
  static constexpr auto Fields() { return std::make_tuple(engine::Field("_completed", &TaskSave::_completed)); }
};

class Task : public ITask, public IOrvanSaveAsset<TaskSave> {
 public:
  std::string id;
  std::string achievementName;
  std::string description;

  const TaskSave& taskSave() const { return taskSave_; }
  bool hasLoaded() const { return hasLoaded_; }

  // Completes (again, when already complete): flag, record, then OnComplete.
  void Complete() override;
  // Clears the flag and rewrites the record; raises OnUnComplete when the task was complete.
  void UnComplete() override;
  // Loads the record first when it is not loaded yet.
  bool IsComplete() override;

  TaskSave IGetAttributes() const override { return taskSave_; }
  void ISetAttributes(TaskSave record) override { taskSave_ = record; }
  std::string ISaveID() const override { return id; }
  std::string ISubFolder() const override { return "Tasks"; }

  // Reads the record (plain); a missing or damaged one reads as not complete.
  virtual void LoadTask();
  void SaveTask() { Save(); }
  // Forgets the loaded state and loads again at once.
  void ResetLoad();

 private:
  TaskSave taskSave_;
  bool hasLoaded_ = false;
};

}  // namespace orvan
