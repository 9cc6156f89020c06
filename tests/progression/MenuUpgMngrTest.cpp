// The upgrade screen built as the level builds it, over a slot's save data: what each row offers for
// a turret across unlocks and experience, which turret is chosen when it opens, and buying.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "ads/ReelAdsMngr.h"
#include "combat/TurUpgMngr.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Assets.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"
#include "progression/MenuUpgMngr.h"
#include "progression/US.h"
#include "scenes/SceneKit.h"
#include "scenes/UpgradeScreen.h"
#include "support/EngineFixture.h"

namespace {

using TT = TurUpgMngr::TurretTypes;
using testing_support::EngineFixture;

// Every test gets a freshly loaded scene in which the upgrade screen reads its state from the US
// component. Tests write experience, unlocks and upgrade counters straight into us, then call
// BtnTurrectClick or UpdateScr so that the screen is redrawn from them; a write alone is not
// enough for the labels to be read back. The small readers below index the screen's lists by row.
class MenuUpgMngrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    US::ClearDevSwitches();
    engine::Assets::setRoot(std::string(BM_BINARY_DIR) + "/assets");
    f.load([](engine::Scene& s) {
      s.createObject("US")->addComponent<US>();
      s.createObject("Managers")->addComponent<TurUpgMngr>();
      scenes::buildUpgradeScreen(scenes::kit::canvas(s, "Canvas"), nullptr);
    });
    // The singletons are read only after one frame has run on the loaded scene. Both pointers are
    // borrowed from components in that scene, so they must not be used once another scene is
    // loaded.
    f.step(1);
    menu = MenuUpgMngr::ins;
    us = US::ins;
    ASSERT_NE(menu, nullptr);
  }

  // The button is looked up by object name and the result is dereferenced unchecked, so r has to
  // be a row the screen really built.
  engine::UiButton* rowButton(int r) {
    return f.scene().find("BtnUpgRow" + std::to_string(r))->getComponent<engine::UiButton>();
  }
  std::string label(int r) { return menu->listTextButton[static_cast<std::size_t>(r)]->text(); }
  std::string level(int r) { return menu->listUpgLevel[static_cast<std::size_t>(r)]->text(); }
  bool covered(int r) { return menu->listBlack[static_cast<std::size_t>(r)]->activeSelf(); }

  EngineFixture f;
  MenuUpgMngr* menu = nullptr;
  US* us = nullptr;
};

// Rows 0..3 are the damage types, 4 radius, 5 effect time. "-" marks a row whose button is not
// interactable; the label names what the player reads.
struct RowCase {
  const char* what;
  // Unlock labels name a number one higher than the value needed here: the lightning row reads
  // "Unlock At L.31" at 10 and is open at 30.
  int iLevelUserMax;
  int iExp;
  TT turret;
  std::array<const char*, 6> labels;
  std::array<bool, 6> buyable;
  // A cover is not the opposite of buyable. A row that only lacks experience, or whose damage type
  // unlocks later, stays uncovered but cannot be pressed.
  std::array<bool, 6> covers;
};

TEST_F(MenuUpgMngrTest, RowsFollowUnlocksAndExperience) {
  constexpr const char* U = "Upgrade";
  constexpr const char* N = "Need more Exp.";
  constexpr const char* X = "Not Available";
  // The experience values sit on the price edges. A first gun damage upgrade costs 50 and a first
  // radius upgrade 100, so 99 opens row 0 alone and 100 opens both. Acid's first damage upgrade
  // costs 150, hence the pair 150 and 149.
  const RowCase cases[] = {
      {"gun without experience", 0, 0, TT::Gun, {N, X, X, X, N, X}, {0, 0, 0, 0, 0, 0}, {0, 1, 1, 1, 0, 1}},
      {"gun, enough for damage only", 0, 99, TT::Gun, {U, X, X, X, N, X}, {1, 0, 0, 0, 0, 0}, {0, 1, 1, 1, 0, 1}},
      {"gun, enough for both", 0, 100, TT::Gun, {U, X, X, X, U, X}, {1, 0, 0, 0, 1, 0}, {0, 1, 1, 1, 0, 1}},
      {"slow deals no damage", 0, 100, TT::Slow, {X, X, X, X, U, U}, {0, 0, 0, 0, 1, 1}, {1, 1, 1, 1, 0, 0}},
      {"rocket before lightning", 10, 1000, TT::Rocket, {U, X, "Unlock At L.31", X, U, X}, {1, 0, 0, 0, 1, 0},
       {0, 1, 0, 1, 0, 1}},
      {"rocket with lightning", 30, 1000, TT::Rocket, {U, X, U, X, U, X}, {1, 0, 1, 0, 1, 0}, {0, 1, 0, 1, 0, 1}},
      {"acid: fixed radius, poison later", 40, 150, TT::Acid, {X, X, U, "Unlock At L.76", X, U}, {0, 0, 1, 0, 0, 1},
       {1, 1, 0, 0, 1, 0}},
      {"acid, short of its damage", 40, 149, TT::Acid, {X, X, N, "Unlock At L.76", X, U}, {0, 0, 0, 0, 0, 1},
       {1, 1, 0, 0, 1, 0}},
      {"flame: fixed radius", 5, 1000, TT::Flame, {U, U, X, X, X, X}, {1, 1, 0, 0, 0, 0}, {0, 0, 1, 1, 1, 1}},
      // A locked turret's damage row may read "Upgrade" under the cover, but it cannot be bought.
      {"flame locked", 4, 5000, TT::Flame, {U, U, X, X, X, X}, {0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}},
      {"laser locked", 2, 5000, TT::Laser, {X, X, X, "Unlock At L.76", X, X}, {0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Unlocks and experience go in before the click, because the click redraws the rows and no
    // frame is stepped before they are read. Nothing is bought in this loop, so the upgrade
    // counters need no reset between cases.
    us->iLevelUserMax = c.iLevelUserMax;
    us->iExp = c.iExp;
    menu->BtnTurrectClick(static_cast<int>(c.turret));
    for (int r = 0; r < MenuUpgMngr::iRowCount; ++r) {
      const auto ri = static_cast<std::size_t>(r);
      EXPECT_EQ(label(r), c.labels[ri]) << "row " << r;
      EXPECT_EQ(rowButton(r)->interactable(), c.buyable[ri]) << "row " << r;
      EXPECT_EQ(covered(r), c.covers[ri]) << "row " << r;
    }
    const bool bLocked = !TurUpgMngr::ins->IsTurretUnlocked(c.turret);
    EXPECT_EQ(menu->goBlackTurretLocked->activeSelf(), bLocked);
    EXPECT_EQ(menu->txTurretLocked->gameObject()->activeSelf(), bLocked);
  }
}

TEST_F(MenuUpgMngrTest, LockedTurretNamesItsUnlockLevelAndTheSelectorMarksLocksAndDamageTypes) {
  us->iLevelUserMax = 30;
  menu->BtnTurrectClick(static_cast<int>(TT::Laser));
  EXPECT_EQ(menu->txTurretLocked->text(), "Will be unlocked at level 76");
  for (int t = 0; t < TurUpgMngr::iTurretCount; ++t) {
    // The selector's lock images are checked for all turrets while the laser is chosen, so they
    // must follow each turret's own unlock state and not the selection.
    EXPECT_EQ(menu->listGoTurretLockedImg[static_cast<std::size_t>(t)]->activeSelf(), !TurUpgMngr::ins->IsTurretUnlocked(t))
        << TurUpgMngr::TurretTypeName(t);
  }
  EXPECT_FALSE(menu->listGoTurretLockedImg[static_cast<std::size_t>(TT::Gaus)]->activeSelf()) << "open from 30";

  // The sockets of each picture show the damage types the turret is upgraded in, in order.
  auto sockets = [&](TT t) { return menu->listImgTurretDamage[static_cast<std::size_t>(t)]; };
  const auto& badge = menu->listSpriteDamage;
  // If these two badges were the same sprite, the socket checks below could not tell the damage
  // types apart.
  ASSERT_NE(badge[0], badge[2]);
  EXPECT_EQ(sockets(TT::Rocket)[0]->sprite(), badge[0]);
  // Sockets are filled without gaps: the rocket has types 0 and 2, so type 2 lands in socket 1.
  // The laser's only type, 3, takes socket 0 and leaves socket 1 hidden.
  EXPECT_EQ(sockets(TT::Rocket)[1]->sprite(), badge[2]);
  EXPECT_TRUE(sockets(TT::Rocket)[1]->gameObject()->activeSelf());
  EXPECT_EQ(sockets(TT::Laser)[0]->sprite(), badge[3]);
  EXPECT_FALSE(sockets(TT::Laser)[1]->gameObject()->activeSelf());
  EXPECT_FALSE(sockets(TT::Slow)[0]->gameObject()->activeSelf());
}

TEST_F(MenuUpgMngrTest, OpeningSelectsTheTurretWithTheCheapestUpgrade) {
  // This reference points into the US component, so the setups below change the same counters the
  // screen reads.
  auto& dmg = us->iTurretLevelUpg;
  auto idx = [](TT t) { return static_cast<std::size_t>(t); };
  // Every upgrade of the turrets open at the start raised far, so one cheap upgrade stands out.
  auto allHigh = [&] {
    // Only these four are raised. Locked turrets keep level 0 and so stay cheap: acid's first
    // damage upgrade at 150 would beat the slow turret's second time upgrade at 200 if locked
    // turrets were counted, which is what the last case relies on.
    for (TT t : {TT::Gun, TT::Mach, TT::Slow, TT::Canon}) {
      dmg[idx(t)].fill(10);
      us->iTurretRadiusUpg[idx(t)] = 10;
      us->iTurretTimeUpg[idx(t)] = 10;
    }
  };
  struct Case {
    const char* what;
    std::function<void()> setup;
    TT expected;
  };
  const Case cases[] = {
      {"nothing bought: gun and machine gun tie at 50, the lower type wins", [] {}, TT::Gun},
      {"gun's damage bought once", [&] { dmg[idx(TT::Gun)][0] = 1; }, TT::Mach},
      {"gun and machine gun tie at 100 again", [&] { dmg[idx(TT::Gun)][0] = 1; dmg[idx(TT::Mach)][1] = 1; }, TT::Gun},
      {"a radius upgrade undercuts", [&] { allHigh(); us->iTurretRadiusUpg[idx(TT::Canon)] = 0; }, TT::Canon},
      {"an effect time upgrade counts", [&] { allHigh(); us->iTurretTimeUpg[idx(TT::Slow)] = 0; }, TT::Slow},
      {"a locked turret's cheap upgrade does not count", [&] { allHigh(); us->iTurretTimeUpg[idx(TT::Slow)] = 1; },
       TT::Slow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Setups change only a few counters, so each case has to start from cleared ones or it would
    // inherit the previous case's levels.
    us->ResetSettings();
    us->iExp = 0;  // affordability does not matter
    c.setup();
    // Tesla is no case's expected answer, so selecting it first proves that the next call made the
    // choice and did not just keep an old selection.
    menu->BtnTurrectClick(static_cast<int>(TT::Tesla));
    menu->UpdateScr(true);
    EXPECT_EQ(menu->typeSel, c.expected);
    EXPECT_EQ(menu->txTurretName->text(), menu->listTurretName[idx(c.expected)]);
  }
}

TEST_F(MenuUpgMngrTest, BuyingSpendsExperienceRaisesTheLevelAndSavesAtOnce) {
  us->iExp = 200;
  us->iTurretLevelUpg[0][0] = 2;
  menu->BtnTurrectClick(static_cast<int>(TT::Gun));
  EXPECT_EQ(menu->listUpgCost[0]->text(), "150");
  // The row shows the stored counter plus one: 2 stored reads "3", and after the purchase 3 stored
  // reads "4".
  EXPECT_EQ(level(0), "3");

  // Pressing the real button also covers its wiring to the purchase. The price of 150 leaves 50 of
  // the 200 experience.
  ASSERT_TRUE(rowButton(0)->click());
  EXPECT_EQ(us->iExp, 50);
  EXPECT_EQ(us->iTurretLevelUpg[0][0], 3);
  EXPECT_EQ(level(0), "4");
  EXPECT_EQ(menu->txUserExp->text(), "50");
  EXPECT_EQ(label(0), "Need more Exp.") << "the next level costs 200";
  engine::SettingsStore& store = engine::Services::settings();
  EXPECT_EQ(store.getInt("Slot_00_iExp", -1), 50);
  // The key ends in turret index and damage type. The default of -1 cannot be mistaken for a saved
  // level, so a missing entry fails the check.
  EXPECT_EQ(store.getInt("Slot_00_iTurretLevelUpg_0_0", -1), 3);

  // The bought row's background pops and settles within the animation's length.
  engine::GameObject* bg = menu->listCurLevelBg[0];
  // No frame has run since the click, so the purchase itself must set the enlarged scale; the
  // later frames only shrink it.
  EXPECT_FLOAT_EQ(bg->transform().localScale().x, 1.6f);
  f.stepSeconds(0.3f);
  const float mid = bg->transform().localScale().x;
  EXPECT_GT(mid, 1.0f);
  EXPECT_LT(mid, 1.6f);
  f.stepSeconds(0.7f);
  EXPECT_FLOAT_EQ(bg->transform().localScale().x, 1.0f);
  // A negative value means no row is being animated, so it has to return below zero once the pop
  // has ended.
  EXPECT_LT(menu->iUpgAnimTypeNo, 0);
}

TEST_F(MenuUpgMngrTest, RadiusAndEffectTimeRowsRaiseTheirOwnCounters) {
  us->iExp = 1000;
  menu->BtnTurrectClick(static_cast<int>(TT::Slow));
  // The purchase handler is called directly, with the row constants choosing the counter. The
  // second effect time upgrade costs 200 because the first one has already raised the level.
  menu->BtnUpgUpgradeClick(MenuUpgMngr::RADIUS_NO);
  menu->BtnUpgUpgradeClick(MenuUpgMngr::EFFECT_TIME_NO);
  menu->BtnUpgUpgradeClick(MenuUpgMngr::EFFECT_TIME_NO);
  const auto s = static_cast<std::size_t>(TT::Slow);
  EXPECT_EQ(us->iTurretRadiusUpg[s], 1);
  EXPECT_EQ(us->iTurretTimeUpg[s], 2);
  EXPECT_EQ(us->iExp, 1000 - 100 - 100 - 200);
  EXPECT_EQ(level(MenuUpgMngr::RADIUS_NO), "2");
  EXPECT_EQ(level(MenuUpgMngr::EFFECT_TIME_NO), "3");
  EXPECT_EQ(level(0), "0") << "the frost tower deals no physical damage";

  // Upgrades a turret lacks read level 0 whatever is stored for them.
  us->iLevelUserMax = 40;
  // These counters are written by hand for upgrades the turrets do not have. A row that exists but
  // was never bought reads "1", so "0" is kept for a missing upgrade.
  us->iTurretRadiusUpg[static_cast<std::size_t>(TT::Acid)] = 3;
  us->iTurretTimeUpg[static_cast<std::size_t>(TT::Gun)] = 3;
  menu->BtnTurrectClick(static_cast<int>(TT::Acid));
  EXPECT_EQ(level(MenuUpgMngr::RADIUS_NO), "0");
  EXPECT_EQ(level(MenuUpgMngr::EFFECT_TIME_NO), "1");
  menu->BtnTurrectClick(static_cast<int>(TT::Gun));
  EXPECT_EQ(level(MenuUpgMngr::EFFECT_TIME_NO), "0");
  EXPECT_EQ(level(MenuUpgMngr::RADIUS_NO), "1");
}

TEST_F(MenuUpgMngrTest, RowsThatCannotBeBoughtChangeNothing) {
  struct Case {
    const char* what;
    int iLevelUserMax;
    int iExp;
    TT turret;
    int row;
  };
  // Each case breaks one condition and leaves enough experience otherwise; the first is one point
  // short of the price of 50.
  const Case cases[] = {
      {"too little experience", 0, 49, TT::Gun, 0},
      {"a damage type the turret lacks", 0, 1000, TT::Gun, 1},
      {"a damage type not yet available", 10, 1000, TT::Rocket, 2},
      {"a locked turret", 4, 1000, TT::Flame, 0},
      {"a fixed radius", 40, 1000, TT::Acid, MenuUpgMngr::RADIUS_NO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    us->ResetSettings();
    us->iLevelUserMax = c.iLevelUserMax;
    us->iExp = c.iExp;
    menu->BtnTurrectClick(static_cast<int>(c.turret));
    EXPECT_FALSE(rowButton(c.row)->interactable());
    // The handler has to refuse by itself, since this call does not pass through the disabled
    // button.
    menu->BtnUpgUpgradeClick(c.row);  // as if the press still arrived
    EXPECT_EQ(us->iExp, c.iExp);
    const auto t = static_cast<std::size_t>(c.turret);
    EXPECT_EQ(us->iTurretLevelUpg[t], (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(us->iTurretRadiusUpg[t], 0);
    // A refused purchase must not start the pop animation either.
    EXPECT_LT(menu->iUpgAnimTypeNo, 0);
  }
}

TEST_F(MenuUpgMngrTest, VideoButtonShowsOnlyWhileAVideoCanBeOffered) {
  menu->UpdateScr(true);
  EXPECT_FALSE(menu->btnReelAds->gameObject()->activeSelf()) << "no video manager";

  // The fixture's scene has no video manager, which the check above depends on. After it is added,
  // one frame is stepped before its singleton is read.
  auto* ads = f.scene().createObject("Ads")->addComponent<ReelAdsMngr>();
  f.step(1);
  ASSERT_EQ(ReelAdsMngr::ins, ads);
  ads->fTimeToNextAds = 0.5f;
  menu->UpdateScr(false);
  EXPECT_FALSE(menu->btnReelAds->gameObject()->activeSelf()) << "the next video is not due";
  // The reward is set before the wait runs out, because the redraw at that moment is what writes
  // the text; the test does not call UpdateScr again. Stepping 0.6 seconds passes the 0.5 second
  // wait.
  us->iExpAdReward = 350;
  f.stepSeconds(0.6f);  // the video manager redraws the screen when its wait is over
  EXPECT_TRUE(menu->btnReelAds->gameObject()->activeSelf());
  EXPECT_EQ(menu->txExpReward->text(), "350");
}

}  // namespace
