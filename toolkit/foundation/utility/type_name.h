/*
 * Turns a type's runtime name into readable text with the C++ ABI demangler, and falls back to the
 * raw name when that fails.
 */
#pragma once
// Readable, namespace-qualified type names ("orvan::UISelectionTracker") for object names.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace orvan {

template <class T>
std::string TypeName() {
  const char* mangled = typeid(T).name();
  int status = 0;
  // The demangler allocates its result with malloc, so std::free must release it.
  std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                        &std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

}  // namespace orvan
