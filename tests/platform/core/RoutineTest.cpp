// Timed routines: what they wait for, when they resume, and when they are stopped.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing_support::EngineFixture;

// Its routine notes the game time after each wait, so tests can tell how often and when it
// resumed.
class Ticker : public Component {
 public:
  std::vector<float> resumedAt;  // game time at each step of the routine
  bool finished = false;
  float wait = 1.0f;
  bool startInStart = true;

  Routine Tick(int times) {
    for (int i = 0; i < times; ++i) {
      co_await WaitSeconds(wait);
      resumedAt.push_back(Time::time());
    }
    finished = true;
  }

 protected:
  void start() override {
    // With the default wait this resumes at about 1, 2 and 3 seconds of game time.
    if (startInStart) startRoutine(Tick(3));
  }
};

class Flag : public Waitable {
 public:
  bool ready = false;
  bool isReady() const override { return ready; }
};

struct RoutineTest : ::testing::Test {
  EngineFixture f;
  Ticker* ticker = nullptr;
  void build(bool startInStart = true) {
    f.load([&](Scene& s) {
      ticker = s.createObject("T")->addComponent<Ticker>();
      // Set inside the load callback so that the choice is in place before start() reads it.
      ticker->startInStart = startInStart;
    });
  }
};

TEST_F(RoutineTest, WaitSecondsCountsGameTimeAndFollowsTheTimeScale) {
  build();
  f.stepSeconds(2.1f);
  // At 2.1 seconds two waits are over and the third has most of a second to go.
  ASSERT_EQ(ticker->resumedAt.size(), 2u);
  EXPECT_NEAR(ticker->resumedAt[0], 1.0f + EngineFixture::kStep, 0.02f);
  Time::setTimeScale(2.0f);  // fast-forward: the last second passes in half a real second
  // Half a real second at scale 2 is 1.0 game seconds, enough for the rest of the third wait.
  f.stepSeconds(0.5f);
  ASSERT_TRUE(ticker->finished);
  EXPECT_NEAR(ticker->resumedAt[2], ticker->resumedAt[1] + 1.0f, 0.05f);
  EXPECT_EQ(f.engine().routines().running(), 0u);
}

TEST_F(RoutineTest, DeactivationStopsTheRoutineForGood) {
  build();
  f.stepSeconds(1.5f);
  ticker->gameObject()->setActive(false);
  // No frame is stepped in between: the count must drop within setActive itself.
  EXPECT_EQ(f.engine().routines().running(), 0u);
  ticker->gameObject()->setActive(true);
  f.stepSeconds(5.0f);
  // Still the single resume from the first 1.5 seconds: reactivation neither revives the routine
  // nor runs start() again.
  EXPECT_EQ(ticker->resumedAt.size(), 1u);
  EXPECT_FALSE(ticker->finished);
}

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitAndFrameWaitsResumeNextFrame) {
  build(false);
  f.step(1);
  std::vector<std::int64_t> frames;
  // The vector is a parameter because a coroutine keeps its parameters in its own frame, but
  // reaches captures through the lambda object.
  auto body = [](std::vector<std::int64_t>& out) -> Routine {
    out.push_back(Time::frameCount());
    co_await WaitFrame{};
    out.push_back(Time::frameCount());
    co_await WaitFrame{};
    out.push_back(Time::frameCount());
  };
  ticker->startRoutine(body(frames));
  // Frame 1 is already noted before another step, so startRoutine ran the body up to its first
  // wait.
  EXPECT_EQ(frames, (std::vector<std::int64_t>{1}));
  f.step(2);
  EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2, 3}));
}

TEST_F(RoutineTest, WaitableResumesInTheFirstFrameItIsReady) {
  build(false);
  Flag flag;
  int after = 0;
  auto body = [](Flag& fl, int& out) -> Routine {
    co_await fl;
    ++out;
  };
  ticker->startRoutine(body(flag, after));
  f.step(5);
  EXPECT_EQ(after, 0);
  flag.ready = true;
  f.step(1);
  EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, RoutineMayDeactivateItsOwnObjectAndStartOthers) {
  build(false);
  int secondRan = 0;
  auto second = [](int& out) -> Routine {
    ++out;
    co_await WaitSeconds(0.1f);
    ++out;
  };
  // The captures are references, so second and secondRan must outlive every resume of this
  // routine.
  auto first = [&second, &secondRan](Ticker* t) -> Routine {
    co_await WaitFrame{};
    // Runs second at once to its wait, which makes secondRan 1 before the next line stops it.
    t->startRoutine(second(secondRan));
    t->gameObject()->setActive(false);  // stops both; the running one once it suspends
    co_await WaitFrame{};
    ADD_FAILURE() << "a stopped routine resumed";
  };
  ticker->startRoutine(first(ticker));
  f.step(30);
  EXPECT_EQ(secondRan, 1);
  EXPECT_EQ(f.engine().routines().running(), 0u);
}

TEST_F(RoutineTest, InactiveComponentCannotStartARoutine) {
  build(false);
  ticker->gameObject()->setActive(false);
  int ran = 0;
  auto body = [](int& out) -> Routine {
    ++out;
    co_return;
  };
  ticker->startRoutine(body(ran));
  // Not even the part before a first wait may run, or the count would be 1.
  EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace engine
