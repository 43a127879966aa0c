/*
 * Builds a fixed list of messages, mostly with distinct, nonzero values, so that a field dropped
 * or swapped in encoding shows up as a difference. The list is kept by hand: a new message type is
 * covered only once it is added here.
 */
#pragma once
// One filled-in example of every message, for codec round trips and the fuzzer's seeds.
#include <vector>

#include "platform/net/wire/field_set.h"
#include "platform/net/wire/messages.h"

namespace engine::net::testing {

inline std::vector<Message> SampleMessages() {
  SessionSummary summary{"room", 1, 2, true, false, {{"custom_game", true}, {"quick_play", false}}};
  // Empty cases are included on purpose alongside the filled ones: messages without a body, an
  // object update with no fields and a session summary with no properties.
  return {
      JoinLobbyMsg{"eu", "1.0"},
      StartSessionMsg{"usw", "1.0", "my room", 2, false, true, false, 60, 3, {{"private_access", true}}},
      LeaveSessionMsg{},
      PingMsg{7, 12.5},
      SetSessionFlagsMsg{false, false},
      SpawnMsg{1, 0x00010002, 0xDEADBEEF, 2, 99, {1, 2, 3}, {0, 0, 0.7071f, 0.7071f}, EncodeFields({{0, {1, 2}}, {9, {4}}})},
      DespawnMsg{2, 0x00010002},
      StateUpdateMsg{1, 1234, {{0x00010001, EncodeFields({{1, {9, 9}}})}, {0x80030000, EncodeFields({})}}, 17, 9, 0x8001},
      RemoteCallMsg{2, 0x00010001, 1, 3, CallTarget::StateAuthority, kSourceInputAuthority, 77, {5, 6}},
      SceneCommandMsg{1, false, 4},
      SessionListMsg{{summary, SessionSummary{"other", 2, 2, false, true, {}}}},
      RefusedMsg{ShutdownReason::GameIsFull},
      SessionJoinedMsg{summary, 2, 1, 3, 60, 42.25, {1, 2}, {3, 5}},
      PlayerJoinedMsg{2, 2},
      PlayerLeftMsg{1, 2, 1},
      SessionFlagsMsg{false, true},
      PongMsg{7, 12.5, 40.0},
      SnapshotDoneMsg{},
      RedirectMsg{27701, "my room"},
  };
}

}  // namespace engine::net::testing
