// Turrets at work: one frame's logic on the last level with a turret of every type on most free
// parcels and 300 enemies walking through their ranges — targeting, turning, firing, projectiles
// and sprays in flight. Heap allocations per frame must be 0 once the pools have grown to the load.

#include <benchmark/benchmark.h>

#include <vector>

#include "battlefield/Parcel.h"
#include "battlefield/ParcelMngr.h"
#include "battlefield/ParcelRow.h"
#include "battlefield/Way.h"
#include "combat/CombatTemplates.h"
#include "combat/TurretTemplates.h"
#include "combat/Turret.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyInfo.h"
#include "level/Level.h"
#include "level/Pooler.h"
#include "level/ScrMngr.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Assets.h"
#include "scenes/GameScenes.h"
#include "support/AllocationCounter.h"
#include "waves/WaveMngr.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kEnemies = 300;

Pooler* MakePool(engine::Scene& scene, const char* sName, engine::Template tmpl, int iCount) {
  auto* pooler = scene.createObject(sName)->addComponent<Pooler>();
  pooler->templateBase = std::move(tmpl);
  pooler->iPoolCount = iCount;
  return pooler;
}

void BM_TurretsAtWork(benchmark::State& state) {
  engine::Engine eng(11);
  engine::Assets::setRoot(BM_ASSET_DIR);
  engine::Log::setQuiet(true);
  scenes::registerGameScenes(eng.scenes());
  eng.scenes().loadSceneNow("Level_100");
  eng.runFrame(kStep);
  engine::Scene& scene = *eng.scenes().activeScene();
  Level* level = Level::ins;
  WaveMngr::ins->setEnabled(false);  // the benchmark spawns by itself
  level->ChangeLevelState(Level::LevelStates::Game);
  level->iLifeRem = level->iLife = 1000000;

  // The shot pools, where the level scene does not make them yet.
  if (!level->poolerBulletIce) level->poolerBulletIce = MakePool(scene, "PoolIce", CombatTemplates::BulletIce(), 16);
  if (!level->poolerRocket) level->poolerRocket = MakePool(scene, "PoolRocket", CombatTemplates::Rocket(nullptr), 16);
  if (!level->poolerPlasma) level->poolerPlasma = MakePool(scene, "PoolPlasma", CombatTemplates::PlasmaBall(nullptr), 16);
  if (!level->poolerFlame) level->poolerFlame = MakePool(scene, "PoolFlame", CombatTemplates::FlameSpray(), 32);

  // Turrets of every type in turn on the free parcels next to a way, where enemies pass.
  int iTurret = 0;
  ParcelMngr* parcels = ParcelMngr::ins;
  for (int y = 0; y < parcels->GetRowCount(); ++y) {
    for (int x = 0; x < parcels->GetColCount(); ++x) {
      Parcel* parcel = parcels->GetParcel(x, y);
      if (parcel->state != ParcelMngr::ParcelStates::Empty) continue;
      bool bNearWay = false;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const Parcel* p = parcels->GetParcel(x + dx, y + dy);
          bNearWay = bNearWay || (p && p->state == ParcelMngr::ParcelStates::Way);
        }
      }
      if (!bNearWay) continue;
      const auto type = static_cast<TurUpgMngr::TurretTypes>(iTurret % TurUpgMngr::iTurretCount);
      engine::GameObject* go = scene.instantiate(TurretTemplates::For(type));
      go->transform().setPosition(ScrMngr::ParcelToWorld(x, y));
      Turret* turret = go->getComponent<Turret>();
      turret->StartGame(iTurret % 3);
      turret->Activate();
      parcel->SetTurret(turret);
      ++iTurret;
    }
  }

  std::vector<Way*> ways = WaveMngr::ins->listWay;
  int next = 0;
  auto topUp = [&] {
    while (static_cast<int>(level->listEnemyInGame.size()) < kEnemies) {
      engine::GameObject* go = level->poolerEnemy->GetGo();
      EnemyInfo info;
      info.enemyType = static_cast<EnemyInfo::EnemyTypes>(next % 27);
      info.fHealth = 3000.0f;
      info.fSpeed = 0.8f + 0.1f * static_cast<float>(next % 5);
      go->setActive(true);
      go->getComponent<Enemy>()->StartGame(info, ways[static_cast<std::size_t>(next) % ways.size()]);
      ++next;
    }
  };
  // Warm up until the pools have grown to what the fight needs.
  for (int i = 0; i < 1800; ++i) {
    topUp();
    eng.runFrame(kStep);
  }
  long long frames = 0;
  const long long before = bench::allocations();
  for (auto _ : state) {
    topUp();
    eng.runFrame(kStep);
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(frames);
  state.counters["turrets"] = static_cast<double>(level->listTurretInGame.size());
  state.counters["enemies"] = static_cast<double>(level->listEnemyInGame.size());
}
BENCHMARK(BM_TurretsAtWork)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
