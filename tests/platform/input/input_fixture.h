#pragma once
// Shared set-up of the input tests: a system on a hand-driven clock, the scripted backend, and
// a recorder that writes every callback of an action as one line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/input/action_asset.h"
#include "platform/input/input_system.h"
#include "platform/input/test_backend.h"

namespace engine::input {

class InputTest : public ::testing::Test {
 protected:
  double now = 0;
  std::shared_ptr<InputSystem> system = InputSystem::Create([this] { return now; });
  TestInputBackend backend{*system};

  // An asset with one map "M" holding the given actions (JSON array text).
  std::unique_ptr<ActionAsset> Actions(const std::string& actionsJson) {
    auto result = ActionAsset::FromJson(R"J({"name":"Test","maps":[{"name":"M","actions":)J" + actionsJson + "}]}", system);
    EXPECT_EQ(result.error, "");
    return std::move(result.asset);
  }

  void Step(double seconds = 0) {
    now += seconds;
    system->Update();
  }
};

struct Recorder {
  std::vector<std::string> lines;
  std::vector<CallbackContext> contexts;

  void Attach(InputAction& action) {
    action.started.Subscribe([this](const CallbackContext& c) { Add("started", c); });
    action.performed.Subscribe([this](const CallbackContext& c) { Add("performed", c); });
    action.canceled.Subscribe([this](const CallbackContext& c) { Add("canceled", c); });
  }
  void Add(const char* what, const CallbackContext& c) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s %.2f,%.2f", what, c.value.x, c.value.y);
    lines.emplace_back(buffer);
    contexts.push_back(c);
  }
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

using Lines = std::vector<std::string>;

}  // namespace engine::input
