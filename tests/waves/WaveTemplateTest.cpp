// The catalogue of attack shapes and how one way's groups are drawn from it: big units for small
// ground groups, cutting into typed pieces that keep every enemy, the waits of the cut pieces.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "waves/WaveTemplate.h"
#include "waves/WavesFixture.h"

namespace {

using E = EnemyInfo::EnemyTypes;
using waves_test::WayTypes;

// Checks the catalogue of attack shapes and the random draw that turns one shape into typed
// groups. The draw tests lean on one trick: the generator is seeded, the shape index is drawn the
// way GetRandomTemplate draws it, and the same seed is set again, so the next call starts from a
// known shape. What comes back is then compared with that shape, piece by piece or by totals. Any
// new random draw ahead of the shape index in GetRandomTemplate would therefore break the draw
// tests even if the cutting stayed right.
bool IsIn(const std::vector<E>& list, E e) { return std::find(list.begin(), list.end(), e) != list.end(); }

class WaveTemplateTest : public ::testing::Test {
 protected:
  // Seeds the generator so that the next shape drawn for the way type is `iShape`.
  void SeedForShape(WayTypes wayType, int iShape) {
    const int iShapes = wayType == WayTypes::WayAir ? WaveTemplate::iAirShapeCount : WaveTemplate::iGroundShapeCount;
    // The search has no upper bound, so iShape must be an index the draw can yield; with any other
    // value the loop would not end.
    for (std::uint32_t seed = 1;; ++seed) {
      scene.Reseed(seed);
      if (engine::Random::range(0, iShapes) == iShape) {
        // The peek above used up one draw. Seeding again rewinds it, so the caller's next draw
        // gives iShape once more.
        scene.Reseed(seed);
        return;
      }
    }
  }

  // The shape the next GetRandomTemplate call will draw, leaving the generator as it was.
  std::vector<WaveTemplate> ShapeOfSeed(WayTypes wayType, std::uint32_t seed) {
    scene.Reseed(seed);
    const bool bAir = wayType == WayTypes::WayAir;
    const int iShape = engine::Random::range(0, bAir ? WaveTemplate::iAirShapeCount : WaveTemplate::iGroundShapeCount);
    // Without this second seeding GetRandomTemplate would take the draw after the peeked one, and
    // its result would be held against the wrong shape.
    scene.Reseed(seed);
    return bAir ? WaveTemplate::AirShape(iShape) : WaveTemplate::GroundShape(iShape);
  }

  // The default scene has one ground way. The tests here use the scene only to seed the generator.
  waves_test::WavesScene scene;
};

TEST_F(WaveTemplateTest, CatalogueHoldsTheShapes) {
  struct Case {
    int iShape;
    std::size_t iGroups;
    int iEnemies;
    float fHealthTotal;  // health × count over the groups
  };
  // Each row gives index, groups, enemies and total health. Shape 5 is a single group of 13 with
  // 50 health each, so 13 × 50 = 650.
  const std::vector<Case> ground = {
      {0, 1, 1, 165},   {1, 1, 2, 200},   {2, 1, 3, 204},   {3, 1, 4, 228},  {4, 1, 8, 456},
      {5, 1, 13, 650},  {6, 3, 11, 630},  {7, 2, 11, 370},  {8, 2, 9, 220},  {9, 1, 1, 120},
      {10, 1, 2, 120},  {11, 1, 5, 200},  {12, 1, 6, 300},  {13, 1, 3, 225}, {14, 2, 6, 300},
      {15, 3, 5, 270},  {16, 1, 1, 95},   {17, 1, 3, 180},  {18, 1, 5, 250}, {19, 4, 6, 260},
  };
  const std::vector<Case> air = {
      {0, 1, 1, 145}, {1, 1, 2, 200}, {2, 1, 3, 246}, {3, 1, 4, 340}, {4, 1, 5, 375},
      {5, 3, 5, 280}, {6, 2, 7, 290}, {7, 3, 4, 280}, {8, 3, 6, 260}, {9, 2, 6, 190},
  };
  auto check = [](const std::vector<WaveTemplate>& shape, const Case& c, const std::string& what) {
    EXPECT_EQ(shape.size(), c.iGroups) << what;
    int iEnemies = 0;
    float fHealth = 0.0f;
    for (const WaveTemplate& wt : shape) {
      iEnemies += wt.iCount;
      fHealth += wt.fHealth * static_cast<float>(wt.iCount);
      // Catalogue groups all carry the same type; the real one is picked when a shape is drawn.
      EXPECT_EQ(wt.enemyType, E::Scout) << what;
    }
    EXPECT_EQ(iEnemies, c.iEnemies) << what;
    EXPECT_FLOAT_EQ(fHealth, c.fHealthTotal) << what;
  };
  // The tables must cover the whole catalogue: a shape added without a row here stops the test
  // before any row is checked.
  ASSERT_EQ(ground.size(), static_cast<std::size_t>(WaveTemplate::iGroundShapeCount));
  ASSERT_EQ(air.size(), static_cast<std::size_t>(WaveTemplate::iAirShapeCount));
  for (const Case& c : ground) check(WaveTemplate::GroundShape(c.iShape), c, "ground " + std::to_string(c.iShape));
  for (const Case& c : air) check(WaveTemplate::AirShape(c.iShape), c, "air " + std::to_string(c.iShape));
  // An index past the end or below zero gives an empty shape, not an error.
  EXPECT_TRUE(WaveTemplate::GroundShape(20).empty());
  EXPECT_TRUE(WaveTemplate::AirShape(-1).empty());

  // The totals above would miss two fields set the wrong way round, so one group is checked field
  // by field.
  const WaveTemplate g = WaveTemplate::GroundShape(19)[2];
  EXPECT_EQ(g.fHealth, 45.0f);
  EXPECT_EQ(g.fSpeed, 2.0f);
  EXPECT_EQ(g.iCount, 1);
  EXPECT_EQ(g.fDistanceToNext, 1.0f);
  EXPECT_EQ(g.fAttackWaitTime, 2.0f);
}

// Walks the drawn groups against the shape they came from: a ground group of one or two is one big
// unit; every other group is a run of pieces with the group's health, speed and spacing whose counts
// add up to the group's, at most count − 1 of them, the first with the group's wait, the middle ones
// with none.
void ExpectCutFromShape(const std::vector<WaveTemplate>& shape, const std::vector<WaveTemplate>& result, bool bAir,
                        float fMult, const std::string& what) {
  // Cursor into the result, shared by all groups: each group takes its pieces from here in order,
  // so a piece too many or too few shifts the groups that follow.
  std::size_t r = 0;
  for (std::size_t gi = 0; gi < shape.size(); ++gi) {
    const WaveTemplate& g = shape[gi];
    const std::string sGroup = what + " group " + std::to_string(gi);
    // The limit is on the group's count and holds for ground ways only; an air group of one or two
    // goes through the piece loop below.
    if (!bAir && g.iCount <= 2) {
      ASSERT_LT(r, result.size()) << sGroup;
      const WaveTemplate& p = result[r++];
      EXPECT_EQ(p.iCount, g.iCount) << sGroup;
      EXPECT_FLOAT_EQ(p.fHealth, g.fHealth * fMult) << sGroup;
      EXPECT_EQ(p.fAttackWaitTime, g.fAttackWaitTime) << sGroup;
      EXPECT_TRUE(IsIn(WaveTemplate::listEnemyTypeTank, p.enemyType)) << sGroup;
      continue;
    }
    int iLeft = g.iCount;
    int iPieces = 0;
    while (iLeft > 0) {
      ASSERT_LT(r, result.size()) << sGroup;
      const WaveTemplate& p = result[r++];
      // This bound and the next make the loop end at exactly zero: pieces of at least one always
      // lower iLeft, and none can take it below zero. Thirteen cut into 5, 6 and 2 leaves 8, 2 and
      // 0.
      ASSERT_GE(p.iCount, 1) << sGroup;
      ASSERT_LE(p.iCount, iLeft) << sGroup;
      EXPECT_FLOAT_EQ(p.fHealth, g.fHealth * fMult) << sGroup;
      EXPECT_EQ(p.fSpeed, g.fSpeed) << sGroup;
      EXPECT_EQ(p.fDistanceToNext, g.fDistanceToNext) << sGroup;
      EXPECT_TRUE(IsIn(bAir ? WaveTemplate::listEnemyTypeAir : WaveTemplate::listEnemyTypeGround, p.enemyType)) << sGroup;
      iLeft -= p.iCount;
      // iLeft is already lowered by this piece, so above zero means more follow. An uncut group
      // counts as a first piece and must keep the group's wait.
      if (iPieces == 0) {
        EXPECT_EQ(p.fAttackWaitTime, g.fAttackWaitTime) << sGroup << " first piece";
      } else if (iLeft > 0) {
        EXPECT_EQ(p.fAttackWaitTime, 0.0f) << sGroup << " middle piece";
      } else {
        EXPECT_TRUE(p.fAttackWaitTime == 0.0f || p.fAttackWaitTime == g.fAttackWaitTime) << sGroup << " last piece";
      }
      ++iPieces;
    }
    // A group of 13 gives at most 12 pieces. For one or two enemies the limit is 1, so an air pair
    // stays whole.
    EXPECT_LE(iPieces, std::max(1, g.iCount - 1)) << sGroup;
  }
  EXPECT_EQ(r, result.size()) << what << ": pieces beyond the shape";
}

TEST_F(WaveTemplateTest, GroupsAreCutWithoutLosingAnEnemy) {
  for (WayTypes wayType : {WayTypes::WayGround, WayTypes::WayAir}) {
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
      const std::vector<WaveTemplate> shape = ShapeOfSeed(wayType, seed);
      // Runs through seven multipliers from 0.5 to 6.5, so health is tested both lowered and
      // raised: seed 7 gives 0.5, seed 8 gives 1.5.
      const float fMult = 0.5f + static_cast<float>(seed % 7);
      const std::vector<WaveTemplate> result = WaveTemplate::GetRandomTemplate(wayType, fMult);
      ExpectCutFromShape(shape, result, wayType == WayTypes::WayAir, fMult,
                         (wayType == WayTypes::WayAir ? "air seed " : "ground seed ") + std::to_string(seed));
      // A failed ASSERT in the helper leaves only the helper; without this check the loop would go
      // on through the remaining seeds.
      if (HasFatalFailure()) return;
    }
  }
}

TEST_F(WaveTemplateTest, SmallGroundGroupsAreBigUnits) {
  // The ground shapes made of one group of one or two enemies, as in the catalogue table; keep
  // both in step.
  const std::set<int> small = {0, 1, 9, 10, 16};
  int iChecked = 0;
  for (std::uint32_t seed = 1; seed <= 1000; ++seed) {
    scene.Reseed(seed);
    const int iShape = engine::Random::range(0, WaveTemplate::iGroundShapeCount);
    if (!small.contains(iShape)) continue;
    scene.Reseed(seed);
    const auto result = WaveTemplate::GetRandomTemplate(WayTypes::WayGround, 2.0f);
    ASSERT_EQ(result.size(), 1u) << "shape " << iShape;
    EXPECT_TRUE(IsIn(WaveTemplate::listEnemyTypeTank, result[0].enemyType)) << "shape " << iShape;
    EXPECT_FLOAT_EQ(result[0].fHealth, WaveTemplate::GroundShape(iShape)[0].fHealth * 2.0f);
    ++iChecked;
  }
  // Five of the 20 shapes qualify, so about 250 of the 1000 seeds should get here. The bound keeps
  // the test from passing with hardly anything checked.
  EXPECT_GT(iChecked, 100);
}

TEST_F(WaveTemplateTest, ThirteenGroundEnemiesBecomeOneToTwelvePieces) {
  std::set<std::size_t> seen;
  // Stops once six different piece counts have turned up; the seed limit turns a draw that hardly
  // varies into a failure below, not an endless loop.
  for (std::uint32_t seed = 1; seen.size() < 6 && seed < 100000; ++seed) {
    scene.Reseed(seed);
    if (engine::Random::range(0, WaveTemplate::iGroundShapeCount) != 5) continue;
    scene.Reseed(seed);
    const auto result = WaveTemplate::GetRandomTemplate(WayTypes::WayGround, 1.0f);
    ASSERT_GE(result.size(), 1u);
    ASSERT_LE(result.size(), 12u);
    int iEnemies = 0;
    for (const WaveTemplate& p : result) {
      iEnemies += p.iCount;
      EXPECT_EQ(p.fDistanceToNext, 1.7f);
      EXPECT_EQ(p.fSpeed, 2.0f);
    }
    EXPECT_EQ(iEnemies, 13);
    seen.insert(result.size());
  }
  EXPECT_GE(seen.size(), 6u) << "the number of pieces varies";
}

TEST_F(WaveTemplateTest, HalvedShapeKeepsTheWaitOfItsThirdGroup) {
  SeedForShape(WayTypes::WayGround, 19);
  const auto result = WaveTemplate::GetRandomTemplate(WayTypes::WayGround, 0.5f);
  // Groups of one stay whole on the ground; only the second group (three enemies) may be cut.
  ASSERT_GE(result.size(), 4u);
  // Counted from the end because the second group may give one or two pieces, while the third and
  // fourth give one entry each.
  const WaveTemplate& third = result[result.size() - 2];
  EXPECT_FLOAT_EQ(third.fHealth, 22.5f);
  // The multiplier scales health, 45 × 0.5 = 22.5, but leaves the wait alone.
  EXPECT_EQ(third.fAttackWaitTime, 2.0f);
  EXPECT_FLOAT_EQ(result.back().fHealth, 25.0f);
}

TEST_F(WaveTemplateTest, AirGroupsAreRobotsAndPairsStayWhole) {
  SeedForShape(WayTypes::WayAir, 0);
  auto result = WaveTemplate::GetRandomTemplate(WayTypes::WayAir, 1.0f);
  ASSERT_EQ(result.size(), 1u);
  EXPECT_EQ(result[0].enemyType, E::RobotA);
  EXPECT_EQ(result[0].iCount, 1);

  // The call above moved the generator on, so it has to be seeded afresh for the next shape.
  SeedForShape(WayTypes::WayAir, 1);
  result = WaveTemplate::GetRandomTemplate(WayTypes::WayAir, 1.0f);
  ASSERT_EQ(result.size(), 1u);
  EXPECT_EQ(result[0].iCount, 2);
  EXPECT_EQ(result[0].enemyType, E::RobotA);

  std::size_t iMostPieces = 0;
  for (std::uint32_t seed = 1; seed < 20000; ++seed) {
    scene.Reseed(seed);
    if (engine::Random::range(0, WaveTemplate::iAirShapeCount) != 4) continue;  // one group of five
    scene.Reseed(seed);
    result = WaveTemplate::GetRandomTemplate(WayTypes::WayAir, 1.0f);
    for (const WaveTemplate& p : result) EXPECT_EQ(p.enemyType, E::RobotA);
    iMostPieces = std::max(iMostPieces, result.size());
  }
  // Equality shows that the limit of count − 1 is reached as well as kept: five enemies, at most
  // four pieces.
  EXPECT_EQ(iMostPieces, 4u);
}

TEST_F(WaveTemplateTest, EnemyTypeListsAreDrawnUniformly) {
  EXPECT_EQ(WaveTemplate::listEnemyTypeTank.size(), 15u);
  EXPECT_EQ(WaveTemplate::listEnemyTypeGround.size(), 13u);
  std::set<E> tank, ground;
  for (int i = 0; i < 2000; ++i) {
    tank.insert(WaveTemplate::GetRandomTankEnemyType());
    ground.insert(WaveTemplate::GetRandomGroundEnemyType());
    EXPECT_EQ(WaveTemplate::GetRandomAirEnemyType(), E::RobotA);
  }
  // Equal sets prove both directions: nothing outside the list is drawn, and each entry turns up
  // at least once in the 2000 draws.
  EXPECT_EQ(tank, std::set<E>(WaveTemplate::listEnemyTypeTank.begin(), WaveTemplate::listEnemyTypeTank.end()));
  EXPECT_EQ(ground, std::set<E>(WaveTemplate::listEnemyTypeGround.begin(), WaveTemplate::listEnemyTypeGround.end()));
}

}  // namespace
