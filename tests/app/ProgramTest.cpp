// The program as a script meets it: help, bad arguments, and repeatable headless runs.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/RunProgram.h"

namespace {

using testing_support::runGame;

std::string dataDir(const std::string& name) {
  const std::string dir = std::string(BM_BINARY_DIR) + "/test-data-" + name;
  std::filesystem::remove_all(dir);
  return dir;
}

TEST(ProgramTest, HelpExitsZeroAndBadArgumentsExitTwoWithTheUsage) {
  const auto help = runGame("--help", "help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("usage: brindlemoor"), std::string::npos);

  const auto bad = runGame("--no-such-flag", "bad");
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("unknown argument \"--no-such-flag\""), std::string::npos);
  EXPECT_NE(bad.err.find("usage: brindlemoor"), std::string::npos);

  const auto scene = runGame("--headless --scene Nowhere --data-dir '" + dataDir("noscene") + "'", "noscene");
  EXPECT_EQ(scene.exitCode, 2);
  EXPECT_NE(scene.err.find("no scene named \"Nowhere\""), std::string::npos);
}

TEST(ProgramTest, SameSeedPrintsTheSameSummaryLine) {
  const std::string dir = dataDir("repeat");
  const auto a = runGame("--headless --scene Demo --seconds 60 --seed 1 --data-dir '" + dir + "'", "a");
  const auto b = runGame("--headless --scene Demo --seconds 60 --seed 1 --data-dir '" + dir + "'", "b");
  const auto c = runGame("--headless --scene Demo --seconds 60 --seed 2 --data-dir '" + dir + "'", "c");
  ASSERT_EQ(a.exitCode, 0) << a.err;
  EXPECT_NE(a.out.find("scene=Demo frames=3600 game_seconds=60.00"), std::string::npos) << a.out;
  EXPECT_EQ(a.out, b.out);
  EXPECT_NE(a.out, c.out) << "the seed must matter";
  EXPECT_TRUE(std::filesystem::exists(dir + "/settings.sqlite3")) << "the run keeps its store in --data-dir";
}

}  // namespace
