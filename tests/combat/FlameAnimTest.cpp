// Flame and acid sprays: damage per second to what is inside while they live, acid passed on
// (the stronger value wins), nothing while paused, frames played once on game time, and one
// spray-sound share per live spray.

#include <gtest/gtest.h>

#include "ShotsFixture.h"
#include "sound/SoundMngr.h"

namespace shots_test {
namespace {

// Four pictures of 0.25 s: a spray lives exactly 1 s (64 frames of 1/64 s).
constexpr int kFrames = 4;
constexpr float kFrameTime = 0.25f;

TEST(FlameAnim, BurnsItsDamagePerSecondForAsLongAsAnEnemyIsInside) {
  // (10, 20) per second against a physical resistance of 0.5: 25 per second.
  const V listDps{10.0f, 20.0f, 0.0f, 0.0f};
  struct Case {
    const char* sWhat;
    float fEnemySpeed;
    float fSecondsInside;
    float fTolerance;
  };
  const Case kCases[] = {
      {"walks along with the spray: inside its whole life", 1.2f, 1.0f, 0.01f},
      // Apart once the centres are the two radii apart, to a frame.
      {"stands while the spray drifts off", 0.0f,
       (CombatTemplates::fSprayRadius + EnemyTemplates::fColliderRadius) / 1.2f, 25.0f / 64.0f + 0.01f},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.sWhat);
    ShotScene s;
    Enemy* e = s.Walk(Vec2{0.0f, 0.0f}, c.fEnemySpeed, 1000.0f, Types::TankA, {0.5f, 0.0f, 0.0f, 0.0f});
    FlameAnim* spray = s.PlaceSpray(s.MakeSpray(kFrames, kFrameTime), e->transform().position());
    spray->StartGameFlame(Vec3{0.3f, 0.0f, 0.0f}, listDps);  // a muzzle offset, not unit length
    s.Step(64);
    EXPECT_TRUE(spray->gameObject()->activeSelf());
    s.Step(1);
    EXPECT_FALSE(spray->gameObject()->activeSelf()) << "back in its pool after its four pictures";
    EXPECT_NEAR(1000.0f - e->fHealth, 25.0f * c.fSecondsInside, c.fTolerance);
    EXPECT_NEAR(spray->transform().position().x, 1.2f, 0.01f) << "drifted 1.2 units a second";
    s.Step(64);
    EXPECT_NEAR(1000.0f - e->fHealth, 25.0f * c.fSecondsInside, c.fTolerance) << "nothing after the end";
  }
}

TEST(FlameAnim, AnAcidSprayPassesOnTheStrongerAcidAndAFlameSprayNone) {
  ShotScene s;
  Enemy* corroded = s.Stand(Vec2{0.0f, 0.0f}, 1000.0f);
  corroded->Acid(V{0.0f, 8.0f, 0.0f, 0.0f}, 5.0f);
  Enemy* fresh = s.Stand(Vec2{0.1f, 0.0f}, 1000.0f);
  Enemy* burnt = s.Stand(Vec2{4.0f, 0.0f}, 1000.0f);

  s.PlaceSpray(s.MakeSpray(kFrames, kFrameTime), Vec3{0.0f, 0.0f})
      ->StartGameAcid(Vec3{}, V{6.0f, 4.0f, 0.0f, 0.0f}, 2.0f);
  s.PlaceSpray(s.MakeSpray(kFrames, kFrameTime), Vec3{4.0f, 0.0f})->StartGameFlame(Vec3{}, V{6.0f, 4.0f, 0.0f, 0.0f});
  s.Step(2);

  EXPECT_EQ(corroded->listDamagePerSecAcid, (V{6.0f, 8.0f, 0.0f, 0.0f}));
  EXPECT_GT(corroded->fAcidEffectTime, 4.9f);
  EXPECT_EQ(fresh->listDamagePerSecAcid, (V{6.0f, 4.0f, 0.0f, 0.0f}));
  EXPECT_NEAR(fresh->fAcidEffectTime, 2.0f, 0.02f);
  EXPECT_EQ(burnt->listDamagePerSecAcid, (V{}));
  EXPECT_EQ(burnt->fAcidEffectTime, 0.0f);
  EXPECT_LT(burnt->fHealth, 1000.0f);
}

TEST(FlameAnim, LaunchedWhilePausedItNeitherMovesNorBurnsUntilPlayResumes) {
  ShotScene s;
  Enemy* e = s.Stand(Vec2{0.0f, 0.0f}, 1000.0f);
  s.level().bPaused = true;
  FlameAnim* spray = s.PlaceSpray(s.MakeSpray(kFrames, kFrameTime), Vec3{0.0f, 0.0f});
  spray->StartGameFlame(Vec3{1.0f, 0.0f, 0.0f}, V{64.0f, 0.0f, 0.0f, 0.0f});
  s.Step(200);
  EXPECT_TRUE(spray->gameObject()->activeSelf());
  EXPECT_EQ(spray->transform().position().x, 0.0f);
  EXPECT_EQ(spray->iSprite, 0);
  EXPECT_EQ(e->fHealth, 1000.0f);

  s.level().bPaused = false;
  s.Step(1);
  EXPECT_FLOAT_EQ(e->fHealth, 999.0f);
  EXPECT_GT(spray->transform().position().x, 0.0f);
}

TEST(FlameAnim, PlaysItsPicturesOnceOnGameTimeFromFirstToLast) {
  ShotScene s;
  FlameAnim* spray = s.MakeSpray(kFrames, kFrameTime);
  const engine::Color colorTemplate = spray->colorSprite;
  for (int iRun = 0; iRun < 2; ++iRun) {  // a reused spray starts again from its first picture
    SCOPED_TRACE(iRun);
    s.PlaceSpray(spray, Vec3{0.0f, 0.0f})->StartGameFlame(Vec3{0.0f, 1.0f, 0.0f}, V{});
    EXPECT_EQ(spray->spriteRenderer->sprite(), spray->listSprite[0]);
    EXPECT_EQ(spray->spriteRenderer->color(), (engine::Color{1.0f, 1.0f, 1.0f, spray->fAlphaMult}));
    s.Step(17);
    EXPECT_EQ(spray->spriteRenderer->sprite(), spray->listSprite[1]);
    EXPECT_EQ(spray->spriteRenderer->color(), colorTemplate);
    s.Step(48);
    EXPECT_FALSE(spray->gameObject()->activeSelf());
  }

  // A long frame shows the picture that time has reached, not merely the next one, so a spray
  // lives as long at any frame rate.
  FlameAnim* quick = s.PlaceSpray(s.MakeSpray(kFrames, 0.1f), Vec3{0.0f, 0.0f});
  quick->StartGameFlame(Vec3{}, V{});
  s.Step(1, 0.25f);
  EXPECT_EQ(quick->spriteRenderer->sprite(), quick->listSprite[2]);
  s.Step(1, 0.2f);
  EXPECT_FALSE(quick->gameObject()->activeSelf());
}

TEST(FlameAnim, EachLiveSprayHoldsOneShareOfTheSpraySound) {
  ShotScene s;
  s.scene().createObject("SoundMngr")->addComponent<SoundMngr>();
  s.Step(1);
  ASSERT_NE(SoundMngr::ins, nullptr);
  for (int i = 0; i < 3; ++i) {
    s.PlaceSpray(s.MakeSpray(kFrames, kFrameTime), Vec3{0.0f, 0.0f})->StartGameFlame(Vec3{}, V{});
    EXPECT_EQ(SoundMngr::ins->iSprayCount, i + 1);
    s.Step(16);  // launched 0.25 s apart
  }
  s.Step(1);
  const int kEnds[] = {2, 1, 0};  // 1 s after each launch
  for (int iCount : kEnds) {
    s.Step(16);
    EXPECT_EQ(SoundMngr::ins->iSprayCount, iCount);
  }
}

}  // namespace
}  // namespace shots_test
