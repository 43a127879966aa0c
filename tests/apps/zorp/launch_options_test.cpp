/*
 * Checks that the launch argument parser gives either a full set of options or none at all, with a
 * message that names the faulty argument and ends the guesswork with a usage text.
 */
#include <gtest/gtest.h>

#include "apps/zorp/launch_options.h"

using zorp::ParseLaunchOptions;

TEST(LaunchOptions, AcceptsThePlatformOptions) {
  auto p = ParseLaunchOptions({"--headless", "--frames", "10", "--data", "/tmp/d", "--window", "800x600"}, "def");
  ASSERT_TRUE(p.options);
  EXPECT_TRUE(p.options->headless);
  EXPECT_EQ(p.options->frames, 10);
  EXPECT_EQ(p.options->dataFolder, "/tmp/d");
  EXPECT_EQ(p.options->windowWidth, 800);
  EXPECT_EQ(p.options->windowHeight, 600);
  // With no arguments the parse still succeeds, and the second parameter becomes the data folder.
  EXPECT_EQ(ParseLaunchOptions({}, "def").options->dataFolder, "def");
}

TEST(LaunchOptions, RejectsBadArgumentsWithAClearMessage) {
  struct Case {
    std::vector<std::string> args;
    std::string fragment;
  };
  // "12abc" fails although it starts with digits, and "10x10" fails although its shape is right,
  // so form alone is not enough for a window size.
  const std::vector<Case> cases = {
      {{"--frames"}, "--frames needs"},
      {{"--frames", "-3"}, "--frames needs"},
      {{"--frames", "12abc"}, "--frames needs"},
      {{"--window", "800"}, "--window needs"},
      {{"--window", "10x10"}, "--window needs"},
      {{"--data"}, "--data needs"},
      {{"--headless"}, "--headless needs --frames"},
      {{"--level", "3"}, "unknown argument '--level'"},
  };
  for (const auto& c : cases) {
    auto p = ParseLaunchOptions(c.args, "def");
    EXPECT_FALSE(p.options) << c.fragment;
    EXPECT_NE(p.message.find(c.fragment), std::string::npos) << p.message;
    EXPECT_NE(p.message.find("usage:"), std::string::npos);
  }
}
