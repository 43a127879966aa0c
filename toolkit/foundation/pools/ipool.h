#pragma once
// Description of one object pool: its tag, the template it copies, where idle copies live and
// how many are made up front.
#include <string>

#include "platform/engine/templates.h"
#include "platform/engine/transform.h"

namespace orvan {

class IPool {
 public:
  virtual ~IPool() = default;
  // The pool's key.
  virtual const std::string& Tag() const = 0;
  // The object that is copied ("template" is a keyword, hence the longer name).
  virtual const engine::Template& TemplateObject() const = 0;
  // Where idle copies are kept; null means the manager's default parent.
  virtual engine::Transform* ParentObj() const = 0;
  // Copies made when the pool is registered.
  virtual int Size() const = 0;
};

}  // namespace orvan
