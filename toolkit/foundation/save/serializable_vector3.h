#pragma once
// A saveable 3D vector with x, y, z members and the text form "[x, y, z]".
#include <string>

#include "platform/engine/data/json.h"
#include "platform/engine/math/vector.h"

namespace orvan {

struct SerializableVector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  SerializableVector3() = default;
  SerializableVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  SerializableVector3(const engine::Vector3& v) : x(v.x), y(v.y), z(v.z) {}
  operator engine::Vector3() const { return {x, y, z}; }

  // Each number in its shortest round-trip form: "[1, 0.5, -2]".
  std::string ToString() const;

  static constexpr auto Fields() {
    return std::make_tuple(engine::Field("x", &SerializableVector3::x), engine::Field("y", &SerializableVector3::y),
                           engine::Field("z", &SerializableVector3::z));
  }
};

}  // namespace orvan
