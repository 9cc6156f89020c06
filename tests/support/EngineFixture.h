#pragma once
// A headless engine for tests: one Engine, a scene built by the test, and frames at a fixed step.
//
//   EngineFixture f;
//   f.load([&](engine::Scene& s) { ... build objects ... });
//   f.step(10);    // ten frames of 1/64 s
//
// kStep is the one frame step of every fixture: 1/64 s, a binary fraction, so that a sum of frames
// is exact and "after 1 s" is frame 64, not 60 or 61 by rounding (the game's own headless runs step
// 1/60 s; nothing in the game depends on the step). useGameAssets() is the one asset root: the
// build tree's assets/ (the source tree's art and levels, the fonts and the synthesised sounds),
// which is where the game itself reads them.

#include <functional>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Assets.h"

namespace testing_support {

class EngineFixture {
 public:
  static constexpr float kStep = 1.0f / 64.0f;
  static constexpr const char* kAssetRoot = BM_BINARY_DIR "/assets";

  // Points the engine's asset look-ups at kAssetRoot.
  static void useGameAssets() { engine::Assets::setRoot(kAssetRoot); }

  explicit EngineFixture(std::uint32_t seed = 1) : engine_(std::make_unique<engine::Engine>(seed)) {}

  engine::Engine& engine() { return *engine_; }
  engine::Scene& scene() { return *engine_->scenes().activeScene(); }

  // Registers `builder` under `name` and loads it at once.
  engine::Scene& load(std::function<void(engine::Scene&)> builder, const std::string& name = "Test") {
    engine_->scenes().registerScene(name, std::move(builder));
    engine_->scenes().loadSceneNow(name);
    return scene();
  }

  void step(int frames = 1, float seconds = kStep) {
    for (int i = 0; i < frames; ++i) engine_->runFrame(seconds);
  }

  void stepSeconds(float seconds, float frameSeconds = kStep) {
    const int frames = static_cast<int>(seconds / frameSeconds + 0.5f);
    step(frames, frameSeconds);
  }

 private:
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
