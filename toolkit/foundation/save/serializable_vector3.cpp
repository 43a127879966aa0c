/*
 * Joins three numbers written by std::to_chars, which ignores the locale, so the decimal mark is a
 * point on every machine.
 */
#include "toolkit/foundation/save/serializable_vector3.h"

#include <charconv>

namespace orvan {
namespace {

std::string Format(float value) {
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating null, so the end pointer it returns sets the length.
  return std::string(buffer, written.ptr);
}

}  // namespace

std::string SerializableVector3::ToString() const {
  return "[" + Format(x) + ", " + Format(y) + ", " + Format(z) + "]";
}

}  // namespace orvan
