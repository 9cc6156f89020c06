// Enemies on the level's ways: one frame's logic with 400 enemies walking with their health bars
// and badges (heap allocations per frame must be 0 in steady state), and a whole run of the last
// level with no defence: wall time per game second.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "battlefield/Way.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyInfo.h"
#include "level/Level.h"
#include "level/Pooler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/render/Assets.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelRunReport.h"
#include "support/AllocationCounter.h"
#include "support/Callgrind.h"
#include "support/FixedFrames.h"
#include "waves/WaveMngr.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

void prepare(engine::Engine& eng, const char* scene) {
  engine::Assets::setRoot(BM_ASSET_DIR);
  engine::Log::setQuiet(true);
  scenes::registerGameScenes(eng.scenes());
  eng.scenes().loadSceneNow(scene);
  eng.runFrame(kStep);
}

// Keeps 400 enemies on the ways: whoever leaves is replaced by a fresh one from the pool.
void BM_Enemies400(benchmark::State& state) {
  engine::Engine eng(7);
  prepare(eng, "Level_100");
  Level* level = Level::ins;
  WaveMngr::ins->setEnabled(false);  // the benchmark spawns by itself
  level->ChangeLevelState(Level::LevelStates::Game);
  level->iLifeRem = level->iLife = 1000000;
  std::vector<Way*> ways = WaveMngr::ins->listWay;
  int next = 0;
  auto topUp = [&] {
    while (static_cast<int>(level->listEnemyInGame.size()) < 400) {
      engine::GameObject* go = level->poolerEnemy->GetGo();
      EnemyInfo info;
      info.enemyType = static_cast<EnemyInfo::EnemyTypes>(next % 27);
      info.fHealth = 100.0f;
      info.fSpeed = 0.8f + 0.1f * static_cast<float>(next % 5);
      go->setActive(true);
      go->getComponent<Enemy>()->StartGame(info, ways[static_cast<std::size_t>(next) % ways.size()]);
      ++next;
    }
  };
  // Warm up until every enemy has walked a while and the pool has its size.
  for (int i = 0; i < 1200; ++i) {
    topUp();
    eng.runFrame(kStep);
  }
  long long frames = 0;
  long long before = 0;
  {
    bench::CountedFrames counted("BM_Enemies400");
    before = bench::allocations();  // after the counter's own bookkeeping
    for (auto _ : state) {
      topUp();
      eng.runFrame(kStep);
      ++frames;
    }
    counted.add(static_cast<double>(frames) * static_cast<double>(level->listEnemyInGame.size()), frames);
  }
  state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(frames);
  state.counters["ns_per_entity"] =
      benchmark::Counter(static_cast<double>(frames) * static_cast<double>(level->listEnemyInGame.size()) * 1e-9,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["enemies"] = static_cast<double>(level->listEnemyInGame.size());
}
BENCHMARK(BM_Enemies400)->Unit(benchmark::kMicrosecond)->Apply(bench::FramesFromEnvironment);

// The last level from the start to its end with nobody defending it.
void BM_LastLevelNoDefence(benchmark::State& state) {
  double gameSeconds = 0.0, wallMs = 0.0;
  for (auto _ : state) {
    engine::Engine eng(1);
    prepare(eng, "Level_100");
    Level::ins->ChangeLevelState(Level::LevelStates::Game);
    engine::HeadlessOptions run;
    run.seconds = 3000.0;
    run.stopWhen = [] { return scenes::LevelRunReport::levelOver(); };
    const engine::HeadlessResult r = engine::HeadlessRunner::run(eng, run);
    gameSeconds += r.gameSeconds;
    wallMs += r.wallMilliseconds;
  }
  state.counters["wall_ms_per_game_s"] = wallMs / gameSeconds;
  state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LastLevelNoDefence)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
