// A headless walk through the menus as a player makes it, by button name: main menu, the Normal
// slot, the map, level 1's start panel, the level (won on the defended test battlefield), back on
// the map with level 2 open, and level 2's upgrade screen; then, after a restart, the same slot
// buys an upgrade there with the experience earned and plays level 2.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "combat/TurUpgMngr.h"
#include "platform/core/GameObject.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/SqliteSettingsStore.h"
#include "support/EngineFixture.h"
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

  // The game comes back on the map of the slot played last (the daily reward, still not taken,
  // greets it again); level 2's upgrade screen spends the experience on the gun's first physical
  // damage level, and its play button starts the level.
  const int iExpEarned = store->getInt("Slot_01_iExp", 0);
  const int iGunPhysical = store->getInt("Slot_01_iTurretLevelUpg_0_0", 0);
  store.reset();
  int iCost = 0;
  {
    testing_support::EngineFixture f;
    f.load([](engine::Scene& s) { s.createObject("Managers")->addComponent<TurUpgMngr>(); });
    iCost = TurUpgMngr::ins->GetUpgradeDamageExp(TurUpgMngr::TurretTypes::Gun, TurUpgMngr::DamageTypes::Physical, iGunPhysical);
  }
  ASSERT_GT(iCost, 0);
  ASSERT_GE(iExpEarned, iCost) << "level 1 earns enough for the cheapest upgrade";
  std::string buy = "--headless --seed 1 --speed 16 --scene Map --data-dir '" + dir + "'";
  for (const char* press : {"BtnDailyRewardClose", "MapLevel002", "BtnLevelStartPlay", "BtnUpgTurret0", "BtnUpgRow0",
                            "BtnUpgradePlay", "BtnMenu"}) {
    buy += std::string(" --press ") + press;
  }
  const auto bought = testing_support::runGame(buy, "menuwalk-buy");
  ASSERT_EQ(bought.exitCode, 0) << bought.err;
  const auto kvBought = summary(bought.out);
  SCOPED_TRACE(bought.out);
  EXPECT_EQ(kvBought.at("scene"), "Level_002");
  // Paused (so the run ends before the level does) once its first enemies are out.
  EXPECT_EQ(kvBought.at("state"), "PauseMenu") << "the play button starts the level";
  EXPECT_GT(std::stoi(kvBought.at("spawned")), 0);
  EXPECT_EQ(kvBought.at("pressed"), kvBought.at("presses"));
  store = engine::SqliteSettingsStore::open(dir);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->getInt("Slot_01_iExp", -1), iExpEarned - iCost) << "the purchase is paid and saved at once";
  EXPECT_EQ(store->getInt("Slot_01_iTurretLevelUpg_0_0", -1), iGunPhysical + 1);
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
