// The wave parameters of the map's levels: brackets, interpolation across a bracket, the formulas
// of the level number, and the records every level index builds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "waves/LevelInfoHelper.h"
#include "waves/WavesFixture.h"

namespace {

using Curve = std::vector<std::pair<int, float>>;

// Compares a level's curve point by point. The fatal size check ends only this helper, which keeps
// the index in range while the calling test goes on to its next level.
void ExpectCurve(const LevelWaveInfo& lwi, const Curve& expected, const std::string& what) {
  ASSERT_EQ(lwi.listAttackMult.size(), expected.size()) << what;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(lwi.listAttackMult[i].iWaveNo, expected[i].first) << what << " point " << i;
    EXPECT_FLOAT_EQ(lwi.listAttackMult[i].fMult, expected[i].second) << what << " point " << i;
  }
}

// gtest builds a new fixture object for each test, so every test gets its own scene. The scene has
// to be alive during the calls, because the resistances depend on TurUpgMngr::ins, which is null
// without it.
class LevelInfoHelperTest : public ::testing::Test {
 protected:
  waves_test::WavesScene scene;
};

TEST_F(LevelInfoHelperTest, FirstLevelIsTheGentleOne) {
  const LevelWaveInfo lwi = LevelInfoHelper::GetLevelWaveInfo(0);
  EXPECT_EQ(lwi.iLevelStartCoin, 20);
  EXPECT_EQ(lwi.iLevelStartLife, 50);
  EXPECT_EQ(lwi.iCoinToDistribute, 500);
  EXPECT_EQ(lwi.iExpToDistribute, 250);
  EXPECT_EQ(lwi.iWaveCount, 15);
  EXPECT_EQ(lwi.iMaxResistCount, 1);
  EXPECT_EQ(lwi.listEnemyResistMin, (std::array<int, 4>{25, 25, 0, 0}));
  EXPECT_EQ(lwi.listEnemyResistMax, (std::array<int, 4>{50, 50, 0, 0}));
  // Each pair is a wave number and its attack multiplier. The last point sits at wave 99 even
  // though this level has only 15 waves.
  ExpectCurve(lwi, {{0, 0.1f}, {20, 0.5f}, {50, 3.0f}, {80, 7.0f}, {99, 10.0f}}, "level 0");
  EXPECT_FLOAT_EQ(lwi.fCasualHealthMult, 0.75f);
  EXPECT_FLOAT_EQ(lwi.fCasualSpeedMult, 0.9f);
  EXPECT_FLOAT_EQ(lwi.fNormalHealthMult, 0.85f);
  EXPECT_FLOAT_EQ(lwi.fNormalSpeedMult, 1.0f);
  EXPECT_FLOAT_EQ(lwi.fVeteranHealthMult, 1.0f);
  EXPECT_FLOAT_EQ(lwi.fVeteranSpeedMult, 1.0f);
  EXPECT_FLOAT_EQ(lwi.fHellHealthMult, 1.15f);
  EXPECT_FLOAT_EQ(lwi.fHellSpeedMult, 1.05f);
}

TEST_F(LevelInfoHelperTest, BracketsGiveStartValuesAndTheirExceptions) {
  struct Case {
    // The columns are level, start coins, start life, coins to distribute and wave count.
    // Neighbouring levels are listed together where one breaks the pattern: 53, 55 and 56 start
    // with 35 lives, but 54 starts with 20.
    int iLevel;
    int iCoin, iLife, iCoinToDistribute, iWaveCount;
  };
  // From level 3 on, the wave counts here equal iLevel / 3 + 19 in integer division: 25 / 3 is 8,
  // giving 27, and 99 gives 52. Level 1 already has 20.
  const std::vector<Case> cases = {
      {1, 80, 30, 750, 20},    {3, 60, 30, 850, 20},    {4, 70, 30, 900, 20},    {5, 85, 25, 900, 20},
      {6, 85, 25, 925, 21},    {7, 85, 35, 1450, 21},   {9, 85, 25, 1000, 22},   {10, 500, 25, 6000, 22},
      {11, 500, 25, 6000, 22}, {12, 85, 25, 1200, 23},  {15, 50, 35, 2500, 24},  {16, 50, 25, 1500, 24},
      {25, 75, 25, 2550, 27},  {29, 75, 35, 2750, 28},  {30, 75, 25, 2500, 29},  {33, 75, 35, 2750, 30},
      {40, 125, 25, 3000, 32}, {49, 225, 25, 3000, 35}, {53, 75, 35, 4500, 36},  {54, 75, 20, 3500, 37},
      {55, 75, 35, 4500, 37},  {56, 75, 35, 4500, 37},  {63, 100, 35, 4500, 40}, {68, 100, 35, 4500, 41},
      {70, 100, 20, 3500, 42}, {75, 85, 20, 4250, 44},  {90, 150, 15, 4400, 49}, {97, 150, 15, 4400, 51},
      {98, 225, 15, 4400, 51}, {99, 225, 15, 4400, 52},
  };
  for (const Case& c : cases) {
    const LevelWaveInfo lwi = LevelInfoHelper::GetLevelWaveInfo(c.iLevel);
    const std::string what = "level " + std::to_string(c.iLevel);
    EXPECT_EQ(lwi.iLevelStartCoin, c.iCoin) << what;
    EXPECT_EQ(lwi.iLevelStartLife, c.iLife) << what;
    EXPECT_EQ(lwi.iCoinToDistribute, c.iCoinToDistribute) << what;
    EXPECT_EQ(lwi.iWaveCount, c.iWaveCount) << what;
    // The count can also be asked for on its own, and both ways must agree.
    EXPECT_EQ(LevelInfoHelper::GetLevelWaveCount(c.iLevel), c.iWaveCount) << what;
    // Holds for every level listed, with no exceptions: level 25 gives 500.
    EXPECT_EQ(lwi.iExpToDistribute, 10 * c.iLevel + 250) << what;
    // The step to two falls exactly at level 40, so 33 expects 1 and 40 expects 2.
    EXPECT_EQ(lwi.iMaxResistCount, c.iLevel < 40 ? 1 : 2) << what;
  }
}

TEST_F(LevelInfoHelperTest, CurvesMoveAcrossTheirBracket) {
  struct Case {
    int iLevel;
    Curve curve;
  };
  // Where a point moves, its value is start + range * t, with t the level's place in its bracket.
  // Level 20 has t = 5/9, so its first point is 1.4 + 0.3 * 5/9. In the bracket of 75 and 88, t is
  // 1/14 and 1, which takes the point at wave 80 from 120 + 5/14 to 125. Levels 10 and 11 share
  // one fixed curve of four points.
  const std::vector<Case> cases = {
      {4, {{0, 0.6f}, {10, 1.2f}, {50, 7.0f}, {80, 18.0f}, {99, 30.0f}}},
      {10, {{0, 4.0f}, {20, 20.0f}, {40, 50.0f}, {99, 110.0f}}},
      {11, {{0, 4.0f}, {20, 20.0f}, {40, 50.0f}, {99, 110.0f}}},
      {13, {{0, 1.75f}, {20, 4.625f}, {50, 11.0f}, {80, 32.5f}, {99, 59.5f}}},
      {20, {{0, 1.4f + 0.3f * 5.0f / 9.0f}, {20, 3.5f + 5.0f / 9.0f}, {50, 15.0f + 2.0f * 5.0f / 9.0f},
            {80, 35.0f + 50.0f / 9.0f}, {99, 70.0f + 75.0f / 9.0f}}},
      {40, {{0, 2.1f}, {20, 8.5f}, {50, 35.0f}, {80, 65.0f}, {99, 105.0f}}},
      {59, {{0, 2.0f}, {25, 12.0f}, {60, 52.0f}, {80, 85.0f}, {99, 115.0f}}},
      {75, {{0, 2.0f}, {20, 12.0f}, {50, 55.0f}, {80, 120.0f + 5.0f / 14.0f}, {99, 150.0f + 5.0f / 14.0f}}},
      {88, {{0, 2.0f}, {20, 12.0f}, {50, 55.0f}, {80, 125.0f}, {99, 155.0f}}},
      {89, {{0, 2.0f}, {20, 12.0f}, {50, 55.0f}, {80, 125.0f}, {99, 155.0f}}},  // t = 15/14, clamped
      {99, {{0, 2.5f}, {20, 16.0f}, {50, 60.0f}, {80, 130.0f}, {99, 180.0f}}},
  };
  for (const Case& c : cases) ExpectCurve(LevelInfoHelper::GetLevelWaveInfo(c.iLevel), c.curve, "level " + std::to_string(c.iLevel));
  // The same value written as a plain decimal, so the check does not rest only on an expectation
  // spelled like the formula.
  EXPECT_NEAR(LevelInfoHelper::GetLevelWaveInfo(20).listAttackMult[0].fMult, 1.5667f, 1e-4f);
}

TEST_F(LevelInfoHelperTest, DifficultyMultipliersSwitchFormulaAfterLevelFifty) {
  struct Case {
    int iLevel;
    float fCasual, fNormal, fVeteran, fHell;  // health
    float fCasualSpeed, fHellSpeed;
  };
  // Up to level 50 the health values move linearly with iLevel / 50: casual goes from 0.75 to
  // 0.98, so level 25 gives 0.75 + 0.23 * 0.5 = 0.865. Above 50 they start again from new bases
  // with (iLevel - 50) / 50: level 51 gives 1.01 + 0.09 * 0.02 = 1.0118. Level 150 shows that this
  // fraction stops at 1.
  const std::vector<Case> cases = {
      {25, 0.865f, 0.92f, 1.0f, 1.08f, 0.95f, 1.025f},
      {50, 0.98f, 0.99f, 1.0f, 1.01f, 1.0f, 1.0f},
      {51, 1.0118f, 1.01612f, 1.02044f, 1.0228f, 1.0f, 1.0f},
      {99, 1.01f + 0.09f * 0.98f, 1.014f + 0.106f * 0.98f, 1.018f + 0.122f * 0.98f, 1.02f + 0.14f * 0.98f, 1.0f, 1.0f},
      {150, 1.1f, 1.12f, 1.14f, 1.16f, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    const LevelWaveInfo lwi = LevelInfoHelper::GetLevelWaveInfo(c.iLevel);
    const std::string what = "level " + std::to_string(c.iLevel);
    EXPECT_FLOAT_EQ(lwi.fCasualHealthMult, c.fCasual) << what;
    EXPECT_FLOAT_EQ(lwi.fNormalHealthMult, c.fNormal) << what;
    EXPECT_FLOAT_EQ(lwi.fVeteranHealthMult, c.fVeteran) << what;
    EXPECT_FLOAT_EQ(lwi.fHellHealthMult, c.fHell) << what;
    EXPECT_FLOAT_EQ(lwi.fCasualSpeedMult, c.fCasualSpeed) << what;
    EXPECT_FLOAT_EQ(lwi.fNormalSpeedMult, 1.0f) << what;
    EXPECT_FLOAT_EQ(lwi.fVeteranSpeedMult, 1.0f) << what;
    EXPECT_FLOAT_EQ(lwi.fHellSpeedMult, c.fHellSpeed) << what;
  }
}

TEST_F(LevelInfoHelperTest, ResistanceRangesOpenWithTheDamageTypesAndWiden) {
  struct Case {
    int iLevel;
    std::array<int, 4> listMin, listMax;
  };
  // The first two minimums are 25 + iLevel / 3 in integer division, so 29 gives 34 and 30 gives
  // 35. The third type is zero before level 30 and the fourth before 75; from there they follow 15
  // + iLevel / 3 and iLevel / 3. Each maximum is the unclamped minimum plus 25. Minimums stop at
  // 50 and maximums at 90, as level 200 shows.
  const std::vector<Case> cases = {
      {29, {34, 34, 0, 0}, {59, 59, 0, 0}},
      {30, {35, 35, 25, 0}, {60, 60, 50, 0}},
      {74, {49, 49, 39, 0}, {74, 74, 64, 0}},
      {75, {50, 50, 40, 25}, {75, 75, 65, 50}},
      {99, {50, 50, 48, 33}, {83, 83, 73, 58}},  // minimum clamped from 58, maximum taken before the clamp
      {200, {50, 50, 50, 50}, {90, 90, 90, 90}},
  };
  for (const Case& c : cases) {
    const LevelWaveInfo lwi = LevelInfoHelper::GetLevelWaveInfo(c.iLevel);
    EXPECT_EQ(lwi.listEnemyResistMin, c.listMin) << "level " << c.iLevel;
    EXPECT_EQ(lwi.listEnemyResistMax, c.listMax) << "level " << c.iLevel;
  }
}

// Level 100 is the first index past the brackets. Values taken from a bracket keep their defaults
// and the curve stays empty, while those computed from the level number go on: experience is 10 *
// 100 + 250 = 1250 and the wave count is 33 + 19 = 52.
TEST_F(LevelInfoHelperTest, LevelsBeyondTheMapKeepTheRecordDefaults) {
  const LevelWaveInfo lwi = LevelInfoHelper::GetLevelWaveInfo(100);
  EXPECT_EQ(lwi.iLevelStartCoin, 0);
  EXPECT_EQ(lwi.iLevelStartLife, 10);
  EXPECT_EQ(lwi.iCoinToDistribute, 1000);
  EXPECT_EQ(lwi.iExpToDistribute, 1250);
  EXPECT_EQ(lwi.iWaveCount, 52);
  EXPECT_EQ(lwi.iMaxResistCount, 3);
  EXPECT_TRUE(lwi.listAttackMult.empty());
}

TEST_F(LevelInfoHelperTest, EveryLevelOfTheMapBuildsASoundRecord) {
  // Must exist before the loop, so that a message from any of the hundred levels is caught.
  engine::LogCapture log;
  for (int L = 0; L < 100; ++L) {
    const LevelWaveInfo lwi = LevelInfoHelper::GetLevelWaveInfo(L);
    const std::string what = "level " + std::to_string(L);
    ASSERT_EQ(lwi.listAttackMult.size(), (L == 10 || L == 11) ? 4u : 5u) << what;
    EXPECT_EQ(lwi.listAttackMult.front().iWaveNo, 0) << what;
    EXPECT_EQ(lwi.listAttackMult.back().iWaveNo, 99) << what;
    for (std::size_t i = 1; i < lwi.listAttackMult.size(); ++i) {
      // Wave numbers and multipliers must both rise strictly, so no two points share a wave and no
      // stretch of the curve is flat.
      EXPECT_GT(lwi.listAttackMult[i].iWaveNo, lwi.listAttackMult[i - 1].iWaveNo) << what;
      EXPECT_GT(lwi.listAttackMult[i].fMult, lwi.listAttackMult[i - 1].fMult) << what;
    }
    EXPECT_GT(lwi.iLevelStartCoin, 0) << what;
    EXPECT_GT(lwi.iLevelStartLife, 0) << what;
    EXPECT_GE(lwi.iWaveCount, 15) << what;
    for (std::size_t d = 0; d < 4; ++d) EXPECT_LE(lwi.listEnemyResistMin[d], lwi.listEnemyResistMax[d]) << what;
  }
  // front() needs at least one line. The message is built only when the expectation fails, which
  // is exactly when there is one.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST(LevelInfoHelperNoBalanceTest, WithoutBalanceTablesTheRecordHasNoResistances) {
  // This test uses no fixture, so there is no scene. The check makes sure no earlier test left an
  // instance behind, which would give the record its resistances.
  ASSERT_EQ(TurUpgMngr::ins, nullptr);
  engine::LogCapture log;
  const LevelWaveInfo lwi = LevelInfoHelper::GetLevelWaveInfo(75);
  EXPECT_TRUE(log.has("LevelInfoHelper->GetLevelWaveInfo : TurUpgMngr.ins is missing : no resistances"));
  EXPECT_EQ(lwi.listEnemyResistMax, (std::array<int, 4>{}));
  // Only the resistances are lost; the rest of the record is still filled, here with the same 85
  // coins level 75 has when the tables are present.
  EXPECT_EQ(lwi.iLevelStartCoin, 85);
}

TEST(AttackMultTest, WaveNumbersStopAtTheCurvesEnd) {
  // A wave number above 99 is cut to 99, as 120 shows. 99 itself and smaller numbers are kept, and
  // the multiplier is stored unchanged.
  EXPECT_EQ(AttackMult(120, 3.0f).iWaveNo, 99);
  EXPECT_EQ(AttackMult(99, 3.0f).iWaveNo, 99);
  EXPECT_EQ(AttackMult(7, 3.0f).iWaveNo, 7);
  EXPECT_EQ(AttackMult(7, 3.0f).fMult, 3.0f);
}

}  // namespace
