// Writes the encoding of every sample message into the folder given as the only argument.
#include <cstdio>
#include <string>

#include "platform/net/wire/codec.h"
#include "tests/platform/net/sample_messages.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: net_fuzz_seeds FOLDER\n");
    return 2;
  }
  int n = 0;
  for (const auto& message : engine::net::testing::SampleMessages()) {
    const std::vector<uint8_t> bytes = engine::net::Encode(message);
    const std::string path = std::string(argv[1]) + "/seed_" + std::to_string(n++);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 1;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return 0;
}
