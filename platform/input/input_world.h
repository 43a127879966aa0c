#pragma once
// The input system of a world. Each world (each game client) has its own, created on first use
// and stepped by a frame hook at the start of every frame (FramePhase::Input). Its clock is the
// world's real time since start-up, so input times do not follow the time scale.
#include <memory>

#include "platform/engine/world.h"
#include "platform/input/input_system.h"

namespace engine::input {

class SdlInputBackend;

// Of World::Current().
InputSystem& WorldInput();
std::shared_ptr<InputSystem> WorldInputPtr();

// Makes the current world drain SDL's event queue into its input system every frame, from the
// start of the next frame on. SDL's video subsystem must be running (the window opens it).
// The device's gyroscope, where SDL reports one, is installed for the world too (gyroscope.h).
// Returns the backend, which lives as long as the world.
SdlInputBackend& UseSdlInput();

}  // namespace engine::input
