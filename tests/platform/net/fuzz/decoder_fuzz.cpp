// Fuzzes the message decoder: any input either fails cleanly or decodes to a message that
// encodes back to exactly the same bytes (one format, no second reading of the same bytes).
#include <cstdlib>
#include <span>

#include "platform/net/wire/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace engine::net;
  const DecodeResult result = Decode(std::span(data, size));
  if (!result.message) return 0;
  const std::vector<uint8_t> again = Encode(*result.message);
  if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
  return 0;
}
