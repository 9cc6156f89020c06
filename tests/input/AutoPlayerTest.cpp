// The built-in player on a real level: it wins through the input queue alone, and with a queue
// that delivers nothing it cannot change the game at all.

#include <gtest/gtest.h>

#include "app/AutoPlayer.h"
#include "LevelPlayFixture.h"

namespace {

using testing_support::LevelPlay;

app::AutoPlayer* addPlayer(LevelPlay& p, engine::InputQueue* queue) {
  engine::GameObject* go = p.f.engine().scenes().persistentScene().createObject("AutoPlayer");
  return go->addComponent<app::AutoPlayer>(queue);
}

bool over() {
  return Level::ins->levelState == Level::LevelStates::GameEnd || Level::ins->levelState == Level::LevelStates::GameFailed;
}

TEST(AutoPlayerTest, WinsTheFirstLevelThroughTheInputQueue) {
  LevelPlay p;
  app::AutoPlayer* player = addPlayer(p, &p.q);
  for (int i = 0; i < 60 * 60 * 10 && !over(); ++i) p.step();
  ASSERT_EQ(Level::ins->levelState, Level::LevelStates::GameEnd);
  EXPECT_EQ(Level::ins->iLifeRem, Level::ins->iLife) << "no enemy got through";
  EXPECT_GE(Level::ins->listTurretInGame.size(), 3u);
  EXPECT_GT(player->gestures(), static_cast<int>(Level::ins->listTurretInGame.size()));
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

}  // namespace
