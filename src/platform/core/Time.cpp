#include "platform/core/Time.h"

#include <algorithm>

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

namespace {
FrameClock& clock() { return Engine::current().clock(); }
}  // namespace

float Time::deltaTime() { return clock().deltaTime; }
float Time::unscaledDeltaTime() { return clock().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(clock().time); }
float Time::unscaledTime() { return static_cast<float>(clock().unscaledTime); }
double Time::timeAsDouble() { return clock().time; }
float Time::timeScale() { return clock().timeScale; }
void Time::setTimeScale(float scale) { clock().timeScale = std::max(0.0f, scale); }
float Time::maximumDeltaTime() { return clock().maximumDeltaTime; }
void Time::setMaximumDeltaTime(float seconds) { clock().maximumDeltaTime = std::max(0.0f, seconds); }
std::int64_t Time::frameCount() { return clock().frameCount; }

}  // namespace engine
