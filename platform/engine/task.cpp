/*
 * Turns exceptions that escape asynchronous work into a TaskFailure or, for fire-and-forget
 * coroutines, a log entry.
 */
#include "platform/engine/task.h"

#include "platform/engine/base/log.h"
#include "platform/engine/frame_guard.h"

namespace engine {

TaskFailure task_detail::DescribeException(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const TaskFailureError& ex) {
    // Must be caught before its base std::exception, or kind and code would be lost.
    return ex.failure();
  } catch (const std::exception& ex) {
    return TextFailure(ex.what());
  } catch (...) {
    return TextFailure("unknown exception");
  }
}

void FireAndForget::promise_type::unhandled_exception() {
  LogUnhandledError("asynchronous work", std::current_exception());
}

}  // namespace engine
