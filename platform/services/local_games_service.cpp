/*
 * Keeps achievement progress and best scores in a local JSON record, and answers sign-in and
 * reports according to a script. The asynchronous calls decide their result at once from the
 * script and the current State, then hand AnswerLater a callback that applies the change, writes
 * the journal and calls the caller's function last. The record is read once, in the constructor,
 * and rewritten after every taken report. Activate has to come before Authenticate for a sign-in
 * to succeed, and reports are taken only while signed in.
 */
#include "platform/services/local_games_service.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/data/files.h"
#include "platform/services/stand_in_stage.h"

namespace engine::services {

using Json = json::Json;

namespace {
// A percentage as people write it: 40, 40.5.
std::string PercentText(double percent) {
  // Up to 15 significant digits without trailing zeros: 40.0 gives "40", 40.5 gives "40.5", and
  // 0.1 stays "0.1" instead of showing its binary rounding error.
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", percent);
  return text;
}
}  // namespace

struct LocalGamesService::State {
  GamesServiceConfig config;
  std::filesystem::path recordFile;
  StandInJournal journal{"games-service"};
  bool activated = false;
  bool signedIn = false;
  std::map<std::string, double> progress;
  std::map<std::string, int64_t> scores;

  bool KnowsLeaderboard(const std::string& id) const {
    // Ids are the values of this map and the keys are the game's own names, so the search has to
    // walk the values.
    for (const auto& [name, known] : config.leaderboards)
      if (known == id) return true;
    return false;
  }
  bool KnowsAchievement(const std::string& id) const {
    for (const std::string& known : config.achievements)
      if (known == id) return true;
    return false;
  }

  // Restores what earlier runs took. A missing, unparsable or non-object file leaves both maps
  // empty, and a bad entry is skipped without losing its neighbours. Ids that the configuration no
  // longer lists are dropped here, so the next SaveRecord removes them from the file too.
  void LoadRecord() {
    const std::optional<std::string> text = FileSystem::ReadAllText(recordFile);
    Json j;
    if (!text || !json::Parse(*text, j) || !j.is_object()) return;
    if (const auto a = j.find("achievements"); a != j.end() && a->is_object())
      for (const auto& [id, value] : a->items())
        if (value.is_number() && KnowsAchievement(id)) progress[id] = value.get<double>();
    if (const auto s = j.find("scores"); s != j.end() && s->is_object())
      for (const auto& [id, value] : s->items())
        if (value.is_number_integer() && KnowsLeaderboard(id)) scores[id] = value.get<int64_t>();
  }

  // Rewrites the whole file from the two maps. A failure is only journaled: the values stay in
  // memory, and the next taken report tries again.
  void SaveRecord() {
    Json j = {{"achievements", Json::object()}, {"scores", Json::object()}};
    for (const auto& [id, value] : progress) j["achievements"][id] = value;
    for (const auto& [id, value] : scores) j["scores"][id] = value;
    FileResult made = FileSystem::CreateDirectories(recordFile.parent_path());
    // The write is tried only when the folder exists, so `made` holds the error of whichever step
    // failed first.
    if (made) made = FileSystem::WriteAllText(recordFile, j.dump(2));
    if (!made) journal.Write("could not keep the record: " + made.error());
  }
};

// The order matters: signedIn is copied out of the config after the move, and LoadRecord needs
// both the config, to filter ids, and the record's path. Because signedIn is a copy, changing
// script().signedIn later does not sign anyone in or out.
LocalGamesService::LocalGamesService(GamesServiceConfig config, std::filesystem::path persistentFolder)
    : state_(std::make_shared<State>()), alive_(std::make_shared<bool>(true)) {
  State& s = *state_;
  s.config = std::move(config);
  s.signedIn = s.config.standIn.signedIn;
  s.recordFile = (persistentFolder.empty() ? FileSystem::Default().persistentDataPath() : persistentFolder) / kRecordFile;
  s.LoadRecord();
}

// Pending answers capture `this`; clearing the flag they were scheduled with marks that pointer as
// no longer usable.
LocalGamesService::~LocalGamesService() { *alive_ = false; }

GamesServiceScript& LocalGamesService::script() { return state_->config.standIn; }
const StandInJournal& LocalGamesService::journal() const { return state_->journal; }
const std::map<std::string, double>& LocalGamesService::achievementProgress() const { return state_->progress; }
const std::map<std::string, int64_t>& LocalGamesService::bestScores() const { return state_->scores; }

void LocalGamesService::Activate() {
  state_->journal.Write("activate");
  state_->activated = true;
}

bool LocalGamesService::IsAuthenticated() const {
  // Both flags are needed: a script that starts signed in still gives false here until Activate
  // has run.
  const bool yes = state_->activated && state_->signedIn;
  state_->journal.Write(std::string("signed in? ") + (yes ? "true" : "false"));
  return yes;
}

// The cases are tested in order. Without Activate the answer is InternalError, even if the script
// says silent or succeed. When already signed in, the scripted outcome is passed over and the
// answer is Success. Only a client that is activated and not signed in can meet the scripted
// silence, where `answer` is never called, or the scripted failure.
void LocalGamesService::Authenticate(std::function<void(SignInStatus)> answer) {
  State& s = *state_;
  s.journal.Write("sign in");
  const StandInStep step = s.config.standIn.signIn;
  SignInStatus status = SignInStatus::Success;
  if (!s.activated) status = SignInStatus::InternalError;  // the client was never activated
  else if (!s.signedIn && step.outcome == StandInOutcome::Silent) return;
  else if (!s.signedIn && step.outcome == StandInOutcome::Fail) status = s.config.standIn.signInFailure;
  AnswerLater(alive_, step.delaySeconds, [this, status, answer = std::move(answer)] {
    // The flag changes only when the answer arrives, so IsAuthenticated stays false during the
    // delay. It is set before `answer` runs, so the callback already sees the signed-in state.
    if (status == SignInStatus::Success) state_->signedIn = true;
    state_->journal.Write(std::string("answer sign in ") + SignInStatusName(status));
    if (answer) answer(status);
  });
}

std::string LocalGamesService::DisplayName() const {
  state_->journal.Write("display name");
  return state_->signedIn ? state_->config.standIn.displayName : std::string();
}

// Validity is judged at the time of the call, not when the answer is due, so signing in during the
// delay does not rescue an early report. An invalid report answers false even when the script is
// silent; silence applies to valid ones only.
void LocalGamesService::ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> done) {
  State& s = *state_;
  s.journal.Write("report progress " + achievementId + " " + PercentText(percent));
  const StandInStep step = s.config.standIn.reports;
  const bool valid = s.signedIn && s.KnowsAchievement(achievementId) && std::isfinite(percent) && percent >= 0.0 &&
                     percent <= 100.0;
  if (valid && step.outcome == StandInOutcome::Silent) return;
  const bool taken = valid && step.outcome == StandInOutcome::Succeed;
  // The id is captured by value, since the caller's string may be gone when the delayed answer
  // runs.
  AnswerLater(alive_, step.delaySeconds, [this, achievementId, percent, taken, done = std::move(done)] {
    if (taken) {
      // The first report creates the entry at 0, so 40 is kept as max(0, 40) = 40; a later 25 is
      // still answered true but leaves 40.
      double& kept = state_->progress[achievementId];
      kept = std::max(kept, percent);  // progress never goes back
      state_->SaveRecord();
    }
    state_->journal.Write("answer progress " + achievementId + (taken ? " true" : " false"));
    if (done) done(taken);
  });
}

// Follows the same path as ReportProgress, but has no range check: any int64_t is a valid score,
// negative ones included.
void LocalGamesService::ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) {
  State& s = *state_;
  s.journal.Write("report score " + std::to_string(score) + " to " + leaderboardId);
  const StandInStep step = s.config.standIn.reports;
  const bool valid = s.signedIn && s.KnowsLeaderboard(leaderboardId);
  if (valid && step.outcome == StandInOutcome::Silent) return;
  const bool taken = valid && step.outcome == StandInOutcome::Succeed;
  AnswerLater(alive_, step.delaySeconds, [this, score, leaderboardId, taken, done = std::move(done)] {
    if (taken) {
      // Looked up with find because operator[] would start a new board at 0, and a first score of
      // -5 would then lose to a value nobody reported.
      const auto it = state_->scores.find(leaderboardId);
      if (it == state_->scores.end() || score > it->second) state_->scores[leaderboardId] = score;
      state_->SaveRecord();
    }
    state_->journal.Write("answer score " + leaderboardId + (taken ? " true" : " false"));
    if (done) done(taken);
  });
}

void LocalGamesService::ShowLeaderboardUI() {
  State& s = *state_;
  s.journal.Write("show leaderboards");
  std::vector<std::string> lines;
  for (const auto& [name, id] : s.config.leaderboards) {
    const auto it = s.scores.find(id);
    lines.push_back(id + ": " + (it == s.scores.end() ? std::string("no score yet") : "best " + std::to_string(it->second)));
  }
  lines.push_back("Kept locally; no store service is present.");
  // The screen gets no closing callback, as nothing waits for it. The text was built from the
  // record at this moment, so a report taken while it shows does not appear.
  if (!StandInStage::Current().ShowScreen({kLeaderboardTitle, lines, s.config.standIn.screenSeconds}, nullptr))
    s.journal.Write("leaderboards not shown: another stand-in screen is showing");
}

void LocalGamesService::ShowAchievementsUI() {
  State& s = *state_;
  s.journal.Write("show achievements");
  std::vector<std::string> lines;
  for (const std::string& id : s.config.achievements) {
    const auto it = s.progress.find(id);
    // An achievement without a record is listed as "0%", so every configured id gets a line.
    lines.push_back(id + ": " + PercentText(it == s.progress.end() ? 0.0 : it->second) + "%");
  }
  lines.push_back("Kept locally; no store service is present.");
  if (!StandInStage::Current().ShowScreen({kAchievementsTitle, lines, s.config.standIn.screenSeconds}, nullptr))
    s.journal.Write("achievements not shown: another stand-in screen is showing");
}

GamesServiceConfig GamesServiceConfig::FromJson(const Json& object) {
  GamesServiceConfig c;
  const StandInReader r(object, kFile);
  if (const auto it = object.find("leaderboards"); it != object.end()) {
    // Collected apart from the config so that the built-in board is replaced only when at least
    // one usable entry was found. The map is replaced, not merged: {"A": "x"} leaves A as the only
    // board, while {} or {"A": 5} keeps the default.
    std::map<std::string, std::string> boards;
    if (it->is_object())
      for (const auto& [name, id] : it->items())
        if (id.is_string() && !id.get<std::string>().empty()) boards[name] = id.get<std::string>();
    if (!boards.empty()) c.leaderboards = boards;
  }
  if (const auto it = object.find("achievements"); it != object.end() && it->is_array())
    for (const Json& id : *it)
      if (id.is_string() && !id.get<std::string>().empty()) c.achievements.push_back(id.get<std::string>());
  const StandInReader s = r.Child("standIn");
  GamesServiceScript& script = c.standIn;
  s.Bool("signedIn", script.signedIn);
  s.Step("signIn", script.signIn);
  // Choice works on positions in its name list, so the enum is turned into 0 or 1 and back. If the
  // key is absent or wrong, the index is untouched: the default Canceled goes in as 1 and comes
  // out as Canceled.
  int failure = script.signInFailure == SignInStatus::InternalError ? 0 : 1;
  s.Choice("signInFailure", failure, {"internalError", "canceled"});
  script.signInFailure = failure == 0 ? SignInStatus::InternalError : SignInStatus::Canceled;
  // The limit counts bytes, so a name with multi-byte UTF-8 characters reaches it before 64
  // characters.
  s.Text("displayName", script.displayName, 64);
  s.Step("reports", script.reports);
  s.Number("screenSeconds", script.screenSeconds, 0.0, 120.0);
  return c;
}

GamesServiceConfig GamesServiceConfig::Load(const std::filesystem::path& dataFolder) {
  return FromJson(StandInReader::LoadObject(dataFolder, kFile));
}

}  // namespace engine::services
