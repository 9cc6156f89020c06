#pragma once
// WebFrameLoop: the frame loop of the page. The browser calls back once per display frame
// (emscripten_set_main_loop on requestAnimationFrame); each call measures the time since the last
// one and runs one frame of the window loop (events, the engine's frame, drawing) of that length.
// A fixed-step run (the built-in player, a replay) keeps to the clock instead: each call runs the
// steps the clock has moved on by (none, when the browser's frames come faster than the step; at
// most a few) and draws the last, so that slow drawing does not slow the game down.
//
// run() hands the loop to the browser and does not return: the caller's frame is reused by the
// browser's callbacks, so what the loop uses must live elsewhere (the heap, or main()'s frame,
// which stays put). The loop ends like the desktop's — the game quits, or the frames or seconds of
// the options have run — and then flushes the store, calls `onEnd` with what ran and exits the
// program with the status `onEnd` returns (the page hears of it through Module.onExit).
//
// The browser stops calling back while the tab is in the background. The window loop sees the tab
// hidden as the desktop sees a minimised window (the level pauses, the store commits); since no
// frame runs meanwhile, the page's visibility hook also pauses the sound and commits the store at
// once.
//
// Built by the window run (app/WindowRun) on the window loop and engine it owns. Game thread only.

#include <cstdint>
#include <functional>

#include "platform/sdl/SdlWindowLoop.h"

namespace engine {

class Engine;

struct WebLoopOptions {
  float fixedSeconds = 0.0f;  // > 0: every frame lasts that long (scripted runs); else the clock
  double seconds = 0.0;       // end after this much frame time; 0: no limit
  std::int64_t frames = 0;    // end after this many frames; 0: no limit
  std::function<int(const SdlLoopResult&)> onEnd;  // the exit status; none: 0
};

class WebFrameLoop {
 public:
  [[noreturn]] static void run(Engine& engine, SdlWindowLoop& loop, WebLoopOptions options);
};

}  // namespace engine
