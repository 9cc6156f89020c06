// Effect animations: one frame per frame time and never more than one per update, the end of a
// one-shot effect (back to its pool, reusable from its first frame), loops, pause; and the
// decorative snow flake's drift.

#include <gtest/gtest.h>

#include <cmath>

#include "EnemyFixture.h"
#include "combat/SnowFlake.h"
#include "combat/SpriteAnim.h"

namespace enemies_test {
namespace {

// Five frames at fFps 20: a frame time of 5 ÷ 20 = 0.25 s.
engine::Template FiveFrames() {
  return engine::Template("FiveFrames", [](engine::GameObject& go) {
    auto* sr = go.addComponent<engine::SpriteRenderer>(nullptr, engine::SortingLayer::Effects);
    auto* anim = go.addComponent<SpriteAnim>();
    anim->spriteRenderer = sr;
    for (int n = 0; n < 5; ++n) anim->listSprite.push_back(TestSprite("anim_" + std::to_string(n)));
    anim->fFps = 20.0f;
  });
}

struct AnimScene {
  EnemyScene s;
  Pooler* pooler = nullptr;

  AnimScene() {
    pooler = s.scene().createObject("PoolAnim")->addComponent<Pooler>();
    pooler->templateBase = FiveFrames();
    pooler->iPoolCount = 1;
    s.Step(1);
  }
  SpriteAnim* Start(bool bOneTime) {
    engine::GameObject* go = pooler->GetGo();
    go->setActive(true);
    auto* anim = go->getComponent<SpriteAnim>();
    anim->StartGame(bOneTime);
    return anim;
  }
  static int Shown(const SpriteAnim* anim) {
    for (std::size_t i = 0; i < anim->listSprite.size(); ++i) {
      if (anim->spriteRenderer->sprite() == anim->listSprite[i]) return static_cast<int>(i);
    }
    return -1;
  }
};

constexpr float kSixteenth = 1.0f / 16.0f;

TEST(SpriteAnim, EachFrameLastsFrameCountOverFpsAndAOneShotEndsInItsPool) {
  AnimScene a;
  SpriteAnim* anim = a.Start(true);
  EXPECT_EQ(anim->fSpriteChangeTime, 0.25f);
  EXPECT_EQ(AnimScene::Shown(anim), 0);
  // Four updates of 1/16 s per frame; a frame changes once its time is exceeded, not reached.
  for (int iUpdate = 1; iUpdate <= 20; ++iUpdate) {
    a.s.Step(1, kSixteenth);
    const int iExpected = (iUpdate - 1) / 4;
    ASSERT_TRUE(anim->gameObject()->activeSelf()) << "update " << iUpdate;
    EXPECT_EQ(anim->iSprite, iExpected) << "update " << iUpdate;
    EXPECT_EQ(AnimScene::Shown(anim), iExpected) << "update " << iUpdate;
  }
  a.s.Step(1, kSixteenth);
  EXPECT_FALSE(anim->gameObject()->activeSelf()) << "after five frame times";

  // Reused from its pool, it opens with its first picture, not the last one it showed.
  SpriteAnim* again = a.Start(true);
  EXPECT_EQ(again, anim);
  EXPECT_EQ(AnimScene::Shown(again), 0);
  a.s.Step(5, kSixteenth);
  EXPECT_EQ(AnimScene::Shown(again), 1);
}

TEST(SpriteAnim, ALongUpdateAdvancesOneFrameOnly) {
  AnimScene a;
  SpriteAnim* anim = a.Start(true);
  a.s.Step(3, 1.0f / 3.0f);  // a second of game time: four frame times, three updates
  EXPECT_EQ(anim->iSprite, 3);
  EXPECT_TRUE(anim->gameObject()->activeSelf());
}

TEST(SpriteAnim, ALoopStartsOverAndKeepsRunning) {
  AnimScene a;
  SpriteAnim* anim = a.Start(false);
  a.s.Step(21, kSixteenth);
  EXPECT_TRUE(anim->gameObject()->activeSelf());
  EXPECT_EQ(AnimScene::Shown(anim), 0);
  a.s.Step(4, kSixteenth);
  EXPECT_EQ(AnimScene::Shown(anim), 1);
}

TEST(SpriteAnim, StartedWhilePausedItHoldsItsFrameUntilPlayResumes) {
  AnimScene a;
  a.s.level().BtnPauseClick();
  SpriteAnim* anim = a.Start(true);
  a.s.StepSeconds(5.0f);
  EXPECT_EQ(anim->iSprite, 0);
  EXPECT_TRUE(anim->gameObject()->activeSelf());
  a.s.level().BtnPauseClick();
  a.s.Step(5, kSixteenth);
  EXPECT_EQ(anim->iSprite, 1);
}

TEST(SnowFlake, DriftsTowardsTheOtherSideAndComesBackInAtTheTop) {
  EnemyScene s;
  engine::GameObject* go = s.scene().createObject("Flake");
  go->transform().setPosition(Vec3{2.0f, 0.0f, 0.0f});
  auto* flake = go->addComponent<SnowFlake>();
  s.level().BtnPauseClick();  // decoration: pause does not hold it
  s.Step(1, 0.25f);
  EXPECT_GE(flake->fXat, -0.8f);
  EXPECT_LE(flake->fXat, -0.4f);
  EXPECT_EQ(flake->fYa, -1.0f);
  EXPECT_FLOAT_EQ(go->transform().position().y, -0.25f);
  EXPECT_FLOAT_EQ(go->transform().position().x, 2.0f + 0.25f * flake->fXat);

  // Below −11 (1.1 × the screen height) it re-enters at +11, now left of centre: drifting right.
  s.StepSeconds(10.75f, 0.25f);
  EXPECT_FLOAT_EQ(flake->fY, -11.0f) << "not yet below";
  s.Step(1, 0.25f);
  EXPECT_EQ(flake->fY, 11.0f);
  EXPECT_LT(flake->fX, 0.0f);
  EXPECT_GE(flake->fXat, 0.4f);
  EXPECT_LE(flake->fXat, 0.8f);
}

}  // namespace
}  // namespace enemies_test
