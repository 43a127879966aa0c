#pragma once
// Per-owner save options. An owner that saves scrambled keeps its own config with
// useEncryption true and passes it to every load and save of its record.

namespace orvan {

struct DataConfig {
  bool useEncryption = false;
};

}  // namespace orvan
