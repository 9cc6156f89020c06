#pragma once
// A headless engine for tests: one Engine, a scene built by the test, and frames at a fixed step.
//
//   EngineFixture f;
//   f.load([&](engine::Scene& s) { ... build objects ... });
//   f.step(10);    // ten frames of 1/60 s

#include <functional>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace testing_support {

class EngineFixture {
 public:
  static constexpr float kStep = 1.0f / 60.0f;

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
