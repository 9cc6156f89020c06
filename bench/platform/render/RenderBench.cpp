// Drawing a busy frame: 2000 world sprites (the demo art, a tenth of them turning) and 100 UI
// labels, five of which change their text every frame, at the native 2048 × 1280.
//
//   BM_RenderSoftware  SDL's software renderer, as the screenshot path uses it: time per frame,
//                      texture switches, sprites drawn and labels rendered per frame. The argument
//                      is the sprites' scale in percent: at 100 the art is drawn at the size it was
//                      rasterised at (pixel for pixel); any other scale takes SDL's slower
//                      stretching blit.
//   BM_DrawListOnly    the engine side alone (sorting, culling, UI layout) without pixels: time
//                      and heap allocations per frame (0 once the lists have grown).
//
// Allocations are counted around each frame's own work (the benchmark loop allocates a little
// of its own when it ends).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Assets.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiRect.h"
#include "platform/render/UiText.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "support/AllocationCounter.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr int kWidth = 2048;
constexpr int kHeight = 1280;

struct BusyScene {
  float scale = 1.0f;
  std::vector<engine::GameObject*> movers;
  std::vector<engine::UiText*> labels;
  long long frame = 0;

  void build(engine::Scene& s) {
    engine::GameObject* cam = s.createObject("Camera");
    cam->setTag(engine::Camera::kMainTag);
    cam->addComponent<engine::Camera>()->setAspect(1.6f);

    const char* art[] = {"demo/demo_vehicle", "demo/demo_turret",    "demo/demo_orb",        "demo/demo_coin",
                         "demo/demo_arrow",   "battlefield/grass_1", "battlefield/deco_bush"};
    for (int i = 0; i < 2000; ++i) {
      engine::GameObject* go = s.createObject("Sprite");
      const float x = static_cast<float>((i * 37) % 160) * 0.1f - 8.0f;
      const float y = static_cast<float>((i * 53) % 100) * 0.1f - 5.0f;
      go->transform().setPosition(Vec3{x, y, 0.1f * y - 0.0001f * x});
      go->transform().setLocalScale({scale, scale});
      go->addComponent<engine::SpriteRenderer>(engine::Assets::sprite(art[i % 7]));
      if (i % 10 == 0) movers.push_back(go);
    }

    engine::GameObject* canvas = s.createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    for (int i = 0; i < 100; ++i) {
      engine::GameObject* row = s.createObject("Label", canvas);
      auto* rect = row->addComponent<engine::UiRect>();
      rect->setAnchors({0, 1}, {0, 1});
      rect->setPivot({0, 1});
      rect->setSizeDelta({180, 40});
      rect->setAnchoredPosition(
          {20.0f + 200.0f * static_cast<float>(i % 10), -20.0f - 60.0f * static_cast<float>(i / 10)});
      if (i % 10 == 0) row->addComponent<engine::UiImage>(engine::Assets::sprite("ui/counter_bg"));
      labels.push_back(row->addComponent<engine::UiText>("Coins " + std::to_string(i * 10), 32.0f));
    }
  }

  // What a level does between two frames: things turn and move, a few counters change.
  void step() {
    ++frame;
    for (std::size_t i = 0; i < movers.size(); ++i) {
      engine::Transform& t = movers[i]->transform();
      t.setRotation(t.rotation() + 3.0f);
      Vec3 p = t.position();
      p.x += (i % 2 == 0 ? 0.01f : -0.01f);
      if (p.x > 8.0f) p.x = -8.0f;
      if (p.x < -8.0f) p.x = 8.0f;
      t.setPosition(p);
    }
    for (int k = 0; k < 5; ++k) {
      const std::size_t i = static_cast<std::size_t>((frame * 5 + k) % 100);
      labels[i]->setText("Coins " + std::to_string(frame + static_cast<long long>(i)));
    }
  }
};

void BM_RenderSoftware(benchmark::State& state) {
  engine::Assets::setRoot(BM_BINARY_DIR "/assets");
  engine::Engine eng(1);
  eng.input().setScreenSize(kWidth, kHeight);
  BusyScene busy;
  busy.scale = static_cast<float>(state.range(0)) / 100.0f;
  eng.scenes().registerScene("Bench", [&busy](engine::Scene& s) { busy.build(s); });
  eng.scenes().loadSceneNow("Bench");
  auto backend = engine::SdlRenderBackend::createSoftware(kWidth, kHeight);
  if (!backend) {
    state.SkipWithError("no software renderer");
    return;
  }
  for (int i = 0; i < 30; ++i) {  // rasterise, fill the text pages, grow every list
    busy.step();
    backend->renderFrame(eng);
  }
  long long frames = 0;
  long long allocs = 0;
  double switches = 0;
  double drawn = 0;
  double renders = 0;
  for (auto _ : state) {
    const long long before = bench::allocations();
    busy.step();
    backend->renderFrame(eng);
    allocs += bench::allocations() - before;
    const engine::RenderStats& st = backend->lastFrameStats();
    switches += st.textureSwitches;
    drawn += st.spritesDrawn;
    renders += st.textRenders;
    ++frames;
  }
  const double n = static_cast<double>(frames);
  state.counters["texture_switches"] = switches / n;
  state.counters["sprites_drawn"] = drawn / n;
  state.counters["text_renders"] = renders / n;
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
}
BENCHMARK(BM_RenderSoftware)->Arg(100)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_DrawListOnly(benchmark::State& state) {
  engine::Assets::setRoot(BM_BINARY_DIR "/assets");
  engine::Engine eng(1);
  eng.input().setScreenSize(kWidth, kHeight);
  BusyScene busy;
  eng.scenes().registerScene("Bench", [&busy](engine::Scene& s) { busy.build(s); });
  eng.scenes().loadSceneNow("Bench");
  engine::NullRenderBackend backend(kWidth, kHeight);
  for (int i = 0; i < 30; ++i) backend.renderFrame(eng);
  long long frames = 0;
  long long allocs = 0;
  for (auto _ : state) {
    const long long before = bench::allocations();
    busy.step();
    backend.renderFrame(eng);
    allocs += bench::allocations() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
  state.counters["sprites_drawn"] = backend.lastFrameStats().spritesDrawn;
}
BENCHMARK(BM_DrawListOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
