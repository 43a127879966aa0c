#pragma once
// One service per world behind its interface: the default is made on first use, and tests or the
// app replace it. Two worlds in one process (two game clients in a test) never share one.
#include <memory>

#include "platform/engine/world_local.h"

namespace engine::services {

template <class Interface, class Default>
class WorldService {
 public:
  Interface& Get() const {
    std::shared_ptr<Interface>& service = *slot_;
    if (!service) service = std::make_shared<Default>();
    return *service;
  }
  void Set(std::shared_ptr<Interface> service) const { *slot_ = std::move(service); }

 private:
  WorldLocal<std::shared_ptr<Interface>> slot_;
};

}  // namespace engine::services
