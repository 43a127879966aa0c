/*
 * Gives access to the review flow through a WorldService holder, which the getter reads and the
 * setter replaces, and turns error codes into the names that the journal prints.
 */
#include "platform/services/review_flow.h"

#include "platform/services/local_review_flow.h"
#include "platform/services/world_service.h"

namespace engine::services {

namespace {
const WorldService<IReviewFlow, LocalReviewFlow> gReviewFlow;
}

const char* ReviewErrorCodeName(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::ServiceUnavailable: return "ServiceUnavailable";
    case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
    case ReviewErrorCode::InternalError: return "InternalError";
  }
  // Reached only by a value outside the enum, such as a cast from 7.
  return "InternalError";
}

IReviewFlow& ReviewFlow() { return gReviewFlow.Get(); }

void SetReviewFlow(std::shared_ptr<IReviewFlow> flow) { gReviewFlow.Set(std::move(flow)); }

}  // namespace engine::services
