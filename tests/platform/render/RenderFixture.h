#pragma once
// A headless engine with the drawing layer's assets in place: the build's asset folder as the
// root (fonts, UI art) and this folder's images/ for pictures whose pixels the tests know.

#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/render/Assets.h"
#include "support/EngineFixture.h"

namespace testing_support {

class RenderFixture : public EngineFixture {
 public:
  explicit RenderFixture(int screenWidth = 2048, int screenHeight = 1280) {
    testing_support::EngineFixture::useGameAssets();
    setScreen(screenWidth, screenHeight);
  }

  void setScreen(int width, int height) { engine().input().setScreenSize(width, height); }

  // A picture of tests/platform/render/images/.
  static engine::Sprite* testImage(std::string_view name) {
    return engine::Assets::sprite(std::string(BM_SOURCE_DIR "/tests/platform/render/images/") + std::string(name) +
                                  ".svg");
  }
};

}  // namespace testing_support
