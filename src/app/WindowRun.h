#pragma once
// WindowRun: the two ways the game runs with pictures — in a window on the desktop, and off-screen
// to take one screenshot. main() picks one after the engine, its scenes and its services are set up;
// each returns the process's exit status.
//
// runWindowed() opens the window (1280 × 800, resizable, F11 for fullscreen), installs the SDL mixer
// as the audio back end, loads the scene and runs the frame loop until the player closes the window
// or the game quits (or the given frames or seconds have run). It tears everything down again — the
// audio back end goes back to the null one — so the engine may outlive it.
//
// runScreenshot() runs the scene headless at a fixed step for the given simulated seconds, renders
// the last frame with SDL's software renderer into an off-screen surface of the given size, and
// writes it as PNG: the picture a window of that size would show. It needs no display and no audio
// device.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {
class Engine;
class FrameHooks;
}

namespace app {

struct WindowRunResult;

struct WindowRunOptions {
  std::string scene;        // loaded before the first frame
  int width = 1280;         // window size in window coordinates (points on a scaled display)
  int height = 800;
  int fpsCap = 0;           // frames per second at most; 0: vsync alone paces the loop
  double seconds = 0.0;     // close after this much frame time; 0: when the player closes
  std::int64_t frames = 0;  // close after this many frames; 0: when the player closes
  engine::FrameHooks* input = nullptr;  // scripted input after the window's events (optional)
  float fixedSeconds = 0.0f;            // a fixed frame step instead of the clock; 0: the clock
  bool viewerInput = true;              // false: the window's mouse, fingers and keys reach no game
  // In the page, where runWindowed() never returns (the browser owns the loop): called with what
  // ran when the run ends and the window run's status, returns the program's exit status.
  std::function<int(const WindowRunResult&, int status)> finishInPage;
};

// What a window run did, for the summary line of a run given frames or seconds.
struct WindowRunResult {
  std::int64_t frames = 0;
  double gameSeconds = 0.0;  // scaled by the time scale
  double wallMilliseconds = 0.0;
  bool closedByPlayer = false;
};

// Returned by runWindowed and runScreenshot when the first scene could not be built from its data
// (a missing or broken file; the reason is the scene manager's buildError()). Nothing is played.
constexpr int kSceneNotBuilt = 3;

int runWindowed(engine::Engine& engine, const WindowRunOptions& options, WindowRunResult* result = nullptr);

struct ScreenshotOptions {
  std::filesystem::path file;  // the PNG to write
  std::string scene;
  double seconds = 1.0;        // simulated (unscaled) seconds before the picture is taken
  float frameSeconds = 1.0f / 60.0f;
  int width = 1280;            // output pixels
  int height = 800;
  engine::FrameHooks* input = nullptr;  // scripted input (the built-in player's queue; optional)
};

int runScreenshot(engine::Engine& engine, const ScreenshotOptions& options);

}  // namespace app
