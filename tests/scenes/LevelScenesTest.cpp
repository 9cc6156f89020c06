// The game's real scenes, built headless from the real files: every level starts, a broken level
// file builds no level and says why.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "combat/TurUpgMngr.h"
#include "combat/Turret.h"
#include "level/Level.h"
#include "menus/MapMngr.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Assets.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiText.h"
#include "progression/LevelSaveObj.h"
#include "progression/US.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelRunReport.h"
#include "waves/WaveMngr.h"
#include "scenes/LevelScene.h"
#include "support/EngineFixture.h"
#include "support/RunProgram.h"

namespace {

using testing_support::EngineFixture;

// Loads the game's real scenes by name in a headless engine, steps it so the managers start, and
// checks the state they publish through Level::ins, US::ins and WaveMngr::ins. The constructor
// must set the assets and register the scenes before load can find one. The broken-file test
// instead runs the game as a separate process, because it checks the exit status and the error
// output. Switches and file overrides are static, so the tests that set them also reset them.
struct SceneFixture {
  EngineFixture f;
  SceneFixture() {
    testing_support::EngineFixture::useGameAssets();
    scenes::registerGameScenes(f.engine().scenes());
  }
  // A failed build is reported through buildError, so an empty text means success.
  bool load(const std::string& name) {
    f.engine().scenes().loadSceneNow(name);
    return f.engine().scenes().buildError().empty();
  }
};

// Each level gets a new engine, so nothing carries over from the one before. A failed ASSERT
// leaves the whole test, and the levels after it are then not tried.
TEST(LevelScenesTest, EveryLevelStartsFromItsFile) {
  for (int i = 1; i <= 100; ++i) {
    char name[16];
    // The number is padded to three digits: 7 gives Level_007 and 100 gives Level_100.
    std::snprintf(name, sizeof name, "Level_%03d", i);
    SceneFixture sf;
    // Capturing starts before the load so that messages from building the scene are included; any
    // line containing "Assets:" fails the level below.
    engine::LogCapture log;
    ASSERT_TRUE(sf.load(name)) << sf.f.engine().scenes().buildError();
    sf.f.stepSeconds(0.5f);
    ASSERT_NE(Level::ins, nullptr) << name;
    // Scene names count from 1 and iLevel from 0, so Level_001 is level 0.
    EXPECT_EQ(US::ins->iLevel, i - 1) << "the scene name sets the level";
    ASSERT_NE(WaveMngr::ins, nullptr);
    EXPECT_EQ(Level::ins->iCoin, WaveMngr::ins->lwi.iLevelStartCoin) << name;
    EXPECT_EQ(Level::ins->iCoinTarget, WaveMngr::ins->lwi.iLevelStartCoin) << name;
    EXPECT_EQ(Level::ins->iLife, WaveMngr::ins->lwi.iLevelStartLife) << name;
    EXPECT_EQ(Level::ins->iLifeRem, WaveMngr::ins->lwi.iLevelStartLife) << name;
    // The first level goes straight into play, while the others wait in the upgrade menu.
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
  // The cases are text cut off in the middle, a missing field, a number too large for a double,
  // and a file that parses as JSON but has no ways.
  const Case cases[] = {
      {"syntax.json", "{ \"format\": 1, ", "syntax.json"},
      {"missing.json", "{\"format\": 1}", "missing field \"level\""},
      {"overflow.json", "{\"format\": 1e400}", "overflow.json: JSON error: "},
      {"odd.json",
       R"({"format":1,"level":1,"grid":{"cols":3,"rows":2},"waySpriteSet":"dirt","parcels":["...","..."],)"
       R"("ways":[],"pools":{}})",
       "odd.json"},
  };
  for (const Case& c : cases) {
    const std::string file = dir + "/" + c.name;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // game starts.
    std::ofstream(file) << c.text;
    const auto run = testing_support::runGame("--headless --scene Level_001 --seconds 1 --level-file '" + file +
                                                  "' --data-dir '" + dir + "/data'",
                                              "broken");
    EXPECT_EQ(run.exitCode, 3) << c.name << ": " << run.err;
    EXPECT_NE(run.err.find(c.messagePart), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(file), std::string::npos) << "the message names the file: " << run.err;
  }
}

// Results are gathered into locals first and asserted only after the switch is cleared. A failing
// ASSERT returns at once and would otherwise leave the switch on for later tests.
TEST(LevelScenesTest, WithTheScreenshotSwitchTheMapOpensTheScreenshotScenes) {
  US::SetDevSwitch("bScrShot");
  SceneFixture sf;
  const bool bMap = sf.load("Map");
  sf.f.step(2);
  // Nothing has been asserted yet, so each step guards against a map that did not load.
  if (bMap && MapMngr::ins) MapMngr::ins->ShowLevelStart(0);
  sf.f.stepSeconds(0.6f);
  engine::GameObject* goPlay = bMap ? sf.f.scene().find("BtnLevelStartPlay") : nullptr;
  const bool bClicked = goPlay && goPlay->getComponent<engine::UiButton>()->click();
  sf.f.stepSeconds(0.6f);
  const std::string sScene = sf.f.scene().name();
  const bool bLevel = Level::ins != nullptr;
  const int iLevel = US::ins ? US::ins->iLevel : -1;
  US::ClearDevSwitches();
  ASSERT_TRUE(bMap);
  EXPECT_TRUE(bClicked);
  EXPECT_EQ(sScene, "Level_001_scrshot");
  EXPECT_TRUE(bLevel);
  EXPECT_EQ(iLevel, 0);
  // The suffix does not disturb the number: 050 becomes index 49.
  EXPECT_EQ(scenes::LevelRunReport::levelIndex("Level_050_scrshot"), 49);
}

TEST(LevelScenesTest, WithPreplacedTurretsTheCountdownIsStillHiddenAtCreation) {
  SceneFixture sf;
  // The override must be in place before the load, which reads the level file while building the
  // scene.
  scenes::LevelScene::setLevelFileOverride(std::string(BM_SOURCE_DIR) + "/tests/data/defended_001.json");
  const bool bLoaded = sf.load("Level_001");
  // Cleared before the first ASSERT, so that an early return cannot leave later tests loading this
  // file.
  scenes::LevelScene::setLevelFileOverride({});
  ASSERT_TRUE(bLoaded) << sf.f.engine().scenes().buildError();
  ASSERT_NE(Level::ins, nullptr);
  ASSERT_NE(sf.f.scene().find("Turrets"), nullptr) << "the file preplaces turrets";
  ASSERT_NE(Level::ins->txWaveSec, nullptr);
  // No step has run since the load, so this sees the countdown as the build left it, before any
  // update could hide it.
  EXPECT_FALSE(Level::ins->txWaveSec->gameObject()->activeSelf());
}

// Plays the same far level twice in one engine, first leaving without a win and then winning, and
// returns to the map each time to see what was kept.
TEST(LevelScenesTest, ADirectRunOfAFarLevelKeepsTheProgressUnlessItIsWon) {
  SceneFixture sf;
  ASSERT_TRUE(sf.load("Level_050"));
  sf.f.stepSeconds(0.5f);
  EXPECT_EQ(US::ins->iLevel, 49) << "the scene name says what is played";
  EXPECT_EQ(US::ins->iLevelUserMax, 0) << "no turret unlocks by the far level";
  ASSERT_TRUE(sf.load("Map"));
  sf.f.step(2);
  EXPECT_EQ(US::ins->iLevel, 0);
  EXPECT_EQ(US::ins->iLevelUserMax, 0);
  EXPECT_EQ(US::ins->listSlotLevels[0], -1) << "a slot never chosen stays empty";
  // Object names count from 1, so MapLevel002 is index 1, above the highest level of 0.
  EXPECT_FALSE(sf.f.scene().find("MapLevel002")->activeSelf()) << "level 2 is not reached";

  // Won, it records as a win does.
  ASSERT_TRUE(sf.load("Level_050"));
  sf.f.stepSeconds(0.5f);
  // Ending the level directly stands in for playing it to a win. Winning index 49 makes 50 the
  // current and highest level, and unlocks it.
  Level::ins->LevelEnd();
  ASSERT_TRUE(sf.load("Map"));
  sf.f.step(2);
  EXPECT_EQ(US::ins->iLevel, 50);
  EXPECT_EQ(US::ins->iLevelUserMax, 50);
  EXPECT_FALSE(US::ins->GetLevelSaveObj(50, US::ins->levelDifficulty).bLocked);
}

TEST(LevelScenesTest, InTheCombatShowcaseEveryTurretOfEveryLevelFires) {
  SceneFixture sf;
  ASSERT_TRUE(sf.load("CombatShowcase"));
  sf.f.step(2);
  ASSERT_NE(Level::ins, nullptr);
  // The list is copied so that index k means the same turret in every sample and in the final
  // check.
  const std::vector<Turret*> listTurret = Level::ins->listTurretInGame;
  ASSERT_EQ(listTurret.size(), static_cast<std::size_t>(TurUpgMngr::iTurretCount * 3)) << "each type at each level";
  // A turret with a live target fires at it (or, a Slow one, slows it).
  std::vector<bool> listFired(listTurret.size(), false);
  // Samples 30 simulated seconds at half-second intervals. A flag once set stays set, so a turret
  // needs a live target in just one sample.
  for (int i = 0; i < 60; ++i) {
    sf.f.stepSeconds(0.5f);
    for (std::size_t k = 0; k < listTurret.size(); ++k) {
      const Turret* t = listTurret[k];
      // The first entry can be null or no longer live, so a list that is merely not empty proves
      // nothing.
      if (!t->listTarget.empty() && t->listTarget[0] && Turret::IsLive(t->listTarget[0])) listFired[k] = true;
    }
  }
  for (std::size_t k = 0; k < listTurret.size(); ++k) {
    EXPECT_TRUE(listFired[k]) << TurUpgMngr::TurretTypeName(listTurret[k]->turretType) << " at level "
                              << listTurret[k]->iLevel;
  }
  EXPECT_GT(Level::ins->iEnemyKilledCount, 0);
  for (int t = 0; t < TurUpgMngr::iTurretCount; ++t) {
    if (static_cast<TurUpgMngr::TurretTypes>(t) == TurUpgMngr::TurretTypes::Slow) continue;  // it slows
    // Damage is totalled per turret type, so this alone could not show that all three levels of a
    // type took part; the flags above cover each turret.
    EXPECT_GT(Level::ins->stats.listDamage[static_cast<std::size_t>(t)], 0.0f) << TurUpgMngr::TurretTypeName(t);
  }
}

}  // namespace
