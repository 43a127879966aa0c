#include "platform/engine/task.h"

#include "platform/engine/base/log.h"

namespace engine {

std::string task_detail::DescribeException(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "unknown exception";
  }
}

void FireAndForget::promise_type::unhandled_exception() {
  Log::Error(task_detail::DescribeException(std::current_exception()));
}

}  // namespace engine
