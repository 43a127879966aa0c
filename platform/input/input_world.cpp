/*
 * Ties an input system to each world and steps it from a frame hook. Both accessors and
 * UseSdlInput go through State, which builds the system and adds the hook the first time a world
 * asks.
 */
#include "platform/input/input_world.h"

#include "platform/engine/world_local.h"
#include "platform/input/gyroscope.h"
#include "platform/input/sdl_backend.h"
#include "platform/input/sdl_gyroscope.h"

namespace engine::input {

namespace {

// Input runs before everything else that reads it in the frame.
constexpr int kInputHookOrder = -1000;

// The backend refers to the system, so it is declared second and destroyed first.
struct WorldInputState {
  std::shared_ptr<InputSystem> system;
  std::shared_ptr<SdlInputBackend> sdl;
};

WorldLocal<WorldInputState> gInput;

WorldInputState& State() {
  WorldInputState& state = gInput.Get();
  // This early return also keeps the hook from being added twice.
  if (state.system) return state;
  World& world = World::Current();
  state.system = InputSystem::Create([&world] { return world.time().realtimeSinceStartup(); });
  world.AddFrameHook(FramePhase::Input, kInputHookOrder, [&state] {
    // Pumped before Update, so events SDL already holds reach the actions in this frame.
    if (state.sdl) state.sdl->PumpEvents();
    if (state.system) state.system->Update();
  });
  return state;
}

}  // namespace

InputSystem& WorldInput() { return *State().system; }

std::shared_ptr<InputSystem> WorldInputPtr() { return State().system; }

SdlInputBackend& UseSdlInput() {
  WorldInputState& state = State();
  if (!state.sdl) {
    state.sdl = std::make_shared<SdlInputBackend>(*state.system);
    if (auto gyroscope = SdlGyroscope::Open()) InstallGyroscope(World::Current(), std::move(gyroscope));
  }
  return *state.sdl;
}

}  // namespace engine::input
