// Enemies on their way: the start, walking point by point at the slowed speed, the pass test and
// its dropped overshoot, the face and the walk frame by distance, the exit, and pause.

#include <gtest/gtest.h>

#include <cmath>

#include "EnemyFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace enemies_test {
namespace {

// Tests compare the returned sprite by pointer with an entry of the enemy's own sprite set, so a
// match means the very same picture.
const engine::Sprite* Shown(const Enemy* e) { return e->spriteRenderer->sprite(); }

TEST(EnemyWalk, StartsOnTheFirstPointFacingTheSecondAndRegisters) {
  EnemyScene s;
  Way* way = s.MakeWay({{-3, 1}, {-3, 4}, {2, 4}});
  Enemy* e = s.Spawn(Info(Types::Gunner, 1.0f, 20.0f), way);

  const Vec3 p = e->transform().position();
  EXPECT_EQ(p.x, -3.0f);
  EXPECT_EQ(p.y, 1.0f);
  // Depth is derived from the position, 0.1 × y − 0.0001 × x: here 0.1 + 0.0003 = 0.1003. Height
  // outweighs the sideways place a thousand times.
  EXPECT_FLOAT_EQ(p.z, 0.1f * 1.0f - 0.0001f * -3.0f);
  // The target is the index of the point walked towards; index 0 is where the enemy already
  // stands.
  EXPECT_EQ(e->iPointTarget, 1);
  EXPECT_EQ(e->enemyState, Enemy::EnemyStates::Game);
  EXPECT_EQ(e->fHealth, 20.0f);
  EXPECT_EQ(e->fHealthPre, 20.0f);
  EXPECT_EQ(Shown(e), e->spriteSet->listTop[0]);
  EXPECT_EQ(e->spriteRendererShadow->sprite(), e->spriteSet->listTopShadow[0]);
  EXPECT_TRUE(s.InGame(e));
  EXPECT_EQ(s.level().listEnemyInGame.size(), 1u);
}

TEST(EnemyWalk, WalksEachSegmentAtItsSpeedReducedBySlowAndTurnsAtThePoints) {
  EnemyScene s;
  Way* way = s.MakeWay({{0, 0}, {4, 0}, {4, 3}});
  Enemy* fast = s.Spawn(Info(Types::TankA, 2.0f, 100.0f), way);
  Enemy* slowed = s.Spawn(Info(Types::TankA, 2.0f, 100.0f), way);
  // The slow lasts 100 s, far longer than the 2.5 s walked here, so the enemy's speed stays at 2 ×
  // (1 − 0.5) = 1 throughout.
  slowed->Slow(0.5f, 100.0f);

  s.StepSeconds(1.0f);
  EXPECT_NEAR(fast->transform().position().x, 2.0f, 1e-4f);
  EXPECT_NEAR(slowed->transform().position().x, 1.0f, 1e-4f);
  EXPECT_EQ(fast->GetCurrentSpeed(), 2.0f);
  EXPECT_EQ(slowed->GetCurrentSpeed(), 1.0f);

  // Past the corner the fast one walks up; z stays the corner's depth along the segment.
  s.StepSeconds(1.5f);
  // After 2.5 s at speed 2 the fast enemy has covered 5 units: 4 to the corner and about 1
  // upwards.
  const Vec3 p = fast->transform().position();
  EXPECT_NEAR(p.x, 4.0f, 1e-5f);
  // The tolerance is two frames of walking at speed 2, because noticing the corner late and
  // dropping the overshoot both cost a little distance.
  EXPECT_NEAR(p.y, 1.0f, 2.0f * kDt * 2.0f);
  EXPECT_FLOAT_EQ(p.z, 0.1f * 0.0f - 0.0001f * 4.0f);
  EXPECT_EQ(fast->iPointTarget, 2);
  EXPECT_EQ(Shown(fast), fast->spriteSet->listTop[0]);
  // The slowed enemy has walked only 2.5 of the 4 units to the corner, so its target has not
  // changed.
  EXPECT_EQ(slowed->iPointTarget, 1);
}

// One corner position with the frame in which the pass must be noticed. The enemy stands at whole
// numbers of x after each frame, so the fraction of fCorner decides whether the first step beyond
// is nearer or farther.
struct PassCase {
  const char* what;
  float fCorner;       // x of the corner; the enemy walks 1 unit a frame from x = 0
  int iFramesToCorner;  // frames after which it stands exactly on the corner, facing up
};

class EnemyPass : public ::testing::TestWithParam<PassCase> {};

// A point counts as passed when a frame leaves the enemy farther from it than the frame before.
// With the corner at 2.6 the distances run 0.6 at x = 2, 0.4 at x = 3 and 1.4 at x = 4, so only
// the fourth frame puts it back.
TEST_P(EnemyPass, IsPutBackOnThePointOnlyOnceAStepTookItFartherAway) {
  const PassCase& c = GetParam();
  EnemyScene s;
  Way* way = s.MakeWay({{0, 0}, {c.fCorner, 0}, {c.fCorner, 10}});
  // 1 unit a frame: speed 4 at quarter-second frames.
  Enemy* e = s.Spawn(Info(Types::TankA, 4.0f, 100.0f), way);
  // Stopping one frame short catches a pass test that fires too early. Whole steps and the 2.5
  // corner are exact in floating point, so the equal distances are a true tie.
  s.Step(c.iFramesToCorner - 1, 0.25f);
  EXPECT_EQ(e->iPointTarget, 1) << "still walking the first segment";
  s.Step(1, 0.25f);
  EXPECT_EQ(e->iPointTarget, 2);
  // Exact equality holds because the position is set to the point itself, not reached by adding
  // steps.
  EXPECT_EQ(e->transform().position().x, c.fCorner);
  EXPECT_EQ(e->transform().position().y, 0.0f) << "the overshoot is dropped";
  EXPECT_EQ(e->vForward, (Vec3{0, 1, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyPass,
    ::testing::Values(PassCase{"FartherAtOnce", 2.3f, 3},      // 0.3 before, 0.7 beyond: noticed in that frame
                      PassCase{"NearerOneFrameLate", 2.6f, 4},  // 0.6 before, 0.4 beyond: one frame later
                      PassCase{"AsNearOneFrameLate", 2.5f, 4}),  // 0.5 before, 0.5 beyond: not farther yet
    [](const auto& param) { return std::string(param.param.what); });

TEST(EnemyWalk, FaceFollowsTheSegmentAndADiagonalCountsAsVertical) {
  struct FaceCase {
    Vec2 vTo;
    // A pointer to member lets the table name a list without an enemy; it is applied to each
    // spawned enemy's own sprite set below.
    const std::vector<engine::Sprite*> EnemySpriteSet::*list;
  };
  // The larger part of the direction wins: (3, 1) shows the right side and (1, 3) the top. With
  // equal parts, as in (2, −2), the vertical side wins.
  const FaceCase cases[] = {{{3, 1}, &EnemySpriteSet::listRight}, {{-3, -1}, &EnemySpriteSet::listLeft},
                            {{1, 3}, &EnemySpriteSet::listTop},   {{-1, -3}, &EnemySpriteSet::listBottom},
                            {{2, 2}, &EnemySpriteSet::listTop},   {{2, -2}, &EnemySpriteSet::listBottom}};
  EnemyScene s;
  for (const FaceCase& c : cases) {
    Enemy* e = s.Spawn(Info(Types::TankA, 1.0f, 10.0f), s.MakeWay({{0, 0}, c.vTo}));
    EXPECT_EQ(Shown(e), (e->spriteSet->*c.list)[0]) << c.vTo.x << "," << c.vTo.y;
  }
}

TEST(EnemyWalk, WalkFramesAdvanceWithDistanceNotTime) {
  // Four frames over a cycle of 2 units: a frame every 0.5 units; at speed 1 slowed by half,
  // every second.
  EnemyScene s;
  Enemy* e = s.Spawn(Info(Types::Gunner, 1.0f, 100.0f), s.MakeWay({{0, 0}, {50, 0}}));
  e->Slow(0.5f, 100.0f);
  ASSERT_TRUE(e->bWalkAnim);
  EXPECT_EQ(e->fSpriteChangeDistance, 0.5f);

  const struct {
    float fAt;
    int iFrame;
  } timeline[] = {{0.95f, 0}, {1.05f, 1}, {2.05f, 2}, {3.05f, 3}, {4.05f, 0}, {5.05f, 1}};
  float fNow = 0.0f;
  for (const auto& t : timeline) {
    // The times are absolute, so each round steps only the difference from the last one. The first
    // two lie 0.05 s either side of the change at 1 s, and 4.05 s shows the wrap from frame 3 to
    // 0.
    s.StepSeconds(t.fAt - fNow);
    fNow = t.fAt;
    EXPECT_EQ(e->iWalkAnimNo, t.iFrame) << "at " << t.fAt << " s";
    EXPECT_EQ(Shown(e), e->spriteSet->listRight[static_cast<std::size_t>(t.iFrame)]);
    EXPECT_EQ(e->spriteRendererShadow->sprite(), e->spriteSet->listRightShadow[static_cast<std::size_t>(t.iFrame)]);
  }

  // One long frame that walks 1.6 units (0.5 to the first change, then one every 0.5) advances
  // three frames at once.
  Enemy* quick = s.Spawn(Info(Types::Gunner, 4.8f, 100.0f), s.MakeWay({{0, 2}, {50, 2}}));
  // 4.8 × 1/3 = 1.6 units pass the changes at 0.5, 1.0 and 1.5, so the walk must catch up on all
  // three within one update.
  s.Step(1, 1.0f / 3.0f);
  EXPECT_EQ(quick->iWalkAnimNo, 3);

  // A type of one frame never animates.
  Enemy* tank = s.Spawn(Info(Types::TankA, 3.0f, 100.0f), s.MakeWay({{0, -2}, {50, -2}}));
  EXPECT_FALSE(tank->bWalkAnim);
  s.StepSeconds(1.0f);
  EXPECT_EQ(tank->iWalkAnimNo, 0);
}

// All three enemies walk 2 units at speed 2 and so leave after about one second. Lives, coins and
// experience are noted first because the checks are about the change, not the level's starting
// values.
TEST(EnemyWalk, TheExitCostsExactlyOneLifeWhateverTheTypeAndPaysNothing) {
  EnemyScene s;
  Way* way = s.MakeWay({{0, 0}, {1, 0}, {1, 1}});
  const int iLifeBefore = s.level().iLifeRem;
  const int iCoinBefore = s.level().iCoinTarget;
  const int iExpBefore = s.level().iExpTarget;
  Enemy* gunner = s.Spawn(Info(Types::Gunner, 2.0f, 10.0f), way);
  Enemy* tank = s.Spawn(Info(Types::TankA, 2.0f, 10.0f), way);
  Enemy* suv = s.Spawn(Info(Types::Suv, 2.0f, 10.0f), way);

  s.StepSeconds(0.9f);
  EXPECT_EQ(s.level().iLifeRem, iLifeBefore);
  // This brings the time to 1.1 s; the extra tenth leaves room for the frames lost at the corner
  // and the last point.
  s.StepSeconds(0.2f);
  EXPECT_EQ(s.level().iLifeRem, iLifeBefore - 3);
  for (Enemy* e : {gunner, tank, suv}) {
    EXPECT_FALSE(e->gameObject()->activeSelf()) << "back in its pool";
    EXPECT_FALSE(s.InGame(e));
    // An exit ends in the same state and with the same zero health as a death, so the counters
    // further down are what tell the two apart.
    EXPECT_EQ(e->enemyState, Enemy::EnemyStates::Death);
    EXPECT_EQ(e->fHealth, 0.0f);
  }
  // Two more seconds show that an enemy which has left is not charged a second time.
  s.StepSeconds(2.0f);
  EXPECT_EQ(s.level().iLifeRem, iLifeBefore - 3);
  EXPECT_EQ(s.level().iCoinTarget, iCoinBefore);
  EXPECT_EQ(s.level().iExpTarget, iExpBefore);
  EXPECT_EQ(s.level().iEnemyExitedCount, 3);
  EXPECT_EQ(s.level().iEnemyKilledCount, 0);
  EXPECT_EQ(s.ActiveExplosions(), 0);
}

TEST(EnemyWalk, PauseStopsWalkFramesStatusAndFade) {
  EnemyScene s;
  Enemy* walker = s.Spawn(Info(Types::Gunner, 1.0f, 100.0f), s.MakeWay({{0, 0}, {50, 0}}));
  // Slow and acid both last 1 s, so they are still running when the pause comes after about a
  // quarter of a second.
  walker->Slow(0.2f, 1.0f);
  walker->Acid(std::array<float, 4>{0, 2, 0, 0}, 1.0f);
  Enemy* body = s.Spawn(Info(Types::Gunner, 1.0f, 5.0f), s.MakeWay({{0, 3}, {50, 3}}));
  s.StepSeconds(0.25f);
  // 10 damage against 5 health kills this enemy, and the next frame leaves its body fading but not
  // yet removed.
  body->Damage(std::array<float, 4>{10, 0, 0, 0});
  s.Step(1);

  const Vec3 p = walker->transform().position();
  const int iFrame = walker->iWalkAnimNo;
  const float fHealth = walker->fHealth;
  const float fSlowSec = walker->fSlowSec;
  const float fAcid = walker->fAcidEffectTime;
  const float fFade = body->fRemoveGameTimeRem;
  s.level().BtnPauseClick();
  ASSERT_TRUE(s.level().bPaused);
  // Three seconds would outlast the slow and the acid if they were still counted, so unchanged
  // values prove that their timers stood still.
  s.StepSeconds(3.0f);
  EXPECT_EQ(walker->transform().position(), p);
  EXPECT_EQ(walker->iWalkAnimNo, iFrame);
  EXPECT_EQ(walker->fHealth, fHealth);
  EXPECT_EQ(walker->fSlowSec, fSlowSec);
  EXPECT_EQ(walker->fAcidEffectTime, fAcid);
  EXPECT_EQ(body->fRemoveGameTimeRem, fFade);
  EXPECT_TRUE(body->gameObject()->activeSelf());

  s.level().BtnPauseClick();
  s.Step(1);
  EXPECT_GT(walker->transform().position().x, p.x);
  EXPECT_LT(body->fRemoveGameTimeRem, fFade);
}

TEST(EnemyWalk, AStartThatCannotPlaceTheEnemyLogsAndReturnsItToThePool) {
  engine::LogCapture quiet;  // the one-point way complains of itself too
  EnemyScene s;
  Way* good = s.MakeWay({{0, 0}, {5, 0}});
  Way* single = s.MakeWay({{0, 0}});
  struct {
    Types enemyType;
    Way* way;
    const char* sLog;
  } cases[] = {{Types::PonyC, good, "Enemy->StartGame : Missing enemy sprite set"},
               {Types::TankA, single, "Enemy->StartGame : invalid way"},
               {Types::TankA, nullptr, "Enemy->StartGame : invalid way"}};
  for (const auto& c : cases) {
    // Each case gets its own capture, otherwise the way message of the second case would also
    // satisfy the third.
    engine::LogCapture log;
    Enemy* e = s.Spawn(Info(c.enemyType, 1.0f, 10.0f), c.way);
    EXPECT_TRUE(log.has(c.sLog)) << c.sLog;
    EXPECT_FALSE(e->gameObject()->activeSelf());
    EXPECT_FALSE(s.InGame(e));
    s.StepSeconds(0.5f);
    // The level begins with 10 lives; a failed start must not be taken for an exit.
    EXPECT_EQ(s.level().iLifeRem, 10);
  }
}

TEST(EnemyWalk, APooledEnemyRestartsCleanAsAnotherType) {
  EnemyScene s;
  Way* way = s.MakeWay({{0, 0}, {10, 0}});
  Enemy* e = s.Spawn(Info(Types::Gunner, 1.0f, 10.0f), way);
  e->Slow(0.5f, 5.0f);
  e->Acid(std::array<float, 4>{1, 1, 1, 1}, 5.0f);
  // Slow, acid and announced damage are left on the enemy on purpose, so that every leftover would
  // show after the restart.
  e->DamagePre(std::array<float, 4>{4, 0, 0, 0});
  s.StepSeconds(1.0f);
  e->RemoveFromGame(true);
  ASSERT_FALSE(e->gameObject()->activeSelf());

  // Passing the old enemy makes the spawn reuse that object. It becomes a type with one frame and
  // other health, so values kept from the Gunner stand out.
  Enemy* again = s.Spawn(Info(Types::TankA, 3.0f, 40.0f), way, e);
  EXPECT_EQ(again, e);
  EXPECT_EQ(e->spriteSet->enemyType, Types::TankA);
  EXPECT_FALSE(e->bWalkAnim);
  EXPECT_EQ(e->iWalkAnimNo, 0);
  EXPECT_EQ(e->fHealth, 40.0f);
  EXPECT_EQ(e->fHealthPre, 40.0f);
  EXPECT_EQ(e->fSlowPer, 0.0f);
  EXPECT_EQ(e->fSlowSec, 0.0f);
  EXPECT_EQ(e->fAcidEffectTime, 0.0f);
  EXPECT_EQ(e->listDamagePerSecAcid, (Enemy::DamageVector{}));
  EXPECT_EQ(e->spriteRenderer->color(), (engine::Color{1, 1, 1, 1}));
  EXPECT_TRUE(e->listTurretCollide.empty());
  EXPECT_TRUE(e->srHealthBarRed->gameObject()->activeSelf());
  EXPECT_EQ(e->transform().position().x, 0.0f);
  // One entry means the removal took the enemy off the level's list and the restart added it just
  // once.
  EXPECT_EQ(s.level().listEnemyInGame.size(), 1u);
}

}  // namespace
}  // namespace enemies_test
