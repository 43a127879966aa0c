/*
 * Builds the shared test world: a fake-clock driver, the input system of that world, a scripted
 * backend feeding it, and the loaded action asset. Members initialise in declaration order, so the
 * driver must come first: the system reference and the backend are taken from the world it sets
 * up. A test queues device input on the backend, then calls Step() to let the manager handle it.
 */
#pragma once
// A world on a fake clock with the game-input asset loaded and a scripted input backend.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core.h"
#include "platform/engine/test_driver.h"
#include "platform/input/input_world.h"
#include "platform/input/test_backend.h"
#include "toolkit/interface/input/input_manager.h"

namespace orvan {

class InputManagerTest : public ::testing::Test {
 protected:
  engine::TestDriver driver;
  engine::input::InputSystem& system = engine::input::WorldInput();
  engine::input::TestInputBackend backend{system};
  std::shared_ptr<engine::input::ActionAsset> asset = LoadInputAsset(ZORP_SOURCE_DIR "/data", "GameInputControls");

  // The manager's fields are authored before it wakes, as a scene would.
  InputManager* AddManager(const std::function<void(InputManager&)>& author = {}) {
    // The object stays inactive while fields are set, so activation is what wakes the component.
    // The author callback runs after the default asset is assigned and can therefore replace it,
    // even with null.
    engine::GameObject* object = engine::GameObject::Create("Input");
    object->SetActive(false);
    auto* manager = object->AddComponent<InputManager>();
    manager->gameInputAsset = asset;
    if (author) author(*manager);
    object->SetActive(true);
    return manager;
  }

  template <class T>
  T* AddComponent(const std::function<void(T&)>& author = {}) {
    engine::GameObject* object = engine::GameObject::Create("Component");
    object->SetActive(false);
    T* component = object->AddComponent<T>();
    if (author) author(*component);
    object->SetActive(true);
    return component;
  }

  void Step(float seconds = engine::TestDriver::kDefaultStep) { driver.Step(seconds); }

  void SetPlatform(bool mobile, bool console) { system.SetPlatform({mobile, console, mobile}); }
};

// Records the events of the input service as text lines.
struct MetaLog {
  // Subscriptions capture this, so a log must stay at its address while events can still fire.
  // Coordinates are cut to whole numbers; a finger reads "start touch 0 1,1", a mouse "start -1
  // 40,50".
  std::vector<std::string> lines;
  void Follow(InputManager::TouchEvent& event, const std::string& name) {
    event.Subscribe([this, name](const InputMeta& m) {
      lines.push_back(name + (m.isTouch ? " touch " : " ") + std::to_string(m.touchID) + " " +
                      std::to_string(int(m.screenPos.x)) + "," + std::to_string(int(m.screenPos.y)));
    });
  }
  // Empties the log as it returns it, so successive calls see separate stretches of events.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

using Lines = std::vector<std::string>;

}  // namespace orvan
