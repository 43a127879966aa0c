#include "platform/services/leaderboard/leaderboard_config.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/platform/engine/data/temporary_folder.h"

namespace engine::leaderboard {
namespace {

TEST(LeaderboardConfig, FileThenCommandLine) {
  testing::TemporaryFolder folder;
  const std::string path = (folder.path() / "board.conf").string();
  std::ofstream(path) << "# service\nport = 4000\nboards = Zorp_Leaderboard, Weekly  # two\ndb = /tmp/x.db\n";
  const LeaderboardConfigResult r = ParseLeaderboardArguments({"--config", path, "--port", "0", "--max-score", "500"});
  ASSERT_TRUE(r.config) << r.error;
  EXPECT_EQ(r.config->port, 0) << "the command line wins; 0 asks for any free port";
  EXPECT_EQ(r.config->address, "127.0.0.1");
  EXPECT_EQ(r.config->database, "/tmp/x.db");
  EXPECT_EQ(r.config->limits.boards, (std::vector<std::string>{"Zorp_Leaderboard", "Weekly"}));
  EXPECT_TRUE(r.config->allowedOrigins.empty());  // no page may call in unless configured
  EXPECT_EQ(r.config->limits.maxScore, 500.0);
  EXPECT_TRUE(ParseLeaderboardArguments({"--help"}).helpRequested);
}

TEST(LeaderboardConfig, BadInputIsAnErrorWithAMessage) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--port", "70000"}, "bad value"},
      {{"--boards", "ok,not ok"}, "bad value"},
      {{"--boards", ""}, "bad value"},
      {{"--allowed-origins", "*"}, "bad value"},
      {{"--allowed-origins", "ftp://127.0.0.1"}, "bad value"},
      {{"--allowed-origins", "http://127.0.0.1:8080/path"}, "bad value"},
      {{"--allowed-origins", "http://a.example, http://b example"}, "bad value"},
      {{"--max-score", "nan"}, "bad value"},
      {{"--access-token-seconds", "0"}, "bad value"},
      {{"--max-body-bytes", "12"}, "bad value"},
      {{"--colour", "blue"}, "unknown setting 'colour'"},
      {{"--port"}, "expected --key value"},
      {{"--config", "/nonexistent/board.conf"}, "cannot read config file"},
  };
  for (const auto& [args, fragment] : cases) {
    const LeaderboardConfigResult r = ParseLeaderboardArguments(args);
    EXPECT_FALSE(r.config) << args[0];
    EXPECT_NE(r.error.find(fragment), std::string::npos) << r.error;
  }
}

}  // namespace
}  // namespace engine::leaderboard
