// The developer upgrade simulation: the upgrades and experience of a player who earned every level's
// experience and always bought the cheapest upgrade.

#include <gtest/gtest.h>

#include <string>

#include "combat/TurUpgMngr.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"
#include "progression/US.h"
#include "support/EngineFixture.h"
#include "waves/LevelInfoHelper.h"

namespace {

using TT = TurUpgMngr::TurretTypes;
using testing_support::EngineFixture;

// Drives US::UpdateUpgradesForDebug on a bare scene holding just the US and TurUpgMngr components,
// then reads the result back from US's counters, its saved settings and the log. SetUp builds that
// scene before each test, and the singletons it creates are the state the tests share. Spent
// prices the counters through TurUpgMngr, which lets a test check the experience left over against
// what was bought.
class UpgradeSimulationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The switches are static and outlive a scene, so they are cleared before US is created.
    US::ClearDevSwitches();
    f.load([](engine::Scene& s) {
      s.createObject("US")->addComponent<US>();
      s.createObject("Managers")->addComponent<TurUpgMngr>();
    });
    us = US::ins;
  }

  // Experience spent on everything bought: each upgrade's n-th level costs base × n.
  int Spent() const {
    // Prices are recomputed from the final counters, independently of the simulation's own
    // bookkeeping.
    const TurUpgMngr& tum = *TurUpgMngr::ins;
    int iSum = 0;
    for (int t = 0; t < TurUpgMngr::iTurretCount; ++t) {
      const auto ti = static_cast<std::size_t>(t);
      for (int d = 0; d < TurUpgMngr::iDamageTypeCount; ++d) {
        // The index n is the level already owned, so the loop adds the price of each step: a gun
        // with two physical levels costs 50 + 100 = 150.
        for (int n = 0; n < us->iTurretLevelUpg[ti][static_cast<std::size_t>(d)]; ++n) iSum += tum.GetUpgradeDamageExp(t, d, n);
      }
      for (int n = 0; n < us->iTurretRadiusUpg[ti]; ++n) iSum += tum.GetUpgradeRadiusExp(t, n);
      for (int n = 0; n < us->iTurretTimeUpg[ti]; ++n) iSum += tum.GetUpgradeEffectTimeExp(t, n);
    }
    return iSum;
  }

  EngineFixture f;
  US* us = nullptr;
};

TEST_F(UpgradeSimulationTest, NoLevelsClearEverythingAndSave) {
  // Nonzero starting values make the zeros below prove a reset.
  us->iExp = 777;
  us->iTurretLevelUpg[3][3] = 4;
  us->iTurretRadiusUpg[7] = 2;
  us->iTurretTimeUpg[4] = 5;
  us->UpdateUpgradesForDebug(0);
  EXPECT_EQ(us->iExp, 0);
  EXPECT_EQ(us->iTurretLevelUpg[3][3], 0);
  EXPECT_EQ(us->iTurretRadiusUpg[7], 0);
  EXPECT_EQ(us->iTurretTimeUpg[4], 0);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(engine::Services::settings().getInt("Slot_00_iExp", -1), 0);
  EXPECT_EQ(engine::Services::settings().getInt("Slot_00_iTurretTimeUpg_4", -1), 0);
}

TEST_F(UpgradeSimulationTest, CheapestFirstWithTiesToTheEarlierUpgrade) {
  // Level 0 pays 250: the two 50s (gun before machine gun), then of the many 100s the gun's damage,
  // which comes before its own radius and before every later turret; 50 stay.
  engine::LogCapture log;
  us->UpdateUpgradesForDebug(1);
  EXPECT_EQ(us->iTurretLevelUpg[static_cast<std::size_t>(TT::Gun)][0], 2);
  EXPECT_EQ(us->iTurretLevelUpg[static_cast<std::size_t>(TT::Mach)][1], 1);
  EXPECT_EQ(Spent(), 200);
  EXPECT_EQ(us->iExp, 50);
  EXPECT_TRUE(log.has("Gun : Physical : 2"));
  // Upgrades that were not bought are logged too, with 0.
  EXPECT_TRUE(log.has("Mach : Radius : 0"));
  EXPECT_TRUE(log.has("Slow : Effect Time  : 0"));
}

TEST_F(UpgradeSimulationTest, EvenLevelsFromTwoOnCountTwiceAndTheRestIsKept) {
  struct Case {
    int iLevels;
    int iLevelUserMax;
  };
  // The same US serves all the cases, so the sums match only if each run starts again from
  // nothing.
  for (const Case c : {Case{1, 0}, Case{2, 0}, Case{3, 0}, Case{5, 0}, Case{12, 40}, Case{60, 99}}) {
    SCOPED_TRACE("levels " + std::to_string(c.iLevels) + ", highest " + std::to_string(c.iLevelUserMax));
    us->iLevelUserMax = c.iLevelUserMax;
    us->UpdateUpgradesForDebug(c.iLevels);
    int iBudget = 0;
    for (int L = 0; L < c.iLevels; ++L) {
      const int e = LevelInfoHelper::GetLevelExpToDistribute(L);
      // Level 0 is even but counts once. Five levels give e0 + e1 + 2·e2 + e3 + 2·e4.
      iBudget += (L >= 2 && L % 2 == 0) ? 2 * e : e;
    }
    // Leftover and purchases must add up exactly, so no experience is lost or invented.
    EXPECT_EQ(us->iExp + Spent(), iBudget);
    EXPECT_GT(Spent(), 0);
    EXPECT_GE(us->iExp, 0);
  }
}

TEST_F(UpgradeSimulationTest, UnlocksFollowTheRealHighestLevel) {
  // Forty levels of experience, but a slot that reached only level 0: nothing of the later turrets.
  us->iLevelUserMax = 0;
  // The argument sets only the budget; what may be bought depends on iLevelUserMax.
  us->UpdateUpgradesForDebug(40);
  for (TT t : {TT::Gaus, TT::Laser, TT::Plasma, TT::Flame, TT::Acid, TT::Rocket, TT::Tesla}) {
    const auto ti = static_cast<std::size_t>(t);
    EXPECT_EQ(us->iTurretLevelUpg[ti], (std::array<int, 4>{0, 0, 0, 0})) << TurUpgMngr::TurretTypeName(t);
    EXPECT_EQ(us->iTurretRadiusUpg[ti], 0) << TurUpgMngr::TurretTypeName(t);
  }
  // The budget was really spent, so the zeros above come from locks and not from a lack of
  // experience.
  EXPECT_GT(us->iTurretTimeUpg[static_cast<std::size_t>(TT::Slow)], 0);

  // With the budget unchanged, raising the highest level alone opens Flame and Gaus.
  us->iLevelUserMax = 40;
  us->UpdateUpgradesForDebug(40);
  EXPECT_GT(us->iTurretLevelUpg[static_cast<std::size_t>(TT::Flame)][0], 0);
  EXPECT_GT(us->iTurretLevelUpg[static_cast<std::size_t>(TT::Gaus)][2], 0);
  EXPECT_EQ(us->iTurretRadiusUpg[static_cast<std::size_t>(TT::Flame)], 0) << "a fixed radius";
  EXPECT_EQ(us->iTurretLevelUpg[static_cast<std::size_t>(TT::Laser)][3], 0) << "poison comes at 75";
}

}  // namespace
