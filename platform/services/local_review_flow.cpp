/*
 * Plays the store's side of a review: a client asks for an info, then launches the flow with it,
 * and both answers follow the script. Clients made by one LocalReviewFlow share its State, so an
 * info requested through one can be launched through another. Each info id is entered in `issued`
 * on request and removed on launch, which is what makes it work once. Delayed answers keep the
 * State itself alive, while the `alive` flag tells them whether the flow still exists.
 */
#include "platform/services/local_review_flow.h"

#include "platform/services/stand_in_stage.h"

namespace engine::services {

struct LocalReviewFlow::State {
  ReviewScript script;
  StandInJournal journal{"review"};
  // Starts at 1, so a default ReviewInfo, whose id is 0, never matches an issued one.
  uint64_t nextInfo = 1;
  std::set<uint64_t> issued;  // infos handed out and not launched yet
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

namespace {

using State = LocalReviewFlow::State;

class LocalReviewClient final : public IReviewClient {
 public:
  explicit LocalReviewClient(std::shared_ptr<State> state) : state_(std::move(state)) {}

  Future<ReviewRequest> RequestReviewFlow() override {
    State& s = *state_;
    s.journal.Write("request review flow");
    Promise<ReviewRequest> promise;
    const StandInStep step = s.script.request;
    // The promise is dropped unanswered, so this future never gets a value; no id is used up.
    if (step.outcome == StandInOutcome::Silent) return promise.GetFuture();
    ReviewRequest answer;
    if (step.outcome == StandInOutcome::Fail) {
      answer.error = s.script.requestError;
    } else {
      answer.info = std::make_shared<ReviewInfo>(ReviewInfo{s.nextInfo++});
      // Registered at once, before the delayed answer hands the info to the caller, so it is
      // already launchable on arrival.
      s.issued.insert(answer.info->id);
    }
    AnswerLater(s.alive, step.delaySeconds, [state = state_, promise, answer] {
      state->journal.Write(std::string("answer request ") + ReviewErrorCodeName(answer.error));
      promise.SetValue(answer);
    });
    return promise.GetFuture();
  }

  Future<ReviewErrorCode> LaunchReviewFlow(std::shared_ptr<const ReviewInfo> info) override {
    State& s = *state_;
    s.journal.Write("launch review flow" + (info ? " " + std::to_string(info->id) : std::string(" without info")));
    Promise<ReviewErrorCode> promise;
    // Both the journal entry and the promise go through this helper, so each path that answers
    // must call it just once.
    const auto answer = [state = state_, promise](ReviewErrorCode code) {
      state->journal.Write(std::string("answer launch ") + ReviewErrorCodeName(code));
      promise.SetValue(code);
    };
    // An info launches once: a used, foreign or missing one is an invalid request.
    if (!info || s.issued.erase(info->id) == 0) {
      // The scripted launch step plays no part here: a bad info is answered without its delay, and
      // even when the script is silent. It still goes through AnswerLater instead of completing
      // the promise inside this call.
      AnswerLater(s.alive, 0, [answer] { answer(ReviewErrorCode::InvalidRequest); });
      return promise.GetFuture();
    }
    const StandInStep step = s.script.launch;
    // The info was already erased above, so after a silent or failed launch another try needs a
    // new request.
    if (step.outcome == StandInOutcome::Silent) return promise.GetFuture();
    if (step.outcome == StandInOutcome::Fail) {
      AnswerLater(s.alive, step.delaySeconds, [answer, code = s.script.launchError] { answer(code); });
      return promise.GetFuture();
    }
    // The scripted delay passes before the prompt opens, and success is answered only when the
    // prompt closes: a delay of 1 and a prompt of 2 seconds take about 3 in all. promptSeconds is
    // read when the prompt opens, so a change to the script during the delay counts.
    AnswerLater(s.alive, step.delaySeconds, [state = state_, answer] {
      const StandInScreen prompt{LocalReviewFlow::kPromptTitle,
                                 {"The store would ask for a review here.", "Nothing is sent: this is a local stand-in."},
                                 state->script.promptSeconds};
      if (StandInStage::Current().ShowScreen(prompt, [answer] { answer(ReviewErrorCode::NoError); })) return;
      state->journal.Write("prompt not shown: another stand-in screen is showing");  // the store's choice
      answer(ReviewErrorCode::NoError);
    });
    return promise.GetFuture();
  }

 private:
  std::shared_ptr<State> state_;
};

ReviewErrorCode ReadCode(const StandInReader& r, const char* key, ReviewErrorCode fallback) {
  // Codes 1 to 3 map to list positions 0 to 2, as NoError is not offered: InternalError is 3,
  // becomes 2, and returns as 3. The names must stay in the enum's order.
  int index = static_cast<int>(fallback) - 1;
  r.Choice(key, index, {"serviceUnavailable", "invalidRequest", "internalError"});
  return static_cast<ReviewErrorCode>(index + 1);
}

}  // namespace

LocalReviewFlow::LocalReviewFlow(ReviewScript script) : state_(std::make_shared<State>()) {
  state_->script = std::move(script);
}

// Clients may outlive the flow, since they hold the State themselves, but answers scheduled with
// this flag are now marked as ownerless.
LocalReviewFlow::~LocalReviewFlow() { *state_->alive = false; }

ReviewScript& LocalReviewFlow::script() { return state_->script; }
const StandInJournal& LocalReviewFlow::journal() const { return state_->journal; }

std::unique_ptr<IReviewClient> LocalReviewFlow::MakeClient() {
  state_->journal.Write("make client");
  return std::make_unique<LocalReviewClient>(state_);
}

ReviewScript ReviewScript::FromJson(const json::Json& object) {
  ReviewScript script;
  const StandInReader s = StandInReader(object, kFile).Child("standIn");
  s.Step("request", script.request);
  script.requestError = ReadCode(s, "requestError", script.requestError);
  s.Step("launch", script.launch);
  script.launchError = ReadCode(s, "launchError", script.launchError);
  s.Number("promptSeconds", script.promptSeconds, 0.0, 120.0);
  return script;
}

ReviewScript ReviewScript::Load(const std::filesystem::path& dataFolder) {
  return FromJson(StandInReader::LoadObject(dataFolder, kFile));
}

}  // namespace engine::services
