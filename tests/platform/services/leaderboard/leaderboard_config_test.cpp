/*
 * Checks how command-line arguments and a config file become a leaderboard configuration, by
 * calling ParseLeaderboardArguments directly without starting a service. A parse gives either a
 * config or an error text, so the tests look at the config first and print the error when that is
 * not as expected. One test covers accepted settings and which source wins, the other covers
 * refused ones.
 */
#include "platform/services/leaderboard/leaderboard_config.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/platform/engine/data/temporary_folder.h"

namespace engine::leaderboard {
namespace {

TEST(LeaderboardConfig, FileThenCommandLine) {
  testing::TemporaryFolder folder;
  const std::string path = (folder.path() / "board.conf").string();
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the parser opens it. The text also covers a whole-line comment, a comment after a
  // value and a space after the list's comma.
  std::ofstream(path) << "# service\nport = 4000\nboards = Zorp_Leaderboard, Weekly  # two\ndb = /tmp/x.db\n";
  // The port is set in both places, 4000 in the file and 0 here, while db comes only from the file
  // and max-score only from these arguments.
  const LeaderboardConfigResult r = ParseLeaderboardArguments({"--config", path, "--port", "0", "--max-score", "500"});
  ASSERT_TRUE(r.config) << r.error;
  EXPECT_EQ(r.config->port, 0) << "the command line wins; 0 asks for any free port";
  // Neither the file nor the arguments name an address, so this is the default.
  EXPECT_EQ(r.config->address, "127.0.0.1");
  EXPECT_EQ(r.config->database, "/tmp/x.db");
  EXPECT_EQ(r.config->limits.boards, (std::vector<std::string>{"Zorp_Leaderboard", "Weekly"}));
  EXPECT_EQ(r.config->limits.maxScore, 500.0);
  EXPECT_TRUE(r.config->http.allowedOrigins.empty()) << "no cross-origin calls unless configured";
  EXPECT_TRUE(ParseLeaderboardArguments({"--help"}).helpRequested);

  const LeaderboardConfigResult web = ParseLeaderboardArguments(
      {"--allowed-origins", "http://127.0.0.1:8080, https://play.example", "--signups-per-minute", "2",
       "--max-connections-per-address", "8", "--request-seconds", "2.5"});
  ASSERT_TRUE(web.config) << web.error;
  EXPECT_EQ(web.config->http.allowedOrigins,
            (std::vector<std::string>{"http://127.0.0.1:8080", "https://play.example"}));
  EXPECT_EQ(web.config->limits.signUpsPerMinute, 2.0);
  EXPECT_EQ(web.config->http.maxConnectionsPerAddress, 8u);
  EXPECT_EQ(web.config->http.requestSeconds, 2.5);
}

TEST(LeaderboardConfig, BadInputIsAnErrorWithAMessage) {
  // Each case pairs an argument list with a fragment of the expected message; the fragment is
  // searched for, so the rest of the wording may change freely.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--port", "70000"}, "bad value"},
      {{"--boards", "ok,not ok"}, "bad value"},
      {{"--boards", ""}, "bad value"},
      {{"--max-score", "nan"}, "bad value"},
      {{"--access-token-seconds", "0"}, "bad value"},
      {{"--max-body-bytes", "12"}, "bad value"},
      {{"--colour", "blue"}, "unknown setting 'colour'"},
      {{"--allowed-origins", "ftp://files.example"}, "bad value"},
      {{"--allowed-origins", "http://x/path"}, "bad value"},
      {{"--allowed-origins", "*"}, "bad value"},
      {{"--signups-per-minute", "0"}, "bad value"},
      {{"--max-connections", "0"}, "bad value"},
      {{"--request-seconds", "-1"}, "bad value"},
      {{"--port"}, "expected --key value"},
      {{"--config", "/nonexistent/board.conf"}, "cannot read config file"},
  };
  for (const auto& [args, fragment] : cases) {
    const LeaderboardConfigResult r = ParseLeaderboardArguments(args);
    // Indexing the first argument needs every case above to have at least one.
    EXPECT_FALSE(r.config) << args[0];
    EXPECT_NE(r.error.find(fragment), std::string::npos) << r.error;
  }
}

}  // namespace
}  // namespace engine::leaderboard
