#pragma once
// Random (version 4) GUIDs as 36 lower-case characters: xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx.
#include <string>

#include "platform/engine/data/random.h"

namespace engine {

class Guid {
 public:
  // Draws its 16 bytes from CryptoRandom.
  static std::string NewGuid();
  static std::string NewGuid(RandomByteSource& source);
};

}  // namespace engine
