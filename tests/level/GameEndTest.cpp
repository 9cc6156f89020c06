// The scoring screen: thresholds from the starting lives and the experience on offer, stars, and
// what it writes into the save slot.

#include <gtest/gtest.h>

#include "level/GameEnd.h"
#include "platform/core/GameObject.h"
#include "platform/render/UiRect.h"
#include "progression/LevelSaveObj.h"
#include "progression/US.h"
#include "support/EngineFixture.h"

namespace {

struct ScoringScene {
  testing_support::EngineFixture f;
  GameEnd* gameEnd = nullptr;
  explicit ScoringScene(int iLevel = 4) {
    f.load([this](engine::Scene& s) {
      s.createObject("US")->addComponent<US>();
      gameEnd = s.createObject("GameEnd")->addComponent<GameEnd>();
    });
    US::ins->iLevel = iLevel;
    f.step(1);
  }
};

TEST(GameEndTest, ThresholdsAndStarsFollowLivesAndExperience) {
  struct Case {
    int lifeTotal, expTotal, lifeRem, expGained;
    int one, two, three, stars;
  };
  const Case cases[] = {
      {20, 1000, 20, 1000, 9000, 13800, 17800, 3},
      {3, 500, 2, 500, 500, 1900, 2900, 3},
      {3, 500, 1, 500, 500, 1900, 2900, 2},
      {3, 500, 3, 0, 500, 1900, 2900, 3},
      {3, 500, 0, 100, 500, 1900, 2900, 0},
  };
  for (const Case& c : cases) {
    ScoringScene sc;
    sc.gameEnd->StartGame(c.lifeTotal, c.lifeRem, c.expTotal, c.expGained);
    EXPECT_EQ(sc.gameEnd->iStarOnePoint, c.one);
    EXPECT_EQ(sc.gameEnd->iStarTwoPoint, c.two);
    EXPECT_EQ(sc.gameEnd->iStarThreePoint, c.three);
    EXPECT_EQ(sc.gameEnd->GetStarCount(sc.gameEnd->iTotalPoint), c.stars)
        << c.lifeTotal << " lives, " << c.lifeRem << " left, " << c.expGained << " of " << c.expTotal;
  }
}

TEST(GameEndTest, TheResultIsSavedKeepingTheBestStarsAndOpensTheNextLevel) {
  {
    ScoringScene first(4);
    first.gameEnd->StartGame(20, 20, 1000, 1000);  // 3 stars
    EXPECT_EQ(US::ins->iLevel, 5) << "the next level is selected";
    EXPECT_FALSE(US::ins->GetLevelSaveObj(5, US::ins->levelDifficulty).bLocked);
  }
  // The store lives in the engine of each fixture; replay in one fixture to see the best kept.
  ScoringScene sc(4);
  sc.gameEnd->StartGame(20, 20, 1000, 1000);
  const int starsAfterBest = US::ins->iTotalStarCount[static_cast<int>(US::ins->levelDifficulty)];
  const int expAfterBest = US::ins->iExp;
  US::ins->iLevel = 4;
  sc.gameEnd->StartGame(20, 1, 1000, 149);  // fewer stars this time
  EXPECT_EQ(US::ins->GetLevelSaveObj(4, US::ins->levelDifficulty).iStarCount, 3);
  EXPECT_EQ(US::ins->iTotalStarCount[static_cast<int>(US::ins->levelDifficulty)], starsAfterBest);
  EXPECT_EQ(US::ins->iExp, expAfterBest + 149);
  EXPECT_GE(US::ins->iExpAdReward, 100) << "149 earned raises the video reward to at least 100";
}

TEST(GameEndTest, ExperienceAndStarTotalsSaturateAtTheirLimits) {
  ScoringScene sc(4);
  const int iDif = static_cast<int>(US::ins->levelDifficulty);
  US::ins->iExp = US::iExpMax - 100;
  US::ins->iTotalStarCount[static_cast<std::size_t>(iDif)] = US::iTotalStarCountMax;
  sc.gameEnd->StartGame(20, 20, 1000, 1000);  // 3 new stars on a level without any
  EXPECT_EQ(US::ins->iExp, US::iExpMax);
  EXPECT_EQ(US::ins->iTotalStarCount[static_cast<std::size_t>(iDif)], US::iTotalStarCountMax);
}

TEST(GameEndTest, RowsSlideInOneByOne) {
  ScoringScene sc;
  std::vector<MenuAnim*> rows;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* go = sc.f.scene().createObject("Row" + std::to_string(i), sc.gameEnd->gameObject());
    go->addComponent<engine::UiRect>();
    rows.push_back(go->addComponent<MenuAnim>());
  }
  sc.f.engine().flushAwakes();
  sc.gameEnd->listMenuAnim = rows;
  sc.gameEnd->StartGame(10, 10, 100, 100);
  EXPECT_FALSE(rows[0]->gameObject()->activeSelf());
  sc.f.stepSeconds(0.6f);
  EXPECT_TRUE(rows[0]->gameObject()->activeSelf());
  EXPECT_FALSE(rows[1]->gameObject()->activeSelf());
  sc.f.stepSeconds(1.6f);
  for (MenuAnim* r : rows) EXPECT_TRUE(r->gameObject()->activeSelf());
  EXPECT_EQ(sc.gameEnd->iAnimNo, 3);
}

}  // namespace
