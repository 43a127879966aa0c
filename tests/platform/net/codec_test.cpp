/*
 * Checks the wire codec from both sides: valid messages must survive an encode and decode
 * unchanged, and damaged bytes must be refused with the expected error. The round-trip and
 * truncation tests loop over one shared sample list, and the first test guards that list's
 * coverage. Refusals of bad field values come from a table of byte strings, mostly made by
 * encoding a message and damaging it. The last test skips whole messages and reads single strings
 * through the byte reader, covering cleanup and capacity.
 */
#include "platform/net/wire/codec.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "platform/net/client/net_codec.h"
#include "platform/net/wire/byte_io.h"
#include "tests/platform/net/sample_messages.h"

namespace engine::net {
namespace {

// The round-trip and truncation tests below walk the samples, so a message type without one
// would go untested.
TEST(Codec, EveryMessageTypeHasASample) {
  // Holds variant indices rather than wire type bytes, so an alternative newly added to Message
  // fails here until it gets a sample.
  std::set<size_t> covered;
  for (const Message& message : testing::SampleMessages()) covered.insert(message.index());
  for (size_t type = 0; type < std::variant_size_v<Message>; ++type)
    EXPECT_TRUE(covered.count(type)) << "no sample of message alternative " << type;
}

TEST(Codec, EveryMessageRoundTrips) {
  for (const Message& message : testing::SampleMessages()) {
    const std::vector<uint8_t> bytes = Encode(message);
    ASSERT_EQ(bytes[0], kProtocolVersion);
    ASSERT_EQ(bytes[1], static_cast<uint8_t>(TypeOf(message)));
    DecodeResult result = Decode(bytes);
    // Has to be an ASSERT: the comparison below dereferences the message, which a failed decode
    // does not provide.
    ASSERT_TRUE(result.message) << "type " << int(bytes[1]) << ": " << DecodeErrorName(result.error);
    EXPECT_EQ(*result.message, message) << "type " << int(bytes[1]);
  }
}

TEST(Codec, EveryTruncationAndEveryExtraByteIsRejected) {
  for (const Message& message : testing::SampleMessages()) {
    std::vector<uint8_t> bytes = Encode(message);
    // Runs from the empty prefix to one byte short of the whole, so a decoder that filled in a
    // default for a missing last field would fail here.
    for (size_t n = 0; n < bytes.size(); ++n) {
      DecodeResult cut = Decode(std::span(bytes.data(), n));
      EXPECT_FALSE(cut.message) << "type " << int(bytes[1]) << " cut at " << n;
    }
    bytes.push_back(0);
    EXPECT_EQ(Decode(bytes).error, DecodeError::Malformed) << "type " << int(bytes[1]);
  }
}

TEST(Codec, RejectsBadHeadersAndOutOfRangeFields) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    DecodeError error;
  };
  auto encoded = [](const Message& m) { return Encode(m); };
  // Damages one byte of an otherwise valid encoding. Offsets count from the start of the message,
  // past the two header bytes: 2 + 1 + 4 + 2 = 9 hits the call target, and the byte after it the
  // call sources. at() throws if an offset lies beyond the encoding.
  auto patched = [&](const Message& m, size_t at, uint8_t value) {
    auto b = encoded(m);
    b.at(at) = value;
    return b;
  };
  std::vector<Case> cases = {
      {"empty", {}, DecodeError::Malformed},
      {"other version", patched(LeaveSessionMsg{}, 0, kProtocolVersion + 1), DecodeError::WrongVersion},
      {"unknown type", {kProtocolVersion, 200}, DecodeError::UnknownType},
      {"bool of 2", patched(SetSessionFlagsMsg{}, 2, 2), DecodeError::Malformed},
      {"call target 2", patched(RemoteCallMsg{}, 2 + 1 + 4 + 2, 2), DecodeError::Malformed},
      {"no call sources", patched(RemoteCallMsg{}, 2 + 1 + 4 + 3, 0), DecodeError::Malformed},
      {"refusal reason out of range", patched(RefusedMsg{}, 2, kShutdownReasonCount), DecodeError::Malformed},
      {"negative scene", encoded(SceneCommandMsg{1, true, -1}), DecodeError::Malformed},
      {"region too long", encoded(JoinLobbyMsg{"europe-west", ""}), DecodeError::Malformed},
      {"oversized", std::vector<uint8_t>(kMaxMessageBytes + 1, 0), DecodeError::TooLarge},
  };
  // A NaN position must never reach a transform.
  SpawnMsg nanSpawn;
  nanSpawn.position.x = std::numeric_limits<float>::quiet_NaN();
  cases.push_back({"NaN position", encoded(nanSpawn), DecodeError::Malformed});
  // A count that promises more items than the bytes could hold is refused before allocating.
  ByteWriter w;
  w.U8(kProtocolVersion);
  w.U8(static_cast<uint8_t>(MessageType::StateUpdate));
  w.U8(1);
  w.U32(0);
  w.U16(60000);
  cases.push_back({"huge count", w.Take(), DecodeError::Malformed});
  std::vector<uint8_t> bigState = encoded(StateUpdateMsg{1, 0, {{1, std::vector<uint8_t>(kMaxStateBytes + 1)}}});
  cases.push_back({"state over its cap", bigState, DecodeError::Malformed});
  for (const Case& c : cases) {
    DecodeResult result = Decode(c.bytes);
    EXPECT_FALSE(result.message) << c.what;
    EXPECT_EQ(result.error, c.error) << c.what;
  }
}

TEST(Codec, AMessageLargerThanTheLimitIsNotEncoded) {
  StateUpdateMsg update{1, 1, {}};
  for (uint32_t i = 0; i < 15; ++i) update.objects.push_back({i, std::vector<uint8_t>(kMaxStateBytes)});
  EXPECT_FALSE(Encode(update).empty());  // 15 KiB and a little
  // The sixteenth full state pushes the message over the limit. Encode reports that with an empty
  // vector, not a shortened message, so callers have to check for it.
  update.objects.push_back({99, std::vector<uint8_t>(kMaxStateBytes)});
  EXPECT_TRUE(Encode(update).empty());
}

TEST(NetworkText, AnotherPeersStringIsCleanedOnReceipt) {
  struct Case {
    std::string sent, kept;
    bool readable;
  };
  // Control characters vanish, including U+009B, sent as C2 9B, while the invalid byte FF becomes
  // U+FFFD (EF BF BD). Literals are split after a hex escape because a following "b" or "3" would
  // be read as more hex digits.
  const std::vector<Case> cases = {
      {"Ann", "Ann", true},
      {"a\x1b]0;x\x07\xFF" "b", "a]0;x\xEF\xBF\xBD" "b", true},
      {"\xC2\x9B" "31m\r\n", "31m", true},
      {std::string(16, 'x'), std::string(16, 'x'), true},
      {std::string(17, 'x'), "", false},  // more characters than the capacity
  };
  for (const Case& c : cases) {
    ByteWriter w;
    w.Text(c.sent);
    const std::vector<uint8_t> bytes = w.Take();
    ByteReader r(bytes);
    NetworkString<16> value;
    NetRead(r, value);
    // A string over capacity fails the reader instead of being cut: 16 characters fit, 17 do not.
    EXPECT_EQ(r.ok(), c.readable) << c.sent;
    if (c.readable) {
      EXPECT_EQ(value.str(), c.kept) << c.sent;
    }
  }
}

}  // namespace
}  // namespace engine::net
