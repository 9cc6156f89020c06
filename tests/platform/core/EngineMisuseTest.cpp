// Misuse of the engine layer stops the program with a message in every preset, the release build
// the suite runs included (BM_ASSERT does not follow NDEBUG).

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace {

TEST(EngineMisuseDeathTest, StopsWithAMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A facade read with no Engine: stopped, not a read through null.
  ASSERT_FALSE(engine::Engine::exists());
  EXPECT_DEATH(engine::Engine::current(), "no Engine exists");
  EXPECT_DEATH(engine::Time::deltaTime(), "no Engine exists");
  {
    // The clock the facade reads goes with its Engine.
    engine::Engine gone;
  }
  EXPECT_DEATH(engine::Time::frameCount(), "no Engine exists");
  // A second Engine while one lives: the engine's assert, still on in a release build.
  EXPECT_DEATH(
      {
        engine::Engine first;
        engine::Engine second;
      },
      "only one Engine at a time");
}

}  // namespace
