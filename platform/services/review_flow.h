#pragma once
// The store's in-app review flow: make a client, request a flow (an info or an error code), then
// launch it with that info (an error code). Error code 0 means no error. Whether a prompt shows
// is the store's decision. The futures complete on the main thread on a later frame.
//
// The world's default is a LocalReviewFlow (local_review_flow.h).
#include <cstdint>
#include <memory>

#include "platform/engine/task.h"

namespace engine::services {

enum class ReviewErrorCode { NoError = 0, ServiceUnavailable = 1, InvalidRequest = 2, InternalError = 3 };
const char* ReviewErrorCodeName(ReviewErrorCode code);

// What a request hands to the launch; each launches once.
struct ReviewInfo {
  uint64_t id = 0;
};

struct ReviewRequest {
  ReviewErrorCode error = ReviewErrorCode::NoError;
  std::shared_ptr<const ReviewInfo> info;  // set when error is NoError
};

class IReviewClient {
 public:
  virtual ~IReviewClient() = default;
  virtual Future<ReviewRequest> RequestReviewFlow() = 0;
  virtual Future<ReviewErrorCode> LaunchReviewFlow(std::shared_ptr<const ReviewInfo> info) = 0;
};

class IReviewFlow {
 public:
  virtual ~IReviewFlow() = default;
  virtual std::unique_ptr<IReviewClient> MakeClient() = 0;
};

IReviewFlow& ReviewFlow();
void SetReviewFlow(std::shared_ptr<IReviewFlow> flow);

}  // namespace engine::services
