// Whole levels and scene openings, the way a player meets them:
//
//   BM_DefendedLastLevel    the last level on tests/data/defended_100.json (60 turrets on the
//                           parcels along the ways), headless from its first frame to "won":
//                           frame-time percentiles (p50, p99, max) in µs, how many times faster
//                           than real time, heap allocations per frame. Counted by callgrind per
//                           game second.
//   BM_LevelLoadHeadless    building Level_100 and its first frame without a window: what reading
//                           the art's sizes and the battlefield file costs a headless run.
//   BM_FirstFrame/...       a scene built and its first frame drawn by the software renderer at
//                           the given size (what a window shows first): time, pictures
//                           rasterised, peak memory of the process so far.
//   BM_SceneFrames/...      the frames after it: texture switches and draw calls per frame, and
//                           pictures rasterised after the first frame (must be 0).
//
// Each scene benchmark runs once per process on purpose: sprites and their sizes live for the
// process, so a second run in the same process would not pay for them. Run them one by one with
// --benchmark_filter (bench/README.md), especially for peak memory.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ButtonScript.h"
#include "app/LevelAutostart.h"
#include "level/Level.h"
#include "level/Pooler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Assets.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/render/RasterCache.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelRunReport.h"
#include "scenes/LevelScene.h"
#include "support/AllocationCounter.h"
#include "support/Callgrind.h"
#include "waves/WaveMngr.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double percentile(std::vector<double> sorted, double p) {
  if (sorted.empty()) return 0.0;
  const auto i = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(i, sorted.size() - 1)];
}

// Pictures are kept in the build tree's raster-cache/ from run to run, as the game keeps them in
// its data directory: the first run of a scene fills it, later runs read it; the pictures the
// build made (assets/raster, for 1280 × 800 and 2048 × 1280) are read as the game reads them.
// BENCH_RASTER_CACHE=off measures without either (every picture rasterised, at any size);
// BENCH_RASTER_CACHE=<dir> uses another directory (an empty one: a player's first start), and
// BENCH_RASTER_BUILT=off leaves the build's pictures out (a first start at a window size the build
// did not make).
void prepare(engine::Engine& eng) {
  engine::Assets::setRoot(BM_ASSET_DIR);
  const char* cache = std::getenv("BENCH_RASTER_CACHE");
  if (cache && std::string(cache) == "off") {
    engine::RasterCache::setDirectory({});
    engine::RasterCache::setBuiltDirectory({});
  } else {
    const char* built = std::getenv("BENCH_RASTER_BUILT");
    engine::RasterCache::setBuiltDirectory(built && std::string(built) == "off"
                                               ? std::filesystem::path()
                                               : std::filesystem::path(BM_ASSET_DIR) / "raster");
    engine::RasterCache::setDirectory(cache && *cache ? std::filesystem::path(cache)
                                                      : std::filesystem::path(BM_ASSET_DIR).parent_path() / "raster-cache");
  }
  engine::Log::setQuiet(true);
  scenes::registerGameScenes(eng.scenes());
}

// What one frame of a level worked on, read after it: enemies in play, pool members busy (enemies,
// shots, sprays, explosions) and in all (a pool that grows shows here), components on the engine's
// update list, allocations so far, the wave and the enemies it has spawned.
struct FrameCounts {
  int enemies = 0;
  int busyMembers = 0;
  int members = 0;
  int updating = 0;
  long long allocations = 0;
  int wave = 0;
  int spawned = 0;
};

struct PoolWatch {
  std::vector<Pooler*> pools;
  void find(engine::Engine& eng) {
    for (const auto& go : eng.scenes().activeScene()->objects()) {
      if (auto* pool = go->getComponent<Pooler>()) pools.push_back(pool);
    }
  }
  FrameCounts count(engine::Engine& eng) const {
    FrameCounts c;
    for (const Pooler* pool : pools) {
      c.members += static_cast<int>(pool->list.size());
      for (const engine::GameObject* go : pool->list) c.busyMembers += go->activeSelf() ? 1 : 0;
    }
    c.enemies = Level::ins ? static_cast<int>(Level::ins->listEnemyInGame.size()) : 0;
    c.updating = static_cast<int>(eng.updatingCount());
    c.allocations = bench::allocations();
    if (WaveMngr::ins) {
      c.wave = WaveMngr::ins->iWaveNo;
      c.spawned = WaveMngr::ins->iSpawned;
    }
    return c;
  }
};

// The whole defended last level, with its opening screens pressed away as a headless run does.
// BENCH_FRAME_LOG=<file> writes each frame's number and time in µs there, to find where a tail
// comes from (the same frames slow in run after run are work, not the machine).
// BENCH_FRAME_COUNTS=<file> writes beside each frame's number what it worked on (see
// FrameCounts), the same in every run: join it to the fastest frame times to see what slow frames
// have in common.
void BM_DefendedLastLevel(benchmark::State& state) {
  const char* frameLog = std::getenv("BENCH_FRAME_LOG");
  const char* countLog = std::getenv("BENCH_FRAME_COUNTS");
  std::vector<double> frameMicros;
  frameMicros.reserve(40000);
  std::vector<FrameCounts> frameCounts;
  if (countLog && *countLog) frameCounts.reserve(40000);
  // BENCH_CALLGRIND_FRAMES="347,571,…": callgrind counts only these frames (one slow frame's work).
  std::vector<long long> onlyFrames;
  if (const char* list = std::getenv("BENCH_CALLGRIND_FRAMES")) {
    for (const char* p = list; *p;) {
      char* end = nullptr;
      const long long f = std::strtoll(p, &end, 10);
      if (end == p) break;
      onlyFrames.push_back(f);
      p = *end == ',' ? end + 1 : end;
    }
    std::sort(onlyFrames.begin(), onlyFrames.end());
  }
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  long long frames = 0;
  long long allocations = 0;
  bool won = true;
  for (auto _ : state) {
    scenes::LevelScene::setLevelFileOverride(BM_SOURCE_DIR "/tests/data/defended_100.json");
    engine::Engine eng(1);
    prepare(eng);
    engine::GameObject* goScript = eng.scenes().persistentScene().createObject("ButtonScript");
    goScript->addComponent<app::LevelAutostart>(goScript->addComponent<app::ButtonScript>());
    eng.flushAwakes();
    eng.scenes().loadSceneNow("Level_100");
    PoolWatch pools;
    if (countLog && *countLog) pools.find(eng);
    {
      bench::CountedFrames counted("BM_DefendedLastLevel", "game_second");
      const double before = eng.clock().time;
      const long long allocsBefore = bench::allocations();
      long long run = 0;
      bool collecting = true;
      for (; run < 7200 * 60 && !scenes::LevelRunReport::levelOver(); ++run) {
        const bool wanted = onlyFrames.empty() || std::binary_search(onlyFrames.begin(), onlyFrames.end(), run);
        if (wanted != collecting) {
          bench::toggleCollect();
          collecting = wanted;
        }
        const auto t0 = std::chrono::steady_clock::now();
        eng.runFrame(kStep);
        const auto t1 = std::chrono::steady_clock::now();
        const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
        frameMicros.push_back(us);
        wallSeconds += us * 1e-6;
        if (countLog && *countLog) frameCounts.push_back(pools.count(eng));
      }
      if (!collecting) bench::toggleCollect();  // on again, for the span's closing toggle
      allocations += bench::allocations() - allocsBefore;
      gameSeconds += eng.clock().time - before;
      frames += run;
      counted.add(eng.clock().time - before, run);
    }
    won = won && Level::ins && Level::ins->levelState == Level::LevelStates::GameEnd;
    scenes::LevelScene::setLevelFileOverride({});
  }
  if (frameLog && *frameLog) {
    if (std::FILE* log = std::fopen(frameLog, "w")) {
      for (std::size_t i = 0; i < frameMicros.size(); ++i) std::fprintf(log, "%zu %.2f\n", i, frameMicros[i]);
      std::fclose(log);
    }
  }
  if (countLog && *countLog) {
    if (std::FILE* log = std::fopen(countLog, "w")) {
      std::fprintf(log, "frame enemies busy_members members updating allocs wave spawned\n");
      long long allocsBefore = 0;
      for (std::size_t i = 0; i < frameCounts.size(); ++i) {
        const FrameCounts& c = frameCounts[i];
        std::fprintf(log, "%zu %d %d %d %d %lld %d %d\n", i, c.enemies, c.busyMembers, c.members, c.updating,
                     c.allocations - allocsBefore, c.wave, c.spawned);
        allocsBefore = c.allocations;
      }
      std::fclose(log);
    }
  }
  std::sort(frameMicros.begin(), frameMicros.end());
  state.counters["p50_us"] = percentile(frameMicros, 0.50);
  state.counters["p99_us"] = percentile(frameMicros, 0.99);
  state.counters["max_us"] = frameMicros.empty() ? 0.0 : frameMicros.back();
  state.counters["x_real_time"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
  state.counters["won"] = won ? 1.0 : 0.0;
}
BENCHMARK(BM_DefendedLastLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LevelLoadHeadless(benchmark::State& state) {
  for (auto _ : state) {
    engine::Engine eng(1);
    prepare(eng);
    bench::CountedFrames counted("BM_LevelLoadHeadless", "load");
    eng.scenes().loadSceneNow("Level_100");
    eng.runFrame(kStep);
    counted.add(1.0);
  }
  state.counters["sprites"] = engine::Assets::spriteCount();
}
BENCHMARK(BM_LevelLoadHeadless)->Unit(benchmark::kMillisecond)->Iterations(1);

const char* sceneName(std::int64_t i) {
  switch (i) {
    case 0: return "Map";
    case 1: return "CombatShowcase";
    default: return "Level_100";
  }
}

// Captures what one frame drew.
struct DrawHooks final : engine::FrameHooks {
  explicit DrawHooks(engine::Engine& e, engine::SdlRenderBackend& r) : eng(e), render(r) {}
  void draw() override { render.renderFrame(eng); }
  engine::Engine& eng;
  engine::SdlRenderBackend& render;
};

// args: scene (0 Map, 1 CombatShowcase, 2 Level_100), width, height.
void BM_FirstFrame(benchmark::State& state) {
  const char* scene = sceneName(state.range(0));
  const int width = static_cast<int>(state.range(1));
  const int height = static_cast<int>(state.range(2));
  int placed = 0;
  int fromCache = 0;
  int rasterised = 0;
  double pagesMb = 0;
  for (auto _ : state) {
    bench::CountedFrames counted(std::string("BM_FirstFrame/") + scene, "frame");
    engine::Engine eng(1);
    prepare(eng);
    auto render = engine::SdlRenderBackend::createSoftware(width, height);
    if (!render) {
      state.SkipWithError("no software renderer");
      return;
    }
    eng.input().setScreenSize(width, height);
    eng.scenes().loadSceneNow(scene);
    DrawHooks hooks(eng, *render);
    eng.runFrame(kStep, &hooks);
    placed = render->lastFrameStats().imagesRasterised;
    fromCache = render->lastFrameStats().imagesFromCache;
    rasterised = render->lastFrameStats().imagesDrawnAnew;
    pagesMb = static_cast<double>(render->lastFrameStats().pageBytes) / (1024.0 * 1024.0);
    counted.add(1.0);
  }
  state.counters["placed"] = placed;
  state.counters["from_cache"] = fromCache;
  state.counters["rasterised"] = rasterised;
  state.counters["pages_MB"] = pagesMb;
  state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_FirstFrame)
    ->Args({0, 1280, 800})
    ->Args({1, 1280, 800})
    ->Args({1, 2048, 1280})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The frames after the first: 600 of them (ten seconds of play), each drawn.
void BM_SceneFrames(benchmark::State& state) {
  const char* scene = sceneName(state.range(0));
  const int width = static_cast<int>(state.range(1));
  const int height = static_cast<int>(state.range(2));
  double switches = 0, maxSwitches = 0, draws = 0, later = 0, loaded = 0, loadedMax = 0, pagesMb = 0;
  long long frames = 0;
  double peak = 0;
  for (auto _ : state) {
    engine::Engine eng(1);
    prepare(eng);
    auto render = engine::SdlRenderBackend::createSoftware(width, height);
    if (!render) {
      state.SkipWithError("no software renderer");
      return;
    }
    eng.input().setScreenSize(width, height);
    eng.scenes().loadSceneNow(scene);
    DrawHooks hooks(eng, *render);
    eng.runFrame(kStep, &hooks);
    for (int i = 0; i < 600; ++i) {
      eng.runFrame(kStep, &hooks);
      const engine::RenderStats& s = render->lastFrameStats();
      switches += s.textureSwitches;
      maxSwitches = std::max(maxSwitches, static_cast<double>(s.textureSwitches));
      draws += s.spritesDrawn + s.uiImagesDrawn + s.textsDrawn;
      later += s.imagesDrawnAnew;
      loaded += s.imagesRasterised;
      loadedMax = std::max(loadedMax, static_cast<double>(s.imagesRasterised));
      ++frames;
    }
    pagesMb = static_cast<double>(render->lastFrameStats().pageBytes) / (1024.0 * 1024.0);
    peak = peakMegabytes();
  }
  state.counters["switches"] = switches / static_cast<double>(frames);
  state.counters["switches_max"] = maxSwitches;
  state.counters["draw_calls"] = draws / static_cast<double>(frames);
  state.counters["rasterised_later"] = later;
  state.counters["placed_later"] = loaded;
  state.counters["placed_max"] = loadedMax;
  state.counters["pages_MB"] = pagesMb;
  state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_SceneFrames)
    ->Args({1, 1280, 800})
    ->Args({1, 2048, 1280})
    ->Args({2, 2048, 1280})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The defended last level in play, drawn: its opening screens pressed away, then up to 4500
// frames of a fifteenth of a second each (five minutes of game and the kinds of enemy its waves
// bring), each drawn by the software renderer: what the scene frames above do not see, the
// pictures that come with the waves.
void BM_LevelInPlay(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  double switches = 0, maxSwitches = 0, later = 0, placed = 0, placedMax = 0, pagesMb = 0, peak = 0;
  long long frames = 0;
  for (auto _ : state) {
    scenes::LevelScene::setLevelFileOverride(BM_SOURCE_DIR "/tests/data/defended_100.json");
    engine::Engine eng(1);
    prepare(eng);
    auto render = engine::SdlRenderBackend::createSoftware(width, height);
    if (!render) {
      state.SkipWithError("no software renderer");
      return;
    }
    eng.input().setScreenSize(width, height);
    engine::GameObject* goScript = eng.scenes().persistentScene().createObject("ButtonScript");
    goScript->addComponent<app::LevelAutostart>(goScript->addComponent<app::ButtonScript>());
    eng.flushAwakes();
    eng.scenes().loadSceneNow("Level_100");
    DrawHooks hooks(eng, *render);
    eng.runFrame(kStep, &hooks);
    for (int i = 0; i < 4500 && !scenes::LevelRunReport::levelOver(); ++i) {
      eng.runFrame(4.0f * kStep, &hooks);
      const engine::RenderStats& s = render->lastFrameStats();
      switches += s.textureSwitches;
      maxSwitches = std::max(maxSwitches, static_cast<double>(s.textureSwitches));
      later += s.imagesDrawnAnew;
      placed += s.imagesRasterised;
      placedMax = std::max(placedMax, static_cast<double>(s.imagesRasterised));
      ++frames;
    }
    pagesMb = static_cast<double>(render->lastFrameStats().pageBytes) / (1024.0 * 1024.0);
    peak = peakMegabytes();
    scenes::LevelScene::setLevelFileOverride({});
  }
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["switches"] = frames ? switches / static_cast<double>(frames) : 0.0;
  state.counters["switches_max"] = maxSwitches;
  state.counters["rasterised_later"] = later;
  state.counters["placed_later"] = placed;
  state.counters["placed_max"] = placedMax;
  state.counters["pages_MB"] = pagesMb;
  state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_LevelInPlay)->Args({2048, 1280})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
