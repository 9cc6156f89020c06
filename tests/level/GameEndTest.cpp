// The scoring screen: thresholds from the starting lives and the experience on offer, stars, and
// what it writes into the save slot.

#include <gtest/gtest.h>

#include "level/GameEnd.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/UiRect.h"
#include "platform/render/UiText.h"
#include "progression/LevelSaveObj.h"
#include "progression/US.h"
#include "support/EngineFixture.h"

namespace {

// Runs the scoring screen on its own, without a level, and reads back its thresholds, labels, star
// images and the save data it changes. ScoringScene builds one scene per case: the save data, then
// the screen with its labels and images wired by hand, then one step so the scene starts. A test
// calls StartGame with the lives and experience of a run and compares results at once; only the
// sliding rows need further frames. The screen shares US::ins with the tests, and StartGame moves
// its selected level on, so a replay in the same scene must set the level back.
struct ScoringScene {
  testing_support::EngineFixture f;
  GameEnd* gameEnd = nullptr;
  explicit ScoringScene(int iLevel = 4, US::GameTypes gameType = US::GameTypes::Normal) {
    f.load([this](engine::Scene& s) {
      s.createObject("US")->addComponent<US>();
      gameEnd = s.createObject("GameEnd")->addComponent<GameEnd>();
      auto label = [&s](const char* name) { return s.createObject(name)->addComponent<engine::UiText>(); };
      gameEnd->txTotal = label("txTotal");
      gameEnd->txLife = label("txLife");
      gameEnd->txExp = label("txExp");
      gameEnd->txStarPointOne = label("txStarPointOne");
      gameEnd->txStarPointTwo = label("txStarPointTwo");
      gameEnd->txStarPointThree = label("txStarPointThree");
      // The pointers to pointers let the loop fill the screen's own fields, giving each one a
      // separate object that can be switched on and off alone.
      for (engine::GameObject** go : {&gameEnd->goImgOneStar, &gameEnd->goImgOneStarDis, &gameEnd->goImgTwoStar,
                                      &gameEnd->goImgTwoStarDis, &gameEnd->goImgThreeStar, &gameEnd->goImgThreeStarDis,
                                      &gameEnd->goBtnRate}) {
        *go = s.createObject("Image");
      }
    });
    // US::ins comes from the scene loaded above, so the level and mode can be set only now, ahead
    // of the step that starts the scene.
    US::ins->iLevel = iLevel;
    US::ins->gameType = gameType;
    f.step(1);
  }
};

TEST(GameEndTest, ThresholdsAndStarsFollowLivesAndExperience) {
  struct Case {
    // The experience on offer stands second here, while StartGame takes the lives left second; the
    // call below reorders them.
    int lifeTotal, expTotal, lifeRem, expGained;
    int one, two, three, stars;
  };
  // A score is 1000 per life left plus twice the experience gained. Row three gives 1×1000 + 500×2
  // = 2000, past 1900 but short of 2900, so two stars. Row four reaches 3000 on lives alone, and
  // the last row's 200 stays under 500.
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
  // The first run moved the selection on to level 5, so without this the second result would not
  // go to level 4's slot.
  US::ins->iLevel = 4;
  // 1×1000 + 149×2 = 1298 is below the first threshold of 9000, so this run earns no star and the
  // stored 3 has to survive it.
  sc.gameEnd->StartGame(20, 1, 1000, 149);  // fewer stars this time
  EXPECT_EQ(US::ins->GetLevelSaveObj(4, US::ins->levelDifficulty).iStarCount, 3);
  EXPECT_EQ(US::ins->iTotalStarCount[static_cast<int>(US::ins->levelDifficulty)], starsAfterBest);
  // The stored experience grows by the plain 149; the doubling counts for the score only.
  EXPECT_EQ(US::ins->iExp, expAfterBest + 149);
  EXPECT_GE(US::ins->iExpAdReward, 100) << "149 earned raises the video reward to at least 100";
}

TEST(GameEndTest, TheVideoRewardRisesToTheEarnedExperienceInFiftiesAndNeverFalls) {
  struct Case {
    int before, gained, after;
  };
  // The gain is rounded down to a multiple of 50 before it is compared: 449 becomes 400 and
  // replaces 200, while 149 becomes 100, which replaces 50 but not 200.
  for (const Case& c : {Case{200, 449, 400}, Case{200, 149, 200}, Case{50, 149, 100}, Case{1000, 1049, 1000}}) {
    ScoringScene sc(4);
    US::ins->iExpAdReward = c.before;
    sc.gameEnd->StartGame(20, 20, 1000, c.gained);
    EXPECT_EQ(US::ins->iExpAdReward, c.after) << c.before << " then " << c.gained << " earned";
  }
}

TEST(GameEndTest, TextsStarsAndTheRateButton) {
  struct Case {
    int level;
    US::GameTypes gameType;
    int lifeTotal, lifeRem, expTotal, expGained;
    const char *total, *life, *exp, *one, *two, *three;
    int stars;
    bool rate;
  };
  using GT = US::GameTypes;
  const Case cases[] = {
      {3, GT::Normal, 20, 7, 1000, 450, "Total : 7900", "7x1000 = 7000", "450x2 = 900", "9000", "13800", "17800", 0, true},
      {2, GT::Normal, 20, 20, 1000, 1000, "Total : 22000", "20x1000 = 20000", "1000x2 = 2000", "9000", "13800", "17800", 3, false},
      {5, GT::Normal, 3, 1, 500, 500, "Total : 2000", "1x1000 = 1000", "500x2 = 1000", "500", "1900", "2900", 2, true},
      {5, GT::Normal, 3, 0, 500, 300, "Total : 600", "0x1000 = 0", "300x2 = 600", "500", "1900", "2900", 1, true},
      {0, GT::SingleLife, 1, 1, 800, 0, "Total : 1000", "1x1000 = 1000", "0x2 = 0", "", "", "", 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    ScoringScene sc(c.level, c.gameType);
    GameEnd& g = *sc.gameEnd;
    g.StartGame(c.lifeTotal, c.lifeRem, c.expTotal, c.expGained);
    EXPECT_EQ(g.txTotal->text(), c.total);
    EXPECT_EQ(g.txLife->text(), c.life);
    EXPECT_EQ(g.txExp->text(), c.exp);
    EXPECT_EQ(g.txStarPointOne->text(), c.one);
    EXPECT_EQ(g.txStarPointTwo->text(), c.two);
    EXPECT_EQ(g.txStarPointThree->text(), c.three);
    // In single life the threshold labels are blank and the third threshold is 0, yet the one life
    // left still scores 1000 and lights all three stars.
    if (c.gameType == GT::SingleLife) {
      EXPECT_EQ(g.iStarThreePoint, 0);
    }
    // Two stars become true, true, false. Each star has a lit and an unlit image, and exactly one
    // of the pair may be active.
    const bool earned[] = {c.stars >= 1, c.stars >= 2, c.stars >= 3};
    engine::GameObject* on[] = {g.goImgOneStar, g.goImgTwoStar, g.goImgThreeStar};
    engine::GameObject* off[] = {g.goImgOneStarDis, g.goImgTwoStarDis, g.goImgThreeStarDis};
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(on[k]->activeSelf(), earned[k]) << "star " << k + 1;
      EXPECT_EQ(off[k]->activeSelf(), !earned[k]) << "star " << k + 1;
    }
    EXPECT_EQ(g.goBtnRate->activeSelf(), c.rate) << "level index " << c.level;
  }
}

TEST(GameEndTest, ExperienceAndStarTotalsSaturateAtTheirLimits) {
  ScoringScene sc(4);
  const int iDif = static_cast<int>(US::ins->levelDifficulty);
  // Only 100 below the limit, so the 1000 earned would overshoot it by 900 if it were simply
  // added.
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
  // The rows were added after the scene had started, so their awakes are run here before StartGame
  // uses them.
  sc.f.engine().flushAwakes();
  sc.f.engine().input().setScreenSize(1000, 600);
  sc.gameEnd->listMenuAnim = rows;
  sc.gameEnd->StartGame(10, 10, 100, 100);
  // Each row arrives 0.5 s after the one before has landed; all but the last two from the right,
  // the last two from the top.
  std::vector<engine::Vec2> listStart;
  // A row reports bAnimating only while it slides, so it is sampled every frame. The size of
  // listStart is the index of the next row to wait for, and the 400 frames keep a row that never
  // starts from hanging the test.
  for (int i = 0; i < 400 && listStart.size() < rows.size(); ++i) {
    sc.f.step(1);
    for (std::size_t k = listStart.size(); k < rows.size() && rows[k]->bAnimating; ++k) {
      listStart.push_back({rows[k]->fAnimStartX, rows[k]->fAnimStartY});
    }
  }
  ASSERT_EQ(listStart.size(), rows.size());
  // On a 1000×600 screen the centre is (500, 300). A row from the right starts at 1.6 times the
  // width, one from the top at 1.6 times the height, 960.
  EXPECT_EQ(listStart[0], (engine::Vec2{1600.0f, 300.0f}));
  EXPECT_EQ(listStart[1], (engine::Vec2{500.0f, 960.0f}));
  EXPECT_EQ(listStart[2], (engine::Vec2{500.0f, 960.0f}));
  // A second run on the same screen must hold the rows back again and bring them in from the first
  // one.
  for (MenuAnim* r : rows) r->gameObject()->setActive(false);
  sc.gameEnd->StartGame(10, 10, 100, 100);
  EXPECT_FALSE(rows[0]->gameObject()->activeSelf());
  // Just past the first 0.5 s wait: row 0 is in, and row 1 still has to wait for it to land.
  sc.f.stepSeconds(0.6f);
  EXPECT_TRUE(rows[0]->gameObject()->activeSelf());
  EXPECT_FALSE(rows[1]->gameObject()->activeSelf());
  sc.f.stepSeconds(1.6f);
  for (MenuAnim* r : rows) EXPECT_TRUE(r->gameObject()->activeSelf());
  EXPECT_EQ(sc.gameEnd->iAnimNo, 3);
}

}  // namespace
