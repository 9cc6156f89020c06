// The program as a script meets it: help, bad arguments, and repeatable headless runs.

#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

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

TEST(ProgramTest, PrintBalanceGivesTheTablesOfAFreshSlotAsJson) {
  const auto run = runGame("--print balance --data-dir '" + dataDir("balance") + "'", "balance");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  const nlohmann::json& gun = j["turrets"]["Gun"];
  EXPECT_EQ(gun["GetBuyPrice"], nlohmann::json::parse("[10, 9, 8]"));
  EXPECT_EQ(gun["GetDestroyPrice"], nlohmann::json::parse("[5, 10, 14]"));
  EXPECT_EQ(gun["GetBaseValuePerSec"]["Physical"], nlohmann::json::parse("[30, 55.5, 87]"));
  EXPECT_EQ(gun["GetUpgradeDamageExp"]["Physical"], 50);
  EXPECT_EQ(gun["IsTurretUnlocked"], true);
  EXPECT_EQ(j["damage"]["Physical"]["IsDamageTypeAvailable"], true);
  EXPECT_EQ(j["turrets"].size(), 11u);

  const auto bad = runGame("--print nonsense", "badprint");
  EXPECT_EQ(bad.exitCode, 2);
  const auto badSwitch = runGame("--dev-switch bNope --headless --seconds 1", "badswitch");
  EXPECT_EQ(badSwitch.exitCode, 2);
  EXPECT_NE(badSwitch.err.find("unknown developer switch \"bNope\""), std::string::npos);
}

}  // namespace
