/*
 * Wraps single values and arrays in small classes, so that holders of the same object read the
 * same data. Only the two bool types and the single colour have setters; the others keep the
 * contents given at construction. Plain values and colours are returned by copy, while strings and
 * arrays are returned as const references into the object, valid only while it lives. Holders are
 * not told of a change, so a reader must ask again to see it.
 */
#pragma once
// Shared-value assets: one value, or one array of values, held by reference (std::shared_ptr)
// by every component that uses it, so a theme colour or a flag is set in one place. A value
// written through a setter is seen at once by every holder. Nothing here is saved.
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/math/color.h"

namespace orvan {

class SharedBoolValuesSO {
 public:
  explicit SharedBoolValuesSO(bool value = false) : boolValue_(value) {}
  bool BoolValue() const { return boolValue_; }
  void SetBoolValue(bool value) { boolValue_ = value; }

 private:
  bool boolValue_;
};

class SharedBoolArrayValuesSO {
 public:
  // Taken by value and then moved, so passing a temporary copies no elements.
  explicit SharedBoolArrayValuesSO(std::vector<bool> values = {}) : boolValues_(std::move(values)) {}
  const std::vector<bool>& BoolValues() const { return boolValues_; }
  // Replaces the whole array, possibly with one of another length. A reference from BoolValues()
  // then shows the new contents, but iterators and indices taken earlier may no longer fit.
  void SetBoolValues(std::vector<bool> values) { boolValues_ = std::move(values); }

 private:
  std::vector<bool> boolValues_;
};

class SharedColorValuesSO {
 public:
  explicit SharedColorValuesSO(engine::Color value = {}) : colorValue_(value) {}
  // Returned by value, so a colour that a component has stored does not follow a later
  // SetColorValue.
  engine::Color ColorValue() const { return colorValue_; }
  void SetColorValue(engine::Color value) { colorValue_ = value; }

 private:
  engine::Color colorValue_;
};

class SharedColorArrayValuesSO {
 public:
  explicit SharedColorArrayValuesSO(std::vector<engine::Color> values = {}) : colorValues_(std::move(values)) {}
  const std::vector<engine::Color>& ColorValues() const { return colorValues_; }

 private:
  std::vector<engine::Color> colorValues_;
};

class SharedFloatValuesSO {
 public:
  explicit SharedFloatValuesSO(float value = 0.0f) : floatValue_(value) {}
  float FloatValue() const { return floatValue_; }

 private:
  float floatValue_;
};

class SharedFloatArrayValuesSO {
 public:
  explicit SharedFloatArrayValuesSO(std::vector<float> values = {}) : floatValues_(std::move(values)) {}
  const std::vector<float>& FloatValues() const { return floatValues_; }

 private:
  std::vector<float> floatValues_;
};

class SharedIntValuesSO {
 public:
  explicit SharedIntValuesSO(int value = 0) : intValue_(value) {}
  int IntValue() const { return intValue_; }

 private:
  int intValue_;
};

class SharedIntArrayValuesSO {
 public:
  explicit SharedIntArrayValuesSO(std::vector<int> values = {}) : intValues_(std::move(values)) {}
  const std::vector<int>& IntValues() const { return intValues_; }

 private:
  std::vector<int> intValues_;
};

class SharedStringValuesSO {
 public:
  explicit SharedStringValuesSO(std::string value = {}) : stringValue_(std::move(value)) {}
  // Refers to the stored text; a caller that may outlive the object must copy it.
  const std::string& StringValue() const { return stringValue_; }

 private:
  std::string stringValue_;
};

class SharedStringArrayValuesSO {
 public:
  explicit SharedStringArrayValuesSO(std::vector<std::string> values = {}) : stringValues_(std::move(values)) {}
  const std::vector<std::string>& StringValues() const { return stringValues_; }

 private:
  std::vector<std::string> stringValues_;
};

}  // namespace orvan
