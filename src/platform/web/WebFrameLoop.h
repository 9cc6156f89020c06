#pragma once
// WebFrameLoop: the frame loop of the page. The browser calls back once per display frame
// (emscripten_set_main_loop on requestAnimationFrame); each call measures the time since the last
// one and runs one frame of the window loop (events, the engine's frame, drawing). run() hands the
// loop to the browser and does not return: the caller's frame, and everything it holds, stays alive
// for the life of the page.
//
// The browser stops calling back while the tab is in the background. The window loop sees the tab
// hidden as the desktop sees a minimised window (the level pauses, the store commits); since no
// frame runs meanwhile, the page's visibility hook also pauses the sound and commits the store at
// once. When the game quits, the store is flushed, the loop ends and the program exits, which the
// page hears of through Module.onExit.
//
// Built by the window run (app/WindowRun) on the window loop and engine it owns. Game thread only.

#include <cstdint>
#include <functional>

namespace engine {

class Engine;
class SdlWindowLoop;

class WebFrameLoop {
 public:
  struct Options {
    float fixedSeconds = 0.0f;  // > 0: every frame lasts that long (scripted runs), else the measured time
    std::int64_t frames = 0;    // end after this many frames; 0: no limit
    double seconds = 0.0;       // end after this much unscaled frame time; 0: no limit
    std::function<void(std::int64_t frames, double seconds)> atEnd;  // optional
  };
  [[noreturn]] static void run(Engine& engine, SdlWindowLoop& loop, Options options);
};

}  // namespace engine
