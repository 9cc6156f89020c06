// The wave generator: which ways attack in which waves, how health, speed and rewards are laid on
// the attacks, how resistances are drawn, and recorded waves that a recorded seed must give again.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "waves/LevelInfoHelper.h"
#include "waves/WaveMngrHelper.h"
#include "waves/WavesFixture.h"

namespace {

using E = EnemyInfo::EnemyTypes;
using waves_test::WaySpec;
using waves_test::WavesScene;
using waves_test::WayTypes;

// A way multiplier of 1 leaves the template's speed as it is, so tests built from these two depend
// only on the kind of way.
constexpr WaySpec G{WayTypes::WayGround, 1.0f};
constexpr WaySpec A{WayTypes::WayAir, 1.0f};

// What the wave manager hands in besides the level record.
struct WaveCall {
  // Counted from 0, so the last wave of a level is iTotal - 1.
  int iWave = 0;
  float fMultHealth = 1.0f;
  float fMultSpeed = 1.0f;
  float fCoin = 100.0f;
  float fExp = 50.0f;
  int iTotal = 20;
};

// Calls the list form of the generator with the fields of c. A caller that passes iExpLevelTotal
// gets the wave's experience added to its own sum; for the others a local sum takes it and is
// dropped.
Wave Generate(WavesScene& scene, const LevelWaveInfo& lwi, const WaveCall& c, int* iExpLevelTotal = nullptr) {
  int iExp = 0;
  Wave wave = WaveMngrHelper::GetNewWave(scene.listWay, iExpLevelTotal ? *iExpLevelTotal : iExp, c.iWave, c.fMultHealth,
                                         c.fMultSpeed, c.fCoin, c.fExp, lwi, c.iTotal);
  return wave;
}

// Idle ways keep an entry with an empty attack list, so the size of listWaveWays says nothing
// about how many attack.
int AttackingWays(const Wave& wave) {
  int n = 0;
  for (const WaveWay& ww : wave.listWaveWays) n += ww.listWaveAtack.empty() ? 0 : 1;
  return n;
}

// The catalogue's values of one kind, over every ground and air group.
template <class Field>
std::set<float> CatalogueValues(Field field) {
  std::set<float> values;
  for (int s = 0; s < WaveTemplate::iGroundShapeCount; ++s) {
    for (const WaveTemplate& wt : WaveTemplate::GroundShape(s)) values.insert(field(wt));
  }
  for (int s = 0; s < WaveTemplate::iAirShapeCount; ++s) {
    for (const WaveTemplate& wt : WaveTemplate::AirShape(s)) values.insert(field(wt));
  }
  return values;
}

// The tolerance is relative above 1 and absolute below it: 80 accepts a difference of 0.008, while
// 0.5 accepts 0.0001. It absorbs the rounding left when a test divides multipliers back out of a
// generated value.
bool NearOneOf(const std::set<float>& values, float f) {
  for (float v : values) {
    if (std::fabs(v - f) <= 1e-4f * std::max(1.0f, v)) return true;
  }
  return false;
}

TEST(WaveMngrHelperTest, FirstWaveWaitsFiveSecondsAndEveryWayGetsAnEntry) {
  WavesScene scene({G, A, G});
  const LevelWaveInfo lwi = LevelInfoHelper::GetLevelWaveInfo(3);
  for (int iWave : {0, 1, 6, 19}) {
    const Wave wave = Generate(scene, lwi, {.iWave = iWave});
    EXPECT_EQ(wave.fWaitTime, iWave == 0 ? 5.0f : 1.0f) << "wave " << iWave;
    EXPECT_FALSE(wave.bWaveInfoShown);
    ASSERT_EQ(wave.listWaveWays.size(), 3u);
    // Entries keep the order of the list handed in, idle ways included. Other tests rely on this
    // when they use one index for both the wave and the way list.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(wave.listWaveWays[i].way, scene.listWay[i]);
  }
}

// Waves 0 to 4 may use ground ways only, and wave 5 picks one way of either kind. A level with
// nothing but air ways therefore has no attack at all until wave 5.
TEST(WaveMngrHelperTest, EarlyWavesAttackAlongOneWayAndFirstOnTheGround) {
  struct Case {
    std::vector<WaySpec> listWay;
    const char* sName;
  };
  const std::vector<Case> cases = {
      {{G}, "one ground way"}, {{G, G, A}, "two ground, one air"}, {{A, G, A, G}, "air first"}, {{A, A}, "air only"}};
  for (const Case& c : cases) {
    WavesScene scene(c.listWay);
    const LevelWaveInfo lwi = LevelInfoHelper::GetLevelWaveInfo(20);
    bool bHasGround = false;
    for (const WaySpec& w : c.listWay) bHasGround |= w.wayType == WayTypes::WayGround;
    std::set<std::size_t> used;
    // An air way can be drawn only in wave 5, so it gets one chance per seed. The number of seeds
    // has to be large enough for every way to turn up in used.
    for (std::uint32_t seed = 1; seed <= 150; ++seed) {
      scene.Reseed(seed);
      for (int iWave = 0; iWave <= 5; ++iWave) {
        const Wave wave = Generate(scene, lwi, {.iWave = iWave});
        const bool bGroundOnly = iWave <= 4;
        // With air ways only, waves 0 to 4 expect 0 attacking ways and wave 5 expects 1; a level
        // with a ground way expects 1 throughout.
        EXPECT_EQ(AttackingWays(wave), bGroundOnly && !bHasGround ? 0 : 1) << c.sName << ", wave " << iWave;
        for (std::size_t i = 0; i < wave.listWaveWays.size(); ++i) {
          if (wave.listWaveWays[i].listWaveAtack.empty()) continue;
          if (bGroundOnly) {
            EXPECT_EQ(scene.listWay[i]->wayType, WayTypes::WayGround) << c.sName << ", wave " << iWave;
          }
          used.insert(i);
        }
      }
    }
    EXPECT_EQ(used.size(), c.listWay.size()) << c.sName << ": every way attacks some time";
  }
}

// Divides the known multipliers out of each generated attack and checks that a catalogue value
// remains, so the test holds whichever shape the seed draws.
TEST(WaveMngrHelperTest, LaterWavesShareTheirStrengthOverTheAttackingWays) {
  const std::set<float> healths = CatalogueValues([](const WaveTemplate& wt) { return wt.fHealth; });
  const std::set<float> speeds = CatalogueValues([](const WaveTemplate& wt) { return wt.fSpeed; });
  const std::set<float> spacings = CatalogueValues([](const WaveTemplate& wt) { return wt.fDistanceToNext; });
  const std::vector<WaySpec> listWay = {{WayTypes::WayGround, 0.85f}, {WayTypes::WayAir, 1.2f}, {WayTypes::WayGround, 1.0f}};
  WavesScene scene(listWay);
  const LevelWaveInfo lwi = LevelInfoHelper::GetLevelWaveInfo(20);
  const float fMultHealth = 3.0f;
  const float fMultSpeed = 1.05f;
  std::set<int> counts;
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    scene.Reseed(seed);
    // The remainder runs from 0 to 13, so the waves run from 6 to 19, past the early waves that
    // use a single way.
    const Wave wave = Generate(scene, lwi, {.iWave = 6 + static_cast<int>(seed % 14), .fMultHealth = fMultHealth, .fMultSpeed = fMultSpeed});
    const int c = AttackingWays(wave);
    counts.insert(c);
    // Several attacking ways split the health multiplier and get a fifth on top. With 3.0, one way
    // keeps 3.0, two ways get 3.0 / 2 * 1.2 = 1.8 each, and three get 1.2 each.
    const float fMult = c > 1 ? fMultHealth / static_cast<float>(c) * 1.2f : fMultHealth;
    for (std::size_t i = 0; i < wave.listWaveWays.size(); ++i) {
      for (const WaveAttack& a : wave.listWaveWays[i].listWaveAtack) {
        EXPECT_TRUE(NearOneOf(healths, a.fHealth / fMult)) << "seed " << seed << ": health " << a.fHealth << " over " << c << " ways";
        // Speed carries both the way's own multiplier and the wave's: on the first way that is
        // 0.85 * 1.05 = 0.8925. It is not split by the number of ways.
        EXPECT_TRUE(NearOneOf(speeds, a.fSpeed / (listWay[i].fWayMult * fMultSpeed))) << "seed " << seed << ": speed " << a.fSpeed;
        // Spacing is copied from the template without scaling, so an exact match is required.
        EXPECT_TRUE(spacings.contains(a.fDistanceToNext)) << "seed " << seed;
        if (listWay[i].wayType == WayTypes::WayAir) {
          EXPECT_EQ(a.enemyType, E::RobotA);
        }
      }
    }
  }
  // Every number of ways from 1 to 3 must occur over the seeds, otherwise a branch of the sharing
  // rule above went untested.
  EXPECT_EQ(counts, (std::set<int>{1, 2, 3}));
}

// Wave 10 is late enough for several ways to attack, so here the number of ways alone holds it to
// one.
TEST(WaveMngrHelperTest, FewerThanThreeWaysAttackOneAtATime) {
  WavesScene scene({G, A});
  const LevelWaveInfo lwi = LevelInfoHelper::GetLevelWaveInfo(20);
  for (std::uint32_t seed = 1; seed <= 100; ++seed) {
    scene.Reseed(seed);
    EXPECT_EQ(AttackingWays(Generate(scene, lwi, {.iWave = 10})), 1) << "seed " << seed;
  }
}

// Coins and experience of a wave: each enemy is paid its share of the wave by health, truncated,
// and at least 1, so the wave pays its share give or take one per enemy.
struct Paid {
  int iCoin = 0;
  int iExp = 0;
  int iEnemies = 0;
};

Paid PaidBy(const Wave& wave) {
  Paid p;
  for (const WaveWay& ww : wave.listWaveWays) {
    for (const WaveAttack& a : ww.listWaveAtack) {
      // The reward fields are per enemy, so a group of 5 at 4 coins pays 20.
      p.iCoin += a.iCount * a.iKillCoin;
      p.iExp += a.iCount * a.iKillExp;
      p.iEnemies += a.iCount;
    }
  }
  return p;
}

// Plays each level's waves in order with one running experience total, and checks the payout per
// wave and then per level.
TEST(WaveMngrHelperTest, EveryLevelPaysItsTotalsOverItsWaves) {
  WavesScene scene({G, {WayTypes::WayGround, 0.85f}, {WayTypes::WayAir, 1.2f}}, 7);
  engine::LogCapture log;
  for (int L = 0; L < 100; ++L) {
    const LevelWaveInfo lwi = LevelInfoHelper::GetLevelWaveInfo(L);
    const int N = lwi.iWaveCount;
    // What the wave manager hands each wave: wave n pays (n + 1) shares of the first wave.
    const int iDivisor = N * (N + 1) / 2;
    // The shares 1 + 2 + ... + N add up to the divisor. With 20 waves that is 210, so the first
    // wave gets 1/210 of the coins and the last 20/210.
    const float fCoinFirstWave = static_cast<float>(lwi.iCoinToDistribute) / static_cast<float>(iDivisor);
    const float fExpFirstWave = static_cast<float>(lwi.iExpToDistribute) / static_cast<float>(iDivisor);
    int iExpLevelTotal = 0;
    Paid level;
    for (int n = 0; n < N; ++n) {
      const float fCoin = static_cast<float>(n + 1) * fCoinFirstWave;
      const float fExp = static_cast<float>(n + 1) * fExpFirstWave;
      const int iExpBefore = iExpLevelTotal;
      // Health climbs by half the base per wave, while the reward handed in depends on the wave
      // number alone. Rewards are split by relative health, so the climb must not change what a
      // wave pays.
      const Wave wave = Generate(scene, lwi, {.iWave = n, .fMultHealth = 1.0f + 0.5f * static_cast<float>(n), .fCoin = fCoin, .fExp = fExp, .iTotal = N}, &iExpLevelTotal);
      const Paid p = PaidBy(wave);
      const std::string what = "level " + std::to_string(L) + " wave " + std::to_string(n);
      // The scene has ground ways, so even waves 0 to 4 have enemies. Without any, the bounds
      // below would shrink to nothing.
      ASSERT_GT(p.iEnemies, 0) << what;
      // Truncation loses less than 1 per enemy and the minimum of 1 adds at most 1 per enemy, so
      // the number of enemies bounds the error both ways.
      EXPECT_GE(static_cast<float>(p.iCoin), fCoin - static_cast<float>(p.iEnemies)) << what;
      EXPECT_LE(static_cast<float>(p.iCoin), fCoin + static_cast<float>(p.iEnemies)) << what;
      EXPECT_GE(static_cast<float>(p.iExp), fExp - static_cast<float>(p.iEnemies)) << what;
      EXPECT_LE(static_cast<float>(p.iExp), fExp + static_cast<float>(p.iEnemies)) << what;
      // The generator must add what the enemies really pay after rounding, not the fExp it was
      // asked to distribute.
      EXPECT_EQ(iExpLevelTotal - iExpBefore, p.iExp) << what;
      // Stronger enemies never pay less.
      for (const WaveWay& w1 : wave.listWaveWays) {
        for (const WaveAttack& a : w1.listWaveAtack) {
          for (const WaveWay& w2 : wave.listWaveWays) {
            for (const WaveAttack& b : w2.listWaveAtack) {
              // The pairs run across ways as well as within one, because the reward is shared over
              // the whole wave. Groups of equal health are not compared.
              if (a.fHealth > b.fHealth) {
                EXPECT_GE(a.iKillCoin, b.iKillCoin) << what;
              }
            }
          }
        }
      }
      level.iCoin += p.iCoin;
      level.iExp += p.iExp;
      level.iEnemies += p.iEnemies;
    }
    const std::string what = "level " + std::to_string(L);
    // The errors of single waves can add up, so the level's tolerance is the number of enemies in
    // all its waves.
    EXPECT_GE(level.iCoin, lwi.iCoinToDistribute - level.iEnemies) << what;
    EXPECT_LE(level.iCoin, lwi.iCoinToDistribute + level.iEnemies) << what;
    EXPECT_EQ(iExpLevelTotal, level.iExp) << what;
  }
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// Half a coin and no experience truncate to 0 for every enemy, so each payout comes from the
// minimum of 1. A health multiplier of 0 also makes the wave's total health 0, and the share by
// health must still give 1 instead of a division by zero.
TEST(WaveMngrHelperTest, EveryEnemyPaysAtLeastOneEvenWithoutHealth) {
  WavesScene scene({G, G, G});
  const LevelWaveInfo lwi = LevelInfoHelper::GetLevelWaveInfo(30);
  for (float fMultHealth : {1.0f, 0.0f}) {
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
      scene.Reseed(seed);
      // Starting at 10 shows that the generator adds to the total instead of overwriting it.
      int iExpLevelTotal = 10;
      const Wave wave = Generate(scene, lwi, {.iWave = 8, .fMultHealth = fMultHealth, .fCoin = 0.5f, .fExp = 0.0f}, &iExpLevelTotal);
      const Paid p = PaidBy(wave);
      EXPECT_EQ(p.iCoin, p.iEnemies) << "health × " << fMultHealth;
      EXPECT_EQ(p.iExp, p.iEnemies);
      EXPECT_EQ(iExpLevelTotal, 10 + p.iEnemies);
    }
  }
}

// Wave 2 is still ground only, so a lone air way gets its entry but no attack, and the experience
// total stays untouched.
TEST(WaveMngrHelperTest, WaveWithoutAttacksPaysNothing) {
  WavesScene scene({A});
  int iExpLevelTotal = 0;
  const Wave wave = Generate(scene, LevelInfoHelper::GetLevelWaveInfo(0), {.iWave = 2}, &iExpLevelTotal);
  ASSERT_EQ(wave.listWaveWays.size(), 1u);
  EXPECT_TRUE(wave.listWaveWays[0].listWaveAtack.empty());
  EXPECT_EQ(iExpLevelTotal, 0);
}

// The logged number is the position in the list handed in, counted from 0. A null way gets no
// entry, so from there on the wave's indices no longer match that list: the third way becomes
// entry 1.
TEST(WaveMngrHelperTest, MissingWayIsLoggedAndLeftOut) {
  WavesScene scene({G, G});
  std::vector<Way*> listWay = {scene.listWay[0], nullptr, scene.listWay[1]};
  engine::LogCapture log;
  int iExp = 0;
  const Wave wave = WaveMngrHelper::GetNewWave(listWay, iExp, 3, 1.0f, 1.0f, 10.0f, 10.0f, LevelInfoHelper::GetLevelWaveInfo(3), 20);
  EXPECT_TRUE(log.has("WaveMngrHelper->GetNewWave : missing way 1"));
  ASSERT_EQ(wave.listWaveWays.size(), 2u);
  EXPECT_EQ(AttackingWays(wave), 1);
}

// The wave manager's face as the generator reads it.
struct MngrFace {
  // The manager form needs just these two members, read by name, so a plain struct can stand in
  // for the real manager.
  std::vector<Way*> listWay;
  int iExpLevelTotal = 0;
};

TEST(WaveMngrHelperTest, ManagerFormReadsItsWaysAndAddsUpItsExperience) {
  WavesScene scene({G, G, A});
  const LevelWaveInfo lwi = LevelInfoHelper::GetLevelWaveInfo(30);
  MngrFace mngr{scene.listWay, 7};
  scene.Reseed(5);
  const Wave fromMngr = WaveMngrHelper::GetNewWave(mngr, 12, 6.0f, 1.0f, 80.0f, 40.0f, lwi, lwi.iWaveCount);
  // The same seed before both calls makes the two forms draw the same numbers, so any difference
  // comes from how the arguments are passed on.
  scene.Reseed(5);
  int iExp = 7;
  const Wave fromList = Generate(scene, lwi, {.iWave = 12, .fMultHealth = 6.0f, .fCoin = 80.0f, .fExp = 40.0f, .iTotal = lwi.iWaveCount}, &iExp);
  EXPECT_EQ(mngr.iExpLevelTotal, iExp);
  EXPECT_EQ(mngr.iExpLevelTotal, 7 + PaidBy(fromMngr).iExp);
  ASSERT_EQ(fromMngr.listWaveWays.size(), fromList.listWaveWays.size());
  for (std::size_t i = 0; i < fromMngr.listWaveWays.size(); ++i) {
    EXPECT_EQ(fromMngr.listWaveWays[i].listWaveAtack.size(), fromList.listWaveWays[i].listWaveAtack.size());
  }
}

// ---- resistances ---------------------------------------------------------------------------

std::vector<int> ResistedTypes(const WaveAttack& a) {
  // Collects the indices with a resistance above 0. The indices are the damage types in order:
  // Physical 0, Fire 1, Lightning 2, Poison 3.
  std::vector<int> types;
  for (int d = 0; d < 4; ++d) {
    if ((*a.listResist)[static_cast<std::size_t>(d)] > 0.0f) types.push_back(d);
  }
  return types;
}

// Adds one attack to a way of its own and returns a copy. Callers read listResist after that way
// is gone, so the attack must keep its list alive by itself. A null lwi means no resistances.
WaveAttack AddOne(const LevelWaveInfo* lwi, int iWave, int iTotal) {
  WaveWay ww;
  WaveMngrHelper::AddAttack(ww, WaveTemplate::WT(80.0f, 2.0f, 3, 1.5f, 0.5f), 1.25f, lwi, iWave, iTotal);
  return ww.listWaveAtack.at(0);
}

// The template's arguments are health, speed, count, spacing and wait. Only speed is changed: 2 *
// 1.25 = 2.5 and 2 * 0.85 = 1.7. The coins and experience are the record's starting values, since
// AddAttack is given no reward to share out.
TEST(WaveMngrHelperTest, AttackTakesItsTemplateAndTheWaysSpeed) {
  WavesScene scene;
  WaveTemplate wt = WaveTemplate::WT(80.0f, 2.0f, 3, 1.5f, 0.5f);
  wt.enemyType = E::PonyC;
  WaveWay ww;
  WaveMngrHelper::AddAttack(ww, wt, 1.25f, nullptr, 0, 10);
  WaveMngrHelper::AddAttack(ww, wt, 0.85f, nullptr, 0, 10);
  ASSERT_EQ(ww.listWaveAtack.size(), 2u);
  const WaveAttack& a = ww.listWaveAtack[0];
  EXPECT_EQ(a.enemyType, E::PonyC);
  EXPECT_EQ(a.fHealth, 80.0f);
  EXPECT_EQ(a.fSpeed, 2.5f);
  EXPECT_EQ(a.iCount, 3);
  EXPECT_EQ(a.fDistanceToNext, 1.5f);
  EXPECT_EQ(a.fAttackWaitTime, 0.5f);
  EXPECT_EQ(a.fWaitTimeForNextEnemy, 0.0f);
  EXPECT_EQ(a.iKillCoin, 5);
  EXPECT_EQ(a.iKillExp, 3);
  EXPECT_TRUE(ResistedTypes(a).empty());
  EXPECT_FLOAT_EQ(ww.listWaveAtack[1].fSpeed, 1.7f);
  // Each attack needs a list of its own; with a shared one, a resistance written for one attack
  // would show up on the other.
  EXPECT_NE(ww.listWaveAtack[0].listResist, ww.listWaveAtack[1].listResist);
}

TEST(WaveMngrHelperTest, BelowLevelFortyEveryAttackResistsExactlyOneType) {
  WavesScene scene;
  const LevelWaveInfo lwi = LevelInfoHelper::GetLevelWaveInfo(10);  // Physical and Fire 28..53
  // Draws from 28 to 53 are cut down to a multiple of 5: 28 gives 0.25 and 53 gives 0.5. The set
  // compares floats exactly, so the generator has to produce the very values these literals stand
  // for.
  const std::set<float> allowed = {0.25f, 0.3f, 0.35f, 0.4f, 0.45f, 0.5f};
  std::set<float> seen;
  for (int iWave = 0; iWave < lwi.iWaveCount; ++iWave) {
    for (int i = 0; i < 30; ++i) {
      const WaveAttack a = AddOne(&lwi, iWave, lwi.iWaveCount);
      const std::vector<int> types = ResistedTypes(a);
      ASSERT_EQ(types.size(), 1u) << "wave " << iWave;
      EXPECT_LT(types[0], 2);
      const float r = (*a.listResist)[static_cast<std::size_t>(types[0])];
      EXPECT_TRUE(allowed.contains(r)) << r;
      seen.insert(r);
    }
  }
  // Both ends of the range must turn up as well, and 0.25 can come only from the draws 28 and 29.
  EXPECT_EQ(seen, allowed);
}

TEST(WaveMngrHelperTest, ResistanceCountGrowsOverTheLevel) {
  WavesScene scene;
  const LevelWaveInfo lwi = LevelInfoHelper::GetLevelWaveInfo(45);  // two allowed; Physical, Fire, Lightning
  // The cases below are picked for exactly 34 waves, so a changed level table should stop here and
  // not fail further down in a confusing way.
  ASSERT_EQ(lwi.iWaveCount, 34);
  struct Case {
    int iWave;
    int iTotal;
    std::set<std::size_t> counts;
  };
  // The limits for 34 waves are 3.4, 17 and 27.2. Each pair of cases sits at the ends of a band: 3
  // and 4 lie on either side of the first limit, 16 and 17 of the second, 27 and 28 of the third.
  const std::vector<Case> cases = {
      {0, 34, {1}},        {3, 34, {1}},        // first tenth
      {4, 34, {1, 2}},     {16, 34, {1, 2}},    // up to half
      {17, 34, {1, 2, 3}}, {27, 34, {1, 2, 3}}, // half to 80 %: three even though two are allowed
      {28, 34, {2}},       {33, 34, {2}},       // last fifth
      {40, -1, {2}},       {0, 0, {2}},         // endless: as many as allowed
  };
  for (const Case& c : cases) {
    std::set<std::size_t> counts;
    std::set<int> types;
    // The number of draws must be large enough for each allowed count and each unlocked type to
    // occur, because both sets are compared for equality.
    for (int i = 0; i < 300; ++i) {
      const WaveAttack a = AddOne(&lwi, c.iWave, c.iTotal);
      const std::vector<int> t = ResistedTypes(a);
      counts.insert(t.size());
      types.insert(t.begin(), t.end());
    }
    EXPECT_EQ(counts, c.counts) << "wave " << c.iWave << " of " << c.iTotal;
    EXPECT_EQ(types, (std::set<int>{0, 1, 2})) << "wave " << c.iWave << " of " << c.iTotal << ": Poison is still locked";
  }
}

TEST(WaveMngrHelperTest, DrawnResistancesComeInStepsOfFivePercent) {
  WavesScene scene;
  struct Case {
    int iDrawn;
    float fResist;
  };
  // The drawn percentage is cut down, not rounded: 37 holds seven steps of 5 and gives 0.35, while
  // 3 holds none and gives 0.
  const std::vector<Case> cases = {{37, 0.35f}, {50, 0.5f}, {3, 0.0f}, {90, 0.9f}, {1, 0.0f}, {5, 0.05f}};
  for (const Case& c : cases) {
    LevelWaveInfo lwi;
    // Equal limits leave one possible outcome for Lightning, and limits of 0 keep the other three
    // types out of the draw.
    lwi.listEnemyResistMin = {0, 0, c.iDrawn, 0};
    lwi.listEnemyResistMax = {0, 0, c.iDrawn, 0};
    const WaveAttack a = AddOne(&lwi, 19, 20);
    EXPECT_EQ((*a.listResist)[2], c.fResist) << c.iDrawn;
    EXPECT_EQ((*a.listResist)[0], 0.0f);
  }
}

TEST(WaveMngrHelperTest, WithoutLevelRecordNothingIsDrawn) {
  WavesScene scene;
  scene.Reseed(99);
  const WaveAttack a = AddOne(nullptr, 10, 20);
  EXPECT_TRUE(ResistedTypes(a).empty());
  // The next number after the call is compared with the first one after reseeding. They match only
  // if AddAttack took nothing from the generator, which matters because any extra draw would shift
  // every recorded wave.
  const int iNext = engine::Random::range(0, 1 << 30);
  scene.Reseed(99);
  EXPECT_EQ(engine::Random::range(0, 1 << 30), iNext);
}

// ---- recorded waves ------------------------------------------------------------------------

std::string Num(float f) {
  // Without a precision, to_chars writes the shortest text that reads back as the same float, so
  // comparing the texts compares the floats exactly. It adds no terminating zero, hence the end
  // pointer.
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, res.ptr);
}

// One line per wave: per way "wN:" and its attacks as
// type×count h<health> s<speed> d<spacing> t<wait> c<coin> e<exp> r<resist by type>.
std::string Describe(const Wave& wave) {
  std::string s = "wait " + Num(wave.fWaitTime);
  // A way without attacks still prints its label, so the recorded text also fixes which ways
  // stayed idle.
  for (std::size_t i = 0; i < wave.listWaveWays.size(); ++i) {
    s += " | w" + std::to_string(i) + ":";
    for (const WaveAttack& a : wave.listWaveWays[i].listWaveAtack) {
      s += " " + EnemyInfo::EnemyTypeName(a.enemyType) + "x" + std::to_string(a.iCount) + " h" + Num(a.fHealth) +
           " s" + Num(a.fSpeed) + " d" + Num(a.fDistanceToNext) + " t" + Num(a.fAttackWaitTime) + " c" +
           std::to_string(a.iKillCoin) + " e" + std::to_string(a.iKillExp) + " r";
      for (int d = 0; d < 4; ++d) s += (d ? "/" : "") + Num((*a.listResist)[static_cast<std::size_t>(d)]);
      s += ";";
    }
  }
  return s;
}

TEST(WaveMngrHelperTest, RecordedSeedsGiveRecordedWaves) {
  struct Case {
    std::uint32_t seed;
    int iLevel;
    int iWave;
    float fMultHealth;
    float fMultSpeed;
    float fCoin;
    float fExp;
    const char* sWave;
  };
  // In the wave with seed 2024 and multiplier 7.5, three ways attack, so each gets 7.5 / 3 * 1.2 =
  // 3. Count times health adds up to 2508, so a Gunner of 171 earns 62.5 * 171 / 2508 = 4.26, cut
  // to 4 coins. The lone BuggyC of level 12 gets 59 of 60 coins because its float share ends just
  // under 60, so even reordering the arithmetic can change these texts.
  const std::vector<Case> cases = {
      {11, 0, 0, 0.075f, 1.0f, 4.1666665f, 2.0833333f,
       "wait 5"
       " | w0:"
       " BuggyAx1 h3.3750002 s2 d1 t0 c1 e1 r0/0.35/0/0;"
       " PonyEx2 h3 s3 d1 t0 c1 e1 r0.4/0/0/0;"
       " PonyAx1 h3 s3 d1 t0 c1 e1 r0.25/0/0/0;"
       " BuggyAx1 h3.3750002 s2 d1 t2 c1 e1 r0/0.35/0/0;"
       " BuggyHx1 h3.7500002 s3.5 d1 t0 c1 e1 r0/0.35/0/0;"
       " | w1:"
       " | w2:"},
      {11, 0, 4, 0.84375f, 0.9f, 20.833334f, 10.416667f,
       "wait 1"
       " | w0:"
       " BuggyAx1 h37.96875 s1.8 d1 t0 c3 e1 r0/0.35/0/0;"
       " PonyEx2 h33.75 s2.6999998 d1 t0 c3 e1 r0.4/0/0/0;"
       " PonyAx1 h33.75 s2.6999998 d1 t0 c3 e1 r0.25/0/0/0;"
       " BuggyAx1 h37.96875 s1.8 d1 t2 c3 e1 r0/0.35/0/0;"
       " BuggyHx1 h42.1875 s3.1499999 d1 t0 c4 e2 r0/0.35/0/0;"
       " | w1:"
       " | w2:"},
      {2024, 0, 14, 7.5f, 1.05f, 62.5f, 31.25f,
       "wait 1"
       " | w0:"
       " PonyEx1 h171 s2.1 d1.5 t0 c4 e2 r0.5/0/0/0;"
       " Gunnerx5 h171 s2.1 d1.5 t0 c4 e2 r0.25/0/0/0;"
       " PonyBx1 h171 s2.1 d1.5 t0 c4 e2 r0.35/0/0/0;"
       " Sniperx1 h171 s2.1 d1.5 t0 c4 e2 r0.35/0/0/0;"
       " | w1:"
       " BuggyCx2 h180 s2.6775 d1 t0 c4 e2 r0/0.4/0/0;"
       " | w2:"
       " RobotAx2 h225 s1.89 d3 t0 c5 e2 r0/0.3/0/0;"
       " RobotAx1 h105 s2.52 d3 t0 c2 e1 r0.25/0/0/0;"
       " RobotAx3 h75 s3.15 d2 t0 c1 e1 r0/0.25/0/0;"},
      {77, 12, 6, 3.2f, 1.0f, 28.0f, 14.0f,
       "wait 1"
       " | w0:"
       " BuggyGx1 h192 s3 d1 t0 c7 e3 r0/0.5/0/0;"
       " PonyAx5 h64 s3.2 d1 t0 c2 e1 r0.35/0/0/0;"
       " PonyFx2 h64 s3.2 d1 t0 c2 e1 r0.4/0/0/0;"
       " SoldierYellowx1 h64 s3.2 d1 t0 c2 e1 r0.5/0/0/0;"
       " | w1:"
       " | w2:"},
      {11, 12, 15, 8.6f, 1.0f, 60.0f, 30.0f,
       "wait 1"
       " | w0:"
       " BuggyCx1 h1419.0001 s2 d1 t0 c59 e29 r0/0.35/0/0;"
       " | w1:"
       " | w2:"},
      {2024, 45, 3, 4.0f, 1.0f, 20.0f, 12.0f,
       "wait 1"
       " | w0:"
       " | w1:"
       " BuggyEx2 h240 s2.5500002 d1 t0 c10 e6 r0/0/0.3/0;"
       " | w2:"},
      {77, 45, 12, 16.0f, 1.0f, 70.0f, 40.0f,
       "wait 1"
       " | w0:"
       " BuggyGx1 h960 s3 d1 t0 c19 e10 r0.45/0.55/0/0;"
       " PonyAx5 h320 s3.2 d1 t0 c6 e3 r0.5/0/0.3/0;"
       " PonyFx2 h320 s3.2 d1 t0 c6 e3 r0.4/0/0.35/0;"
       " SoldierYellowx1 h320 s3.2 d1 t0 c6 e3 r0/0.5/0.4/0;"
       " | w1:"
       " | w2:"},
      {11, 45, 20, 40.0f, 1.0f, 110.0f, 60.0f,
       "wait 1"
       " | w0:"
       " BuggyCx1 h6600 s2 d1 t0 c110 e60 r0.5/0.4/0.4/0;"
       " | w1:"
       " | w2:"},
      {2024, 45, 30, 90.0f, 1.1f, 160.0f, 90.0f,
       "wait 1"
       " | w0:"
       " PonyEx1 h2052 s2.2 d1.5 t0 c7 e4 r0/0.4/0.3/0;"
       " Gunnerx5 h2052 s2.2 d1.5 t0 c7 e4 r0/0.5/0.4/0;"
       " PonyBx1 h2052 s2.2 d1.5 t0 c7 e4 r0/0.65/0.45/0;"
       " Sniperx1 h2052 s2.2 d1.5 t0 c7 e4 r0/0.5/0.45/0;"
       " | w1:"
       " PonyBx5 h2052 s1.8700001 d1.5 t0 c7 e4 r0.4/0/0.4/0;"
       " Scoutx3 h2052 s1.8700001 d1.5 t0 c7 e4 r0.55/0.6/0/0;"
       " | w2:"
       " RobotAx2 h2700 s1.98 d3 t0 c10 e5 r0.45/0/0.3/0;"
       " RobotAx1 h1260 s2.64 d3 t0 c4 e2 r0.6/0.45/0/0;"
       " RobotAx2 h900 s3.3000002 d2 t0 c3 e1 r0.55/0.45/0/0;"
       " RobotAx1 h900 s3.3000002 d2 t0 c3 e1 r0/0.45/0.4/0;"},
      {77, 99, 8, 20.0f, 1.0f, 30.0f, 9.0f,
       "wait 1"
       " | w0:"
       " BuggyGx1 h1200 s3 d1 t0 c8 e2 r0/0.7/0.6/0;"
       " PonyAx5 h400 s3.2 d1 t0 c2 e1 r0/0/0.6/0.35;"
       " PonyFx2 h400 s3.2 d1 t0 c2 e1 r0/0.6/0/0.4;"
       " SoldierYellowx1 h400 s3.2 d1 t0 c2 e1 r0/0.55/0/0.4;"
       " | w1:"
       " | w2:"},
      {11, 99, 40, 120.0f, 1.0f, 135.0f, 38.0f,
       "wait 1"
       " | w0:"
       " BuggyCx1 h19800 s2 d1 t0 c135 e38 r0.55/0/0.5/0.4;"
       " | w1:"
       " | w2:"},
      {2024, 99, 51, 200.0f, 1.2f, 172.0f, 48.0f,
       "wait 1"
       " | w0:"
       " PonyEx1 h4560 s2.4 d1.5 t0 c8 e2 r0.75/0.8/0/0;"
       " Gunnerx5 h4560 s2.4 d1.5 t0 c8 e2 r0.75/0.5/0/0;"
       " PonyBx1 h4560 s2.4 d1.5 t0 c8 e2 r0/0/0.7/0.5;"
       " Sniperx1 h4560 s2.4 d1.5 t0 c8 e2 r0.65/0/0.6/0;"
       " | w1:"
       " PonyBx5 h4560 s2.0400002 d1.5 t0 c8 e2 r0/0/0.5/0.4;"
       " Scoutx3 h4560 s2.0400002 d1.5 t0 c8 e2 r0.7/0/0/0.5;"
       " | w2:"
       " RobotAx2 h6000 s2.16 d3 t0 c11 e3 r0/0.7/0.45/0;"
       " RobotAx1 h2800 s2.88 d3 t0 c5 e1 r0.7/0/0.55/0;"
       " RobotAx2 h2000 s3.6000001 d2 t0 c3 e1 r0.65/0/0.5/0;"
       " RobotAx1 h2000 s3.6000001 d2 t0 c3 e1 r0/0.7/0.6/0;"},
  };
  // Two ground ways of different lengths and one air way, as a mid-map level has them.
  WavesScene scene({{WayTypes::WayGround, 1.0f}, {WayTypes::WayGround, 0.85f}, {WayTypes::WayAir, 1.2f}});
  for (const Case& c : cases) {
    const LevelWaveInfo lwi = LevelInfoHelper::GetLevelWaveInfo(c.iLevel);
    // Reseeding per case keeps the cases independent, so one can be added or removed without
    // changing the others.
    scene.Reseed(c.seed);
    int iExpLevelTotal = 0;
    const Wave wave = WaveMngrHelper::GetNewWave(scene.listWay, iExpLevelTotal, c.iWave, c.fMultHealth, c.fMultSpeed,
                                                 c.fCoin, c.fExp, lwi, lwi.iWaveCount);
    EXPECT_EQ(Describe(wave), c.sWave) << "seed " << c.seed << ", level " << c.iLevel << ", wave " << c.iWave;
  }
}

}  // namespace
