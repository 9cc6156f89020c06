#pragma once
// SdlRenderBackend: draws the engine's frames with an SDL_Renderer — the window's hardware
// renderer, or a software renderer on a surface for screenshots and tests (no display needed).
//
// Construct it on a renderer the caller owns, with the renderer's output size in pixels (the
// window's drawable size), and call setOutputSize() when that changes; createSoftware() makes one
// that owns its own surface and software renderer. Keep the engine's screen size
// (InputState::setScreenSize) equal to the output size, so that touches, cameras and the canvas
// agree with what is drawn.
//
// Draws of one camera, and of the UI, go out in DrawBatcher's order: those of one texture together
// wherever no overlapping draw lies between, which looks the same and switches textures less.
//
// Each renderFrame() readies sprites that are new since the last frame (all of them after a size
// change) and places the pictures the frame draws (SdlSpriteAtlas), at the output's scale — output pixels per native pixel, min(width ÷ 2048,
// height ÷ 1280) — clears to black, draws every camera into its viewport and then the UI. It does
// not present: the window calls SDL_RenderPresent afterwards, and saveScreenshot() must come
// between the two (it reads the frame back).
//
// Textures belong to the back end and go with it; destroy it before its renderer.

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/render/DrawBatcher.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class SdlArtWarmer;
class SdlSpriteAtlas;
class SdlTextCache;

class SdlRenderBackend final : public RenderBackend {
 public:
  SdlRenderBackend(SDL_Renderer* renderer, int outputWidth, int outputHeight);
  ~SdlRenderBackend() override;
  SdlRenderBackend(const SdlRenderBackend&) = delete;
  SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

  // A back end drawing into its own width × height surface with SDL's software renderer; nullptr
  // (and a log line) when SDL cannot make one.
  static std::unique_ptr<SdlRenderBackend> createSoftware(int width, int height);

  void setOutputSize(int width, int height);
  // A window's back end: at each new scale, every picture of the art is made ready on disk in the
  // background (SdlArtWarmer, progress in ArtWarmUp), so scenes do not rasterise as they open.
  void setWarmUp(bool on);

  void renderFrame(Engine& engine) override;
  bool saveScreenshot(const std::filesystem::path& png) override;
  int outputWidth() const override { return width_; }
  int outputHeight() const override { return height_; }
  const RenderStats& lastFrameStats() const override { return stats_; }

  SDL_Renderer* renderer() const { return renderer_; }
  // The software back end's target surface (ARGB8888), else nullptr. Read it after renderFrame().
  SDL_Surface* targetSurface() const { return surface_; }
  // Output pixels per native pixel: the scale pictures and fonts are rasterised at.
  float rasterScale() const;
  // The frame last drawn, as worked out before drawing.
  const DrawList& drawList() const { return list_; }

 private:
  // One draw, worked out and waiting for the batcher's order.
  struct Queued {
    enum class Kind : unsigned char { Copy, Turned, Fill };
    Kind kind = Kind::Copy;
    SDL_Texture* texture = nullptr;
    Color color{};
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    int x = 0, y = 0, w = 0, h = 0;              // Copy, Fill: SDL's rectangle (y down)
    float fx = 0, fy = 0, fw = 0, fh = 0;        // Turned
    float cx = 0, cy = 0;                        // Turned: the centre of the turn, from (fx, fy)
    double angle = 0.0;                          // Turned: degrees clockwise on screen
    int flip = 0;                                // Turned: SDL_RendererFlip bits
  };

  void drawSprites(const CameraDraw& camera);
  void drawUi();
  void queueUi(bool batched);
  void queue(const Queued& q, const Rect& bounds);
  void flush();
  void bind(SDL_Texture* texture);

  SDL_Renderer* renderer_;
  SDL_Surface* surface_ = nullptr;  // owned, with renderer_, by a software back end
  bool ownsRenderer_ = false;
  int width_;
  int height_;
  std::unique_ptr<SdlSpriteAtlas> atlas_;
  std::unique_ptr<SdlTextCache> text_;
  std::unique_ptr<SdlArtWarmer> warmer_;
  float warmedScale_ = 0.0f;
  static constexpr int kSteadyFrames = 30;
  float lastScale_ = 0.0f;
  int steadyFrames_ = 0;
  DrawList list_;
  RenderStats stats_;
  SDL_Texture* bound_ = nullptr;
  std::vector<int> drawn_;  // sprite ids the frame draws, kept from frame to frame
  std::vector<Queued> queued_;
  DrawBatcher batcher_;
};

}  // namespace engine
