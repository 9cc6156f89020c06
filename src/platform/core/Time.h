#pragma once
// Time: the frame clock as the game reads it.
//
// deltaTime() is the last frame's duration, capped at maximumDeltaTime() and multiplied by
// timeScale(); time() adds those up. The unscaled values ignore the time scale (but keep the cap) and
// serve the few places that must run at real speed. The engine advances the clock once at the start
// of every frame; the values stay fixed during the frame.

#include <cstdint>

namespace engine {

class FrameClock {
 public:
  void advance(float unscaledSeconds);

  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  float timeScale = 1.0f;
  float maximumDeltaTime = 1.0f / 3.0f;
  std::int64_t frameCount = 0;
};

// Static access to the current engine's clock, for game code. The readers are inline: every
// moving thing asks for deltaTime() every frame. Called while no Engine exists they stop the
// program with Engine::current()'s message.
class Time {
 public:
  static float deltaTime() { return clock().deltaTime; }
  static float unscaledDeltaTime() { return clock().unscaledDeltaTime; }
  static float time() { return static_cast<float>(clock().time); }
  static float unscaledTime() { return static_cast<float>(clock().unscaledTime); }
  static double timeAsDouble() { return clock().time; }
  static float timeScale() { return clock().timeScale; }
  static void setTimeScale(float scale);  // negative values are taken as 0
  static float maximumDeltaTime() { return clock().maximumDeltaTime; }
  static void setMaximumDeltaTime(float seconds);
  static std::int64_t frameCount() { return clock().frameCount; }

 private:
  friend class Engine;  // sets the clock while it lives

  static FrameClock& clock() {
    if (clock_ == nullptr) [[unlikely]]
      noClock();
    return *clock_;
  }
  [[noreturn]] static void noClock();

  static inline FrameClock* clock_ = nullptr;  // the current Engine's
};

}  // namespace engine
