// The balance tables: values per turret, level and upgrade, prices, unlocking, the two forms of
// every query, and the caller mistakes that are logged and answered harmlessly.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "combat/TurUpgMngr.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "progression/US.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineFixture;
using T = TurUpgMngr::TurretTypes;
using D = TurUpgMngr::DamageTypes;

// Turns the enumerators into plain indices, both for the counter arrays in US and for the integer
// overloads of the queries. Gun is 0 and None is -1, so None must not be used as an array index.
constexpr int I(T t) { return static_cast<int>(t); }
constexpr int I(D d) { return static_cast<int>(d); }

// The balance is given in decimals; the game computes in single precision, whose powers of 1.05f
// drift a few units in the last place from the decimal value.
void ExpectClose(float actual, float expected, const std::string& what) {
  // A tolerance relative to the expected value shrinks to nothing at zero, so zero is demanded
  // exactly. That suits these tables, where zero means the turret has no such damage or effect at
  // all.
  if (expected == 0.0f) {
    EXPECT_EQ(actual, 0.0f) << what;
  } else {
    // The allowed error is one part in 100,000 of the expected value: for 48.86684 it is about
    // 0.0005, enough for ten rounded multiplications but far less than one upgrade step of 5
    // percent.
    EXPECT_NEAR(actual, expected, std::fabs(expected) * 1e-5f) << what;
  }
}

// A scene with the save data of a fresh slot and the balance tables, as in a level scene.
class TurUpgMngrTest : public ::testing::Test {
 protected:
  // Runs before each test, on a new fixture object with its own EngineFixture. A fatal failure
  // here makes gtest skip the test body, which matters because m() and us() dereference the two
  // singletons without checking them.
  void SetUp() override {
    f.load([](engine::Scene& s) {
      engine::GameObject* go = s.createObject("Managers");
      go->addComponent<US>();
      go->addComponent<TurUpgMngr>();
    });
    ASSERT_NE(TurUpgMngr::ins, nullptr);
    ASSERT_NE(US::ins, nullptr);
  }

  // Looks the singleton up on each call instead of keeping a pointer, because loading another
  // scene replaces or clears ins.
  TurUpgMngr& m() { return *TurUpgMngr::ins; }
  US& us() { return *US::ins; }

  EngineFixture f;
};

// Each row gives a base value, multiplied by 1.05 for each upgrade bought and by a level factor of
// 1, 1.85 or 2.9. Gun shows the factors alone: 30, then 30 × 1.85 = 55.5, then 30 × 2.9 = 87.
// Rocket departs from this at level 2, where its base is halved first: 100 / 2 × 2.9 = 145.
TEST_F(TurUpgMngrTest, DamagePerSecondFollowsTypeLevelAndTheTypesOwnUpgrades) {
  struct Case {
    T t;
    D d;
    int iLevel;
    int iUpg;  // damage upgrades of exactly this turret and damage type
    float expected;
  };
  const std::vector<Case> cases = {
      {T::Gun, D::Physical, 0, 0, 30.0f},
      {T::Gun, D::Physical, 1, 0, 55.5f},
      {T::Gun, D::Physical, 2, 0, 87.0f},
      {T::Gun, D::Physical, 0, 10, 48.86684f},  // 30 × 1.05^10
      {T::Gun, D::Fire, 2, 0, 0.0f},
      {T::Mach, D::Fire, 2, 0, 87.0f},
      {T::Laser, D::Poison, 1, 0, 55.5f},
      {T::Canon, D::Physical, 1, 2, 101.98125f},  // 50 × 1.05² × 1.85
      {T::Canon, D::Fire, 0, 0, 0.0f},            // shown, but not dealt
      {T::Canon, D::Poison, 0, 0, 50.0f},         // dealt, but not shown
      {T::Plasma, D::Fire, 0, 0, 50.0f},
      {T::Plasma, D::Poison, 2, 0, 0.0f},
      {T::Flame, D::Fire, 0, 0, 120.0f},
      {T::Acid, D::Lightning, 1, 0, 120.25f},
      {T::Rocket, D::Physical, 0, 0, 100.0f},
      {T::Rocket, D::Lightning, 1, 0, 185.0f},
      {T::Rocket, D::Physical, 2, 0, 145.0f},  // halved, then × 2.9
      {T::Rocket, D::Fire, 2, 0, 145.0f},
      {T::Rocket, D::Poison, 2, 0, 145.0f},
      {T::Tesla, D::Fire, 2, 0, 580.0f},
      {T::Tesla, D::Physical, 0, 0, 200.0f},
  };
  for (const Case& c : cases) {
    // Only the counter of this turret and damage type is raised, and it is cleared again after the
    // check. All the other counters therefore stay at zero, and a row cannot pass or fail because
    // of what an earlier row bought.
    us().iTurretLevelUpg[static_cast<size_t>(c.t)][static_cast<size_t>(c.d)] = c.iUpg;
    ExpectClose(m().GetBaseValuePerSec(c.t, c.d, c.iLevel), c.expected,
                TurUpgMngr::TurretTypeName(c.t) + " " + TurUpgMngr::DamageTypeName(c.d) + " level " +
                    std::to_string(c.iLevel) + " upgrades " + std::to_string(c.iUpg));
    us().iTurretLevelUpg[static_cast<size_t>(c.t)][static_cast<size_t>(c.d)] = 0;
  }

  // Slow has no damage of any type at any level. The loop uses the integer form of the query, and
  // the comparison is exact because nothing should be multiplied into a small remainder.
  for (int d = 0; d < TurUpgMngr::iDamageTypeCount; ++d) {
    for (int L = 0; L < 3; ++L) EXPECT_EQ(m().GetBaseValuePerSec(I(T::Slow), d, L), 0.0f) << d << " " << L;
  }
}

// Guards against a counter being read from the wrong cell. Flame Physical grows to 120 × 1.05³ =
// 138.915 while Flame Fire stays at 120. The five Fire upgrades on Canon multiply a base of zero
// and leave its Physical and Poison damage at 50.
TEST_F(TurUpgMngrTest, EachDamageTypeGrowsOnlyWithItsOwnCounter) {
  us().iTurretLevelUpg[I(T::Flame)][I(D::Physical)] = 3;
  us().iTurretLevelUpg[I(T::Canon)][I(D::Fire)] = 5;  // bought for a type Canon does not deal
  ExpectClose(m().GetBaseValuePerSec(T::Flame, D::Physical, 0), 138.915f, "Flame Physical");
  EXPECT_FLOAT_EQ(m().GetBaseValuePerSec(T::Flame, D::Fire, 0), 120.0f);
  EXPECT_EQ(m().GetBaseValuePerSec(T::Canon, D::Fire, 0), 0.0f);
  EXPECT_FLOAT_EQ(m().GetBaseValuePerSec(T::Canon, D::Physical, 0), 50.0f);
  EXPECT_FLOAT_EQ(m().GetBaseValuePerSec(T::Canon, D::Poison, 0), 50.0f);
}

// No upgrades are bought here, so these are the bare table values for levels 0, 1 and 2. An effect
// time of zero means the turret has no lasting effect; among these rows only Slow and Acid have
// one.
TEST_F(TurUpgMngrTest, ShotIntervalsEffectTimesAndRadii) {
  struct Case {
    T t;
    float time[3];
    float effect[3];
    float radius[3];
  };
  const std::vector<Case> cases = {
      {T::Gun, {0.2f, 0.2f, 0.2f}, {0, 0, 0}, {1.5f, 2.0f, 2.5f}},
      {T::Laser, {0.2f, 0.2f, 0.2f}, {0, 0, 0}, {1.5f, 2.0f, 2.5f}},
      {T::Slow, {1.2f, 1.05f, 0.9f}, {2.5f, 3.0f, 3.5f}, {1.5f, 2.0f, 2.5f}},
      {T::Canon, {2.0f, 1.85f, 1.7f}, {0, 0, 0}, {1.5f, 2.0f, 2.5f}},
      {T::Plasma, {2.0f, 1.85f, 1.7f}, {0, 0, 0}, {1.5f, 2.0f, 2.5f}},
      {T::Flame, {0.2f, 0.2f, 0.2f}, {0, 0, 0}, {1.5f, 1.5f, 1.5f}},
      {T::Acid, {0.15f, 0.15f, 0.15f}, {3.0f, 3.5f, 4.0f}, {1.5f, 1.5f, 1.5f}},
      {T::Rocket, {3.0f, 2.5f, 1.0f}, {0, 0, 0}, {3.5f, 4.5f, 5.5f}},
      {T::Tesla, {1.0f, 1.0f, 1.0f}, {0, 0, 0}, {2.0f, 2.5f, 3.0f}},
  };
  // The rows are checked with the tight EXPECT_FLOAT_EQ, since without upgrades there is no chain
  // of multiplications to drift.
  for (const Case& c : cases) {
    for (int L = 0; L < 3; ++L) {
      const std::string what = TurUpgMngr::TurretTypeName(c.t) + " level " + std::to_string(L);
      EXPECT_FLOAT_EQ(m().GetBaseTime(c.t, L), c.time[L]) << what;
      EXPECT_FLOAT_EQ(m().GetEffectTime(c.t, L), c.effect[L]) << what;
      EXPECT_FLOAT_EQ(m().GetRadius(c.t, L), c.radius[L]) << what;
    }
  }
}

// Upgrades compound: five on Gun at level 1 give 2.0 × 1.01^5 = 2.10202, and ten on Slow at level
// 1 give 3.0 × 1.01^10 = 3.3138664.
TEST_F(TurUpgMngrTest, RadiusAndEffectTimeUpgradesScaleByOnePercentEach) {
  us().iTurretRadiusUpg[I(T::Gun)] = 5;
  us().iTurretRadiusUpg[I(T::Flame)] = 20;
  us().iTurretRadiusUpg[I(T::Acid)] = 20;
  us().iTurretTimeUpg[I(T::Slow)] = 10;
  // Bought for a turret whose base effect time is zero, so the result must remain zero however
  // high this counter goes.
  us().iTurretTimeUpg[I(T::Gun)] = 10;
  ExpectClose(m().GetRadius(T::Gun, 1), 2.10202f, "Gun radius");
  EXPECT_FLOAT_EQ(m().GetRadius(T::Flame, 2), 1.5f);  // fixed, whatever was bought
  EXPECT_FLOAT_EQ(m().GetRadius(T::Acid, 0), 1.5f);
  EXPECT_FLOAT_EQ(m().GetRadius(T::Mach, 1), 2.0f);  // counters are per turret type
  ExpectClose(m().GetEffectTime(T::Slow, 1), 3.3138664f, "Slow effect time");
  EXPECT_EQ(m().GetEffectTime(T::Gun, 1), 0.0f);
}

// The buy column is the price of that one level, while the sell column is half of everything spent
// up to it, with halves rounded up. For Gun the sums are 10, 19 and 27, which give 5, 9.5 → 10 and
// 13.5 → 14. Slow at level 0 gives 12.5 → 13, which rounding halves to the even number would turn
// into 12.
TEST_F(TurUpgMngrTest, BuyAndSellPrices) {
  struct Case {
    T t;
    int buy[3];
    int sell[3];
  };
  const std::vector<Case> cases = {
      {T::Gun, {10, 9, 8}, {5, 10, 14}},          {T::Slow, {25, 20, 15}, {13, 23, 30}},
      {T::Canon, {40, 30, 25}, {20, 35, 48}},     {T::Flame, {75, 65, 55}, {38, 70, 98}},
      {T::Acid, {100, 90, 80}, {50, 95, 135}},    {T::Rocket, {200, 180, 160}, {100, 190, 270}},
      {T::Tesla, {250, 225, 200}, {125, 238, 338}},
  };
  for (const Case& c : cases) {
    for (int L = 0; L < 3; ++L) {
      EXPECT_EQ(m().GetBuyPrice(c.t, L), c.buy[L]) << TurUpgMngr::TurretTypeName(c.t) << " " << L;
      EXPECT_EQ(m().GetDestroyPrice(c.t, L), c.sell[L]) << TurUpgMngr::TurretTypeName(c.t) << " " << L;
    }
  }
}

// The last argument is the number of upgrades already bought, and the cost is a base price times
// that number plus one. Gun Physical costs 50 for the first and 50 × 4 = 200 for the fourth; the
// radius of Canon costs 100 × 5 = 500 for the fifth.
TEST_F(TurUpgMngrTest, UpgradeCostsGrowWithEachPurchase) {
  EXPECT_EQ(m().GetUpgradeDamageExp(T::Gun, D::Physical, 0), 50);
  EXPECT_EQ(m().GetUpgradeDamageExp(T::Gun, D::Physical, 3), 200);
  EXPECT_EQ(m().GetUpgradeDamageExp(T::Tesla, D::Poison, 1), 400);
  EXPECT_EQ(m().GetUpgradeDamageExp(T::Rocket, D::Lightning, 0), 175);
  // Gun does not deal Fire, so its base price is zero and stays zero after any number of
  // purchases. Here a zero means there is nothing to buy.
  for (int n : {0, 1, 7}) EXPECT_EQ(m().GetUpgradeDamageExp(T::Gun, D::Fire, n), 0) << n;
  EXPECT_EQ(m().GetUpgradeRadiusExp(T::Canon, 0), 100);
  EXPECT_EQ(m().GetUpgradeRadiusExp(T::Canon, 4), 500);
  EXPECT_EQ(m().GetUpgradeEffectTimeExp(T::Acid, 2), 300);
  // No limit, but no wrap-around into a negative (free) price either.
  EXPECT_EQ(m().GetUpgradeDamageExp(T::Tesla, D::Fire, INT_MAX - 1), INT_MAX);
  // At this count even adding one would exceed the range of int, before the base price is
  // multiplied in, so the arithmetic has to be protected at both steps.
  EXPECT_EQ(m().GetUpgradeRadiusExp(T::Gun, INT_MAX), INT_MAX);
}

// Most thresholds are probed from both sides, for example Flame at 4 and 5, to fix that reaching
// the level itself is enough. A comparison that is off by one fails on one row of such a pair.
TEST_F(TurUpgMngrTest, TurretsAndDamageTypesUnlockWithTheHighestLevelReached) {
  struct Case {
    T t;
    int iLevelUserMax;
    bool unlocked;
  };
  const std::vector<Case> cases = {
      {T::Gun, 0, true},     {T::Mach, 0, true},    {T::Slow, 0, true},    {T::Canon, 0, true},
      {T::Flame, 4, false},  {T::Flame, 5, true},   {T::Rocket, 9, false}, {T::Rocket, 10, true},
      {T::Tesla, 25, true},  {T::Gaus, 29, false},  {T::Gaus, 30, true},   {T::Plasma, 34, false},
      {T::Plasma, 35, true}, {T::Acid, 39, false},  {T::Acid, 40, true},   {T::Laser, 74, false},
      {T::Laser, 75, true},
  };
  for (const Case& c : cases) {
    us().iLevelUserMax = c.iLevelUserMax;
    EXPECT_EQ(m().IsTurretUnlocked(c.t), c.unlocked) << TurUpgMngr::TurretTypeName(c.t) << " at " << c.iLevelUserMax;
  }

  // The flags stand in index order: Physical, Fire, Lightning, Poison. The first two are available
  // from the start, Lightning from 30 and Poison from 75.
  const std::vector<std::pair<int, std::vector<bool>>> damage = {
      {0, {true, true, false, false}}, {29, {true, true, false, false}},
      {30, {true, true, true, false}}, {75, {true, true, true, true}}};
  for (const auto& [iLevelUserMax, available] : damage) {
    us().iLevelUserMax = iLevelUserMax;
    for (int d = 0; d < 4; ++d) {
      EXPECT_EQ(m().IsDamageTypeAvailable(d), available[static_cast<size_t>(d)]) << d << " at " << iLevelUserMax;
    }
  }
  EXPECT_EQ(m().GetTurretUnlockLevel(T::Plasma), 35);
  EXPECT_EQ(m().GetDamageUnlockLevel(D::Lightning), 30);
  EXPECT_EQ(m().GetDamageUnlockLevel(D::Poison), 75);
}

TEST_F(TurUpgMngrTest, WhichUpgradesAndDamageIconsEachTurretOffers) {
  for (int t = 0; t < TurUpgMngr::iTurretCount; ++t) {
    const auto type = static_cast<T>(t);
    EXPECT_EQ(m().IsRadiusUpgrageAvailable(t), type != T::Flame && type != T::Acid) << t;
    EXPECT_EQ(m().IsEffectTimeUpgrageAvailable(t), type == T::Slow || type == T::Acid) << t;
  }
  // This query tells which damage icons are shown, not what is dealt. Canon shows Fire but deals
  // none of it, and deals Poison without showing it; Rocket likewise deals Fire that it does not
  // show. Damage must be taken from GetBaseValuePerSec instead.
  EXPECT_TRUE(m().IsTurretHasDamageType(T::Canon, D::Physical));
  EXPECT_TRUE(m().IsTurretHasDamageType(T::Canon, D::Fire));
  EXPECT_FALSE(m().IsTurretHasDamageType(T::Canon, D::Poison));
  EXPECT_TRUE(m().IsTurretHasDamageType(T::Rocket, D::Lightning));
  EXPECT_FALSE(m().IsTurretHasDamageType(T::Rocket, D::Fire));
  for (int d = 0; d < 4; ++d) EXPECT_FALSE(m().IsTurretHasDamageType(I(T::Slow), d));
}

TEST_F(TurUpgMngrTest, EnumerationAndIntegerFormsGiveTheSameAnswers) {
  // 32 lies between the unlock levels of Gaus (30) and Plasma (35), so the unlock queries answer
  // true for some turrets and false for others, and a form that gave one constant answer would be
  // noticed.
  us().iLevelUserMax = 32;
  for (int t = 0; t < TurUpgMngr::iTurretCount; ++t) {
    const auto tt = static_cast<T>(t);
    // Each turret gets its own counter values, so an overload that read a neighbouring row would
    // return a different number. With equal counters such a mix-up could stay hidden.
    us().iTurretRadiusUpg[static_cast<size_t>(t)] = t;
    us().iTurretTimeUpg[static_cast<size_t>(t)] = 2 * t;
    EXPECT_EQ(m().GetUpgradeRadiusExp(tt, 3), m().GetUpgradeRadiusExp(t, 3));
    EXPECT_EQ(m().GetUpgradeEffectTimeExp(tt, 3), m().GetUpgradeEffectTimeExp(t, 3));
    EXPECT_EQ(m().GetTurretUnlockLevel(tt), m().GetTurretUnlockLevel(t));
    EXPECT_EQ(m().IsTurretUnlocked(tt), m().IsTurretUnlocked(t));
    EXPECT_EQ(m().IsRadiusUpgrageAvailable(tt), m().IsRadiusUpgrageAvailable(t));
    EXPECT_EQ(m().IsEffectTimeUpgrageAvailable(tt), m().IsEffectTimeUpgrageAvailable(t));
    for (int L = 0; L < 3; ++L) {
      EXPECT_EQ(m().GetBuyPrice(tt, L), m().GetBuyPrice(t, L));
      EXPECT_EQ(m().GetDestroyPrice(tt, L), m().GetDestroyPrice(t, L));
      EXPECT_EQ(m().GetBaseTime(tt, L), m().GetBaseTime(t, L));
      EXPECT_EQ(m().GetEffectTime(tt, L), m().GetEffectTime(t, L));
      EXPECT_EQ(m().GetRadius(tt, L), m().GetRadius(t, L));
    }
    for (int d = 0; d < TurUpgMngr::iDamageTypeCount; ++d) {
      const auto dd = static_cast<D>(d);
      // Neighbouring cells differ by one in both directions, which separates adjacent turrets and
      // adjacent damage types in the comparison below.
      us().iTurretLevelUpg[static_cast<size_t>(t)][static_cast<size_t>(d)] = t + d;
      EXPECT_EQ(m().GetUpgradeDamageExp(tt, dd, 2), m().GetUpgradeDamageExp(t, d, 2));
      EXPECT_EQ(m().IsTurretHasDamageType(tt, dd), m().IsTurretHasDamageType(t, d));
      for (int L = 0; L < 3; ++L) EXPECT_EQ(m().GetBaseValuePerSec(tt, dd, L), m().GetBaseValuePerSec(t, d, L));
    }
  }
  for (int d = 0; d < TurUpgMngr::iDamageTypeCount; ++d) {
    EXPECT_EQ(m().GetDamageUnlockLevel(static_cast<D>(d)), m().GetDamageUnlockLevel(d));
    EXPECT_EQ(m().IsDamageTypeAvailable(static_cast<D>(d)), m().IsDamageTypeAvailable(d));
  }
}

// The turret table ends before 11 and the damage table before 4, while levels run from 0 to 2; the
// rows step over these ends or below zero.
TEST_F(TurUpgMngrTest, ArgumentsOutsideTheTablesAreLoggedAndAnsweredWithZero) {
  struct Case {
    const char* query;
    // Returning double lets integer, float and yes-or-no queries share one table; the yes-or-no
    // ones are mapped to 1 and 0, so a refusal also reads as zero.
    std::function<double()> call;
  };
  const std::vector<Case> cases = {
      {"GetUpgradeDamageExp", [&] { return m().GetUpgradeDamageExp(T::None, D::Physical, 0); }},
      {"GetUpgradeDamageExp", [&] { return m().GetUpgradeDamageExp(0, 4, 0); }},
      {"GetUpgradeRadiusExp", [&] { return m().GetUpgradeRadiusExp(11, 0); }},
      {"GetUpgradeEffectTimeExp", [&] { return m().GetUpgradeEffectTimeExp(T::None, 0); }},
      {"GetBuyPrice", [&] { return m().GetBuyPrice(T::Gun, 3); }},
      {"GetBuyPrice", [&] { return m().GetBuyPrice(T::None, 0); }},
      {"GetDestroyPrice", [&] { return m().GetDestroyPrice(T::Tesla, -1); }},
      {"GetDestroyPrice", [&] { return m().GetDestroyPrice(11, 0); }},
      {"GetBaseValuePerSec", [&] { return m().GetBaseValuePerSec(T::None, D::Physical, 0); }},
      {"GetBaseValuePerSec", [&] { return m().GetBaseValuePerSec(0, -1, 0); }},
      {"GetBaseValuePerSec", [&] { return m().GetBaseValuePerSec(T::Rocket, D::Fire, 3); }},
      {"GetBaseTime", [&] { return m().GetBaseTime(T::Rocket, 3); }},
      {"GetEffectTime", [&] { return m().GetEffectTime(T::Slow, -1); }},
      {"GetRadius", [&] { return m().GetRadius(T::None, 0); }},
      {"GetRadius", [&] { return m().GetRadius(T::Flame, 5); }},
      {"GetTurretUnlockLevel", [&] { return m().GetTurretUnlockLevel(T::None); }},
      {"IsTurretUnlocked", [&] { return m().IsTurretUnlocked(11) ? 1.0 : 0.0; }},
      {"IsTurretHasDamageType", [&] { return m().IsTurretHasDamageType(0, 4) ? 1.0 : 0.0; }},
      {"GetDamageUnlockLevel", [&] { return m().GetDamageUnlockLevel(4); }},
      {"IsDamageTypeAvailable", [&] { return m().IsDamageTypeAvailable(-1) ? 1.0 : 0.0; }},
      {"IsRadiusUpgrageAvailable", [&] { return m().IsRadiusUpgrageAvailable(T::None) ? 1.0 : 0.0; }},
      {"IsEffectTimeUpgrageAvailable", [&] { return m().IsEffectTimeUpgrageAvailable(11) ? 1.0 : 0.0; }},
  };
  for (const Case& c : cases) {
    // A new capture for each row keeps the count separate, so exactly one line per bad call is
    // checked.
    engine::LogCapture log;
    EXPECT_EQ(c.call(), 0.0) << c.query;
    // Fatal on purpose: the next check reads the first line, which does not exist if nothing was
    // logged.
    ASSERT_EQ(log.lines().size(), 1u) << c.query;
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix. The values after it differ from row to row and are compared in full below.
    EXPECT_EQ(log.lines()[0].rfind(std::string("TurUpgMngr:") + c.query + " -> index out of range : ", 0), 0u)
        << log.lines()[0];
  }

  engine::LogCapture log;
  m().GetBuyPrice(11, 0);
  m().GetBaseValuePerSec(T::None, D::Fire, 1);
  // Fixes the whole text and the order of the arguments. None appears as -1 and Fire as 1, because
  // the message prints indices even when the enumeration form was called.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "TurUpgMngr:GetBuyPrice -> index out of range : iTurretTypeNo = 11, iTurretUpgLevel = 0",
                             "TurUpgMngr:GetBaseValuePerSec -> index out of range : iTurretTypeNo = -1, "
                             "iDamageTypeNo = 1, iTurretUpgLevel = 1",
                         }));
}

// These two queries treat an unknown turret as one without an entry, so they stay silent. A bad
// level for a known turret is still logged, as the rows for Rocket and Slow in the previous test
// show.
TEST_F(TurUpgMngrTest, IntervalAndEffectTimeOfAnUnknownTurretAreZeroWithoutComplaint) {
  engine::LogCapture log;
  EXPECT_EQ(m().GetBaseTime(T::None, 0), 0.0f);
  EXPECT_EQ(m().GetBaseTime(42, 2), 0.0f);
  EXPECT_EQ(m().GetEffectTime(T::None, 1), 0.0f);
  EXPECT_EQ(m().GetEffectTime(42, 0), 0.0f);
  EXPECT_EQ(m().GetEffectTime(T::Tesla, 2), 0.0f);
  EXPECT_TRUE(log.lines().empty());
}

// Loading a scene with its own manager moves ins to that one, and loading a scene without any
// leaves it null rather than pointing at the old object. Code that runs across a scene change must
// therefore fetch ins again and check it.
TEST_F(TurUpgMngrTest, InsBelongsToTheNewestScene) {
  f.load([](engine::Scene& s) { s.createObject("Other")->addComponent<TurUpgMngr>(); }, "Other");
  ASSERT_NE(TurUpgMngr::ins, nullptr);
  EXPECT_EQ(TurUpgMngr::ins->gameObject()->scene()->name(), "Other");
  f.load([](engine::Scene& s) { s.createObject("Empty"); }, "Empty");
  EXPECT_EQ(TurUpgMngr::ins, nullptr);
}

// Uses a plain TEST because the fixture class above always adds US. The missing counters count as
// zero, so the base values come back unchanged, and Gaus stays locked as it does for a new player.
TEST(TurUpgMngrWithoutSaveDataTest, AnswersAsAFreshSlotAndSaysSoOnce) {
  EngineFixture f;
  f.load([](engine::Scene& s) { s.createObject("Balance")->addComponent<TurUpgMngr>(); });
  ASSERT_EQ(US::ins, nullptr);
  // Opened after the scene is loaded, so it records only what the queries themselves log.
  engine::LogCapture log;
  TurUpgMngr& m = *TurUpgMngr::ins;
  EXPECT_FLOAT_EQ(m.GetBaseValuePerSec(T::Gun, D::Physical, 1), 55.5f);
  EXPECT_FLOAT_EQ(m.GetRadius(T::Rocket, 0), 3.5f);
  EXPECT_FLOAT_EQ(m.GetEffectTime(T::Acid, 0), 3.0f);
  EXPECT_TRUE(m.IsTurretUnlocked(T::Gun));
  EXPECT_FALSE(m.IsTurretUnlocked(T::Gaus));
  // Five queries have run by now, yet a single line is expected: the warning must not repeat with
  // each call.
  EXPECT_EQ(log.lines(),
            std::vector<std::string>{"TurUpgMngr -> US.ins is missing : answering without permanent upgrades"});
}

}  // namespace
