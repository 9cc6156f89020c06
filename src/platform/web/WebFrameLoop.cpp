#include "platform/web/WebFrameLoop.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <utility>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/sdl/SdlWindowLoop.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"

namespace engine {
namespace {

constexpr float kFirstFrameSeconds = 1.0f / 60.0f;

struct LoopState {
  Engine* engine = nullptr;
  SdlWindowLoop* loop = nullptr;
  WebFrameLoop::Options options;
  std::int64_t frames = 0;
  double seconds = 0.0;
  double lastMs = 0.0;
  bool first = true;
};

LoopState& state() {
  static LoopState s;
  return s;
}

void Frame() {
  LoopState& s = state();
  const double now = emscripten_get_now();
  float elapsed = s.first ? kFirstFrameSeconds : static_cast<float>((now - s.lastMs) / 1000.0);
  s.lastMs = now;
  s.first = false;
  if (s.options.fixedSeconds > 0.0f) elapsed = s.options.fixedSeconds;
  s.loop->frame(elapsed);
  ++s.frames;
  s.seconds += s.engine->clock().unscaledDeltaTime;
  const bool limit = (s.options.frames > 0 && s.frames >= s.options.frames) ||
                     (s.options.seconds > 0.0 && s.seconds >= s.options.seconds);
  if (s.loop->closed() || s.engine->quitRequested() || limit) {
    s.engine->services().settingsStore().flush();
    if (s.options.atEnd) s.options.atEnd(s.frames, s.seconds);
    emscripten_cancel_main_loop();
    // Ends the program as exit() would on the desktop: the page hears of it (Module.onExit).
    emscripten_force_exit(0);
  }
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

void WebFrameLoop::run(Engine& engine, SdlWindowLoop& loop, Options options) {
  LoopState& s = state();
  s.engine = &engine;
  s.loop = &loop;
  s.options = std::move(options);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  emscripten_set_main_loop(Frame, 0, 1);
  std::abort();  // not reached: the browser runs the frames from here on
}

}  // namespace engine
