#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <string_view>

#include "platform/core/Log.h"

namespace engine {

std::unique_ptr<SdlWindow> SdlWindow::open(const SdlWindowOptions& options) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
  if (!window) {
    Log::error("Window", std::string("no window: ") + SDL_GetError());
    return nullptr;
  }
  // Without a display (the offscreen driver of CI and scripted runs) there is no GPU worth the
  // name: a GL renderer there would run on a software GL stack and draw differently from the
  // screenshot path, which uses SDL's software renderer. Use that one directly, and let it write
  // the window's pixels itself rather than through a GL texture (that path also leaks inside
  // the GL stack, which the sanitizer build reports).
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool offscreen = driver != nullptr && std::string_view(driver) == "offscreen";
  if (offscreen) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const Uint32 vsyncFlag = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  SDL_Renderer* renderer = offscreen ? nullptr : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsyncFlag);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    Log::error("Window", std::string("no renderer: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    return nullptr;
  }
  SDL_RendererInfo info{};
  const bool vsync = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer, vsync));
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer, bool vsync)
    : window_(window), renderer_(renderer), vsync_(vsync) {
  refreshSize();
}

SdlWindow::~SdlWindow() {
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

void SdlWindow::refreshSize() {
  SDL_GetWindowSize(window_, &width_, &height_);
  // The renderer's output is what is drawn and what touches land on; the window's GL drawable
  // size would not cover the software renderer.
  if (SDL_GetRendererOutputSize(renderer_, &drawableWidth_, &drawableHeight_) != 0) {
    drawableWidth_ = width_;
    drawableHeight_ = height_;
  }
}

bool SdlWindow::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void SdlWindow::setFullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::error("Window", std::string("fullscreen could not be switched: ") + SDL_GetError());
  }
  refreshSize();
}

void SdlWindow::present() { SDL_RenderPresent(renderer_); }

}  // namespace engine
