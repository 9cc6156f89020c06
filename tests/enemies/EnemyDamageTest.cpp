// Enemies taking damage: the damage-vector rule against resistances, the kill (paid once, out of
// the registry at once, explosion or fading body), slow and acid over time, the tint, the health
// bar and the badges, and what an enemy tells the level and the turrets when it leaves play.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "enemies/EnemyDisableCallBack.h"
#include "platform/core/Log.h"

namespace enemies_test {
namespace {

using V = std::array<float, 4>;
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};

// listDamage is a vector, not a V, so a case can be shorter or longer than the four resistances.
// fExpected is what is taken from 100 health; a negative value means the hit heals.
struct DamageCase {
  const char* what;
  V listResist;
  std::vector<float> listDamage;
  float fExpected;
};

class EnemyDamageRule : public ::testing::TestWithParam<DamageCase> {};

TEST_P(EnemyDamageRule, SumsAmountTimesOneMinusResistance) {
  const DamageCase& c = GetParam();
  EnemyScene s;
  // With 100 health no case comes near a kill. That matters because a kill sets fHealth to 0,
  // which would hide the amount that was actually dealt.
  Enemy* e = s.Spawn(Info(Types::TankA, 1.0f, 100.0f, c.listResist), s.MakeWay({{0, 0}, {9, 0}}));
  EXPECT_FLOAT_EQ(e->GetDamageTotal(c.listDamage), c.fExpected);
  e->Damage(c.listDamage);
  EXPECT_FLOAT_EQ(e->fHealth, 100.0f - c.fExpected);
  // The same hit is applied once through Damage and once through DamagePre. Checking fHealthPre
  // between the two calls shows that they work on separate values; afterwards both stand at 100
  // minus the expected amount.
  EXPECT_EQ(e->fHealthPre, 100.0f) << "only reserved damage lowers the prediction";
  e->DamagePre(c.listDamage);
  EXPECT_FLOAT_EQ(e->fHealthPre, 100.0f - c.fExpected);
}

// Each entry counts as amount × (1 − resistance). The third case gives 10 × 0.5 + 8 × 0.75 + 3 × 1
// + 10 × 0.1 = 15, the short vector 2 × 1 + 4 × 0.5 = 4, and the last 10 × (1 − 1.5) = −5, which
// leaves the enemy at 105 health.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyDamageRule,
    ::testing::Values(DamageCase{"half resistance", {0.5f, 0, 0, 0}, {10, 0, 0, 0}, 5.0f},
                      DamageCase{"immune", {1, 0, 0, 0}, {10, 0, 0, 0}, 0.0f},
                      DamageCase{"every type its own", {0.5f, 0.25f, 0, 0.9f}, {10, 8, 3, 10}, 5 + 6 + 3 + 1.0f},
                      DamageCase{"a short vector counts its entries only", {0, 0.5f, 0, 0}, {2, 4}, 4.0f},
                      DamageCase{"entries past the four types are ignored", {}, {1, 1, 1, 1, 50}, 4.0f},
                      DamageCase{"resistance above 1 heals, uncapped", {1.5f, 0, 0, 0}, {10, 0, 0, 0}, -5.0f}));

TEST(EnemyDamage, ScaledHitsAndReservations) {
  EnemyScene s;
  Enemy* e = s.Spawn(Info(Types::TankA, 1.0f, 100.0f, {0, 0.5f, 0, 0}), s.MakeWay({{0, 0}, {9, 0}}));
  // Resistance and multiplier both apply: the first type deals 10 × 1 × 0.5 = 5, the second 10 ×
  // 0.5 × 0.5 = 2.5, so 92.5 health is left.
  e->DamageWithMult(V{10, 10, 0, 0}, 0.5f);
  EXPECT_FLOAT_EQ(e->fHealth, 100.0f - 5.0f - 2.5f);
  // The reservation is 20 × 0.5 × 2 = 20. It is taken from the full 100, because the scaled hit
  // above lowered only fHealth.
  e->DamagePreWithMult(V{0, 20, 0, 0}, 2.0f);
  EXPECT_FLOAT_EQ(e->fHealthPre, 100.0f - 20.0f);
}

TEST(EnemyDamage, AKillPaysOnceAndLeavesTheRegistryAtOnce) {
  EnemyScene s;
  Way* way = s.MakeWay({{0, 0}, {9, 0}});
  // A second tank on the same way serves as the control: it has to stay registered when its
  // neighbour dies, and later it accounts for the one life that is lost.
  Enemy* other = s.Spawn(Info(Types::TankA, 1.0f, 100.0f), way);
  Enemy* e = s.Spawn(Info(Types::TankA, 1.0f, 8.0f), way);
  // Three frames move the tank off the first point, so the explosion check below can tell the
  // place of death from the start of the way.
  s.Step(3);
  const int iCoin = s.level().iCoinTarget;
  const int iExp = s.level().iExpTarget;
  const Vec3 vAt = e->transform().position();

  // Of 8 health the first hit leaves 3, so nothing may be paid or unregistered yet. The second hit
  // kills.
  e->Damage(V{5, 0, 0, 0});
  EXPECT_TRUE(s.InGame(e));
  EXPECT_EQ(s.level().iCoinTarget, iCoin);
  e->Damage(V{5, 0, 0, 0});
  e->Damage(V{5, 0, 0, 0});  // after the killing hit: ignored
  // 7 coins and 3 experience are the rewards that Info() puts into every test record. A third hit
  // that still counted would show here as 14 and 6.
  EXPECT_EQ(s.level().iCoinTarget, iCoin + 7);
  EXPECT_EQ(s.level().iExpTarget, iExp + 3);
  EXPECT_EQ(s.level().iEnemyKilledCount, 1);
  EXPECT_FALSE(s.InGame(e));
  EXPECT_TRUE(s.InGame(other));
  EXPECT_FALSE(e->gameObject()->activeSelf()) << "a tank is gone at once";
  EXPECT_EQ(e->enemyState, Enemy::EnemyStates::Death);
  EXPECT_EQ(e->fHealth, 0.0f);
  EXPECT_FALSE(e->srHealthBarRed->gameObject()->activeSelf());

  // Its explosion stands where it died, started from the first frame.
  ASSERT_EQ(s.ActiveExplosions(), 1);
  // The pool holds two objects and exactly one is active, as asserted just above, so if it is not
  // list[1] it must be list[0].
  engine::GameObject* goExp = s.poolerExp->list[1]->activeSelf() ? s.poolerExp->list[1] : s.poolerExp->list[0];
  EXPECT_EQ(goExp->transform().position(), vAt);
  EXPECT_EQ(goExp->getComponent<SpriteAnim>()->iSprite, 0);

  // The body cannot reach the exit later.
  const int iLife = s.level().iLifeRem;
  // The way is 9 units long and the tanks move at 1 unit per second, so 12 s would have been
  // enough for both to reach the exit.
  s.StepSeconds(12.0f);
  EXPECT_EQ(s.level().iLifeRem, iLife - 1) << "only the other tank got through";
  EXPECT_EQ(s.level().iCoinTarget, iCoin + 7);
}

TEST(EnemyDamage, AHitToExactlyZeroKills) {
  EnemyScene s;
  Enemy* e = s.Spawn(Info(Types::TankA, 1.0f, 10.0f), s.MakeWay({{0, 0}, {9, 0}}));
  // 4 + 6 without resistances takes exactly the 10 health there is, so the kill condition has to
  // include zero and not only negative health.
  e->Damage(V{4, 0, 6, 0});
  EXPECT_EQ(e->enemyState, Enemy::EnemyStates::Death);
  EXPECT_FALSE(s.InGame(e));
}

TEST(EnemyDamage, AKilledHumanoidLiesDownAndFadesOutsideTheRegistry) {
  EnemyScene s;
  // The way leads straight down, so the enemy faces the bottom when it dies, and that direction
  // selects spriteHumanoidDeathBottom below.
  Enemy* e = s.Spawn(Info(Types::Gunner, 1.0f, 5.0f), s.MakeWay({{0, 0}, {0, -9}}));
  s.Step(2);
  e->Damage(V{0, 0, 9, 0});
  EXPECT_FALSE(s.InGame(e)) << "leaves the registry at the kill, not after the fade";
  EXPECT_TRUE(e->gameObject()->activeSelf());
  EXPECT_EQ(e->enemyState, Enemy::EnemyStates::Death);
  EXPECT_EQ(e->spriteRenderer->sprite(), e->spriteSet->spriteHumanoidDeathBottom);
  EXPECT_EQ(s.ActiveExplosions(), 0) << "a body, not an explosion";
  EXPECT_EQ(s.level().iCoinTarget, 7);

  const Vec3 vAt = e->transform().position();
  s.StepSeconds(0.5f);
  // The fixture sets the fade to 1 s, so half a second leaves half the alpha. The tolerance of
  // 0.02 allows for a difference of one frame of 1/64 s.
  EXPECT_NEAR(e->spriteRenderer->color().a, 0.5f, 0.02f);
  EXPECT_EQ(e->transform().position(), vAt) << "a body does not walk";
  e->Damage(V{100, 0, 0, 0});
  e->Slow(0.5f, 1.0f);
  EXPECT_EQ(s.level().iCoinTarget, 7) << "hits on a body are ignored";
  // The body has now faded for about 0.95 s in total and must still be active; the next 0.1 s
  // carries it past the full second.
  s.StepSeconds(0.45f);
  EXPECT_TRUE(e->gameObject()->activeSelf());
  s.StepSeconds(0.1f);
  EXPECT_FALSE(e->gameObject()->activeSelf());
  EXPECT_EQ(s.level().iCoinTarget, 7);
  EXPECT_EQ(s.level().iLifeRem, 10);
}

TEST(EnemyDamage, SlowKeepsTheLargerOfEachValueAndRunsOut) {
  EnemyScene s;
  Enemy* e = s.Spawn(Info(Types::TankA, 2.0f, 100.0f), s.MakeWay({{0, 0}, {90, 0}}));
  e->Slow(0.5f, 1.0f);
  e->Slow(0.3f, 2.0f);
  // Strength and time are compared separately: 0.5 comes from the first call and 2.0 from the
  // second, so the result outlasts the stronger slow and is stronger than the longer one. The
  // speed becomes 2 × (1 − 0.5) = 1.
  EXPECT_EQ(e->fSlowPer, 0.5f);
  EXPECT_EQ(e->fSlowSec, 2.0f);
  EXPECT_EQ(e->GetCurrentSpeed(), 1.0f);
  // Just short of 2 s the slow still has its full strength: it does not fade out, it ends at once,
  // and then both values go back to zero.
  s.StepSeconds(1.95f);
  EXPECT_EQ(e->fSlowPer, 0.5f);
  s.StepSeconds(0.1f);
  EXPECT_EQ(e->fSlowPer, 0.0f);
  EXPECT_EQ(e->fSlowSec, 0.0f);
  EXPECT_EQ(e->GetCurrentSpeed(), 2.0f);
  EXPECT_EQ(e->spriteRenderer->color(), kWhite);

  // More than a full slow stops the enemy; it never walks backwards.
  e->Slow(1.5f, 1.0f);
  const Vec3 p = e->transform().position();
  s.StepSeconds(0.5f);
  // The stored slow is capped at 1, which makes the speed 2 × (1 − 1) = 0. With 1.5 kept as it is,
  // the speed would be −1.
  EXPECT_EQ(e->fSlowPer, 1.0f);
  EXPECT_EQ(e->transform().position(), p);
  EXPECT_EQ(e->iPointTarget, 1);
}

TEST(EnemyDamage, AcidDealsItsRateThroughResistancesForItsTime) {
  EnemyScene s;
  // At 0.1 units per second on a way of 90 units the enemy stays far from the exit, so only the
  // acid can change its state during the test.
  Enemy* e = s.Spawn(Info(Types::TankA, 0.1f, 100.0f, {0, 0.5f, 0, 0}), s.MakeWay({{0, 0}, {90, 0}}));
  e->Acid(V{0, 4, 0, 0}, 3.0f);
  e->Acid(V{1, 2, 0, 0}, 1.0f);  // weaker where it is weaker: each value keeps the larger
  EXPECT_EQ(e->listDamagePerSecAcid, (Enemy::DamageVector{1, 4, 0, 0}));
  EXPECT_EQ(e->fAcidEffectTime, 3.0f);
  s.StepSeconds(3.0f);
  // (1 + 4 × 0.5) per second for 3 s; the last frame still deals a whole frame.
  EXPECT_NEAR(100.0f - e->fHealth, 9.0f, 0.01f);
  EXPECT_EQ(e->fAcidEffectTime, 0.0f);
  EXPECT_EQ(e->listDamagePerSecAcid, (Enemy::DamageVector{}));
  // One more second without any loss shows that the effect has really stopped and does not go on
  // with a leftover rate.
  const float fHealth = e->fHealth;
  s.StepSeconds(1.0f);
  EXPECT_EQ(e->fHealth, fHealth);
}

TEST(EnemyDamage, AnEnemyKilledByAcidWalksNoFurtherAndCannotAlsoExit) {
  engine::LogCapture quiet;  // a way this short logs its multiplier
  EnemyScene s;
  // A step of 1 would take it past the exit in the very frame the acid kills it.
  Enemy* e = s.Spawn(Info(Types::Gunner, 4.0f, 1.0f), s.MakeWay({{0, 0}, {0.25f, 0}}));
  e->Acid(V{0, 0, 0, 8.0f}, 5.0f);
  // One frame of 0.25 s deals 8 × 0.25 = 2 damage to an enemy with 1 health, and at speed 4 it
  // would also move one unit on a way of 0.25. The acid therefore has to be applied before the
  // step, and a kill has to end the frame's movement.
  s.Step(1, 0.25f);
  EXPECT_EQ(e->enemyState, Enemy::EnemyStates::Death);
  EXPECT_EQ(e->transform().position().x, 0.0f) << "the body stays where the acid killed it";
  EXPECT_EQ(s.level().iCoinTarget, 7);
  EXPECT_EQ(s.level().iLifeRem, 10);
}

TEST(EnemyDamage, TintShowsMainTargetThenAcidThenSlow) {
  EnemyScene s;
  Enemy* e = s.Spawn(Info(Types::TankA, 0.1f, 1000.0f), s.MakeWay({{0, 0}, {90, 0}}));
  // The effects are added from the weakest claim on the tint to the strongest and then taken away
  // in reverse, so each step down must reveal the one still running beneath.
  e->Slow(0.5f, 2.0f);
  EXPECT_EQ(e->spriteRenderer->color(), Enemy::kColorSlow);
  e->Acid(V{0, 1, 0, 0}, 1.0f);
  EXPECT_EQ(e->spriteRenderer->color(), kGreen);
  // The level's enemyMainTarget is changed before the enemy is told, both here and when the mark
  // is taken away, so the two agree at the time of the call.
  s.level().enemyMainTarget = e;
  e->OnBecomeEnemyMainTarget();
  EXPECT_EQ(e->spriteRenderer->color(), kRed);
  s.level().enemyMainTarget = nullptr;
  e->OnLoseEnemyMainTarget();
  EXPECT_EQ(e->spriteRenderer->color(), kGreen);
  // The acid lasts 1 s and the slow 2 s. This step ends only the acid, and the next second brings
  // the total past the end of the slow.
  s.StepSeconds(1.05f);
  EXPECT_EQ(e->spriteRenderer->color(), Enemy::kColorSlow) << "acid over, still slowed";
  s.StepSeconds(1.0f);
  EXPECT_EQ(e->spriteRenderer->color(), kWhite);
}

TEST(EnemyDamage, HealthBarFollowsHealthWithinItsLength) {
  EnemyScene s;
  Enemy* e = s.Spawn(Info(Types::TankA, 1.0f, 40.0f), s.MakeWay({{0, 0}, {90, 0}}));
  auto scale = [&] { return e->srHealthBarGreen->transform().localScale().x; };
  EXPECT_EQ(scale(), 1.0f);
  e->Damage(V{10, 0, 0, 0});
  EXPECT_FLOAT_EQ(scale(), 0.75f);
  // Negative damage heals: 30 + 30 = 60 of 40 would be a scale of 1.5, but the bar stops at 1.
  e->Damage(V{-30, 0, 0, 0});
  EXPECT_EQ(e->fHealth, 60.0f) << "healing is not capped";
  EXPECT_EQ(scale(), 1.0f) << "but the bar does not outgrow its back";
}

// 0.999 becomes 99.9 and is cut to 99, so a resistance just short of full does not read as 100.
// Values outside 0 to 1 end at 0 or 100.
TEST(EnemyDamage, ResistFloatToIntTruncatesAndClamps) {
  const struct {
    float fR;
    int i;
  } cases[] = {{0.0f, 0}, {0.25f, 25}, {0.6f, 60}, {0.999f, 99}, {1.0f, 100}, {1.5f, 100}, {-0.2f, 0}};
  for (const auto& c : cases) EXPECT_EQ(Enemy::ResistFloatToInt(c.fR), c.i) << c.fR;
}

TEST(EnemyDamage, BadgesShowEachResistanceInTypeOrder) {
  EnemyScene s;
  Way* way = s.MakeWay({{0, 0}, {9, 0}});
  struct BadgeCase {
    V listResist;
    // Only resistances with a shown percentage above zero get a badge, and the badges close up. In
    // the second case 0.0005 truncates to 0 percent, so fire is skipped and lightning moves into
    // slot 1.
    std::vector<std::pair<const char*, const char*>> listBadge;  // icon name, text
  } cases[] = {{{0, 0.25f, 0, 0.6f}, {{"badge_fire", "25"}, {"badge_poison", "60"}}},
               {{1.5f, 0.0005f, 0.3f, 0}, {{"badge_physical", "100"}, {"badge_lightning", "30"}}},
               {{0, 0, 0, 0}, {}}};
  // One enemy object goes through all cases, as a pooled one would, so badges left over from the
  // previous case are caught; the last case has to empty both slots that were filled before it.
  Enemy* e = s.MakeEnemy();
  for (const BadgeCase& c : cases) {
    s.Spawn(Info(Types::TankA, 1.0f, 10.0f, c.listResist), way, e);
    for (std::size_t k = 0; k < 4; ++k) {
      if (k < c.listBadge.size()) {
        EXPECT_EQ(e->listImgResist[k]->sprite(), TestSprite(c.listBadge[k].first));
        EXPECT_EQ(e->listImgResist[k]->color(), kWhite);
        EXPECT_EQ(e->listTextResist[k]->text(), c.listBadge[k].second);
      } else {
        EXPECT_EQ(e->listImgResist[k]->sprite(), nullptr) << "slot " << k;
        EXPECT_EQ(e->listImgResist[k]->color().a, 0.0f);
        EXPECT_EQ(e->listTextResist[k]->text(), "");
      }
    }
    e->RemoveFromGame(true);
  }

  engine::LogCapture log;
  // Four icons now face three texts. The mismatch is logged, yet the slots that still have both
  // parts are filled, down to the third text with 0.1 shown as 10.
  e->listTextResist.pop_back();
  s.Spawn(Info(Types::TankA, 1.0f, 10.0f, {0.1f, 0.1f, 0.1f, 0.1f}), way, e);
  EXPECT_TRUE(log.has("Error Enemy->UpdateResistUI : listImgResist.Count != listTextResist.Count"));
  EXPECT_EQ(e->listTextResist[2]->text(), "10");
}

// A turret as the enemy sees it: it hears the enemy leave.
struct FakeTurret : EnemyDisableCallBack {
  // Every call is recorded, repeats included, so comparing with a one-element list also proves
  // that the turret was told only once.
  std::vector<Enemy*> listHeard;
  Enemy* takeOffFrom = nullptr;  // takes itself off the enemy while hearing it
  void OnEnemyDisable(Enemy* enemy) override {
    listHeard.push_back(enemy);
    // This changes the enemy's turret list while the enemy is telling its turrets, so the
    // notification must neither skip nor repeat a turret when the list shrinks under it.
    if (takeOffFrom) takeOffFrom->OnTurrectDisable(this);
  }
};

TEST(EnemyDamage, LeavingPlayTellsEveryListedTurretOnceAndReleasesTheMainTarget) {
  for (const bool bKilled : {true, false}) {
    EnemyScene s;
    Enemy* e = s.Spawn(Info(Types::Suv, 4.0f, 10.0f), s.MakeWay({{0, 0}, {1, 0}}));
    // Three cases at once: a stays listed, gone takes itself off before the enemy leaves, and b
    // takes itself off during the call.
    FakeTurret a, b, gone;
    e->OnTurretCollide(&a);
    e->OnTurretCollide(&gone);
    e->OnTurretCollide(&b);
    e->OnTurrectDisable(&gone);
    b.takeOffFrom = e;
    s.level().enemyMainTarget = e;
    e->OnBecomeEnemyMainTarget();

    if (bKilled) {
      e->Damage(V{20, 0, 0, 0});
    } else {
      // At 4 units per second the way of one unit takes 0.25 s, so the enemy leaves through the
      // exit instead of being killed.
      s.StepSeconds(0.5f);
    }
    ASSERT_FALSE(e->gameObject()->activeSelf());
    EXPECT_EQ(a.listHeard, std::vector<Enemy*>{e});
    EXPECT_EQ(b.listHeard, std::vector<Enemy*>{e});
    EXPECT_TRUE(gone.listHeard.empty());
    EXPECT_TRUE(e->listTurretCollide.empty());
    EXPECT_EQ(s.level().enemyMainTarget, nullptr);
    EXPECT_FALSE(s.InGame(e));
  }
}

TEST(EnemyDamage, TheMainTargetIsReleasedThroughTheSelectorWhenThereIsOne) {
  // The list is static so that the lambda can use it without a capture. It is cleared first
  // because it keeps its contents if the test runs again in the same process.
  static std::vector<Enemy*> listSelected;
  listSelected.clear();
  Enemy::selectMainTarget = [](Enemy* enemy) {
    listSelected.push_back(enemy);
    if (Level::ins->enemyMainTarget == enemy) Level::ins->enemyMainTarget = nullptr;
  };
  EnemyScene s;
  Enemy* marked = s.Spawn(Info(Types::Gunner, 1.0f, 10.0f), s.MakeWay({{0, 0}, {9, 0}}));
  Enemy* unmarked = s.Spawn(Info(Types::Gunner, 1.0f, 10.0f), s.MakeWay({{0, 1}, {9, 1}}));
  s.level().enemyMainTarget = marked;
  unmarked->Damage(V{20, 0, 0, 0});
  marked->Damage(V{20, 0, 0, 0});
  // The mark is read before the fade is stepped; afterwards it is already null and the moment of
  // release could no longer be seen.
  const Enemy* markAfterKill = s.level().enemyMainTarget;
  s.StepSeconds(1.5f);  // the bodies fade and deactivate
  // selectMainTarget is static and outlives this scene, so it is reset to keep later tests from
  // calling into this one.
  Enemy::selectMainTarget = nullptr;
  EXPECT_EQ(listSelected, std::vector<Enemy*>{marked}) << "once, and only for the marked enemy";
  EXPECT_EQ(markAfterKill, marked) << "the mark stays on the fading body until it is deactivated";
  EXPECT_EQ(s.level().enemyMainTarget, nullptr);
  EXPECT_FALSE(marked->gameObject()->activeSelf());
}

}  // namespace
}  // namespace enemies_test
