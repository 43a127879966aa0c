#include "platform/engine/task.h"

#include "platform/engine/base/log.h"

namespace engine {

TaskFailure task_detail::DescribeException(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const TaskFailureError& ex) {
    return ex.failure();
  } catch (const std::exception& ex) {
    return TextFailure(ex.what());
  } catch (...) {
    return TextFailure("unknown exception");
  }
}

void FireAndForget::promise_type::unhandled_exception() {
  Log::Error(task_detail::DescribeException(std::current_exception()).message);
}

}  // namespace engine
