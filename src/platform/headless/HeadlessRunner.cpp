#include "platform/headless/HeadlessRunner.h"

#include <chrono>
#include <cmath>

#include "platform/core/Engine.h"

namespace engine {

HeadlessResult HeadlessRunner::run(Engine& engine, const HeadlessOptions& options, FrameHooks* hooks) {
  HeadlessResult result;
  std::int64_t limit = options.frames;
  if (options.seconds > 0.0) {
    const auto bySeconds = static_cast<std::int64_t>(std::ceil(options.seconds / options.frameSeconds - 1e-6));
    limit = limit > 0 ? std::min(limit, bySeconds) : bySeconds;
  }
  const auto begin = std::chrono::steady_clock::now();
  const double gameStart = engine.clock().time;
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
