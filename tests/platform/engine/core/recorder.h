/*
 * Provides a component that writes "id.Callback" to a list owned by the test, with optional hooks
 * to act from inside Awake or Update.
 */
#pragma once
// A component that records its lifecycle calls into a shared trace.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core.h"

namespace enginetest {

using Trace = std::vector<std::string>;

class Recorder : public engine::Component {
 public:
  Recorder(Trace* trace, std::string id) : trace_(trace), id_(std::move(id)) {}
  std::function<void(Recorder&)> onAwake;
  std::function<void(Recorder&)> onUpdate;

 protected:
  // The entry is written before the hook runs, so callbacks the hook sets off, such as OnDestroy,
  // appear after it.
  void Awake() override { Note("Awake"); if (onAwake) onAwake(*this); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); if (onUpdate) onUpdate(*this); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) { trace_->push_back(id_ + "." + what); }
  // Not owned; it must outlive the component, including world teardown.
  Trace* trace_;
  std::string id_;
};

}  // namespace enginetest
