// The built-in player on a real level: it wins through the input queue alone, and with a queue
// that delivers nothing it cannot change the game at all.

#include <gtest/gtest.h>

#include "app/AutoPlayer.h"
#include "LevelPlayFixture.h"

namespace {

using testing_support::LevelPlay;

// bOpeningScreens: it also closes help pages (a new enemy kind's) by their buttons, as nothing
// else here does.
app::AutoPlayer* addPlayer(LevelPlay& p, engine::InputQueue* queue, bool bOpeningScreens = false) {
  engine::GameObject* go = p.f.engine().scenes().persistentScene().createObject("AutoPlayer");
  return go->addComponent<app::AutoPlayer>(queue, bOpeningScreens);
}

bool over() {
  return Level::ins->levelState == Level::LevelStates::GameEnd || Level::ins->levelState == Level::LevelStates::GameFailed;
}

TEST(AutoPlayerTest, WinsLevelsThroughTheInputQueue) {
  for (const char* scene : {"Level_001", "Level_010"}) {
    LevelPlay p(scene);
    // Past the upgrade screen every level but the first opens with, by its play button.
    if (Level::ins->levelState == Level::LevelStates::UpgMenu) p.press("BtnUpgradePlay");
    app::AutoPlayer* player = addPlayer(p, &p.q, true);
    for (int i = 0; i < 60 * 60 * 10 && !over(); ++i) p.step();
    ASSERT_EQ(Level::ins->levelState, Level::LevelStates::GameEnd) << scene;
    EXPECT_GT(Level::ins->iLifeRem, 0) << scene;
    EXPECT_GE(Level::ins->listTurretInGame.size(), 3u) << scene;
    EXPECT_GT(player->gestures(), static_cast<int>(Level::ins->listTurretInGame.size())) << scene;
  }
}

TEST(AutoPlayerTest, AFrozenQueueLeavesTheGameUntouched) {
  LevelPlay p;
  engine::InputQueue frozen;  // never handed to the engine: nothing it holds is delivered
  app::AutoPlayer* player = addPlayer(p, &frozen);
  const int iCoin = Level::ins->iCoinTarget;
  p.waitForEnemies();
  for (int i = 0; i < 60 * 30; ++i) p.step();
  EXPECT_GT(player->gestures(), 0) << "it tried";
  EXPECT_GT(frozen.pending(), 0u);
  EXPECT_TRUE(Level::ins->listTurretInGame.empty());
  EXPECT_GE(Level::ins->iCoinTarget, iCoin);
}

// A drop near the top edge can land on the pause or the menu button; the player must not leave the
// level standing still (a campaign used to stall there for ever).
TEST(AutoPlayerTest, APausedLevelIsPlayedOnThroughItsButtons) {
  LevelPlay p;
  addPlayer(p, &p.q);
  p.waitForEnemies();
  const auto runFor = [&p](int iFrames) {
    for (int i = 0; i < iFrames; ++i) p.step();
  };
  Level::ins->BtnPauseClick();
  ASSERT_TRUE(Level::ins->bPaused);
  runFor(120);
  EXPECT_FALSE(Level::ins->bPaused) << "the play button resumes";
  p.press("BtnMenu");
  ASSERT_EQ(Level::ins->levelState, Level::LevelStates::PauseMenu);
  runFor(180);
  EXPECT_EQ(Level::ins->levelState, Level::LevelStates::Game) << "the pause menu's play button resumes";
  EXPECT_FALSE(Level::ins->bPaused);
}

}  // namespace
