/*
 * Builds the text that names the source of a caught exception and logs it together with the
 * exception's message.
 */
#include "platform/engine/frame_guard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/engine/base/log.h"
#include "platform/engine/component.h"
#include "platform/engine/task.h"

namespace engine {

namespace {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a buffer from malloc, so std::free releases it; on failure the mangled
  // name is returned instead.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

}  // namespace

std::string DescribeSource(const Component& component) {
  if (!component.IsAlive()) return "a destroyed component";
  // typeid on the reference gives the component's dynamic type, not Component.
  return "'" + component.name() + "' (" + TypeName(typeid(component)) + ")";
}

void LogUnhandledError(std::string_view source, std::exception_ptr error) {
  Log::Error(std::string(kUnhandledErrorPrefix) + std::string(source) + ": " +
             task_detail::DescribeException(std::move(error)).message);
}

}  // namespace engine
