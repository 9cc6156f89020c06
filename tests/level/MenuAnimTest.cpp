// Menu slides: the decelerating path, activation at both ends, and the listener.

#include <gtest/gtest.h>

#include "level/MenuAnim.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/UiRect.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineFixture;
using MT = MenuAnim::MenuAnimTypes;

// Notes the panel's active state at the moment of the call, which is how a test can tell a call
// made before deactivation from one made after it. `panel` is dereferenced unconditionally, so it
// must be set before the slide can end; `chainTo` may stay null.
struct Listener : MenuAnimCallBack {
  int calls = 0;
  bool panelActiveWhenCalled = false;
  MenuAnim* panel = nullptr;
  MenuAnim* chainTo = nullptr;
  void MenuAnimFinished() override {
    ++calls;
    panelActiveWhenCalled = panel->gameObject()->activeSelf();
    if (chainTo) chainTo->StartAnim(MT::RightToCenter, nullptr);
  }
};

// Two panels exist so that the end of one slide can start another on a different object.
struct MenuAnimTest : ::testing::Test {
  EngineFixture f;
  MenuAnim* a = nullptr;
  MenuAnim* b = nullptr;
  void SetUp() override {
    f.engine().input().setScreenSize(1000, 600);
    f.load([&](engine::Scene& s) {
      for (MenuAnim** m : {&a, &b}) {
        engine::GameObject* go = s.createObject("Panel");
        go->addComponent<engine::UiRect>();
        *m = go->addComponent<MenuAnim>();
      }
    });
    f.step(1);
  }
};

TEST_F(MenuAnimTest, EachTypeSlidesBetweenItsEdgeAndTheCentreAndEndsActiveOnlyAtTheCentre) {
  // Screen 1000 × 600: centre (500, 300), 1.1 W = 1100, 1.1 H = 660; y grows upwards.
  struct Case {
    MT type;
    float startX, startY, endX, endY;
    bool activeAtEnd;
  };
  // Worked from the screen size: RightToCenter starts at 500 + 1100 = 1600, CenterToLeft ends at
  // 500 - 1100 = -600, and BottomToCenter starts at 300 - 660 = -360.
  const Case cases[] = {
      {MT::CenterToLeft, 500, 300, -600, 300, false},  {MT::RightToCenter, 1600, 300, 500, 300, true},
      {MT::BottomToCenter, 500, -360, 500, 300, true}, {MT::CenterToTop, 500, 300, 500, 960, false},
      {MT::CenterToRight, 500, 300, 1600, 300, false}, {MT::LeftToCenter, -600, 300, 500, 300, true},
      {MT::TopToCenter, 500, 960, 500, 300, true},     {MT::CenterToBottom, 500, 300, 500, -360, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    a->SetPos(123.0f, 45.0f);  // a CenterTo… slide starts at the centre wherever the panel was
    a->StartAnim(c.type, nullptr);
    // The cases share one panel, and the first already leaves it inactive, so the slide itself has
    // to switch it on again.
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(a->fAnimX, c.startX);
    EXPECT_FLOAT_EQ(a->fAnimY, c.startY);
    EXPECT_FLOAT_EQ(a->fAnimEndX, c.endX);
    EXPECT_FLOAT_EQ(a->fAnimEndY, c.endY);
    // Longer than a slide, which is over by 0.4 s, as the next test shows.
    f.stepSeconds(0.5f);
    EXPECT_FALSE(a->bAnimating);
    EXPECT_FLOAT_EQ(a->fAnimX, c.endX);
    EXPECT_FLOAT_EQ(a->fAnimY, c.endY);
    EXPECT_EQ(a->gameObject()->activeSelf(), c.activeAtEnd);
  }
}

TEST_F(MenuAnimTest, ThirtyFramesASecondCoverATwelfthThenASixthOfTheRestAndEndExactly) {
  a->StartAnim(MT::RightToCenter, nullptr);
  EXPECT_FLOAT_EQ(a->fAnimX, 1.1f * 1000 + 500);
  const float start = a->fAnimX, end = 500.0f;
  f.step(1, 1.0f / 30.0f);
  // 1600 - 1100 / 12 = 1508.33.
  EXPECT_NEAR(a->fAnimX, start + (end - start) / 12.0f, 0.01f);
  const float afterFirst = a->fAnimX;
  f.step(1, 1.0f / 30.0f);
  // The rest is now 1008.33, and a sixth of it is 168.06, which gives 1340.28.
  EXPECT_NEAR(a->fAnimX, afterFirst + (end - afterFirst) / 6.0f, 0.01f);
  // With the two frames above this makes 11 frames, or 0.367 s; the twelfth reaches 0.4 s.
  f.step(9, 1.0f / 30.0f);
  EXPECT_TRUE(a->bAnimating) << "11 frames are not yet 0.4 s";
  f.step(1, 1.0f / 30.0f);
  EXPECT_FALSE(a->bAnimating);
  // Covering a fraction of the rest never arrives by itself, so this equality pins the final
  // placement on the end point.
  EXPECT_FLOAT_EQ(a->fAnimX, 500.0f);
  const engine::Vec2 p = a->gameObject()->getComponent<engine::UiRect>()->screenPosition();
  EXPECT_NEAR(p.x, 500.0f, 0.01f);
  EXPECT_NEAR(p.y, 300.0f, 0.01f);
  EXPECT_TRUE(a->gameObject()->activeSelf());
}

TEST_F(MenuAnimTest, ListenerHearsTheEndBeforeDeactivationAndMayChainASlide) {
  Listener l;
  l.panel = a;
  l.chainTo = b;
  // Starts inactive, so its being active at the end can only come from the chained slide.
  b->gameObject()->setActive(false);
  a->SetPos(10, 10);
  a->StartAnim(MT::CenterToLeft, &l);
  EXPECT_FLOAT_EQ(a->fAnimX, 500.0f) << "a slide from the centre starts there wherever the panel was";
  f.stepSeconds(0.5f);
  EXPECT_EQ(l.calls, 1);
  EXPECT_TRUE(l.panelActiveWhenCalled);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_TRUE(b->gameObject()->activeSelf());
  // The first slide uses about 0.4 s of the half second, so the chained one is still under way.
  EXPECT_TRUE(b->bAnimating);
}

TEST_F(MenuAnimTest, RestartingReplacesTheSlideWithoutCallingTheOldListener) {
  Listener old;
  old.panel = a;
  a->StartAnim(MT::BottomToCenter, &old);
  f.step(3);
  a->StartAnim(MT::TopToCenter, nullptr);
  // The new slide starts at its own edge, 660 + 300 = 960, not where the interrupted one had got
  // to.
  EXPECT_FLOAT_EQ(a->fAnimY, 1.1f * 600 + 300);
  // Long enough for either slide to finish, so a listener that was still attached would have been
  // called.
  f.stepSeconds(1.0f);
  EXPECT_EQ(old.calls, 0);
}

TEST_F(MenuAnimTest, UnknownTypeIsLogged) {
  engine::LogCapture log;
  a->StartAnim(static_cast<MT>(42), nullptr);
  EXPECT_TRUE(log.contains("MenuAnim:StartAnim : mising anim type "));
}

}  // namespace
