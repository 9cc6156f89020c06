/*
 * Checks how a frame's length becomes the game's time step. The cap applies before the scale: 0.5
 * with cap 0.1 and scale 2 gives 0.2 scaled and 0.1 unscaled. A negative length counts as zero.
 */
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

TEST(TimeTest, ScaleAndCapShapeTheFrameStep) {
  struct Case {
    float frame, scale, cap, expectDelta, expectUnscaled;
  };
  const Case cases[] = {
      {0.016f, 1.0f, 0.1f, 0.016f, 0.016f},
      {0.016f, 2.0f, 0.1f, 0.032f, 0.016f},  // fast-forward
      {0.5f, 1.0f, 0.1f, 0.1f, 0.1f},        // a stall does not make a giant step
      {0.5f, 2.0f, 0.1f, 0.2f, 0.1f},
      {0.016f, 0.0f, 0.1f, 0.0f, 0.016f},
      {-1.0f, 1.0f, 0.1f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    // A fresh engine per case, since total time and frame count are expected to start from zero.
    testing_support::EngineFixture f;
    Time::setTimeScale(c.scale);
    Time::setMaximumDeltaTime(c.cap);
    f.step(3, c.frame);
    EXPECT_FLOAT_EQ(Time::deltaTime(), c.expectDelta) << c.frame << " x" << c.scale;
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), c.expectUnscaled);
    EXPECT_NEAR(Time::time(), 3 * c.expectDelta, 1e-5f);
    EXPECT_EQ(Time::frameCount(), 3);
  }
}

}  // namespace
}  // namespace engine
