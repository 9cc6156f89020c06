// Projectiles from the game's pools: they home on their own target and hit nothing else, apply
// their own copy of the damage (an ice shot slows as well), vanish without effect when their
// target is gone, stand still while paused, and a rocket's speed builds up for 0.65 s only.

#include <gtest/gtest.h>

#include <cmath>

#include "ShotsFixture.h"

namespace shots_test {
namespace {

using BulletType = Bullet::BulletType;

// Starts the shot through the call that belongs to its type. The ice shot also carries a slow of
// 0.3 for 2 s, numbers the first test relies on.
void Start(Bullet* b, BulletType type, Enemy* target, const V& listDamage) {
  switch (type) {
    case BulletType::Ice: b->StartGameIce(target->gameObject(), 0.3f, 2.0f, listDamage); break;
    case BulletType::Rocket: b->StartGameRocket(target->gameObject(), listDamage); break;
    default: b->StartGamePlasma(target->gameObject(), listDamage); break;
  }
}

// Must be used with the same type as Start, since each type has its own pool.
Pooler* PoolOf(ShotScene& s, BulletType type) {
  switch (type) {
    case BulletType::Ice: return s.poolerBulletIce;
    case BulletType::Rocket: return s.poolerRocket;
    default: return s.poolerPlasma;
  }
}

struct ShotCase {
  BulletType type;
  int iExplosions;  // left where the shot ends
};
const ShotCase kShots[] = {{BulletType::Ice, 0}, {BulletType::Rocket, 1}, {BulletType::Plasma, 1}};

TEST(Bullet, HomesOnItsOwnTargetPassingThroughOthersAndAppliesItsOwnCopy) {
  for (const ShotCase& c : kShots) {
    SCOPED_TRACE(static_cast<int>(c.type));
    ShotScene s;
    // The target crosses the line of fire upwards; a decoy stands in the way.
    Enemy* target = s.Spawn(Info(Types::TankA, 1.0f, 100.0f), s.MakeWay({{4.0f, -0.5f}, {4.0f, 8.0f}}), s.Collider());
    // The standing slow is stronger but shorter than the ice shot's 0.3 for 2 s, so strength and
    // duration can be seen to be settled separately.
    target->Slow(0.5f, 1.0f);
    Enemy* decoy = s.Stand(Vec2{2.0f, 0.0f});
    Bullet* b = s.Launch(PoolOf(s, c.type), Vec3{0.0f, 0.0f});
    V listDamage{10.0f, 20.0f, 0.0f, 0.0f};
    Start(b, c.type, target, listDamage);
    listDamage.fill(1000.0f);  // the turret's vector changes later: the shot keeps its own

    int iFrames = 0;
    // The frame limit ends the loop if the shot never arrives; the assertion after it then reports
    // that.
    while (b->gameObject()->activeSelf() && iFrames < 300) {
      s.Step(1);
      ++iFrames;
    }
    ASSERT_FALSE(b->gameObject()->activeSelf()) << "never arrived";
    // 100 - (10 + 20) = 70. Reading the changed list instead would have cost far more than the
    // tank's health.
    EXPECT_FLOAT_EQ(target->fHealth, 70.0f);
    EXPECT_FLOAT_EQ(decoy->fHealth, 100.0f);
    EXPECT_EQ(decoy->fSlowSec, 0.0f);
    EXPECT_FLOAT_EQ(target->fSlowPer, 0.5f) << "the larger slow stays";
    if (c.type == BulletType::Ice) {
      EXPECT_GT(target->fSlowSec, 1.9f) << "the ice shot's 2 s replaced the 1 s left";
    } else {
      EXPECT_LT(target->fSlowSec, 1.0f);
    }
    EXPECT_EQ(s.Active(s.poolerShotExp), c.iExplosions);
    if (c.iExplosions == 1) {
      // Exactly one explosion is active here, so if it is not the first in the pool the second is
      // taken.
      const Vec3 vExp = s.poolerShotExp->list[0]->activeSelf() ? s.poolerShotExp->list[0]->transform().position()
                                                                : s.poolerShotExp->list[1]->transform().position();
      EXPECT_LT(Vec2::distance(vExp.xy(), target->transform().position().xy()), 0.6f) << "explodes on the target";
    }
  }
}

TEST(Bullet, VanishesWithoutEffectWhenItsTargetIsGone) {
  for (const ShotCase& c : kShots) {
    SCOPED_TRACE(static_cast<int>(c.type));
    ShotScene s;
    Enemy* target = s.Stand(Vec2{8.0f, 0.0f}, 10.0f);
    // Stands in the line of fire close to the muzzle, where a shot that picked a new target or
    // hurt its surroundings would show.
    Enemy* bystander = s.Stand(Vec2{0.6f, 0.0f});
    Bullet* b = s.Launch(PoolOf(s, c.type), Vec3{0.0f, 0.0f});
    Start(b, c.type, target, V{50.0f, 0.0f, 0.0f, 0.0f});
    // Three frames put the shot in flight but leave it well short of the target 8 units away.
    s.Step(3);
    ASSERT_TRUE(b->gameObject()->activeSelf());

    target->Damage(V{100.0f, 0.0f, 0.0f, 0.0f});  // another turret's kill: the tank is gone at once
    ASSERT_FALSE(target->gameObject()->activeSelf());
    s.Step(1);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    // Rocket and plasma still leave their explosion when the target is gone; the further 64 frames
    // below show that it harms nobody.
    EXPECT_EQ(s.Active(s.poolerShotExp), c.iExplosions);
    s.Step(64);
    EXPECT_FLOAT_EQ(bystander->fHealth, 100.0f);
    EXPECT_EQ(bystander->fSlowSec, 0.0f);
  }
}

TEST(Bullet, StandsStillAndDoesNotTurnWhilePaused) {
  ShotScene s;
  Enemy* target = s.Stand(Vec2{0.0f, 5.0f});
  // Launched facing right while the target is straight above, so any turning during the pause
  // would show in the rotation.
  Bullet* b = s.Launch(s.poolerRocket, Vec3{0.0f, 0.0f}, 0.0f);
  b->StartGameRocket(target->gameObject(), V{1.0f, 0.0f, 0.0f, 0.0f});
  s.level().bPaused = true;
  s.Step(30);
  EXPECT_EQ(b->transform().position().xy(), (Vec2{0.0f, 0.0f}));
  EXPECT_EQ(b->transform().rotation(), 0.0f);
  // The build-up of speed has to wait as well; otherwise a paused rocket would resume faster than
  // it stopped.
  EXPECT_EQ(b->fSpeed, Bullet::fSpeedRocket);

  s.level().bPaused = false;
  s.Step(1);
  EXPECT_FLOAT_EQ(b->transform().rotation(), 90.0f);
  EXPECT_GT(b->transform().position().y, 0.0f);
}

TEST(Bullet, ARocketAcceleratesForItsFirst065SecondsOnly) {
  struct Rate {
    int iFps;
    float fTopSpeed;
  };
  // The speed grows by frame, not by elapsed time: 0.65 s holds about 39 frames at 60 per second
  // but only about half as many at 30, hence the lower top speed.
  for (const Rate r : {Rate{60, 10.5f}, Rate{30, 9.4f}}) {
    SCOPED_TRACE(r.iFps);
    ShotScene s;
    // Far enough away that two seconds at about 10 units per second cannot reach it.
    Enemy* target = s.Stand(Vec2{200.0f, 0.0f});
    Bullet* b = s.Launch(s.poolerRocket, Vec3{0.0f, 0.0f});
    b->StartGameRocket(target->gameObject(), V{});
    const float dt = 1.0f / static_cast<float>(r.iFps);
    // As many frames as the rate make one second, which is past the 0.65 s of build-up.
    s.Step(r.iFps, dt);
    const float fSpeedAt1s = b->fSpeed;
    EXPECT_NEAR(fSpeedAt1s, r.fTopSpeed, 0.1f);
    const float x1 = b->transform().position().x;
    s.Step(r.iFps, dt);
    // Compared exactly: after the build-up the speed must not change at all.
    EXPECT_EQ(b->fSpeed, fSpeedAt1s);
    EXPECT_NEAR(b->transform().position().x - x1, fSpeedAt1s, 0.01f) << "one second at the top speed";
  }
}

}  // namespace
}  // namespace shots_test
