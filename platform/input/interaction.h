#pragma once
// Interactions shape when a pressed control makes its action start, perform and cancel.
//   ""                  no interaction: the action's type alone decides (see input_action.h)
//   "Tap"               started on press; performed on release within `duration` seconds
//                       (0.2 unless given); cancelled as soon as the press outlasts it
//   "Press(behavior=N)" 0 = performs on press (cancelled on release), 1 = performs on release
//                       only, 2 = performs on press and again on release
// Parameters are written as "Name(key=value,key=value)"; "pressPoint" is accepted by both.
#include <optional>
#include <string>
#include <string_view>

namespace engine::input {

enum class InteractionKind { None, Tap, Press };
enum class PressBehavior { PressOnly = 0, ReleaseOnly = 1, PressAndRelease = 2 };

struct Interaction {
  InteractionKind kind = InteractionKind::None;
  float duration = 0.2f;
  float pressPoint = 0.5f;
  PressBehavior behavior = PressBehavior::PressOnly;
};

// Empty text gives the None interaction. On failure returns nothing and sets `error`.
std::optional<Interaction> ParseInteraction(std::string_view text, std::string& error);

}  // namespace engine::input
