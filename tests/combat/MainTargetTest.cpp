// The player's main target: marking and unmarking (the enemy turns red, every turret rebuilds its
// targets), stepping through the enemies in spawn order, the three buttons, the pulsing marker,
// the release when the marked enemy leaves play, and the developer's coin switch.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ShotsFixture.h"
#include "combat/MainTarget.h"
#include "combat/Turret.h"
#include "progression/US.h"

namespace shots_test {
namespace {

constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

struct TargetScene : ShotScene {
  MainTarget* mainTarget = nullptr;
  std::vector<Turret*> listTurret;

  TargetScene() {
    mainTarget = CombatTemplates::AddMainTarget(scene());
    auto button = [this](const char* sName) {
      return scene().createObject(sName)->addComponent<engine::SpriteRenderer>(TestSprite(sName));
    };
    mainTarget->srBtnTargetPrev = button("BtnTargetPrev");
    mainTarget->srBtnTargetSet = button("BtnTargetSet");
    mainTarget->srBtnTargetNext = button("BtnTargetNext");
    // Turrets in play, as far as the main target sees them: their stale flag.
    for (int i = 0; i < 2; ++i) {
      listTurret.push_back(scene().createObject("Turret")->addComponent<Turret>());
      level().listTurretInGame.push_back(listTurret.back());
    }
    Step(1);
    CleanTurrets();
  }

  Enemy* Marked() { return level().enemyMainTarget; }
  void CleanTurrets() {
    for (Turret* t : listTurret) t->bOrderedListDirty = false;
  }
  bool AllTurretsDirty() const {
    return std::all_of(listTurret.begin(), listTurret.end(), [](const Turret* t) { return t->bOrderedListDirty; });
  }
  bool ButtonsShown() const { return mainTarget->srBtnTargetPrev->visible(); }
  bool ButtonsAgree() const {
    const bool b = mainTarget->srBtnTargetPrev->visible();
    return mainTarget->srBtnTargetSet->visible() == b && mainTarget->srBtnTargetNext->visible() == b;
  }
  bool MarkerShown() const { return mainTarget->spriteRenderer->visible(); }
};

Enemy* Nth(TargetScene& s, int i) { return s.level().listEnemyInGame[static_cast<std::size_t>(i)]; }

TEST(MainTarget, SetMarksTheHealthiestEnemyAndSetAgainClearsTheMark) {
  TargetScene s;
  Enemy* a = s.Stand(Vec2{0.0f, 0.0f}, 50.0f);
  Enemy* b = s.Stand(Vec2{1.0f, 0.0f}, 80.0f);
  Enemy* c = s.Stand(Vec2{2.0f, 0.0f}, 80.0f);
  s.Step(1);

  s.mainTarget->BtnTargetSetClick();
  EXPECT_EQ(s.Marked(), b) << "the earlier of two equals";
  EXPECT_EQ(b->spriteRenderer->color(), kRed);
  EXPECT_TRUE(s.AllTurretsDirty());
  s.Step(1);
  EXPECT_TRUE(s.MarkerShown());

  s.CleanTurrets();
  s.mainTarget->BtnTargetSetClick();
  EXPECT_EQ(s.Marked(), nullptr);
  EXPECT_EQ(b->spriteRenderer->color(), kWhite);
  EXPECT_TRUE(s.AllTurretsDirty());
  s.Step(1);
  EXPECT_FALSE(s.MarkerShown());

  // Predicted health decides: a shot on its way to b leaves c the healthiest.
  b->DamagePre(V{20.0f, 0.0f, 0.0f, 0.0f});
  s.mainTarget->BtnTargetSetClick();
  EXPECT_EQ(s.Marked(), c);
  EXPECT_EQ(a->spriteRenderer->color(), kWhite);
}

TEST(MainTarget, NextAndPreviousStepThroughTheEnemiesInSpawnOrderRoundTheEnds) {
  struct Case {
    int iMarked;
    bool bNext;
    int iExpected;
  };
  // A, B, C in spawn order: next goes to the earlier one, previous to the later one.
  const Case kCases[] = {{1, true, 0}, {1, false, 2}, {0, true, 2}, {2, false, 0}, {0, false, 1}, {2, true, 1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.iMarked << (c.bNext ? " next" : " previous"));
    TargetScene s;
    for (int i = 0; i < 3; ++i) s.Stand(Vec2{static_cast<float>(i), 0.0f});
    s.mainTarget->SelectTarget(Nth(s, c.iMarked));
    if (c.bNext) {
      s.mainTarget->BtnTargetNextClick();
    } else {
      s.mainTarget->BtnTargetPrevClick();
    }
    EXPECT_EQ(s.Marked(), Nth(s, c.iExpected));
    EXPECT_EQ(Nth(s, c.iMarked)->spriteRenderer->color(), kWhite) << "the old mark loses its tint";
    EXPECT_EQ(Nth(s, c.iExpected)->spriteRenderer->color(), kRed);
  }

  // Without a mark, or with a single enemy, there is nowhere to step.
  TargetScene s;
  Enemy* only = s.Stand(Vec2{0.0f, 0.0f});
  s.mainTarget->BtnTargetNextClick();
  s.mainTarget->BtnTargetPrevClick();
  EXPECT_EQ(s.Marked(), nullptr);
  s.mainTarget->SelectTarget(only);
  s.mainTarget->BtnTargetNextClick();
  s.mainTarget->BtnTargetPrevClick();
  EXPECT_EQ(s.Marked(), only);
}

TEST(MainTarget, SelectingAnotherEnemyMovesTheMarkAndSelectingItAgainClearsIt) {
  TargetScene s;
  Enemy* a = s.Stand(Vec2{0.0f, 0.0f});
  Enemy* b = s.Stand(Vec2{1.0f, 0.0f});
  s.mainTarget->SelectTarget(a);
  s.mainTarget->SelectTarget(b);
  EXPECT_EQ(s.Marked(), b);
  EXPECT_EQ(a->spriteRenderer->color(), kWhite);
  EXPECT_EQ(b->spriteRenderer->color(), kRed);
  s.mainTarget->SelectTarget(b);
  EXPECT_EQ(s.Marked(), nullptr);
  EXPECT_EQ(b->spriteRenderer->color(), kWhite);
}

TEST(MainTarget, TheMarkIsReleasedWhenTheMarkedEnemyIsDeactivated) {
  for (Types type : {Types::TankA, Types::Gunner}) {  // gone at once / a body left lying
    SCOPED_TRACE(EnemyInfo::EnemyTypeName(type));
    TargetScene s;
    Enemy* marked = s.Stand(Vec2{0.0f, 0.0f}, 10.0f, type);
    s.Stand(Vec2{2.0f, 0.0f});
    s.mainTarget->SelectTarget(marked);
    s.Step(1);
    ASSERT_TRUE(s.MarkerShown());
    s.CleanTurrets();

    marked->Damage(V{100.0f, 0.0f, 0.0f, 0.0f});
    if (type == Types::Gunner) {
      // Killed but still fading: the marker stays over the body until it is deactivated.
      ASSERT_TRUE(marked->gameObject()->activeSelf());
      EXPECT_EQ(s.Marked(), marked);
      s.Step(1);
      EXPECT_TRUE(s.MarkerShown());
      s.CleanTurrets();
      for (int i = 0; i < 600 && marked->gameObject()->activeSelf(); ++i) s.Step(1);
      ASSERT_FALSE(marked->gameObject()->activeSelf());
    }
    EXPECT_EQ(s.Marked(), nullptr);
    EXPECT_TRUE(s.AllTurretsDirty());
    s.Step(1);
    EXPECT_FALSE(s.MarkerShown());
  }
}

TEST(MainTarget, TheButtonsShowOnlyWhileMoreThanOneEnemyIsInPlay) {
  TargetScene s;
  EXPECT_FALSE(s.ButtonsShown());
  EXPECT_TRUE(s.ButtonsAgree());

  Enemy* a = s.Stand(Vec2{0.0f, 0.0f}, 10.0f);
  s.Step(1);
  EXPECT_FALSE(s.ButtonsShown());
  s.Stand(Vec2{1.0f, 0.0f});
  s.Step(1);
  EXPECT_TRUE(s.ButtonsShown());
  EXPECT_TRUE(s.ButtonsAgree());
  a->Damage(V{100.0f, 0.0f, 0.0f, 0.0f});
  s.Step(1);
  EXPECT_FALSE(s.ButtonsShown());
}

TEST(MainTarget, TheMarkerPulsesAboveTheTargetEvenWhilePaused) {
  TargetScene s;
  Enemy* e = s.Walk(Vec2{0.0f, 0.0f}, 1.0f);
  s.mainTarget->SelectTarget(e);
  s.level().bPaused = true;  // the marker keeps pulsing; the enemy stands
  float fMin = 10.0f;
  float fMax = 0.0f;
  for (int i = 0; i < 128; ++i) {  // two whole pulses
    s.Step(1);
    const engine::Vec2 vScale = s.mainTarget->transform().localScale();
    ASSERT_EQ(vScale.x, vScale.y);
    ASSERT_GE(vScale.x, s.mainTarget->fAnimScaleMin);
    ASSERT_LE(vScale.x, s.mainTarget->fAnimScaleMax);
    fMin = std::min(fMin, vScale.x);
    fMax = std::max(fMax, vScale.x);
  }
  EXPECT_NEAR(fMin, 0.7f, 0.01f);
  EXPECT_NEAR(fMax, 1.2f, 0.01f);

  // It follows the enemy in the same frame, not one behind.
  s.level().bPaused = false;
  s.Step(32);
  const Vec3 vEnemy = e->transform().position();
  const Vec3 vMarker = s.mainTarget->transform().position();
  EXPECT_GT(vEnemy.x, 0.4f);
  EXPECT_FLOAT_EQ(vMarker.x, vEnemy.x);
  EXPECT_FLOAT_EQ(vMarker.y, vEnemy.y + 0.25f);
}

TEST(MainTarget, WithTheDeveloperSwitchEachPreviousPressAddsCoins) {
  TargetScene s;
  US::ins->bYoda = true;
  const int iCoinTarget = s.level().iCoinTarget;
  s.mainTarget->BtnTargetPrevClick();  // nothing to step to
  s.mainTarget->BtnTargetPrevClick();
  EXPECT_EQ(s.level().iCoinTarget, iCoinTarget + 700);
  US::ins->bYoda = false;
  s.mainTarget->BtnTargetPrevClick();
  EXPECT_EQ(s.level().iCoinTarget, iCoinTarget + 700);
}

}  // namespace
}  // namespace shots_test
