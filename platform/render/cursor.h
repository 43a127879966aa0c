#pragma once
// The pointer's lock state, per world. Locked hides the pointer and keeps it in place (only its
// movement is reported, for looking around); Confined keeps it inside the window; None frees
// it (menus). The window backend applies it to the window; the headless backend ignores it.
namespace engine::render {

enum class CursorLockMode { None, Locked, Confined };

class Cursor {
 public:
  // Of the current world; None until set.
  static CursorLockMode lockState();
  // Stores the state and applies it to the current world's backend, when one is installed.
  static void SetLockState(CursorLockMode mode);
};

}  // namespace engine::render
