/*
 * Checks how command-line arguments and config file text become service settings, and how bad
 * input is reported. One test merges a temporary file with arguments and reads the resulting
 * fields; the other runs a table of faulty inputs and looks for a telling piece of each error. A
 * parse result holds either a config or an error text, so the tests look at the config before
 * using its fields.
 */
#include "platform/net/service/service_config.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace engine::net {
namespace {

TEST(ServiceConfig, CommandLineAndFileSettings) {
  const std::string path = ::testing::TempDir() + "zorp_server_test.conf";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the parser opens it.
  std::ofstream(path) << "# limits\nport = 4000\nmax-sessions = 12  # inline comment\npeer-timeout = 2.5\n";
  ConfigResult r = ParseServiceArguments({"--config", path, "--port", "4001", "--address", "0.0.0.0", "--threads", "4"});
  // An assert, because the lines below dereference the config.
  ASSERT_TRUE(r.config) << r.error;
  EXPECT_EQ(r.config->port, 4001);  // the command line wins
  EXPECT_EQ(r.config->address, "0.0.0.0");
  EXPECT_EQ(r.config->threads, 4u);
  EXPECT_EQ(r.config->limits.maxSessions, 12u);
  EXPECT_DOUBLE_EQ(r.config->limits.peerTimeoutSeconds, 2.5);
  std::remove(path.c_str());
  EXPECT_TRUE(ParseServiceArguments({"--help"}).helpRequested);
}

TEST(ServiceConfig, BadInputIsAnErrorWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    // Only a part of the message has to match, so the surrounding wording may change freely.
    std::string fragment;
  };
  // Some rows fail only in combination: with two threads starting at port 65535, the second would
  // need 65536.
  const std::vector<Case> cases = {
      {{"--port", "0"}, "bad value '0' for 'port'"},
      {{"--port", "70000"}, "bad value"},
      {{"--port", "12ab"}, "bad value"},
      {{"--max-sessions", "-1"}, "bad value"},
      {{"--peer-timeout", "nan"}, "bad value"},
      {{"--max-bytes-per-second", "1000"}, "bad value"},  // below one largest message
      {{"--max-peers-per-address", "0"}, "bad value"},
      {{"--max-queued-bytes", "1000"}, "bad value"},  // below two largest messages
      {{"--threads", "0"}, "bad value"},
      {{"--port", "65535", "--threads", "2"}, "ports run past 65535"},
      {{"--websocket-port", "9000", "--threads", "2"}, "one service thread only"},
      {{"--websocket-port", "65536"}, "bad value"},
      {{"--colour", "blue"}, "unknown setting 'colour'"},
      {{"--port"}, "expected --key value"},
      {{"stray"}, "expected --key value"},
      {{"--config", "/nonexistent/zorp.conf"}, "cannot read config file"},
  };
  for (const Case& c : cases) {
    ConfigResult r = ParseServiceArguments(c.args);
    EXPECT_FALSE(r.config) << c.fragment;
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
  }
  // This calls the text parser directly, without a file; the missing equals sign must be reported
  // with its line number.
  ServiceConfig config;
  EXPECT_NE(ApplyConfigText("port 4000\n", config).find("line 1: expected key = value"), std::string::npos);
}

}  // namespace
}  // namespace engine::net
