// Fuzzes the message decoder: any input either fails cleanly or decodes to a message that
// encodes back to exactly the same bytes (one format, no second reading of the same bytes). The
// state blobs inside are held to the same rule as field sets.
#include <cstdlib>
#include <span>

#include "platform/net/wire/codec.h"
#include "platform/net/wire/field_set.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace engine::net;
  const DecodeResult result = Decode(std::span(data, size));
  if (!result.message) return 0;
  const std::vector<uint8_t> again = Encode(*result.message);
  if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
  auto checkFields = [](const std::vector<uint8_t>& blob) {
    FieldSet fields;
    if (DecodeFields(blob, fields) && EncodeFields(fields) != blob) std::abort();
  };
  if (const auto* spawn = std::get_if<SpawnMsg>(&*result.message)) checkFields(spawn->state);
  if (const auto* update = std::get_if<StateUpdateMsg>(&*result.message))
    for (const ObjectState& o : update->objects) checkFields(o.state);
  return 0;
}
