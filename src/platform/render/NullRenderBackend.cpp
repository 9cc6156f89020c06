/*
 * Runs the frame's list building and the per-camera culling, then counts the draws instead of
 * making them.
 */
#include "platform/render/NullRenderBackend.h"

#include "platform/core/Log.h"

namespace engine {

void NullRenderBackend::renderFrame(Engine& /*engine*/) {
  list_.build({static_cast<float>(width_), static_cast<float>(height_)});
  stats_ = {};
  for (const CameraDraw& cam : list_.cameras()) {
    const Rect bounds = cam.view.worldBounds();
    for (const SpriteDraw& d : list_.sprites()) {
      // The count is of draws, not of sprites: one that two cameras show counts twice. The cheap
      // layer test spares the bounds test.
      if ((cam.camera->layerMask() & layerBit(d.layer)) != 0 && d.touches(bounds)) ++stats_.spritesDrawn;
    }
  }
  for (const UiDraw& d : list_.ui()) {
    if (d.kind == UiDraw::Kind::Text) {
      ++stats_.textsDrawn;
    } else {
      ++stats_.uiImagesDrawn;
    }
  }
}

bool NullRenderBackend::saveScreenshot(const std::filesystem::path& png) {
  Log::error("Render", "no pixels to save in " + png.string() + " (null back end)");
  return false;
}

}  // namespace engine
