// Turret rotation and firing: the aim's turning rule and the picture it shows, the muzzle table,
// the shot countdown, the doomed-target rule, the rocket's two barrels, the flame splash, the
// tesla's bolts, and the looping-sound shares.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "TurretFixture.h"
#include "progression/US.h"

namespace turret_test {
namespace {

// Plays short scenes frame by frame and checks what a turret does in them: where its aim goes,
// when it fires, whom it hurts, and which bolts, flashes and sound shares it holds. Apart from the
// muzzle table, which is tested on a bare ShootPoint, a test builds a TurretScene, places a turret
// and enemies, advances it with Step and then reads the fields. Tests that loop over cases build a
// new scene per case, so no aim, countdown or pooled shot carries over. A frame lasts kDt, 1/64 s,
// and many step counts are chosen to fall just before or just after a deadline, so changing one
// can change what is proved.
Vec2 AtAngle(float fDeg, float fDist = 1.0f) {
  return {fDist * std::cos(fDeg * engine::kDegToRad), fDist * std::sin(fDeg * engine::kDegToRad)};
}

// ---- The muzzle table -----------------------------------------------------------------------------

struct MuzzleCase {
  float fRot;
  // The cases fill in x and y; depth is compared with the table's own 3.0 instead.
  Vec3 vExpected;
};

class ShootPointMirror : public ::testing::TestWithParam<MuzzleCase> {};

// The expected values follow one rule: the angle falls into a 15° step, rounded down, and steps
// beyond the first quarter run back through the table. 179° is step 11, so point 12 − 11 = 1, with
// x mirrored; 269° is step 17, so point 17 − 12 = 5, with both mirrored. Mirroring depends on the
// angle itself, not the step: 90° and 90.5° share point 6, but just the second has its x flipped.
TEST_P(ShootPointMirror, MirrorsTheQuarterTable) {
  ShootPoint sp;
  // The centre's depth differs from the points' depth on purpose: mirroring z as well would give 2
  // × 9 − 3 = 15 instead of 3.
  sp.vCenter = Vec3{0.1f, 0.2f, 9.0f};
  for (int k = 0; k < ShootPoint::iPointCount; ++k) {
    // Each point has its own x and y, so picking a neighbouring point cannot pass unnoticed.
    sp.vList[static_cast<std::size_t>(k)] = Vec3{1.0f + static_cast<float>(k), 2.0f + static_cast<float>(k), 3.0f};
  }
  const Vec3 v = sp.GetShootPoint(GetParam().fRot);
  EXPECT_FLOAT_EQ(v.x, GetParam().vExpected.x);
  EXPECT_FLOAT_EQ(v.y, GetParam().vExpected.y);
  EXPECT_FLOAT_EQ(v.z, 3.0f) << "depth is never mirrored";
}

// Point k is (1 + k, 2 + k); mirrored x is 0.2 − x, mirrored y is 0.4 − y.
INSTANTIATE_TEST_SUITE_P(Angles, ShootPointMirror,
                         ::testing::Values(MuzzleCase{0.0f, {1, 2}}, MuzzleCase{14.9f, {1, 2}},
                                           MuzzleCase{15.0f, {2, 3}}, MuzzleCase{90.0f, {7, 8}},
                                           MuzzleCase{90.5f, {0.2f - 7, 8}}, MuzzleCase{179.0f, {0.2f - 2, 3}},
                                           MuzzleCase{180.0f, {0.2f - 1, 0.4f - 2}},
                                           MuzzleCase{269.0f, {0.2f - 6, 0.4f - 7}},
                                           MuzzleCase{270.0f, {7, 0.4f - 8}}, MuzzleCase{359.9f, {2, 0.4f - 3}},
                                           MuzzleCase{360.0f, {1, 0.4f - 2}}));

// ---- Rotation -------------------------------------------------------------------------------------

TEST(TurretRotation, StartsDownAndTurnsTheShortWayAtItsSpeed) {
  struct Case {
    const char* what;
    float fEnemyAngle;
    float fFirstStep;  // signed degrees in the first frame
  };
  // At 360° a second one frame turns 360 / 64 = 5.625°. From 270° the enemy at 0° is 90° ahead,
  // the one at 180° is 90° behind, and the one at 90° is equally far both ways, which makes it the
  // tie case.
  for (const Case& c : {Case{"enemy to the right: counter-clockwise across 360", 0.0f, 360.0f * kDt},
                        Case{"enemy above, exactly half a turn: clockwise through 180", 90.0f, -360.0f * kDt},
                        Case{"enemy to the left: clockwise", 180.0f, -360.0f * kDt}}) {
    SCOPED_TRACE(c.what);
    TurretScene s;
    Turret* t = s.MakeTurret(Types::Gun, {0, 0});
    EXPECT_FLOAT_EQ(t->fRot, 270.0f);
    // Pictures are 22.5° apart, so 270 / 22.5 gives picture 12.
    EXPECT_EQ(t->iSpriteCur, 12);
    EXPECT_EQ(t->spriteRenderer->sprite(), t->listSpritesLevel0[12]);
    s.SpawnAt(AtAngle(c.fEnemyAngle));
    s.Step(1);
    EXPECT_NEAR(t->fRot, 270.0f + c.fFirstStep, 1e-3f);
    bool bPassed180 = false;
    float fLast = t->fRot;
    // 64 frames are a full turn at this speed, so the cap is reached only if the turret never gets
    // aimed.
    for (int i = 0; i < 64 && !t->bRotReady; ++i) {
      s.Step(1);
      if (c.fEnemyAngle == 90.0f) {
        EXPECT_LT(t->fRot, fLast) << "keeps turning clockwise";
        // Both comparisons include 180 because the aim can land on it exactly: 90° is 16 steps of
        // 5.625°.
        bPassed180 = bPassed180 || (t->fRot <= 180.0f && fLast >= 180.0f);
      }
      fLast = t->fRot;
    }
    ASSERT_TRUE(t->bRotReady);
    // A plain difference with no wrap at 360: for the enemy at 0° the aim must already read as a
    // small angle, since 350 would fail here although it is 10° off.
    EXPECT_LE(std::fabs(t->fRot - c.fEnemyAngle), t->fAnglePerSprite);
    if (c.fEnemyAngle == 90.0f) {
      EXPECT_TRUE(bPassed180);
    }
    // The turret counts as aimed before it points exactly at the enemy; half a second more is
    // ample for the last picture's width.
    s.Step(32);
    EXPECT_NEAR(t->fRot, c.fEnemyAngle, 1e-3f) << "settles on the aim";
  }
}

TEST(TurretRotation, ShowsTheNearestPicture) {
  struct Case {
    float fEnemyAngle;
    int iSprite;
    float fRotSprite;
  };
  // The picture is the angle divided by 22.5, rounded to the nearest: 11° gives 0.49 and picture
  // 0, 12° gives 0.53 and picture 1. 350° rounds to 16, which wraps to picture 0 while fRotSprite
  // stays at 360 rather than 0.
  for (const Case& c : {Case{350.0f, 0, 360.0f}, Case{340.0f, 15, 337.5f}, Case{0.0f, 0, 0.0f}, Case{90.0f, 4, 90.0f},
                        Case{11.0f, 0, 0.0f}, Case{12.0f, 1, 22.5f}, Case{200.0f, 9, 202.5f}}) {
    SCOPED_TRACE(c.fEnemyAngle);
    TurretScene s;
    Turret* t = s.MakeTurret(Types::Gun, {0, 0});
    s.SpawnAt(AtAngle(c.fEnemyAngle));
    s.Step(64);
    EXPECT_EQ(t->iSpriteCur, c.iSprite);
    EXPECT_NEAR(t->fRotSprite, c.fRotSprite, 1e-3f);
    EXPECT_EQ(t->spriteRenderer->sprite(), t->listSpritesLevel0[static_cast<std::size_t>(c.iSprite)]);
  }
}

TEST(TurretRotation, SlowAndTeslaNeverTurnAndAlwaysCountAsAimed) {
  for (Types type : {Types::Slow, Types::Tesla}) {
    TurretScene s;
    Turret* t = s.MakeTurret(type, {0, 0});
    EXPECT_FALSE(t->bRotEnable);
    // At 135° a turning turret would show picture 6, so staying at 0 shows that the enemy's
    // direction is ignored.
    s.SpawnAt(AtAngle(135.0f));
    s.Step(20);
    EXPECT_TRUE(t->bRotReady);
    EXPECT_EQ(t->iSpriteCur, 0);
    EXPECT_EQ(t->spriteRenderer->sprite(), t->listSpritesLevel0[0]);
  }
}

// ---- The shot countdown ---------------------------------------------------------------------------

TEST(TurretShot, FirstShotComesOneTenthAfterPurchaseAndEachNextAfterTheInterval) {
  TurretScene s;
  // The last argument leaves the turret as a preview, not yet activated, so the countdown can be
  // measured from Activate below.
  Turret* t = s.MakeTurret(Types::Gun, {0, 0}, 0, false);
  Enemy* e = s.SpawnAt({0, -1}, 0.0f, 1000.0f, {});  // straight below: aimed from the start
  s.Step(10);
  EXPECT_EQ(e->fHealth, 1000.0f) << "a previewed turret does not fire";
  ASSERT_FLOAT_EQ(t->listShotDamage[0], 6.0f) << "30 per second × 0.2 s";

  t->Activate();
  s.Step(6);  // 6/64 s < 0.1 s
  EXPECT_EQ(e->fHealth, 1000.0f);
  // The seventh frame brings the time to 7/64 s, about 0.109 s, the first frame past the 0.1 s
  // delay. In the same way the next shot needs 13 frames, 0.203 s, to pass 0.2 s.
  s.Step(1);
  EXPECT_FLOAT_EQ(e->fHealth, 994.0f);
  s.Step(12);  // 12/64 s < 0.2 s
  EXPECT_FLOAT_EQ(e->fHealth, 994.0f);
  s.Step(1);
  EXPECT_FLOAT_EQ(e->fHealth, 988.0f);

  s.Step(5);
  // Five frames of the old interval are already used, so without a restart the next shot would
  // come after 8 more frames, inside the 12 stepped below.
  t->UpgradeLevel();  // a full new interval from here, with level-1 damage (55.5 × 0.2)
  s.Step(12);
  EXPECT_FLOAT_EQ(e->fHealth, 988.0f);
  s.Step(1);
  EXPECT_NEAR(e->fHealth, 988.0f - 11.1f, 1e-3f);
}

TEST(TurretShot, ATurretWithNobodyInRangeKeepsCountingDownAndFiresAtTheFirstComer) {
  TurretScene s;
  Turret* t = s.MakeTurret(Types::Gun, {0, 0});
  s.Step(30);  // 30/64 s alone: past the first delay and a whole interval
  EXPECT_LT(t->fShotSecRem, 0.0f);
  Enemy* e = s.SpawnAt({0, -1}, 0.0f, 1000.0f, {});  // straight below: aimed from the start
  s.Step(2);
  EXPECT_FLOAT_EQ(e->fHealth, 994.0f) << "the shot was ready";
  // Firing sets the countdown back to the full interval and the second frame takes off one kDt.
  // The time spent below zero is not made up: one shot is fired, not several.
  EXPECT_FLOAT_EQ(t->fShotSecRem, t->fShotSecMax - kDt);
}

TEST(TurretShot, AFreshlyDoomedTargetIsNotFiredAtAndTheNextIsAtOnce) {
  TurretScene s;
  Turret* t = s.MakeTurret(Types::Canon, {0, 0});
  Enemy* a = s.SpawnAt({0, -1});
  // Two frames are enough to choose a target but too few for the 0.1 s first delay, so nothing has
  // been fired yet.
  s.Step(2);
  ASSERT_EQ(t->listTarget[0], a);
  // Another turret's projectile is now on its way and will kill it.
  a->fHealthPre = -1.0f;
  // With the two frames before, this is 22/64 s, well past the first delay, so a missing shot is
  // due to the target and not to the countdown.
  s.Step(20);
  EXPECT_TRUE(TurretScene::Busy(s.level().poolerPlasma).empty()) << "no shot at a doomed enemy";
  EXPECT_EQ(t->listTarget[0], nullptr);
  EXPECT_LE(t->fShotSecRem, 0.0f) << "the countdown is not restarted";

  Enemy* b = s.SpawnAt({0, -0.8f}, 0.0f, 1000.0f, {});
  s.Step(1);
  ASSERT_EQ(t->listTarget[0], b);
  ASSERT_EQ(TurretScene::Busy(s.level().poolerPlasma).size(), 1u) << "fired in the frame it was chosen";
  EXPECT_FLOAT_EQ(b->fHealthPre, 1000.0f - 200.0f) << "the shot's 100 Physical and 100 Poison are reserved";
  EXPECT_EQ(b->fHealth, 1000.0f) << "the projectile applies them on impact";
  EXPECT_FLOAT_EQ(t->fShotSecRem, 2.0f);
}

TEST(TurretShot, ProjectilesCarryTheirOwnCopyOfTheDamage) {
  TurretScene s;
  Turret* t = s.MakeTurret(Types::Canon, {0, 0});
  Enemy* e = s.SpawnAt({0, -1.2f}, 0.0f, 1000.0f, {});
  // Seven frames pass the 0.1 s delay, so the first projectile has left and is still on its way
  // when the turret levels up.
  s.Step(7);
  const auto busy = TurretScene::Busy(s.level().poolerPlasma);
  ASSERT_EQ(busy.size(), 1u);
  Bullet* bullet = busy[0]->getComponent<Bullet>();
  t->UpgradeLevel();
  EXPECT_FLOAT_EQ(bullet->listDamage[0], 100.0f) << "a level-up does not change shots on their way";
  EXPECT_EQ(bullet->goTarget, e->gameObject());
}

// ---- The rocket's barrels -------------------------------------------------------------------------

TEST(TurretShot, ALevelTwoRocketAlternatesItsBarrels) {
  struct Case {
    int iLevel;
    std::vector<float> listOffset;  // across the heading, in launch order
  };
  for (const Case& c : {Case{2, {-0.25f, 0.25f, -0.25f}}, Case{1, {0.0f, 0.0f}}}) {
    SCOPED_TRACE(c.iLevel);
    TurretScene s;
    Turret* t = s.MakeTurret(Types::Rocket, {0, 0}, c.iLevel);
    s.SpawnAt({0, -3});  // straight below; the muzzle is 0.5 below the turret
    std::vector<Vec3> listLaunch;
    std::vector<engine::GameObject*> listBusy;
    for (int i = 0; i < 64 * 6 && listLaunch.size() < c.listOffset.size(); ++i) {
      s.Step(1);
      const std::vector<engine::GameObject*> listNow = TurretScene::Busy(s.level().poolerRocket);
      for (engine::GameObject* go : listNow) {
        // A rocket counts as launched in the first frame it is seen busy, when it is still close
        // to the muzzle; reading its position later would mix in its flight.
        if (std::find(listBusy.begin(), listBusy.end(), go) == listBusy.end()) listLaunch.push_back(go->transform().position());
      }
      // Keeps just the last frame's rockets, not those of the whole run, so a pooled object that
      // came back and is launched again counts as a new launch.
      listBusy = listNow;
    }
    ASSERT_EQ(listLaunch.size(), c.listOffset.size());
    for (std::size_t i = 0; i < listLaunch.size(); ++i) {
      // Heading 270°: the rocket's up direction is +x.
      EXPECT_NEAR(listLaunch[i].x, c.listOffset[i], 0.01f) << "rocket " << i;
      EXPECT_NEAR(listLaunch[i].y, -0.5f, 0.02f) << "rocket " << i;
    }
    EXPECT_FLOAT_EQ(t->fRot, 270.0f);
  }
}

// ---- Flame and acid splash ------------------------------------------------------------------------

TEST(TurretShot, SprayShotsSplashAroundTheTargetWithinTheTurretsRange) {
  struct Case {
    Types type;
    float fHit;  // damage per second × interval, summed over the damage types
  };
  // A Flame hit comes to 48 health and an Acid hit to 19.5.
  for (const Case& c : {Case{Types::Flame, (120.0f + 120.0f) * 0.2f}, Case{Types::Acid, (65.0f + 65.0f) * 0.15f}}) {
    SCOPED_TRACE(TurUpgMngr::TurretTypeName(c.type));
    TurretScene s;
    Turret* t = s.MakeTurret(c.type, {0, 0});
    ASSERT_FLOAT_EQ(t->fFlameRad, 1.0f);
    // The range is 1.5 and an enemy's collider 0.3: centres up to 1.8 away are in range.
    Enemy* target = s.SpawnAt({0, -1.2f}, 0.0f, 100.0f, {});
    // The target has to be chosen while it is alone; the enemies added afterwards then play their
    // parts relative to it.
    s.Step(1);
    Enemy* near = s.SpawnAt({0.9f, -1.2f}, 0.0f, 100.0f, {});         // 0.9 from the target
    // About 1.63 from the turret, so within its range: the splash radius alone spares it. The
    // radius is measured to the centre, as the 0.3 collider would reach inside 1.0.
    Enemy* far = s.SpawnAt({-1.1f, -1.2f}, 0.0f, 100.0f, {});         // 1.1 from the target
    // 2.05 from the turret is beyond the 1.8 limit, although 0.85 from the target is inside the
    // splash radius, so the turret's range alone spares it.
    Enemy* outside = s.SpawnAt({0.0f, -2.05f}, 0.0f, 100.0f, {});     // 0.85 from it, out of range
    // Stops in the frame of the first hit, so the amounts below belong to a single shot.
    for (int i = 0; i < 20 && target->fHealth == 100.0f; ++i) s.Step(1);
    ASSERT_EQ(t->listTarget[0], target);
    // An acid hit also corrodes, and the acid may already have burnt one frame's worth.
    const float fAcidFrame = c.type == Types::Acid ? (65.0f + 65.0f) * kDt : 0.0f;
    EXPECT_GE(100.0f - target->fHealth, c.fHit - 1e-3f);
    // The allowance for acid is one frame of burning, 130 / 64, about 2 health.
    EXPECT_LE(100.0f - target->fHealth, c.fHit + fAcidFrame + 1e-3f);
    EXPECT_FLOAT_EQ(near->fHealth, target->fHealth) << "within the splash radius";
    EXPECT_EQ(far->fHealth, 100.0f) << "beyond the splash radius";
    EXPECT_EQ(outside->fHealth, 100.0f) << "next to the target but outside this turret's range";
    EXPECT_EQ(near->fAcidEffectTime > 0.0f, c.type == Types::Acid);
    EXPECT_EQ(far->fAcidEffectTime, 0.0f);
    EXPECT_EQ(TurretScene::Busy(s.level().poolerFlame).size(), 1u) << "and leaves a spray";
  }
}

// ---- The ice shot, the chasers and the spray's aim ------------------------------------------------

TEST(TurretShot, ASlowTurretLaunchesAnIceShotWhoseSlowGrowsWithTheLevel) {
  // The share slowed goes 0.3, 0.4, 0.5 over the three levels, while the duration is read from the
  // upgrade manager's own value for that level.
  for (int L = 0; L < 3; ++L) {
    SCOPED_TRACE(L);
    TurretScene s;
    s.MakeTurret(Types::Slow, {0, 0}, L);
    Enemy* e = s.SpawnAt({0, -1.2f}, 0.0f, 1000.0f, {});
    Bullet* ice = nullptr;
    for (int i = 0; i < 64 && !ice; ++i) {
      s.Step(1);
      const auto busy = TurretScene::Busy(s.level().poolerBulletIce);
      if (!busy.empty()) ice = busy[0]->getComponent<Bullet>();
    }
    ASSERT_NE(ice, nullptr) << "the ice shot comes from the ice pool";
    EXPECT_TRUE(TurretScene::Busy(s.level().poolerPlasma).empty());
    EXPECT_EQ(ice->bulletType, Bullet::BulletType::Ice);
    const float fSlowPer = 0.3f + 0.1f * static_cast<float>(L);
    const float fSlowSec = s.turUpgMngr->GetEffectTime(Types::Slow, L);
    EXPECT_FLOAT_EQ(ice->fSlowPer, fSlowPer);
    EXPECT_FLOAT_EQ(ice->fSlowSec, fSlowSec);
    // The shot has to fly first; the loop ends in the first frame that shows the slow on the
    // enemy.
    for (int i = 0; i < 128 && e->fSlowSec == 0.0f; ++i) s.Step(1);
    EXPECT_FLOAT_EQ(e->fSlowPer, fSlowPer) << "the hit slows the enemy";
    // The time may already be running down when it is read; 0.05 s covers about three frames.
    EXPECT_NEAR(e->fSlowSec, fSlowSec, 0.05f);
  }
}

// A Slow or Acid turret looks again every frame for an enemy it has not yet slowed or corroded:
// no event tells it that another weapon reached its target first.
TEST(TurretTargeting, SlowAndAcidTurretsMoveOnFromAnAffectedTargetAtTheNextFrame) {
  for (Types type : {Types::Slow, Types::Acid}) {
    SCOPED_TRACE(TurUpgMngr::TurretTypeName(type));
    TurretScene s;
    Turret* t = s.MakeTurret(type, {0, 0});
    Enemy* first = s.SpawnAt({0.2f, -1.0f}, 0.0f, 1000.0f, kImmune);
    s.Step(1);
    // Placed as the mirror image of the first, at the same distance from the turret, so nearness
    // gives no reason to switch.
    Enemy* second = s.SpawnAt({-0.2f, -1.0f}, 0.0f, 1000.0f, kImmune);
    // Three frames in total stay below the 0.1 s first delay, so the turret has not affected its
    // target itself and the effect applied below is what makes it move on.
    s.Step(2);
    ASSERT_EQ(t->listTarget[0], first);
    if (type == Types::Slow) {
      // Lasts far longer than the test, so the effect cannot run out before the turret looks
      // again.
      first->Slow(0.5f, 30.0f);
    } else {
      first->Acid(Enemy::DamageVector{0.0f, 0.0f, 0.0f, 1.0f}, 30.0f);
    }
    s.Step(1);
    EXPECT_EQ(t->listTarget[0], second);
  }
}

TEST(TurretRotation, SpraysAimAQuarterSecondAheadAndDriftOutAlongTheBarrel) {
  for (Types type : {Types::Flame, Types::Acid, Types::Gun}) {
    SCOPED_TRACE(TurUpgMngr::TurretTypeName(type));
    TurretScene s;
    Turret* t = s.MakeTurret(type, {0, 0});
    t->fRotPerSec = 1e6f;  // aims at once
    Enemy* e = s.SpawnAt({1.2f, 0.0f}, 2.0f, 1e6f, kImmune);  // walks down at 2 units a second
    s.Step(3);
    const Vec3 vAt = TurretScene::Pos(e);
    // Sprays aim where the enemy will be: 0.25 s at 2 units a second is 0.5 lower. With the enemy
    // at about (1.2, −0.09) a spray turret points near 334° and the Gun near 355.5°.
    const float fLead = type == Types::Gun ? 0.0f : 0.25f * 2.0f;
    float fExpected = std::atan2(vAt.y - fLead, vAt.x) * 57.29578f;
    // atan2 gives −180° to 180°, while fRot is counted from 0° to 360°.
    if (fExpected < 0.0f) fExpected += 360.0f;
    // One frame of walking, 0.031 units seen from 1.2 away, shifts the angle by about 1.5°.
    EXPECT_NEAR(t->fRot, fExpected, 1.5f);
    if (type == Types::Gun) continue;
    for (int i = 0; i < 64 && TurretScene::Busy(s.level().poolerFlame).empty(); ++i) s.Step(1);
    const auto busy = TurretScene::Busy(s.level().poolerFlame);
    ASSERT_FALSE(busy.empty());
    const FlameAnim* spray = busy[0]->getComponent<FlameAnim>();
    const Vec3 vOut = TurretScene::Pos(spray) - TurretScene::Pos(t);
    const float fLen = std::sqrt(vOut.x * vOut.x + vOut.y * vOut.y);
    // The length divides the direction below, so a spray lying exactly on the turret has to stop
    // the test here.
    ASSERT_GT(fLen, 0.0f);
    EXPECT_NEAR(spray->vForward.x, vOut.x / fLen, 0.05f) << "outward along the barrel";
    EXPECT_NEAR(spray->vForward.y, vOut.y / fLen, 0.05f);
  }
}

TEST(TurretRotation, ATurretIsAimedWithinOnePicturesAngle) {
  struct Case {
    float fOffBy;  // degrees between the aim and the target
    bool bReady;
  };
  // The limit is one picture's 22.5° on either side, so 22 counts as aimed and 23 does not.
  for (const Case& c : {Case{0.0f, true}, Case{22.0f, true}, Case{-22.0f, true}, Case{23.0f, false}, Case{-40.0f, false}}) {
    SCOPED_TRACE(c.fOffBy);
    TurretScene s;
    Turret* t = s.MakeTurret(Types::Gun, {0, 0});
    s.SpawnAt(AtAngle(90.0f), 0.0f, 1e6f, kImmune);
    t->fRotPerSec = 0.0f;  // holds the aim set below
    t->fRot = 90.0f + c.fOffBy;
    s.Step(2);
    EXPECT_EQ(t->bRotReady, c.bReady);
  }
}

// ---- The level's damage tally --------------------------------------------------------------------

// Every way a turret hurts (hits, projectiles on impact, sprays and their burn, acid over time,
// bolts) is tallied for its type, and the tally is the health the enemies lost: no overkill, no
// projectile that never landed.
TEST(TurretShot, TheDamageTallyOfEachTypeIsTheHealthItsEnemiesLost) {
  // With resistance to one damage type, the damage dealt and the health lost differ, so a tally
  // taken before resistance would not match.
  const EnemyInfo::ResistArray kHalfFire{0.0f, 0.5f, 0.0f, 0.0f};
  // The Slow turret only slows.
  for (Types type : {Types::Gun, Types::Mach, Types::Gaus, Types::Laser, Types::Canon, Types::Plasma,
                     Types::Flame, Types::Acid, Types::Rocket, Types::Tesla}) {
    SCOPED_TRACE(TurUpgMngr::TurretTypeName(type));
    TurretScene s;
    s.MakeTurret(type, {0, 0});
    std::vector<Enemy*> listEnemy;
    for (float x : {-0.4f, 0.0f, 0.4f}) listEnemy.push_back(s.SpawnAt({x, -1.0f}, 0.0f, 150.0f, kHalfFire));
    s.StepSeconds(6.0f);
    float fLost = 0.0f;
    // Health can end below zero, so it is cut off there: a hit of 100 on an enemy with 10 left
    // counts as 10.
    for (const Enemy* e : listEnemy) fLost += 150.0f - std::max(e->fHealth, 0.0f);
    ASSERT_GT(fLost, 0.0f);
    for (int t = 0; t < TurUpgMngr::iTurretCount; ++t) {
      const float fTally = s.level().stats.listDamage[static_cast<std::size_t>(t)];
      // The other types must stay at zero, so damage credited to the wrong type fails as surely as
      // a wrong amount.
      EXPECT_NEAR(fTally, t == static_cast<int>(type) ? fLost : 0.0f, 0.01f) << TurUpgMngr::TurretTypeName(t);
    }
  }
}

TEST(TurretShot, AProjectileWhoseTargetDiesOnTheWayIsNotTallied) {
  TurretScene s;
  s.MakeTurret(Types::Canon, {0, 0});
  Enemy* e = s.SpawnAt({0, -1.4f}, 0.0f, 1000.0f, {});
  // Waits for the projectile to be in flight; killing the enemy earlier would leave no shot to
  // lose its target.
  for (int i = 0; i < 64 && TurretScene::Busy(s.level().poolerPlasma).empty(); ++i) s.Step(1);
  ASSERT_EQ(TurretScene::Busy(s.level().poolerPlasma).size(), 1u);
  e->Damage(Enemy::DamageVector{1000.0f, 0.0f, 0.0f, 0.0f});  // the player's bomb, say
  // Gives the projectile time to finish its flight; counting its damage at launch, or on a dead
  // target, would show in the tally.
  s.StepSeconds(1.0f);
  EXPECT_EQ(s.level().stats.listDamage[static_cast<std::size_t>(Types::Canon)], 0.0f);
}

// ---- Tesla and the looping sounds -----------------------------------------------------------------

TEST(TurretShot, TeslaBurnsTwoTargetsThroughTwoBoltsEachHoldingASoundShare) {
  TurretScene s;
  Turret* t = s.MakeTurret(Types::Tesla, {0, 0});
  engine::GameObject* bolt0 = t->teslaBolt_0->gameObject();
  engine::GameObject* bolt1 = t->teslaBolt_1->gameObject();
  EXPECT_FALSE(bolt0->activeSelf());
  EXPECT_FALSE(bolt1->activeSelf());

  Enemy* a = s.SpawnAt({0, -1}, 0.0f, 10000.0f, {});
  s.Step(1);
  EXPECT_TRUE(bolt0->activeSelf());
  EXPECT_FALSE(bolt1->activeSelf());
  EXPECT_EQ(s.soundMngr->iTeslaCount, 1);
  // The bolt ends near the enemy rather than exactly on it: the offset lies between 0 and 0.2 on
  // both axes, so from (0, −1) it reaches at most (0.2, −0.8).
  const Vec3 vEnd = t->teslaBolt_0->vEnd;
  EXPECT_GE(vEnd.x, 0.0f);
  EXPECT_LE(vEnd.x, 0.2f);
  EXPECT_GE(vEnd.y, -1.0f);
  EXPECT_LE(vEnd.y, -0.8f);
  EXPECT_NEAR(Vec2::distance(t->teslaBolt_0->vBegin.xy(), {0, 0}), 0.5f, 1e-3f) << "from the coil's rim";
  // 200 per second in each of the four damage types, every frame.
  EXPECT_NEAR(a->fHealth, 10000.0f - 800.0f * kDt, 1e-2f);

  Enemy* b = s.SpawnAt({0.5f, -1}, 0.0f, 10000.0f, {});
  s.Step(1);
  EXPECT_TRUE(bolt1->activeSelf());
  EXPECT_EQ(s.soundMngr->iTeslaCount, 2);
  EXPECT_EQ(t->teslaBolt_0->vBegin, t->teslaBolt_1->vBegin) << "both bolts leave from one point";
  // Together with the two frames before, the first enemy has burnt for 64 frames, a full second,
  // and the second for 63.
  s.Step(62);
  EXPECT_NEAR(a->fHealth, 10000.0f - 800.0f, 1.0f) << "continuous: per second, whatever the interval";
  EXPECT_NEAR(b->fHealth, 10000.0f - 800.0f * 63.0f * kDt, 1.0f);

  // Moved out of range while the other stays: the second bolt must go dark and return its share,
  // and the first must keep burning.
  b->transform().setPosition(Vec3{6, 0, 0});
  s.Step(1);
  EXPECT_FALSE(bolt1->activeSelf());
  EXPECT_EQ(s.soundMngr->iTeslaCount, 1);

  a->transform().setPosition(Vec3{-6, 0, 0});
  s.Step(1);
  EXPECT_FALSE(bolt0->activeSelf()) << "nobody left in range";
  EXPECT_EQ(s.soundMngr->iTeslaCount, 0);

  // A new enemy lights the first bolt again and takes a new share, so losing the last target does
  // not switch the turret off for good.
  Enemy* c = s.SpawnAt({0, 1}, 0.0f, 10000.0f, {});
  s.Step(1);
  EXPECT_TRUE(bolt0->activeSelf());
  EXPECT_EQ(s.soundMngr->iTeslaCount, 1);
  (void)c;
  t->gameObject()->setActive(false);  // sold
  EXPECT_EQ(s.soundMngr->iTeslaCount, 0) << "gives back every share";
}

TEST(TurretShot, MachineGunsBlinkTheirFlashAndHoldOneShareWhileFiring) {
  TurretScene s;
  Turret* gun = s.MakeTurret(Types::Gun, {0, 0});
  // Three units apart, with an enemy below each, so that one gun can lose its target while the
  // other goes on firing.
  Turret* mach = s.MakeTurret(Types::Mach, {3, 0});
  Enemy* a = s.SpawnAt({0, -1});
  Enemy* b = s.SpawnAt({3, -1});
  s.Step(1);
  // The share is held from the first frame with a target, before the 0.1 s first delay is over.
  EXPECT_EQ(s.soundMngr->iMachGunCount, 2);
  int iLit = 0;
  for (int i = 0; i < 64; ++i) {
    s.Step(1);
    iLit += gun->goGunShoot->activeSelf() ? 1 : 0;
  }
  // A 0.1 s blink lit while more than half of it is left: about half the frames.
  EXPECT_GE(iLit, 22);
  EXPECT_LE(iLit, 38);
  EXPECT_EQ(s.soundMngr->iMachGunCount, 2) << "one share each, not one per frame";
  const Vec3 vFlash = gun->goGunShoot->transform().position();
  EXPECT_NEAR(vFlash.x, 0.0f, 1e-4f);
  EXPECT_NEAR(vFlash.y, -0.5f, 1e-4f) << "at the muzzle of the picture shown";
  EXPECT_FLOAT_EQ(gun->goGunShoot->transform().rotation(), 270.0f);

  a->transform().setPosition(Vec3{-6, 0, 0});
  s.Step(2);
  EXPECT_FALSE(gun->goGunShoot->activeSelf());
  EXPECT_EQ(s.soundMngr->iMachGunCount, 1);
  // Its enemy is still in range, so the share comes back because the turret is switched off, not
  // because it lost its target.
  mach->gameObject()->setActive(false);
  EXPECT_EQ(s.soundMngr->iMachGunCount, 0);
  (void)b;
}

// ---- Levels ---------------------------------------------------------------------------------------

TEST(TurretLevels, ValuesRangeAndIconsFollowTheLevel) {
  TurretScene s;
  // Has to be set before the turret is made, since the damage icons checked below depend on which
  // types are available by then.
  US::ins->iLevelUserMax = 0;
  Turret* t = s.MakeTurret(Types::Rocket, {0, 0}, 0, false);
  EXPECT_FLOAT_EQ(t->cirCol2d->radius(), 3.5f);
  // The range picture is scaled to the diameter plus 0.5: 7.5 for a radius of 3.5.
  EXPECT_FLOAT_EQ(t->srTurRadius->transform().localScale().x, 2.0f * 3.5f + 0.5f);
  EXPECT_TRUE(t->srTurRadius->visible()) << "previewed: range shown";
  EXPECT_EQ(t->srDmg0->sprite(), s.listIcon[0]);
  EXPECT_EQ(t->srDmg1->sprite(), nullptr) << "Lightning is not yet available";
  t->Activate();
  EXPECT_FALSE(t->srTurRadius->visible());
  EXPECT_EQ(s.level().listTurretInGame.back(), t);

  // Raised before the level-ups, because those are what refresh the icons.
  US::ins->iLevelUserMax = 30;
  t->UpgradeLevel();
  t->UpgradeLevel();
  // Leaves the turret at level 2; without this limit the level would go past the last set of
  // values.
  t->UpgradeLevel();  // there is no level 3
  EXPECT_EQ(t->iLevel, 2);
  EXPECT_FLOAT_EQ(t->cirCol2d->radius(), 5.5f);
  EXPECT_FLOAT_EQ(t->fShotSecMax, 1.0f);
  EXPECT_FLOAT_EQ(t->listShotDamage[3], 145.0f) << "145 per second × 1 s in each type";
  EXPECT_EQ(t->srDmg1->sprite(), s.listIcon[2]) << "a damage type that became available shows after a level-up";
  // Still picture 12, since no enemy has turned the aim away from 270°; just the set of pictures
  // changes with the level.
  EXPECT_EQ(t->spriteRenderer->sprite(), t->listSpritesLevel2[12]) << "the level's own picture";
}

}  // namespace
}  // namespace turret_test
