/*
 * Drives an engine through fixed-length frames in a tight loop and measures the run. The frame and
 * time limits are first merged into one frame count; the loop ends there, on a quit request or
 * when the caller's predicate returns true. Scripted input joins by wrapping the caller's hooks,
 * so queued events come before theirs.
 */
#include "platform/headless/HeadlessRunner.h"

#include <chrono>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/headless/InputQueue.h"

namespace engine {
namespace {

// The queue's events first, then whatever the caller's hooks read.
class QueuedHooks final : public FrameHooks {
 public:
  QueuedHooks(InputQueue* queue, FrameHooks* hooks) : queue_(queue), hooks_(hooks) {}
  void readInput() override {
    if (queue_) queue_->readInput();
    if (hooks_) hooks_->readInput();
  }
  void runUi() override {
    if (hooks_) hooks_->runUi();
  }
  void draw() override {
    if (hooks_) hooks_->draw();
  }

 private:
  InputQueue* queue_;
  FrameHooks* hooks_;
};

}  // namespace

HeadlessResult HeadlessRunner::run(Engine& engine, const HeadlessOptions& options, FrameHooks* hooks) {
  HeadlessResult result;
  std::int64_t limit = options.frames;
  if (options.seconds > 0.0) {
    // The small subtraction keeps rounding noise from adding a frame: 0.1 s in steps of 0.01f
    // divides to about 10.0000002 and gives 10 frames, not 11.
    const auto bySeconds = static_cast<std::int64_t>(std::ceil(options.seconds / options.frameSeconds - 1e-6));
    limit = limit > 0 ? std::min(limit, bySeconds) : bySeconds;
  }
  const auto begin = std::chrono::steady_clock::now();
  const double gameStart = engine.clock().time;
  QueuedHooks queued(options.input, hooks);
  if (options.input) hooks = &queued;
  // With no limit set, the run lasts until a quit request or stopWhen; a quit already pending runs
  // no frame.
  while ((limit <= 0 || result.frames < limit) && !engine.quitRequested()) {
    engine.runFrame(options.frameSeconds, hooks);
    ++result.frames;
    if (options.stopWhen && options.stopWhen()) break;
  }
  const auto end = std::chrono::steady_clock::now();
  result.quitRequested = engine.quitRequested();
  result.simulatedSeconds = static_cast<double>(result.frames) * options.frameSeconds;
  result.gameSeconds = engine.clock().time - gameStart;
  result.wallMilliseconds = std::chrono::duration<double, std::milli>(end - begin).count();
  return result;
}

}  // namespace engine
