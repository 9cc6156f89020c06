#pragma once
// SdlWindowLoop: the frame loop of a window run. Each frame it measures the real time since the
// last one, hands it to Engine::runFrame() with itself as the frame hooks — the input phase pumps
// SDL's events through SdlInput into the engine's InputState, the draw phase renders with the
// render back end and presents — and then waits out the frame cap, if there is one. Vsync, when
// the window has it, paces the loop on its own.
//
// It ends when the player closes the window (or the system ends the app), when the game calls
// Engine::requestQuit(), or after the frames or seconds of the options; then it flushes the
// settings store so nothing the player did is lost. It also flushes when the app goes to the
// background (a phone may end it there without another word), pauses the audio back end while it
// is away, and draws nothing meanwhile.
//
// The window run (app/WindowRun) builds it on a window, the engine and an optional render back
// end, all of which it borrows; without a render back end it only clears the window. Keeps the
// engine's screen size and the back end's output size equal to the window's drawable size.

#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/sdl/SdlInput.h"

namespace engine {

class SdlRenderBackend;
class SdlWindow;

struct SdlLoopOptions {
  int fpsCap = 0;           // frames per second at most; 0: no cap beyond vsync
  double seconds = 0.0;     // end after this much real (unscaled, capped) frame time; 0: no limit
  std::int64_t frames = 0;  // end after this many frames; 0: no limit
  // Scripted input (an InputQueue: the built-in player, a replay) read after the window's events.
  FrameHooks* input = nullptr;
  // Every frame lasts this long, whatever the clock says (a played-back or scripted run plays the
  // same game as headless); 0: the real frame time.
  float fixedSeconds = 0.0f;
  // False: the window's mouse, fingers, keys and focus changes reach no game (a replay plays its
  // recorded events alone); closing, resizing and F11 still work.
  bool viewerInput = true;
};

struct SdlLoopResult {
  std::int64_t frames = 0;
  double seconds = 0.0;  // unscaled frame time, as the engine counted it
  bool closedByPlayer = false;
};

class SdlWindowLoop final : private FrameHooks {
 public:
  SdlWindowLoop(Engine& engine, SdlWindow& window, SdlRenderBackend* render, SdlLoopOptions options = {});

  SdlLoopResult run();

  // One frame of `seconds`, events and drawing included, without pacing: what run() does each
  // frame. Tests push SDL events and step with it. `draw` false: the frame is not drawn (a frame
  // loop catching up on a fixed step draws only the last of the frames it runs at once).
  void frame(float seconds, bool draw = true);
  bool closed() const { return closed_; }
  bool inBackground() const { return background_; }

 private:
  void readInput() override;
  void draw() override;
  void syncSizes();
  void enterBackground(bool background);

  Engine& engine_;
  SdlWindow& window_;
  SdlRenderBackend* render_;
  SdlLoopOptions options_;
  SdlInput input_;
  // Where the window's events go when the viewer's input is kept from the game.
  InputState ignoredInput_;
  bool closed_ = false;
  bool background_ = false;
  bool drawFrame_ = true;
  // The sizes last handed to the input, the engine and the renderer.
  int syncedWidth_ = 0;
  int syncedHeight_ = 0;
  int syncedDrawableWidth_ = 0;
  int syncedDrawableHeight_ = 0;
};

}  // namespace engine
