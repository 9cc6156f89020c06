#include "platform/web/WebFrameLoop.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <utility>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"

namespace engine {
namespace {

constexpr float kFirstFrameSeconds = 1.0f / 60.0f;
// A fixed-step run keeps to the clock: when the browser's frames come slower than the step, each
// runs the steps it is behind, this many at most, and draws the last.
constexpr int kMaxStepsPerFrame = 8;

struct LoopState {
  Engine* engine = nullptr;
  SdlWindowLoop* loop = nullptr;
  WebLoopOptions options;
  SdlLoopResult result;
  double lastMs = 0.0;
  double behindSeconds = 0.0;  // fixed step: clock time not yet played
  bool first = true;
};

LoopState& state() {
  static LoopState s;
  return s;
}

bool Over(const LoopState& s) {
  return s.loop->closed() || s.engine->quitRequested() ||
         (s.options.frames > 0 && s.result.frames >= s.options.frames) ||
         (s.options.seconds > 0.0 && s.result.seconds >= s.options.seconds);
}

void Step(LoopState& s, float seconds, bool draw) {
  s.loop->frame(seconds, draw);
  ++s.result.frames;
  s.result.seconds += s.engine->clock().unscaledDeltaTime;
}

void Frame() {
  LoopState& s = state();
  const double now = emscripten_get_now();
  const float elapsed = s.first ? kFirstFrameSeconds : static_cast<float>((now - s.lastMs) / 1000.0);
  s.lastMs = now;
  s.first = false;
  const float step = s.options.fixedSeconds;
  if (step > 0.0f) {
    s.behindSeconds += elapsed;
    int steps = static_cast<int>(s.behindSeconds / step);
    if (steps >= kMaxStepsPerFrame) {
      steps = kMaxStepsPerFrame;
      s.behindSeconds = 0.0;  // too far behind to catch up: carry on from here
    } else {
      s.behindSeconds -= steps * static_cast<double>(step);
    }
    // No step at all when the browser's frames come faster than the step: the page keeps showing
    // the last picture.
    for (int i = 0; i < steps && !Over(s); ++i) Step(s, step, i + 1 == steps);
  } else {
    Step(s, elapsed, true);
  }
  if (!Over(s)) return;
  s.result.closedByPlayer = s.loop->closed();
  s.engine->services().settingsStore().flush();
  emscripten_cancel_main_loop();
  const int status = s.options.onEnd ? s.options.onEnd(s.result) : 0;
  // Ends the program as returning from main() would on the desktop.
  emscripten_force_exit(status);
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  LoopState& s = state();
  if (event->hidden) {
    Audio::backend().setPaused(true);
    s.engine->services().settingsStore().flush();
  } else {
    Audio::backend().setPaused(s.loop->inBackground());
  }
  return EM_FALSE;
}

}  // namespace

void WebFrameLoop::run(Engine& engine, SdlWindowLoop& loop, WebLoopOptions options) {
  LoopState& s = state();
  s.engine = &engine;
  s.loop = &loop;
  s.options = std::move(options);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  emscripten_set_main_loop(Frame, 0, 1);
  std::abort();  // not reached: the browser runs the frames from here on
}

}  // namespace engine
