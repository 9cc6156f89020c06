#pragma once
// NullRenderBackend: a render back end without pixels. It builds each frame's DrawList — so
// sorting, culling and UI layout run exactly as in the window — and counts what would be drawn.
// For tests and for measuring the engine side of drawing; a headless run needs no back end at all.

#include "platform/render/DrawList.h"
#include "platform/render/RenderBackend.h"

namespace engine {

class NullRenderBackend final : public RenderBackend {
 public:
  NullRenderBackend(int outputWidth = 2048, int outputHeight = 1280) : width_(outputWidth), height_(outputHeight) {}

  void renderFrame(Engine& engine) override;
  bool saveScreenshot(const std::filesystem::path& png) override;
  int outputWidth() const override { return width_; }
  int outputHeight() const override { return height_; }
  const RenderStats& lastFrameStats() const override { return stats_; }
  void setOutputSize(int width, int height) {
    width_ = width;
    height_ = height;
  }

  const DrawList& drawList() const { return list_; }

 private:
  int width_;
  int height_;
  DrawList list_;
  RenderStats stats_;
};

}  // namespace engine
