/*
 * Advances the frame clock and keeps its settings from going negative. With the default cap, a 0.5
 * s frame counts as about 0.333 s, and a time scale of 0.5 turns that into about 0.167 s of game
 * time.
 */
#include "platform/core/Time.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/Engine.h"

namespace engine {

void FrameClock::advance(float unscaledSeconds) {
  const float step = std::clamp(unscaledSeconds, 0.0f, maximumDeltaTime);
  unscaledDeltaTime = step;
  deltaTime = step * timeScale;
  unscaledTime += step;
  time += deltaTime;
  ++frameCount;
}

void Time::noClock() {
  Engine::current();  // stops the program with its message: no Engine exists
  std::abort();
}

void Time::setTimeScale(float scale) { clock().timeScale = std::max(0.0f, scale); }
void Time::setMaximumDeltaTime(float seconds) { clock().maximumDeltaTime = std::max(0.0f, seconds); }

}  // namespace engine
