// The game's real scenes, built headless from the real files: every level starts, a broken level
// file builds no level and says why.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "combat/TurUpgMngr.h"
#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Assets.h"
#include "platform/render/UiButton.h"
#include "progression/US.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelScene.h"
#include "support/EngineFixture.h"
#include "support/RunProgram.h"

namespace {

using testing_support::EngineFixture;

struct SceneFixture {
  EngineFixture f;
  SceneFixture() {
    engine::Assets::setRoot(std::string(BM_BINARY_DIR) + "/assets");
    scenes::registerGameScenes(f.engine().scenes());
  }
  bool load(const std::string& name) {
    f.engine().scenes().loadSceneNow(name);
    return f.engine().scenes().buildError().empty();
  }
};

TEST(LevelScenesTest, EveryLevelStartsFromItsFile) {
  for (int i = 1; i <= 100; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Level_%03d", i);
    SceneFixture sf;
    engine::LogCapture log;
    ASSERT_TRUE(sf.load(name)) << sf.f.engine().scenes().buildError();
    sf.f.stepSeconds(0.5f);
    ASSERT_NE(Level::ins, nullptr) << name;
    EXPECT_EQ(US::ins->iLevel, i - 1) << "the scene name sets the level";
    EXPECT_EQ(Level::ins->levelState, i == 1 ? Level::LevelStates::Game : Level::LevelStates::UpgMenu) << name;
    for (const auto& line : log.lines()) EXPECT_EQ(line.find("Assets:"), std::string::npos) << name << ": " << line;
  }
}

TEST(LevelScenesTest, BrokenLevelFileBuildsNoLevelAndExitsWithStatusThree) {
  const std::string dir = std::string(BM_BINARY_DIR) + "/test-broken-levels";
  std::filesystem::create_directories(dir);
  struct Case {
    const char* name;
    const char* text;
    const char* messagePart;
  };
  const Case cases[] = {
      {"syntax.json", "{ \"format\": 1, ", "syntax.json"},
      {"missing.json", "{\"format\": 1}", "missing field \"level\""},
      {"odd.json",
       R"({"format":1,"level":1,"grid":{"cols":3,"rows":2},"waySpriteSet":"dirt","parcels":["...","..."],)"
       R"("ways":[],"pools":{}})",
       "odd.json"},
  };
  for (const Case& c : cases) {
    const std::string file = dir + "/" + c.name;
    std::ofstream(file) << c.text;
    const auto run = testing_support::runGame("--headless --scene Level_001 --seconds 1 --level-file '" + file +
                                                  "' --data-dir '" + dir + "/data'",
                                              "broken");
    EXPECT_EQ(run.exitCode, 3) << c.name << ": " << run.err;
    EXPECT_NE(run.err.find(c.messagePart), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(file), std::string::npos) << "the message names the file: " << run.err;
  }
}

TEST(LevelScenesTest, InTheCombatShowcaseEveryDamagingTurretTypeHits) {
  SceneFixture sf;
  ASSERT_TRUE(sf.load("CombatShowcase"));
  sf.f.stepSeconds(20.0f);
  ASSERT_NE(Level::ins, nullptr);
  EXPECT_GT(Level::ins->iEnemyKilledCount, 0);
  for (int t = 0; t < TurUpgMngr::iTurretCount; ++t) {
    if (static_cast<TurUpgMngr::TurretTypes>(t) == TurUpgMngr::TurretTypes::Slow) continue;  // it slows
    EXPECT_GT(Level::ins->listDamageDealt[static_cast<std::size_t>(t)], 0.0f) << TurUpgMngr::TurretTypeName(t);
  }
}

}  // namespace
