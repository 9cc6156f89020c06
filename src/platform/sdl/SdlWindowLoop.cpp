#include "platform/sdl/SdlWindowLoop.h"

#include <SDL.h>


#include "platform/audio/Audio.h"
#include "platform/audio/AudioBackend.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlWindow.h"

namespace engine {
namespace {

constexpr float kFirstFrameSeconds = 1.0f / 60.0f;
// Away in the background nothing is drawn; a few frames a second keep routines and web requests
// going without spinning a core.
constexpr Uint32 kBackgroundFrameMs = 100;

}  // namespace

SdlWindowLoop::SdlWindowLoop(Engine& engine, SdlWindow& window, SdlRenderBackend* render, SdlLoopOptions options)
    : engine_(engine), window_(window), render_(render), options_(options) {
  syncSizes();
  engine_.input().setTouchScreen(SDL_GetNumTouchDevices() > 0);
}

void SdlWindowLoop::syncSizes() {
  window_.refreshSize();
  const int w = window_.drawableWidth();
  const int h = window_.drawableHeight();
  syncedWidth_ = window_.width();
  syncedHeight_ = window_.height();
  syncedDrawableWidth_ = w;
  syncedDrawableHeight_ = h;
  input_.setSizes(window_.width(), window_.height(), w, h);
  engine_.input().setScreenSize(w, h);
  if (render_) render_->setOutputSize(w, h);
}

void SdlWindowLoop::enterBackground(bool background) {
  if (background == background_) return;
  background_ = background;
  Audio::backend().setPaused(background);
  if (background) engine_.services().settingsStore().flush();
}

void SdlWindowLoop::readInput() {
  SDL_Event event;
  InputState& input = options_.viewerInput ? engine_.input() : ignoredInput_;
  ignoredInput_.beginFrame();
  engine_.input().armRecorder(true);
  while (SDL_PollEvent(&event)) {
    switch (input_.handle(event, input)) {
      case SdlInput::WindowAction::None: break;
      case SdlInput::WindowAction::Quit: closed_ = true; break;
      case SdlInput::WindowAction::ToggleFullscreen:
        window_.toggleFullscreen();
        syncSizes();
        break;
      case SdlInput::WindowAction::SizeChanged: syncSizes(); break;
      case SdlInput::WindowAction::EnterBackground: enterBackground(true); break;
      case SdlInput::WindowAction::EnterForeground: enterBackground(false); break;
    }
  }
  engine_.input().armRecorder(false);
  // A window manager may settle the size of a fullscreen switch frames later, and not every
  // change comes with an event: the sizes are checked every frame (two cheap queries).
  window_.refreshSize();
  if (window_.width() != syncedWidth_ || window_.height() != syncedHeight_ ||
      window_.drawableWidth() != syncedDrawableWidth_ || window_.drawableHeight() != syncedDrawableHeight_) {
    syncSizes();
  }
  if (options_.input) options_.input->readInput();
}

void SdlWindowLoop::draw() {
  if (background_ || !drawFrame_) return;
  if (render_) {
    render_->renderFrame(engine_);
  } else {
    SDL_SetRenderDrawColor(window_.renderer(), 0, 0, 0, 255);
    SDL_RenderClear(window_.renderer());
  }
  window_.present();
}

void SdlWindowLoop::frame(float seconds, bool draw) {
  drawFrame_ = draw;
  engine_.runFrame(seconds, this);
  drawFrame_ = true;
}

SdlLoopResult SdlWindowLoop::run() {
  SdlLoopResult result;
  const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
  const Uint64 capTicks = options_.fpsCap > 0 ? ticksPerSecond / static_cast<Uint64>(options_.fpsCap) : 0;
  Uint64 last = SDL_GetPerformanceCounter();
  Uint64 nextStart = last;  // the earliest moment the next frame may begin, under a cap
  bool first = true;

  while (true) {
    const Uint64 now = SDL_GetPerformanceCounter();
    float elapsed =
        first ? kFirstFrameSeconds : static_cast<float>(static_cast<double>(now - last) / static_cast<double>(ticksPerSecond));
    last = now;
    first = false;
    if (options_.fixedSeconds > 0.0f) elapsed = options_.fixedSeconds;

    frame(elapsed);
    ++result.frames;
    result.seconds += engine_.clock().unscaledDeltaTime;

    if (closed_ || engine_.quitRequested()) break;
    if (options_.frames > 0 && result.frames >= options_.frames) break;
    if (options_.seconds > 0.0 && result.seconds >= options_.seconds) break;

    if (background_) {
      SDL_Delay(kBackgroundFrameMs);
    } else if (capTicks > 0) {
      // Against a schedule rather than a fixed sleep, so that the average rate stays on the cap
      // although SDL_Delay only knows whole milliseconds; a frame more than a period late starts
      // a new schedule instead of letting the next frames bunch up to catch up.
      nextStart += capTicks;
      const Uint64 after = SDL_GetPerformanceCounter();
      if (after > nextStart + capTicks) {
        nextStart = after;
      } else if (nextStart > after) {
        SDL_Delay(static_cast<Uint32>((nextStart - after) * 1000 / ticksPerSecond));
      }
    }
  }
  result.closedByPlayer = closed_;
  engine_.services().settingsStore().flush();
  return result;
}

}  // namespace engine
