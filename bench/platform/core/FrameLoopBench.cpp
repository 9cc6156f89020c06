// The engine's frame loop under a level-sized load: 500 active objects, each with a component and a
// trigger area, 100 of them moving through the others, 50 running timed routines and 10 switched
// off and on every frame (a pool's churn). Reports the time per frame and the heap allocations per
// frame in steady state, which must be 0.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics2d/TriggerArea.h"
#include "support/AllocationCounter.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class Mover : public engine::Component {
 public:
  float speed = 0.0f;
  int contacts = 0;

 protected:
  void update() override {
    if (speed == 0.0f) return;
    Vec3 p = transform().position();
    p.x += speed * engine::Time::deltaTime();
    if (p.x > 8.0f || p.x < -8.0f) speed = -speed;
    transform().setPosition(p);
  }
  void onTriggerEnter(engine::TriggerArea&) override { ++contacts; }
  void onTriggerLeave(engine::TriggerArea&) override { --contacts; }
};

class Pulser : public engine::Component {
 public:
  int pulses = 0;

 protected:
  void onEnable() override { startRoutine(Pulse()); }

 private:
  engine::Routine Pulse() {
    while (true) {
      co_await engine::WaitSeconds(0.1f);
      ++pulses;
    }
  }
};

void buildScene(engine::Scene& scene, std::vector<engine::GameObject*>& churn) {
  for (int i = 0; i < 500; ++i) {
    engine::GameObject* go = scene.createObject("Object");
    const float x = -8.0f + 16.0f * static_cast<float>(i % 25) / 25.0f;
    const float y = -5.0f + 10.0f * static_cast<float>(i / 25) / 20.0f;
    go->transform().setPosition(Vec3{x, y, 0.0f});
    auto* mover = go->addComponent<Mover>();
    if (i % 5 == 0) mover->speed = 1.0f + static_cast<float>(i % 7);
    go->addComponent<engine::CircleArea>(i % 5 == 0 ? 0.3f : 0.6f);
    if (i % 10 == 1) go->addComponent<Pulser>();
    if (i % 50 == 3) churn.push_back(go);
  }
}

void BM_FrameLoop500(benchmark::State& state) {
  engine::Engine eng(1);
  std::vector<engine::GameObject*> churn;
  eng.scenes().registerScene("Bench", [&churn](engine::Scene& s) { buildScene(s, churn); });
  eng.scenes().loadSceneNow("Bench");
  // Warm up: every list, pool and pair table reaches its working size.
  for (int i = 0; i < 600; ++i) {
    for (engine::GameObject* go : churn) go->setActive(i % 2 == 0);
    eng.runFrame(1.0f / 60.0f);
  }
  long long frames = 0;
  const long long before = bench::allocations();
  for (auto _ : state) {
    for (engine::GameObject* go : churn) go->setActive(frames % 2 == 0);
    eng.runFrame(1.0f / 60.0f);
    ++frames;
  }
  const long long allocs = bench::allocations() - before;
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
  state.counters["allocs_total"] = static_cast<double>(allocs);
}
BENCHMARK(BM_FrameLoop500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
