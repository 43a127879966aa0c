#pragma once
// LocalReviewFlow: an honest local stand-in for the store's review flow. A launched flow shows a
// stand-in screen titled "Review prompt (local stand-in)" for its length; nothing is sent anywhere.
//
// data/config/review.json:
//   {"standIn": {"request": STEP, "requestError": NAME, "launch": STEP, "launchError": NAME,
//                "promptSeconds": 2}}
// NAME is "serviceUnavailable", "invalidRequest" or "internalError": the code a failing step gives.
#include <filesystem>
#include <memory>
#include <set>

#include "platform/services/review_flow.h"
#include "platform/services/stand_in_journal.h"
#include "platform/services/stand_in_script.h"

namespace engine::services {

struct ReviewScript {
  StandInStep request;
  ReviewErrorCode requestError = ReviewErrorCode::ServiceUnavailable;
  StandInStep launch;
  ReviewErrorCode launchError = ReviewErrorCode::InternalError;
  double promptSeconds = 2.0;

  static constexpr const char* kFile = "config/review.json";  // below the data folder
  static ReviewScript Load(const std::filesystem::path& dataFolder);
  static ReviewScript FromJson(const json::Json& object);
};

class LocalReviewFlow final : public IReviewFlow {
 public:
  static constexpr const char* kPromptTitle = "Review prompt (local stand-in)";

  explicit LocalReviewFlow(ReviewScript script = {});
  ~LocalReviewFlow() override;

  ReviewScript& script();
  const StandInJournal& journal() const;
  std::unique_ptr<IReviewClient> MakeClient() override;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace engine::services
