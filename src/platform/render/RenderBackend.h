#pragma once
// RenderBackend: what draws the frame. The window's back end owns one (SdlRenderBackend on the
// window's renderer) and calls renderFrame() from its draw hook each frame, then presents; the
// screenshot path renders into a software surface and saves it. Headless runs have none: they
// draw nothing and rasterise nothing. NullRenderBackend is the twin that works out a frame's
// drawing without pixels.
//
// renderFrame() draws every active camera's view of the loaded scenes (the active one and the
// persistent one) into its viewport, cameras by depth, and then every canvas. Call it on the game
// thread after the frame's update and UI phases; it changes nothing in the scenes.

#include <filesystem>

namespace engine {

class Engine;

// Counts of the last renderFrame().
struct RenderStats {
  int spritesDrawn = 0;   // world sprites that reached a draw call, summed over cameras
  int uiImagesDrawn = 0;  // UI images and fills
  int textsDrawn = 0;
  int textureSwitches = 0;   // draws that used a different texture from the draw before
  int textRenders = 0;       // strings rasterised by the font engine in this frame
  int imagesRasterised = 0;  // sprite pictures placed in this frame (first drawn, or a new scale)
  int imagesFromCache = 0;   // of those, read back from the RasterCache instead of drawn again
  int imagesDrawnAnew = 0;   // pictures the rasteriser drew in this frame (placed, or kept on disk)
  long long pageBytes = 0;   // pixels held in the sprites' texture pages after this frame
  long long textPageBytes = 0;  // pixels held in the labels' texture pages after this frame
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  virtual void renderFrame(Engine& engine) = 0;
  // Reads the last frame back and writes it as a PNG file; false (and a log line) on failure.
  virtual bool saveScreenshot(const std::filesystem::path& png) = 0;

  // The output in pixels; conversions of the frame use this size.
  virtual int outputWidth() const = 0;
  virtual int outputHeight() const = 0;
  virtual const RenderStats& lastFrameStats() const = 0;
};

}  // namespace engine
