#pragma once
// SdlWindow: the game's window and the renderer that draws into it.
//
// The window run opens one (open()) after SDL's video subsystem is up and keeps it for the run;
// the render back end draws with renderer(), which the window owns and destroys with itself — so
// destroy the render back end first. The window is landscape, resizable and high-DPI aware: its
// size in window coordinates (which mouse events use) and its drawable size in pixels (which the
// engine's screen and the renderer use) differ on a scaled display, and refreshSize() reads both
// again after SDL reports a size change. F11 toggles desktop fullscreen through toggleFullscreen().
//
// The renderer is a hardware one with vsync when the system offers it, else SDL's software
// renderer (always so under the offscreen video driver, which has no GPU to speak of).

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

struct SdlWindowOptions {
  std::string title = "Brindlemoor";
  int width = 1280;  // window coordinates
  int height = 800;
  bool vsync = true;
  bool fullscreen = false;  // desktop fullscreen
};

class SdlWindow {
 public:
  // nullptr, with SDL's reason logged ("Window: ..."), when no window or no renderer can be made.
  static std::unique_ptr<SdlWindow> open(const SdlWindowOptions& options);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // Whether vsync paces present(); a frame cap is then the only other brake.
  bool vsync() const { return vsync_; }

  void refreshSize();
  int width() const { return width_; }
  int height() const { return height_; }
  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }

  bool fullscreen() const;
  void setFullscreen(bool fullscreen);
  void toggleFullscreen() { setFullscreen(!fullscreen()); }

  // Shows the frame drawn since the last present.
  void present();

 private:
  SdlWindow(SDL_Window* window, SDL_Renderer* renderer, bool vsync);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool vsync_;
  int width_ = 0;
  int height_ = 0;
  int drawableWidth_ = 0;
  int drawableHeight_ = 0;
};

}  // namespace engine
