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
#include "combat/FlameAnim.h"
#include "combat/Bullet.h"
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
#include "support/Callgrind.h"
#include "support/FixedFrames.h"
#include "waves/WaveMngr.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kEnemies = 300;
constexpr int kTurrets = 80;
constexpr int kProjectiles = 150;
constexpr int kSprays = 30;

int Busy(const Pooler* pooler) {
  int n = 0;
  if (pooler) {
    for (const engine::GameObject* go : pooler->list) n += go->activeSelf() ? 1 : 0;
  }
  return n;
}

// Everything that works each frame: turrets, enemies, projectiles and sprays.
double Entities(const Level* level) {
  return static_cast<double>(level->listTurretInGame.size() + level->listEnemyInGame.size() +
                             static_cast<std::size_t>(Busy(level->poolerBulletIce) + Busy(level->poolerRocket) +
                                                      Busy(level->poolerPlasma) + Busy(level->poolerFlame) +
                                                      Busy(level->poolerAcid)));
}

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

  // The pools sized to the fight up front, explosions included, as a level file sizes a level's:
  // what grows during the measured frames is the engine's, not a pool catching up.
  for (Pooler* pool : {level->poolerRocket, level->poolerPlasma}) {
    pool->Reserve(kProjectiles);
    if (Pooler* explosions = pool->goBase->getComponent<Bullet>()->poolerExp) explosions->Reserve(kProjectiles);
  }
  level->poolerFlame->Reserve(2 * kSprays);

  // 80 turrets of every type in turn: first on the free parcels next to a way, where enemies
  // pass, then on the nearest others.
  int iTurret = 0;
  ParcelMngr* parcels = ParcelMngr::ins;
  auto nearWay = [parcels](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const Parcel* p = parcels->GetParcel(x + dx, y + dy);
        if (p && p->state == ParcelMngr::ParcelStates::Way) return true;
      }
    }
    return false;
  };
  for (int pass = 0; pass < 2; ++pass) {
    for (int y = 0; y < parcels->GetRowCount() && iTurret < kTurrets; ++y) {
      for (int x = 0; x < parcels->GetColCount() && iTurret < kTurrets; ++x) {
        Parcel* parcel = parcels->GetParcel(x, y);
        if (parcel->state != ParcelMngr::ParcelStates::Empty || nearWay(x, y) != (pass == 0)) continue;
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
  // The turrets alone keep only a handful of shots in the air; the heavy frame has 150 projectiles
  // and 30 sprays in flight, so the benchmark adds plasma balls and rockets from the turrets'
  // positions to enemies, and flames, until those numbers are reached.
  const float damage[4] = {1.0f, 0.0f, 0.0f, 0.0f};
  std::size_t shooter = 0;
  auto keepInFlight = [&] {
    int projectiles = Busy(level->poolerBulletIce) + Busy(level->poolerRocket) + Busy(level->poolerPlasma);
    int sprays = Busy(level->poolerFlame) + Busy(level->poolerAcid);
    for (; projectiles < kProjectiles && !level->listEnemyInGame.empty(); ++projectiles, ++shooter) {
      Enemy* target = level->listEnemyInGame[shooter % level->listEnemyInGame.size()];
      const Turret* from = level->listTurretInGame[shooter % level->listTurretInGame.size()];
      Pooler* pool = shooter % 2 == 0 ? level->poolerPlasma : level->poolerRocket;
      engine::GameObject* go = pool->GetGo();
      go->transform().setPosition(from->transform().position());
      go->setActive(true);
      Bullet* bullet = go->getComponent<Bullet>();
      if (shooter % 2 == 0) {
        bullet->StartGamePlasma(target->gameObject(), damage);
      } else {
        bullet->StartGameRocket(target->gameObject(), damage);
      }
    }
    for (; sprays < kSprays && !level->listTurretInGame.empty(); ++sprays, ++shooter) {
      const Turret* from = level->listTurretInGame[shooter % level->listTurretInGame.size()];
      engine::GameObject* go = level->poolerFlame->GetGo();
      go->transform().setPosition(from->transform().position());
      go->setActive(true);
      go->getComponent<FlameAnim>()->StartGameFlame(engine::Vec3{1.0f, 0.0f, 0.0f}, damage);
    }
  };
  // Warm up until the pools have grown to what the fight needs.
  for (int i = 0; i < 6000; ++i) {
    topUp();
    keepInFlight();
    eng.runFrame(kStep);
  }
  long long frames = 0;
  long long before = 0;
  {
    bench::CountedFrames counted("BM_TurretsAtWork");
    before = bench::allocations();  // after the counter's own bookkeeping
    for (auto _ : state) {
      topUp();
      keepInFlight();
      eng.runFrame(kStep);
      ++frames;
    }
    counted.add(static_cast<double>(frames) * Entities(level), frames);
  }
  state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(frames);
  state.counters["ns_per_entity"] = benchmark::Counter(
      static_cast<double>(frames) * Entities(level) * 1e-9,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["turrets"] = static_cast<double>(level->listTurretInGame.size());
  state.counters["projectiles"] =
      static_cast<double>(Busy(level->poolerBulletIce) + Busy(level->poolerRocket) + Busy(level->poolerPlasma));
  state.counters["sprays"] = static_cast<double>(Busy(level->poolerFlame) + Busy(level->poolerAcid));
  state.counters["enemies"] = static_cast<double>(level->listEnemyInGame.size());
}
BENCHMARK(BM_TurretsAtWork)->Unit(benchmark::kMicrosecond)->Apply(bench::FramesFromEnvironment);

}  // namespace

BENCHMARK_MAIN();
