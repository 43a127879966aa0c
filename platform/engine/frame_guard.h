#pragma once
// The frame's guard against exceptions. An exception thrown by a component, a routine, a delayed
// call, a frame hook, posted work or a networked behaviour does not end the game: it is logged as
// an unhandled error naming the object it came from, and the frame goes on with the next one.
// The texts start with kUnhandledErrorPrefix; the test harnesses fail any test that logged one,
// so no fault hides behind the guard.
#include <exception>
#include <string>
#include <string_view>

namespace engine {

class Component;

inline constexpr std::string_view kUnhandledErrorPrefix = "Unhandled error in ";

// "'<game object name>' (<component type>)", or "a destroyed component".
std::string DescribeSource(const Component& component);
// Logs "Unhandled error in <source>: <what>" for the exception in flight.
void LogUnhandledError(std::string_view source, std::exception_ptr error);

// Runs `work`; an exception from it is logged with `describe()` as its source and goes no further.
template <class Work, class Describe>
void RunGuarded(Work&& work, Describe&& describe) noexcept {
  try {
    work();
  } catch (...) {
    try {
      LogUnhandledError(describe(), std::current_exception());
    } catch (...) {
      // Describing the source failed too (out of memory): nothing sane is left to log.
    }
  }
}

}  // namespace engine
