#pragma once
// HeadlessRunner: the back end without window or sound. It runs the loaded scene at a fixed frame
// step, as fast as the machine allows, for a number of frames or seconds — or until the game asks
// to quit — then reports. Tests, bots and benchmarks drive the engine through it; with the same seed
// and inputs a run is repeatable frame for frame.

#include <cstdint>
#include <functional>

namespace engine {

class Engine;
class FrameHooks;
class InputQueue;

struct HeadlessOptions {
  float frameSeconds = 1.0f / 60.0f;
  double seconds = 0.0;     // stop after this much simulated (unscaled) time; 0: no limit
  std::int64_t frames = 0;  // stop after this many frames; 0: no limit
  // Asked after every frame; true ends the run (a level that was won or lost, say).
  std::function<bool()> stopWhen;
  // Scripted input, delivered in each frame's input phase before the hooks' own (optional).
  InputQueue* input = nullptr;
};

struct HeadlessResult {
  std::int64_t frames = 0;
  double simulatedSeconds = 0.0;  // unscaled
  double gameSeconds = 0.0;       // scaled by the time scale
  double wallMilliseconds = 0.0;
  bool quitRequested = false;
};

class HeadlessRunner {
 public:
  static HeadlessResult run(Engine& engine, const HeadlessOptions& options, FrameHooks* hooks = nullptr);
};

}  // namespace engine
