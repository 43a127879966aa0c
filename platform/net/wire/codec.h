#pragma once
// The one encoder and decoder of the session protocol.
//
// A message is [version u8][type u8][body]. Decode accepts a message only when every field is
// within its bounds and the body ends exactly where the bytes end; anything else is an error that
// the receiver answers by dropping the sender.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/net/wire/messages.h"

namespace engine::net {

enum class DecodeError : uint8_t { None = 0, TooLarge, WrongVersion, UnknownType, Malformed };

struct DecodeResult {
  std::optional<Message> message;
  DecodeError error = DecodeError::None;
};

class ByteWriter;

// No bytes for a message larger than kMaxMessageBytes: it must not be sent.
std::vector<uint8_t> Encode(const Message& message);
// The same into `scratch` (cleared first): the bytes stay valid until its next use. A sender that
// reuses one writer allocates nothing per message.
std::span<const uint8_t> Encode(const Message& message, ByteWriter& scratch);
DecodeResult Decode(std::span<const uint8_t> bytes);
// The same checks, decoding into `out`: when it already holds a message of the arriving type,
// that message's memory is reused. On an error `out` holds some valid message of no meaning.
DecodeError DecodeInto(std::span<const uint8_t> bytes, Message& out);

MessageType TypeOf(const Message& message);
const char* DecodeErrorName(DecodeError error);

}  // namespace engine::net
