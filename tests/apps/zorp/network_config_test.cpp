/*
 * Feeds JSON text to the network config parser and checks both results of a parse: the returned
 * values and the warnings it logs. Parsing always yields a usable config here, because a field
 * that is absent or refused holds its default. The warnings are counted through a capture sink
 * that has to exist before the parse starts.
 */
#include "apps/zorp/network_config.h"

#include <gtest/gtest.h>

#include "platform/engine/base/log.h"

using zorp::NetworkConfig;
using zorp::ParseNetworkConfig;

TEST(NetworkConfig, ReadsTheServiceAddressPortAndAppVersion) {
  const NetworkConfig c = ParseNetworkConfig(
      R"({"serviceAddress": "play.example.org", "servicePort": 4000, "websocketPort": 4001, "appVersion": "2.1"})");
  EXPECT_EQ(c.serviceAddress, "play.example.org");
  EXPECT_EQ(c.servicePort, 4000);
  EXPECT_EQ(c.websocketPort, 4001);
  EXPECT_EQ(c.appVersion, "2.1");
  // An empty object is valid input: absent keys take their defaults, and a websocket port that was
  // not given reads as 0.
  const NetworkConfig defaults = ParseNetworkConfig("{}");
  EXPECT_EQ(defaults.serviceAddress, "127.0.0.1");
  EXPECT_EQ(defaults.servicePort, 27700);
  EXPECT_EQ(defaults.websocketPort, 0);
  EXPECT_EQ(defaults.appVersion, "1");
}

// Untrusted text: each bad value is one warning naming it, and that value keeps its default
// while the good ones apply.
TEST(NetworkConfig, BadValuesWarnAndKeepTheirDefaults) {
  struct Case {
    const char* text;
    const char* warning;
  };
  // The port rows sit around the 16-bit limit of 65535, and a quoted number or a fraction is
  // refused, not converted. The last version has 33 characters, so length counts as well as
  // content.
  const Case cases[] = {
      {"not json", "not a JSON object"},
      {"[1, 2]", "not a JSON object"},
      {R"({"servicePort": 0, "appVersion": "3"})", "\"servicePort\""},
      {R"({"servicePort": 70000, "appVersion": "3"})", "\"servicePort\""},
      {R"({"servicePort": "27700", "appVersion": "3"})", "\"servicePort\""},
      {R"({"servicePort": 27.5, "appVersion": "3"})", "\"servicePort\""},
      {R"({"websocketPort": -1, "appVersion": "3"})", "\"websocketPort\""},
      {R"({"websocketPort": 65536, "appVersion": "3"})", "\"websocketPort\""},
      {R"({"websocketPort": "27701", "appVersion": "3"})", "\"websocketPort\""},
      {R"({"serviceAddress": "", "appVersion": "3"})", "\"serviceAddress\""},
      {R"({"serviceAddress": "a b;rm", "appVersion": "3"})", "\"serviceAddress\""},
      {R"({"serviceAddress": 12, "appVersion": "3"})", "\"serviceAddress\""},
      {R"({"appVersion": ""})", "\"appVersion\""},
      {R"({"appVersion": "has space"})", "\"appVersion\""},
      {R"({"appVersion": "123456789012345678901234567890123"})", "\"appVersion\""},
  };
  for (const Case& c : cases) {
    // A new sink for each row starts the count at zero, so a warning from one row cannot be
    // counted in the next.
    engine::CaptureSink logs;
    const NetworkConfig config = ParseNetworkConfig(c.text);
    // This stops the test on a wrong count, because front() below needs at least one captured
    // warning.
    ASSERT_EQ(logs.Count(engine::LogLevel::Warning), 1u) << c.text;
    EXPECT_NE(logs.Texts(engine::LogLevel::Warning).front().find(c.warning), std::string::npos) << c.text;
    EXPECT_EQ(config.serviceAddress, "127.0.0.1") << c.text;
    EXPECT_EQ(config.servicePort, 27700) << c.text;
    EXPECT_EQ(config.websocketPort, 0) << c.text;
    // The expected version comes from the row's own text: a row holding "3" must yield "3" beside
    // its bad value, the others fall back to "1". The search includes the space after the colon,
    // so new rows need the same spacing.
    const bool versionGiven = std::string(c.text).find("\"appVersion\": \"3\"") != std::string::npos;
    EXPECT_EQ(config.appVersion, versionGiven ? "3" : "1") << c.text;
  }
}

TEST(NetworkConfig, AMissingFileWarnsAndGivesTheDefaults) {
  engine::CaptureSink logs;
  const NetworkConfig config = zorp::ReadNetworkConfig("/nonexistent/network.json");
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 1u);
  EXPECT_EQ(config.servicePort, 27700);
}
