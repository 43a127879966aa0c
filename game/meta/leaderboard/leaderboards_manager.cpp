/*
 * Fills a list of score rows from the cloud and sends scores to it. Loading the list and
 * submitting both pass through InitializeServices first, because the leaderboard calls come after
 * service start and sign-in. The work runs in coroutines that can outlast the component, so they
 * hold a Ref to it and test that Ref after a wait before touching members. GetTopScores swaps the
 * rows only after its answer has arrived, so an earlier list stays visible meanwhile.
 */
#include "game/meta/leaderboard/leaderboards_manager.h"

#include <charconv>

#include "game/meta/leaderboard/cloud_sign_in.h"
#include "game/meta/social/username_display.h"
#include "platform/engine/data/random.h"
#include "platform/services/cloud_services.h"
#include "toolkit/foundation/managers/initialise_cloud_services.h"

namespace zorp {

namespace {
using engine::services::CloudLeaderboards;
using engine::services::LeaderboardEntry;
}  // namespace

std::string ShortestNumber(double score) {
  char buffer[64];
  // Without a format argument, to_chars writes the fewest characters that read back as the same
  // double. It adds no terminating null, so the string is built up to the returned end pointer.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, score);
  return std::string(buffer, result.ptr);
}

void LeaderboardsItem::Initialize(const LeaderboardEntry& entry, const std::string& rankPrefix) {
  if (rankText) rankText->SetText(rankPrefix);
  if (usernameText) {
    // An entry without a name and a name that SafeName reduces to nothing both end up as
    // "Anonymous".
    const std::string name = entry.playerName ? SafeName(*entry.playerName) : std::string();
    WriteName(*usernameText, name.empty() ? "Anonymous" : name);
  }
  if (highestStreakText) highestStreakText->SetText(ShortestNumber(entry.score));
}

void LeaderboardsManager::Start() {
  SetStatus("Loading the best streaks...");
  Open(engine::Ref<LeaderboardsManager>(this));
}

void LeaderboardsManager::SetStatus(const std::string& text) {
  if (!statusText) return;
  statusText->SetText(text);
  // An empty text hides the line, which is how GetTopScores removes the loading message once there
  // are rows.
  statusText->gameObject().SetActive(!text.empty());
}

engine::FireAndForget LeaderboardsManager::Open(engine::Ref<LeaderboardsManager> self) {
  // The try covers only start and sign-in; a cloud request failure during the fetch is handled
  // inside GetTopScores.
  try {
    engine::Future<void> start = InitializeServices();
    co_await start;
  } catch (const std::exception& failure) {
    engine::Log::Error(std::string("Leaderboard start failed: ") + failure.what());
    if (self) self->SetStatus("The leaderboard can't be reached right now.");
    co_return;
  }
  if (!self) co_return;  // the screen closed meanwhile
  engine::Future<void> fetch = self->GetTopScores(kTopEntries);
  co_await fetch;
}

engine::Future<void> LeaderboardsManager::InitializeServices() {
  // Only the service start is skipped when the flag is already set; SignIn is called every time.
  if (!*orvan::InitialiseCloudServices::ServicesInitialised) {
    engine::Future<void> start = engine::services::CloudServices().Initialize({});
    co_await start;
  }
  engine::Future<void> signIn = CloudSignIn::SignIn();
  co_await signIn;
}

engine::Future<void> LeaderboardsManager::GetTopScores(int limit) {
  // Named copies: the answer may arrive after this component is gone.
  const engine::Ref<LeaderboardsManager> self(this);
  const std::string board = leaderboardId;
  std::vector<LeaderboardEntry> entries;
  try {
    engine::Future<std::vector<LeaderboardEntry>> fetch = CloudLeaderboards().GetScores(board, limit);
    entries = co_await fetch;
  } catch (const engine::TaskFailureError& failure) {
    if (!engine::services::IsCloudRequestFailure(failure.failure())) throw;
    if (self) {
      engine::Log::Error("Failed to fetch leaderboard: " + failure.failure().message);
      // Rows from an earlier fetch stay on screen after a failure, and the message appears only
      // when there are none to cover.
      if (self->rows_.empty()) self->SetStatus("The leaderboard can't be reached right now.");
      ++self->fetchesAnswered_;
    }
    co_return;
  }
  // This comes before the test of self, so it runs after a successful answer even when the screen
  // has closed.
  CloudSignIn::KeepToken();
  if (!self) co_return;
  engine::Log::Info("Leaderboard fetched: " + std::to_string(entries.size()) + " entries");
  self->ClearRows();
  // Ranks come from the order of the answer, not from a field of the entry: three entries get
  // "1.", "2." and "3.".
  int counter = 1;
  for (const LeaderboardEntry& entry : entries) self->CreateLeaderboardItem(entry, std::to_string(counter++) + ".");
  self->SetStatus(entries.empty() ? "No streaks on the board yet. Win a few games!" : "");
  ++self->fetchesAnswered_;
}

void LeaderboardsManager::ClearRows() {
  for (const auto& row : rows_)
    if (row) engine::Object::Destroy(&row->gameObject());
  rows_.clear();
}

void LeaderboardsManager::CreateLeaderboardItem(const LeaderboardEntry& entry, const std::string& rankPrefix) {
  if (!leaderboardItemTemplate) return;
  engine::GameObject* row = world().Instantiate(leaderboardItemTemplate, leaderboardContentTransform.Get());
  auto* item = row->GetComponent<LeaderboardsItem>();
  if (!item) return;
  item->Initialize(entry, rankPrefix);
  rows_.emplace_back(item);
}

// Taking board by value gives the coroutine its own copy, which is still valid when AddPlayerScore
// uses it after the wait.
engine::Future<LeaderboardEntry> LeaderboardsManager::Submit(int score, std::string board) {
  engine::Future<void> start = InitializeServices();
  co_await start;
  engine::Future<LeaderboardEntry> add = CloudLeaderboards().AddPlayerScore(board, static_cast<double>(score));
  LeaderboardEntry stored = co_await add;
  CloudSignIn::KeepToken();
  co_return stored;
}

engine::FireAndForget LeaderboardsManager::SubmitScore(int highestStreak, std::string board) {
  try {
    engine::Future<LeaderboardEntry> submit = Submit(highestStreak, std::move(board));
    const LeaderboardEntry stored = co_await submit;
    engine::Log::Info("Score submitted successfully: " + ShortestNumber(stored.score));
  } catch (const engine::TaskFailureError& failure) {
    if (!engine::services::IsCloudRequestFailure(failure.failure())) throw;
    engine::Log::Error("Failed to submit score: " + failure.failure().message);
  }
}

engine::FireAndForget LeaderboardsManager::SubmitTestScore() {
  const engine::Ref<LeaderboardsManager> self(this);
  const int score = engine::Random::Shared().Range(1, 100);
  engine::Log::Info("Submitting test score: " + std::to_string(score));
  try {
    engine::Future<LeaderboardEntry> submit = Submit(score, leaderboardId);
    const LeaderboardEntry stored = co_await submit;
    engine::Log::Info("Score submitted successfully: " + ShortestNumber(stored.score));
  } catch (const engine::TaskFailureError& failure) {
    if (!engine::services::IsCloudRequestFailure(failure.failure())) throw;
    // A cloud request failure is only logged, so the fetch below runs after a failed submit too.
    engine::Log::Error("Failed to submit score: " + failure.failure().message);
  }
  // The fetch waits for the submit, so the board it shows holds the new score.
  if (!self) co_return;
  engine::Future<void> fetch = self->GetTopScores(kTopEntries);
  co_await fetch;
}

}  // namespace zorp
