// A headless walk through the menus as a player makes it, by button name: main menu, the Normal
// slot, the map, level 1's start panel, the level (won on the defended test battlefield), back on
// the map with level 2 open, and level 2's upgrade screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "platform/services/SettingsStore.h"
#include "platform/services/SqliteSettingsStore.h"
#include "support/RunProgram.h"

namespace {

std::map<std::string, std::string> summary(const std::string& line) {
  std::map<std::string, std::string> kv;
  std::istringstream in(line);
  std::string pair;
  while (in >> pair) {
    const auto eq = pair.find('=');
    if (eq != std::string::npos) kv[pair.substr(0, eq)] = pair.substr(eq + 1);
  }
  return kv;
}

TEST(MenuWalkTest, FromTheMainMenuThroughAWonLevelToTheNextLevelsUpgradeScreen) {
  const std::string dir = std::string(BM_BINARY_DIR) + "/test-data-menuwalk";
  std::filesystem::remove_all(dir);
  const std::string file = std::string(BM_SOURCE_DIR) + "/tests/data/defended_001.json";
  std::string args = "--headless --seed 1 --speed 16 --scene MainMenu --level-file '" + file + "' --data-dir '" + dir + "'";
  for (const char* press : {"BtnWelcomePlay", "BtnSlot1", "BtnDailyRewardClose", "MapLevel001", "BtnLevelStartPlay",
                            "BtnGameEndFinish", "MapLevel002", "BtnLevelStartPlay"}) {
    args += std::string(" --press ") + press;
  }
  const auto run = testing_support::runGame(args, "menuwalk");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto kv = summary(run.out);
  SCOPED_TRACE(run.out);
  EXPECT_EQ(kv.at("scene"), "Level_002");
  EXPECT_EQ(kv.at("state"), "UpgMenu") << "level 2 opens on its upgrade screen";
  EXPECT_EQ(kv.at("pressed"), kv.at("presses")) << "every button was there to press";

  auto store = engine::SqliteSettingsStore::open(dir);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->getInt("iSlotNo", -1), 1);
  EXPECT_GE(store->getInt("Slot_01_l_0_Normal_iStarCount", 0), 1) << "level 1 won in the slot's difficulty";
  EXPECT_EQ(store->getInt("Slot_01_l_1_bLocked", 1), 0) << "level 2 unlocked";
  EXPECT_GE(store->getInt("Slot_01_iLevelUserMax", 0), 1);
  EXPECT_GT(store->getInt("Slot_01_iExp", 0), 0) << "experience earned, for the upgrades";
  EXPECT_EQ(store->getInt("Slot_01_listSlotLevels_1", -1), store->getInt("Slot_01_iLevelUserMax", -2));
  EXPECT_EQ(store->getInt("Slot_01_listSlotLevels_0", 0), -1) << "the slots not chosen stay empty";
}

}  // namespace

namespace {

TEST(MenuWalkTest, AWalkThatEndsOnTheMapNamesTheSceneAndThePanelReached) {
  const std::string dir = std::string(BM_BINARY_DIR) + "/test-data-menuwalk-map";
  std::filesystem::remove_all(dir);
  const auto run = testing_support::runGame("--headless --seed 1 --scene MainMenu --data-dir '" + dir +
                                                "' --press BtnWelcomePlay --press BtnSlot3 --press BtnCollect1",
                                            "menuwalk-map");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto kv = summary(run.out);
  EXPECT_EQ(kv.at("scene"), "Map") << run.out;
  EXPECT_EQ(kv.at("map_state"), "RewardInfo") << run.out;
  EXPECT_LT(std::stod(kv.at("game_seconds")), 10.0) << "a walk ends soon after its last press";
  auto store = engine::SqliteSettingsStore::open(dir);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->getInt("Slot_03_iExp", 0), 100) << "the first day's reward, saved";
}

}  // namespace
