// The headless input queue: events arrive in the frame they were scheduled for, in the order they
// were pushed, and gestures spread over frames as a pointer would.

#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/InputQueue.h"
#include "support/EngineFixture.h"

namespace {

using engine::InputQueue;
using engine::MouseButton;
using engine::Vec2;

// What one update saw of the input; the index in the recorder's list is the frame number, from 0.
struct Frame {
  bool pressed, held, released, key;
  Vec2 mouse;
};

// Writes down what the game sees of the input each frame; may push events from its update.
class Recorder : public engine::Component {
 public:
  std::vector<Frame> frames;
  InputQueue* queue = nullptr;
  // No frame has index -1, so by default nothing is pushed.
  int pushAtFrame = -1;

 protected:
  void update() override {
    const engine::InputState& in = engine::Input::state();
    frames.push_back({in.mousePressedThisFrame(MouseButton::Left), in.mouseHeld(MouseButton::Left),
                      in.mouseReleasedThisFrame(MouseButton::Left), in.keyPressedThisFrame('u'), in.mousePosition()});
    // The frame was recorded just above, so size minus one is the current index.
    if (queue && static_cast<int>(frames.size()) - 1 == pushAtFrame) queue->key('u');
  }
};

struct QueueFixture {
  testing_support::EngineFixture f;
  InputQueue q;
  Recorder* rec = nullptr;
  QueueFixture() {
    f.load([this](engine::Scene& s) { rec = s.createObject("Recorder")->addComponent<Recorder>(); });
    rec->queue = &q;
  }
  void step(int n) {
    // Frames are run on the engine directly because the queue has to be handed to each one.
    for (int i = 0; i < n; ++i) f.engine().runFrame(testing_support::EngineFixture::kStep, &q);
  }
};

TEST(InputQueueTest, EventsArriveInTheirFrameAndGesturesSpreadOverFrames) {
  QueueFixture t;
  t.q.key('u', 2);
  const int iDrag = t.q.drag({0, 0}, {40, 20}, 4, 3);
  // Press in frame 3, four moves of (10, 5) in frames 4 to 7, release in frame 8: six frames in
  // all.
  EXPECT_EQ(iDrag, 6);
  t.step(10);
  ASSERT_GE(t.rec->frames.size(), 10u);
  const auto& fr = t.rec->frames;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(fr[static_cast<std::size_t>(i)].key, i == 2) << i;
  EXPECT_TRUE(fr[3].pressed);
  // The first of four moves, a quarter of the way to (40, 20).
  EXPECT_EQ(fr[4].mouse, (Vec2{10, 5}));
  EXPECT_TRUE(fr[6].held);
  EXPECT_EQ(fr[7].mouse, (Vec2{40, 20}));
  EXPECT_TRUE(fr[8].released);
  // The release in frame 8 ends the hold, so nothing is held one frame later.
  EXPECT_FALSE(fr[9].held);
  EXPECT_EQ(t.q.pending(), 0u);
}

TEST(InputQueueTest, AnEventPushedDuringAFrameArrivesInTheNext) {
  QueueFixture t;
  t.rec->pushAtFrame = 1;
  t.step(4);
  // Frame 1 had its input before its update pushed the key, so the press shows in frame 2, and for
  // that frame alone.
  EXPECT_FALSE(t.rec->frames[1].key);
  EXPECT_TRUE(t.rec->frames[2].key);
  EXPECT_FALSE(t.rec->frames[3].key);
}

TEST(InputQueueTest, TheHeadlessRunnerDeliversTheQueue) {
  QueueFixture t;
  engine::HeadlessOptions run;
  run.frames = 3;
  run.input = &t.q;
  t.q.key('u', 1);
  engine::HeadlessRunner::run(t.f.engine(), run);
  ASSERT_EQ(t.rec->frames.size(), 3u);
  // The delay counts from the runner's first frame, so a delay of 1 is index 1 of the three.
  EXPECT_TRUE(t.rec->frames[1].key);
}

}  // namespace
