// The level controller: its state table, the speed and pause controls, the counters and lives.

#include <gtest/gtest.h>

#include "battlefield/Parcel.h"
#include "combat/GroundBomb.h"
#include "level/LevelFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {

using testing_support::LevelFixture;
using LS = Level::LevelStates;

// Drives the level controller through its public calls and checks the state, the visible menus,
// the time scale, the counters and the save data. LevelFixture uses level index 3 unless told
// otherwise, which opens on the upgrade screen, so tests that need play change the state to Game
// first. State changes, buttons and lost lives act at once, while counters and sliding panels need
// the fixture's frames of 1/64 s. The save data, the time scale and the parcels' bomb hook are
// reached through statics, so they are not private to one controller.
TEST(LevelTest, EachStateShowsItsMenusAndPausesOutsideGame) {
  struct Row {
    LS state;
    bool game, bottom, bg, failed, paused, scoring;
  };
  // The upgrade screen and the notice use none of these plain menus, because they are sliding
  // panels; their rows check that everything else is hidden.
  const Row table[] = {
      {LS::Game, true, true, false, false, false, false},
      {LS::GameEnd, false, false, true, false, false, true},
      {LS::GameFailed, false, false, true, true, false, false},
      {LS::PauseMenu, false, false, true, false, true, false},
      {LS::UpgMenu, false, false, false, false, false, false},
      {LS::WarningUpgrade, false, false, false, false, false, false},
  };
  for (const Row& r : table) {
    LevelFixture lf;
    Level& l = *lf.level;
    l.ChangeLevelState(LS::Game);
    // A speed other than 1 makes the two outcomes differ: a menu has to bring it down to 1, and
    // entering Game again has to leave it at 2.
    engine::Time::setTimeScale(2.0f);
    l.ChangeLevelState(r.state);
    SCOPED_TRACE(Level::StateName(r.state));
    EXPECT_EQ(l.levelState, r.state);
    EXPECT_EQ(LevelFixture::shown(l.goMenuGame), r.game);
    EXPECT_EQ(LevelFixture::shown(l.goMenuBottom), r.bottom);
    EXPECT_EQ(LevelFixture::shown(l.goMenuBg), r.bg);
    EXPECT_EQ(LevelFixture::shown(l.goMenuFailed), r.failed);
    EXPECT_EQ(LevelFixture::shown(l.goMenuPaused), r.paused);
    EXPECT_EQ(LevelFixture::shown(l.gameEndScr), r.scoring);
    EXPECT_EQ(l.bPaused, r.state != LS::Game);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), r.state == LS::Game ? 2.0f : 1.0f)
        << "menus run at time scale 1; returning to Game keeps the speed";
  }
}

TEST(LevelTest, SpeedAndPauseControlsFollowTheirTable) {
  enum class Act { PlayBtn, ForwardBtn, PauseBtn, MenuBtn, PausedPlayBtn };
  // The pause flag and the time scale are separate: the pause button sets the flag and leaves a
  // scale of 2 alone, while the menu button also drops the scale to 1. The chosen speed stays 2
  // through both.
  struct Step {
    Act act;
    bool paused;
    int speed, speedLast;
    float timeScale;
    bool pauseSel, playSel, forwardSel;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"forward then pause twice returns to the chosen speed",
       {{Act::ForwardBtn, false, 2, 2, 2.0f, false, false, true},
        {Act::PauseBtn, true, 2, 2, 2.0f, true, false, false},
        {Act::PauseBtn, false, 2, 2, 2.0f, false, false, true}}},
      {"forward, menu, menu's play: scale 1 while the forward face stays selected",
       {{Act::ForwardBtn, false, 2, 2, 2.0f, false, false, true},
        {Act::MenuBtn, true, 2, 2, 1.0f, true, false, false},
        {Act::PausedPlayBtn, false, 2, 2, 1.0f, false, false, true},
        {Act::PlayBtn, false, 1, 1, 1.0f, false, true, false}}},
      {"play after pause",
       {{Act::PauseBtn, true, 1, 1, 1.0f, true, false, false},
        {Act::PlayBtn, false, 1, 1, 1.0f, false, true, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelFixture lf;
    Level& l = *lf.level;
    l.ChangeLevelState(LS::Game);
    EXPECT_FALSE(l.bPaused);
    EXPECT_EQ(l.iSpeed, 1);
    // The steps of a case share one controller, so each row's expectations build on the state the
    // row before left behind.
    for (const Step& s : c.steps) {
      switch (s.act) {
        case Act::PlayBtn: l.BtnPlayClick(); break;
        case Act::ForwardBtn: l.BtnPlayForwardClick(); break;
        case Act::PauseBtn: l.BtnPauseClick(); break;
        case Act::MenuBtn: l.BtnMenuClick(); break;
        case Act::PausedPlayBtn: l.BtnPausedPlayClick(); break;
      }
      EXPECT_EQ(l.bPaused, s.paused);
      EXPECT_EQ(l.iSpeed, s.speed);
      EXPECT_EQ(l.iSpeedLast, s.speedLast);
      EXPECT_FLOAT_EQ(engine::Time::timeScale(), s.timeScale);
      EXPECT_EQ(LevelFixture::shown(l.imgPauseSel), s.pauseSel);
      // The selected and unselected pause faces must be opposites, so one of the two is visible at
      // any time.
      EXPECT_NE(LevelFixture::shown(l.imgPauseUnsel), s.pauseSel);
      EXPECT_EQ(LevelFixture::shown(l.imgPlaySel), s.playSel);
      EXPECT_EQ(LevelFixture::shown(l.imgPlayForwardSel), s.forwardSel);
    }
  }
}

TEST(LevelTest, StartOpensTheUpgradeScreenExceptOnTheFirstLevel) {
  {
    LevelFixture later(5);
    EXPECT_EQ(later.level->levelState, LS::UpgMenu);
    EXPECT_TRUE(LevelFixture::shown(later.level->menuAnimUpgrage));
    EXPECT_EQ(US::ins->iStartedLevelCount, 1) << "the start is counted";
    // Null will do for the turret, as the outcomes checked here turn on the level and on whether
    // the notice was shown before.
    later.level->OnTurretSpawn(nullptr);
    EXPECT_EQ(later.level->levelState, LS::UpgMenu) << "the notice is never shown past the first level";
  }
  LevelFixture first(0);
  EXPECT_EQ(first.level->levelState, LS::Game);
  first.level->OnTurretSpawn(nullptr);
  EXPECT_EQ(first.level->levelState, LS::WarningUpgrade);
  // Closing the notice leads back to Game, so the second spawn happens in play and could open it
  // again if the first were not remembered.
  first.level->BtnWarningUpgradeCloseClick();
  first.level->OnTurretSpawn(nullptr);
  EXPECT_EQ(first.level->levelState, LS::Game) << "only the first turret opens the notice";
}

TEST(LevelTest, CountersJumpOrCountAndAlwaysLandOnTheTarget) {
  LevelFixture lf;
  Level& l = *lf.level;
  l.SetCoin(100);
  // A purchase that spends exactly down to the displayed amount shows at once.
  l.iCoinTarget = 130;
  // The displayed amount is 100 before and after the purchase, so only a marker text can show that
  // the label was rewritten, and without a frame passing.
  l.txCoin->setText("stale");
  l.AddCoin(-30);
  EXPECT_EQ(l.txCoin->text(), "100");
  // A purchase of 37 counts down at factor 5 over several frames and ends exactly on 63.
  l.AddCoin(-37);
  // One frame covers 5/64 of the 37 coins, about 2.9, so the counter shows 97: moving, but not
  // there yet.
  lf.f.step(1);
  EXPECT_GT(l.iCoin, 63);
  EXPECT_LT(l.iCoin, 100);
  lf.f.step(60);
  EXPECT_EQ(l.iCoin, 63);
  EXPECT_EQ(l.txCoin->text(), "63");
  // A reward of one coin truncates to the old value, so it lands in one frame.
  l.AddCoin(1);
  // 63 + 1×15/64 is about 63.2 and truncates to 63. Without the jump to the target the counter
  // would stay there forever.
  lf.f.step(1);
  EXPECT_EQ(l.iCoin, 64);
  // Experience shows the stored experience first.
  US::ins->iExp = 1200;
  l.AddExp(35);
  lf.f.step(120);
  EXPECT_EQ(l.txExp->text(), "1200+35");
}

TEST(LevelTest, TheLevelsEndScoresAndSavesTheWholeExperienceWhileTheCounterLags) {
  LevelFixture lf;
  Level& l = *lf.level;
  l.ChangeLevelState(LS::Game);
  US::ins->iExp = 500;
  l.AddExp(270);
  lf.f.step(120);
  l.AddExp(12);  // the last kill: the field clears in this frame, the counter has not moved yet
  // No frame runs between the last kill and this call, so the counter still shows 270. The score
  // and the save must use the target, 270 + 12 = 282, or the last 12 would be lost.
  l.LevelEnd();
  EXPECT_EQ(l.gameEndScr->iExp, 282);
  EXPECT_EQ(US::ins->iExp, 500 + 282);
  EXPECT_EQ(l.iExp, 282) << "the counter lands on what was earned";
}

TEST(LevelTest, CountersCountUpAndDownAtTheirOwnFactors) {
  // One frame of the fixture's 1/64 s: coins rise at factor 15 and fall at 5, experience moves at
  // 5 both ways; the fraction of the way is exact (1000 × 15/64 = 234.375), the shown value
  // truncated.
  static_assert(testing_support::EngineFixture::kStep == 1.0f / 64.0f, "the table is worked out for 1/64 s");
  struct Case {
    const char* what;
    bool coins;
    int from, to, afterOneFrame;
  };
  // A fall of 1000 at factor 5 moves 1000×5/64 = 78.125 in one frame, leaving 921.875, shown as
  // 921. Rising experience shows 78, where coins at factor 15 already show 234.
  const Case cases[] = {
      {"coins up", true, 0, 1000, 234},
      {"coins down", true, 1000, 0, 921},
      {"experience up", false, 0, 1000, 78},
      {"experience down", false, 1000, 0, 921},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelFixture lf;
    Level& l = *lf.level;
    // The setter puts the counter at its starting value without counting, and adding the
    // difference then moves only the target.
    if (c.coins) {
      l.SetCoin(c.from);
      l.AddCoin(c.to - c.from);
    } else {
      l.SetExp(c.from);
      l.AddExp(c.to - c.from);
    }
    lf.f.step(1);
    EXPECT_EQ(c.coins ? l.iCoin : l.iExp, c.afterOneFrame);
  }
}

TEST(LevelTest, LivesAreLostOnlyInPlay) {
  // The failed state is left out here; the test for losing the last lives covers a further loss
  // there.
  for (LS state : {LS::PauseMenu, LS::UpgMenu, LS::WarningUpgrade, LS::GameEnd}) {
    SCOPED_TRACE(Level::StateName(state));
    LevelFixture lf;
    Level& l = *lf.level;
    l.ChangeLevelState(state);
    const int iBefore = l.iLifeRem;
    l.LifeLose(1);
    EXPECT_EQ(l.iLifeRem, iBefore);
    EXPECT_EQ(l.levelState, state);
  }
}

TEST(LevelTest, TheScoringScreenGetsTheLivesTotalThenTheLivesLeft) {
  LevelFixture lf;
  Level& l = *lf.level;
  l.ChangeLevelState(LS::Game);
  // The controller's iLife is the total at the start and iLifeRem what is left, whereas the
  // scoring screen's iLife receives the lives left. Different values expose swapped arguments.
  l.iLife = 20;
  l.iLifeRem = 7;
  l.LevelEnd();
  EXPECT_EQ(l.gameEndScr->iLife, 7);
  // This is 8000, the lives' share alone; thresholds worked out from the 7 lives left would come
  // out differently.
  EXPECT_EQ(l.gameEndScr->iStarOnePoint, 1000 * (20 - 3 * 4)) << "thresholds from the 20 lives of the start";
}

TEST(LevelTest, ThePlayButtonSlidesTheUpgradeScreenOutAndTheNoticeHidesTheCountdown) {
  LevelFixture lf;  // level index 3: opens on the upgrade screen
  Level& l = *lf.level;
  ASSERT_EQ(l.levelState, LS::UpgMenu);
  // Half a second lets the opening slide finish, so the animation checked next is the one going
  // out.
  lf.f.stepSeconds(0.5f);
  l.ChangeLevelState(LS::Game);  // the upgrade screen's play button
  EXPECT_TRUE(l.menuAnimUpgrage->bAnimating);
  EXPECT_LT(l.menuAnimUpgrage->fAnimEndX, 0.0f) << "out to the left";
  // The panel has to stay visible while it slides and is hidden only once it has left, so this
  // check needs the frames.
  lf.f.stepSeconds(0.5f);
  EXPECT_FALSE(LevelFixture::shown(l.menuAnimUpgrage));

  l.txWaveSec->gameObject()->setActive(true);  // counting down to the next wave
  l.ChangeLevelState(LS::WarningUpgrade);
  // The label's own flag is checked, so being hidden through a parent would not count.
  EXPECT_FALSE(l.txWaveSec->gameObject()->activeSelf());
  EXPECT_FALSE(LevelFixture::shown(l.goMenuBg));
}

TEST(LevelTest, LosingTheLastLivesFailsOnceAndSingleLifeStartsWithOne) {
  {
    LevelFixture lf;
    Level& l = *lf.level;
    l.ChangeLevelState(LS::Game);
    l.iLifeRem = 2;
    // Three lives are taken from two, so the count has to stop at 0 rather than reach -1, which
    // the label would show too.
    l.LifeLose(3);
    EXPECT_EQ(l.iLifeRem, 0);
    EXPECT_EQ(l.txLife->text(), "0");
    EXPECT_EQ(l.levelState, LS::GameFailed);
    l.LifeLose(1);
    EXPECT_EQ(l.iLifeRem, 0);
    EXPECT_EQ(l.levelState, LS::GameFailed);
  }

  // The mode is in the save data before the controller's start-up runs, which is where the single
  // life is set.
  LevelFixture single(3, US::GameTypes::SingleLife);
  EXPECT_EQ(single.level->iLife, 1);
  EXPECT_EQ(single.level->iLifeRem, 1);
}

TEST(LevelTest, DepthRuleAndCellSnapping) {
  // The incoming depth of 9 is discarded and worked out from the position: 0.1×1 - 0.0001×2 =
  // 0.0998. Height decides the order, and x only separates objects at the same height.
  const engine::Vec3 z = Level::GetFixedPosZ({2.0f, 1.0f, 9.0f});
  EXPECT_FLOAT_EQ(z.z, 0.1f * 1.0f - 0.0001f * 2.0f);
  // Cells are centred on halves and found by rounding down: -0.2 belongs to the cell from -1 to 0
  // and snaps to -0.5, where cutting off the fraction would give 0.5. The depth uses the snapped
  // position.
  const engine::Vec3 snapped = Level::GetFixedPosXYZ({-0.2f, 0.0f, 0.0f});
  EXPECT_FLOAT_EQ(snapped.x, -0.5f);
  EXPECT_FLOAT_EQ(snapped.y, 0.5f);
  EXPECT_FLOAT_EQ(snapped.z, 0.1f * 0.5f - 0.0001f * -0.5f);
}

TEST(LevelTest, LeavingLoadsTheMapWhenNoAdvertisingIsThere) {
  LevelFixture lf;
  lf.f.engine().scenes().registerScene("Map", [](engine::Scene&) {});
  lf.level->ChangeLevelState(LS::PauseMenu);
  lf.level->BtnPausedMainMenuClick();
  // Checked before the step, because the step replaces the scene and the controller's menus go
  // with it.
  EXPECT_TRUE(LevelFixture::shown(lf.level->goMenuLoading));
  lf.f.step(1);
  EXPECT_EQ(lf.f.scene().name(), "Map");
}

TEST(LevelTest, TheParcelsLayMinesThroughTheLevelOnlyWhileItLives) {
  {
    LevelFixture lf;
    EXPECT_EQ(Parcel::layGroundBomb, &GroundBomb::LayOnParcel);
    lf.f.engine().scenes().registerScene("Map", [](engine::Scene&) {});
    lf.f.engine().scenes().loadSceneNow("Map");
    EXPECT_EQ(Parcel::layGroundBomb, nullptr) << "a level that is gone leaves no hook behind";
  }
  // A hook someone else set is theirs to clear.
  auto other = [](Parcel&, engine::Vec3) {};
  {
    // The controller installs its own hook at start-up, so the foreign one is set afterwards.
    // Leaving the block tears the level down, which may clear the hook only if it is still the
    // level's own.
    LevelFixture lf;
    Parcel::layGroundBomb = other;
  }
  EXPECT_EQ(Parcel::layGroundBomb, other);
  // The hook is static and outlives this test, so it is cleared by hand to keep it out of later
  // ones.
  Parcel::layGroundBomb = nullptr;
}

}  // namespace
