#include "app/WindowRun.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SdlWindowLoop.h"
#if defined(__EMSCRIPTEN__)
#include "platform/web/WebFrameLoop.h"
#endif

namespace app {
namespace {

// Draws only the last frame of a screenshot run: the frames before change nothing in the picture
// but would cost the software renderer ~10 ms each.
class LastFrameHooks final : public engine::FrameHooks {
 public:
  LastFrameHooks(engine::Engine& engine, engine::RenderBackend& render, engine::FrameHooks* input)
      : engine_(engine), render_(render), input_(input) {}
  bool drawNext = false;

  void readInput() override {
    if (input_) input_->readInput();
  }

  void draw() override {
    if (drawNext) render_.renderFrame(engine_);
  }

 private:
  engine::Engine& engine_;
  engine::RenderBackend& render_;
  engine::FrameHooks* input_;
};

#if defined(__EMSCRIPTEN__)
// The page: the browser owns the frame loop, and this hands it over for good. The browser's frames
// reuse this stack, so the window, the renderer and the loop live on the heap for the page's life.
[[noreturn]] void runInPage(engine::Engine& engine, const WindowRunOptions& options,
                            std::unique_ptr<engine::SdlWindow> window) {
  engine::SdlWindow* win = window.release();
  auto* render = new engine::SdlRenderBackend(win->renderer(), win->drawableWidth(), win->drawableHeight());
  engine::SdlLoopOptions loopOptions;
  loopOptions.input = options.input;
  loopOptions.fixedSeconds = options.fixedSeconds;
  loopOptions.viewerInput = options.viewerInput;
  auto* loop = new engine::SdlWindowLoop(engine, *win, render, loopOptions);
  engine.scenes().loadSceneNow(options.scene);
  engine::WebLoopOptions webOptions;
  webOptions.fixedSeconds = options.fixedSeconds;
  webOptions.seconds = options.seconds;
  webOptions.frames = options.frames;
  const double gameStart = engine.clock().time;
  const auto begin = std::chrono::steady_clock::now();
  webOptions.onEnd = [&engine, finish = options.finishInPage, gameStart, begin](const engine::SdlLoopResult& ran) {
    WindowRunResult result;
    result.frames = ran.frames;
    result.gameSeconds = engine.clock().time - gameStart;
    result.wallMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    result.closedByPlayer = ran.closedByPlayer;
    return finish ? finish(result, 0) : 0;
  };
  engine::WebFrameLoop::run(engine, *loop, std::move(webOptions));
}
#endif

}  // namespace

int runWindowed(engine::Engine& engine, const WindowRunOptions& options, WindowRunResult* result) {
  // A finger must not also click, nor a click also touch: the game reads both and would act twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "brindlemoor: no video (%s); try --headless or --screenshot\n", SDL_GetError());
    return 1;
  }
  {
    engine::SdlWindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::open(windowOptions);
    if (!window) {
      SDL_Quit();
      return 1;
    }
    engine::Audio::setBackend(engine::SdlAudioBackend::create());
    // The system's browser for addresses, the clipboard for shared texts.
    engine.services().setUrlOpener(std::make_unique<engine::SdlUrlOpener>());
#if defined(__EMSCRIPTEN__)
    runInPage(engine, options, std::move(window));
#endif
    {
      engine::SdlRenderBackend render(window->renderer(), window->drawableWidth(), window->drawableHeight());
      // At a window size the build made no pictures for, they are made in the background.
      render.setWarmUp(true);
      engine::SdlLoopOptions loopOptions;
      loopOptions.fpsCap = options.fpsCap;
      loopOptions.seconds = options.seconds;
      loopOptions.frames = options.frames;
      loopOptions.input = options.input;
      loopOptions.fixedSeconds = options.fixedSeconds;
      loopOptions.viewerInput = options.viewerInput;
      engine::SdlWindowLoop loop(engine, *window, &render, loopOptions);
      engine.scenes().loadSceneNow(options.scene);
      if (!engine.scenes().buildError().empty()) return kSceneNotBuilt;
      const double gameStart = engine.clock().time;
      const auto begin = std::chrono::steady_clock::now();
      const engine::SdlLoopResult ran = loop.run();
      if (result) {
        result->frames = ran.frames;
        result->gameSeconds = engine.clock().time - gameStart;
        result->wallMilliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        result->closedByPlayer = ran.closedByPlayer;
      }
    }
    // Sources still hold voices of the mixer: the new generation makes them forget those.
    engine::Audio::setBackend(nullptr);
  }
  SDL_Quit();
  return 0;
}

int runScreenshot(engine::Engine& engine, const ScreenshotOptions& options) {
  std::unique_ptr<engine::SdlRenderBackend> render = engine::SdlRenderBackend::createSoftware(options.width, options.height);
  if (!render) return 1;
  engine.input().setScreenSize(options.width, options.height);
  engine.scenes().loadSceneNow(options.scene);
  if (!engine.scenes().buildError().empty()) return kSceneNotBuilt;

  const auto frames = std::max<std::int64_t>(1, std::llround(options.seconds / options.frameSeconds));
  LastFrameHooks hooks(engine, *render, options.input);
  for (std::int64_t i = 0; i < frames && !engine.quitRequested(); ++i) {
    hooks.drawNext = i + 1 == frames;
    engine.runFrame(options.frameSeconds, &hooks);
  }
  if (!hooks.drawNext) render->renderFrame(engine);  // the game quit early: show where it stopped
  engine.services().settingsStore().flush();
  return render->saveScreenshot(options.file) ? 0 : 1;
}

}  // namespace app
