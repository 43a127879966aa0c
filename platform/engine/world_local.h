#pragma once
// WorldLocal<T>: a "static" that belongs to the current world.
//
// Service instances, static flags and static events of the toolkit and game are WorldLocals, so
// two worlds in one process (two game clients in one test) never share them. Each world starts
// with the initial value given here and drops its copy when it is destroyed.
#include <functional>

#include "platform/engine/world.h"

namespace engine {

template <class T>
class WorldLocal {
 public:
  WorldLocal() : init_([] { return T{}; }) {}
  explicit WorldLocal(T initial) : init_([initial] { return initial; }) {}

  T& Get() const { return World::Current().Local<T>(this, init_); }
  T& operator*() const { return Get(); }
  T* operator->() const { return &Get(); }
  WorldLocal& operator=(T value) {
    Get() = std::move(value);
    return *this;
  }

 private:
  std::function<T()> init_;
};

}  // namespace engine
