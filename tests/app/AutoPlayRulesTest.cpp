// The autoplayer's rules that need no scene: what it gives up on within a level, and which row of
// the upgrade screen the campaign buys.

#include <gtest/gtest.h>

#include "app/autoplay/GiveUps.h"
#include "app/autoplay/UpgradeChoice.h"

namespace {

using app::autoplay::GiveUps;
using app::autoplay::UpgradeChoice;

constexpr int kGun = 0, kMach = 1, kFlame = 7;

TEST(GiveUpsTest, StopsRetryingWhatDidNothing) {
  GiveUps g;
  g.Reset(20);
  // A dim upgrade: the second failure on a turret leaves it alone, the others stay open.
  g.UpgradeFailed(5);
  EXPECT_TRUE(g.MayUpgrade(5));
  g.UpgradeFailed(5);
  EXPECT_FALSE(g.MayUpgrade(5));
  EXPECT_TRUE(g.MayUpgrade(6));

  // A buy that placed nothing: the parcel is given up after two, and so is the kind...
  g.BuyFailed(kMach, 3);
  g.BuyFailed(kMach, 4);
  EXPECT_FALSE(g.MayBuy(kMach, 0, 12));
  EXPECT_TRUE(g.MayDropOn(3));
  g.BuyFailed(kGun, 3);
  EXPECT_FALSE(g.MayDropOn(3));
  // ...unless the kind placed turrets before: then the parcels were at fault, not the kind.
  g.BuyWorked(kGun);
  g.BuyFailed(kGun, 8);
  g.BuyFailed(kGun, 9);
  EXPECT_TRUE(g.MayBuy(kGun, 0, 12));

  // A kind's supply: no buy once as many stand as the level holds.
  EXPECT_TRUE(g.MayBuy(kFlame, 11, 12));
  EXPECT_FALSE(g.MayBuy(kFlame, 12, 12));

  // A new level forgets it all; parcels out of range are never allowed nor counted.
  g.Reset(20);
  EXPECT_TRUE(g.MayUpgrade(5));
  EXPECT_TRUE(g.MayBuy(kMach, 0, 12));
  g.UpgradeFailed(99);
  g.UpgradeFailed(-1);
  EXPECT_TRUE(g.MayUpgrade(19));
}

TEST(UpgradeChoiceTest, BuysTheRowThatPaysForTheKindsUsed) {
  UpgradeChoice c;
  auto row = [&](int t, int r, int iCost, float fWorth) {
    c.listRow[t][r] = {iCost, true, fWorth};
  };
  // A damage row's worth is its type's share of what the kind deals.
  EXPECT_FLOAT_EQ(UpgradeChoice::DamageWorth({30, 0, 0, 0}, 0), UpgradeChoice::fDamageWorth);
  EXPECT_FLOAT_EQ(UpgradeChoice::DamageWorth({120, 120, 0, 0}, 1), UpgradeChoice::fDamageWorth / 2);
  EXPECT_FLOAT_EQ(UpgradeChoice::DamageWorth({50, 0, 0, 50}, 1), 0.0f);  // shown, never dealt

  row(kGun, 0, 100, 0.05f);
  row(kMach, 1, 50, 0.05f);    // cheaper, but the kind did little
  row(kFlame, 0, 300, 0.025f);  // the kind did most, yet its row is dear and half as strong
  row(kFlame, 1, 100, 0.0f);    // a row that buys nothing
  c.listUse[kGun] = 300;
  c.listUse[kMach] = 40;
  c.listUse[kFlame] = 600;
  UpgradeChoice::Pick p = c.Best(1000, 0);
  EXPECT_EQ(p.iTurret, kGun);
  EXPECT_EQ(p.iRow, 0);

  // The reserve: what would leave less experience than kept back is not bought.
  p = c.Best(120, 50);
  EXPECT_EQ(p.iTurret, kMach);
  p = c.Best(80, 50);
  EXPECT_EQ(p.iTurret, -1);

  // A row the screen does not let buy, or a kind never used, is passed over.
  c.listRow[kGun][0].bBuyable = false;
  c.listUse[kMach] = 0;
  p = c.Best(1000, 0);
  EXPECT_EQ(p.iTurret, kFlame);
  EXPECT_EQ(p.iRow, 0);
}

}  // namespace
