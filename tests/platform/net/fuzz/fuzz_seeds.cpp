// Writes the fuzzers' starting corpora: the encoding of every sample message into DECODER_FOLDER,
// and packet sequences for the service fuzzer into SERVICE_FOLDER.
#include <cstdio>
#include <string>

#include "platform/net/wire/codec.h"
#include "tests/platform/net/fuzz/service_fuzz_input.h"
#include "tests/platform/net/sample_messages.h"

namespace {

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace engine::net;
  if (argc != 3) {
    std::fprintf(stderr, "usage: net_fuzz_seeds DECODER_FOLDER SERVICE_FOLDER\n");
    return 2;
  }
  const auto samples = testing::SampleMessages();
  int n = 0;
  for (const auto& message : samples)
    if (!WriteFile(std::string(argv[1]) + "/seed_" + std::to_string(n++), Encode(message))) return 1;
  // The service fuzzer: every sample alone from the first member, then all of them from the
  // members in turn, then from a peer outside the session.
  std::vector<uint8_t> all;
  n = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    std::vector<uint8_t> one;
    fuzzing::AppendFrame(one, {0, false, 0, true, Encode(samples[i])});
    if (!WriteFile(std::string(argv[2]) + "/seed_" + std::to_string(n++), one)) return 1;
    fuzzing::AppendFrame(all, {int(i % 3), false, int(i % 2), true, Encode(samples[i])});
  }
  return WriteFile(std::string(argv[2]) + "/seed_" + std::to_string(n), all) ? 0 : 1;
}
