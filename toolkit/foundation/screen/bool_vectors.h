#pragma once
// Small fixed-size vectors of bools with access by index.
//
// An index outside 0..n-1 is a programming error and throws std::out_of_range.
#include <stdexcept>

namespace orvan {

struct Bool2 {
 private:
  // Shared by the const and non-const accessors (Self is Bool2 or const Bool2).
  template <typename Self>
  static auto& At(Self& v, int index) {
    switch (index) {
      case 0: return v.x;
      case 1: return v.y;
      default: throw std::out_of_range("Bool2 index out of range");
    }
  }

 public:
  bool x = false;
  bool y = false;

  constexpr Bool2() = default;
  constexpr Bool2(bool x_, bool y_) : x(x_), y(y_) {}

  bool& operator[](int index) { return At(*this, index); }
  bool operator[](int index) const { return At(*this, index); }
  friend bool operator==(const Bool2&, const Bool2&) = default;
};

struct Bool3 {
 private:
  // Shared by the const and non-const accessors (Self is Bool3 or const Bool3).
  template <typename Self>
  static auto& At(Self& v, int index) {
    switch (index) {
      case 0: return v.x;
      case 1: return v.y;
      case 2: return v.z;
      default: throw std::out_of_range("Bool3 index out of range");
    }
  }

 public:
  bool x = false;
  bool y = false;
  bool z = false;

  constexpr Bool3() = default;
  constexpr Bool3(bool x_, bool y_, bool z_) : x(x_), y(y_), z(z_) {}

  bool& operator[](int index) { return At(*this, index); }
  bool operator[](int index) const { return At(*this, index); }
  friend bool operator==(const Bool3&, const Bool3&) = default;
};

struct Bool4 {
 private:
  // Shared by the const and non-const accessors (Self is Bool4 or const Bool4).
  template <typename Self>
  static auto& At(Self& v, int index) {
    switch (index) {
      case 0: return v.x;
      case 1: return v.y;
      case 2: return v.z;
      case 3: return v.w;
      default: throw std::out_of_range("Bool4 index out of range");
    }
  }

 public:
  bool x = false;
  bool y = false;
  bool z = false;
  bool w = false;

  constexpr Bool4() = default;
  constexpr Bool4(bool x_, bool y_, bool z_, bool w_) : x(x_), y(y_), z(z_), w(w_) {}

  bool& operator[](int index) { return At(*this, index); }
  bool operator[](int index) const { return At(*this, index); }
  friend bool operator==(const Bool4&, const Bool4&) = default;
};

}  // namespace orvan
