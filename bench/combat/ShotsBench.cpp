// Shots under a level-sized load: 100 enemies walking, two plasma balls launched every frame, a
// rocket every third, an ice shot every fifth, a flame or acid spray every fourth, the explosions
// they leave, and a main target pulsing over one enemy. Reports the time per frame and the heap
// allocations per frame once the pools have settled, which must be 0.
//
// The enemies are immune, so the load stays the same however long the benchmark runs (a kill pays
// coins, and the level's counters are not what is measured here).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "battlefield/Way.h"
#include "combat/Bullet.h"
#include "combat/CombatTemplates.h"
#include "combat/FlameAnim.h"
#include "combat/MainTarget.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyTemplates.h"
#include "level/Level.h"
#include "level/Pooler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Assets.h"
#include "support/AllocationCounter.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr int kEnemies = 100;

struct Pools {
  Pooler* plasma = nullptr;
  Pooler* rocket = nullptr;
  Pooler* ice = nullptr;
  Pooler* flame = nullptr;
  Pooler* acid = nullptr;
};

// Fires at the enemies in play in turn, as a field of turrets would.
class Launcher : public engine::Component {
 public:
  Pools pools;
  int iFrame = 0;
  std::size_t iNext = 0;

 protected:
  void update() override {
    const std::vector<Enemy*>& list = Level::ins->listEnemyInGame;
    if (list.empty()) return;
    ++iFrame;
    const Enemy::DamageVector listDamage{5.0f, 5.0f, 5.0f, 5.0f};
    auto next = [&]() -> Enemy* { return list[iNext++ % list.size()]; };
    auto take = [](Pooler* pooler, Vec3 vPos) {
      engine::GameObject* go = pooler->GetGo();
      go->transform().setPosition(vPos);
      go->transform().setRotation(0.0f);
      go->setActive(true);
      return go;
    };
    for (int i = 0; i < 2; ++i) {
      Enemy* e = next();
      take(pools.plasma, e->transform().position() + Vec3{-2.0f, 1.0f, 0.0f})
          ->getComponent<Bullet>()
          ->StartGamePlasma(e->gameObject(), listDamage);
    }
    if (iFrame % 3 == 0) {
      Enemy* e = next();
      take(pools.rocket, e->transform().position() + Vec3{-3.0f, -1.0f, 0.0f})
          ->getComponent<Bullet>()
          ->StartGameRocket(e->gameObject(), listDamage);
    }
    if (iFrame % 5 == 0) {
      Enemy* e = next();
      take(pools.ice, e->transform().position() + Vec3{0.0f, 2.0f, 0.0f})
          ->getComponent<Bullet>()
          ->StartGameIce(e->gameObject(), 0.3f, 2.0f, listDamage);
    }
    if (iFrame % 4 == 0) {
      Enemy* e = next();
      const bool bAcid = iFrame % 8 == 0;
      FlameAnim* spray = take(bAcid ? pools.acid : pools.flame, e->transform().position())->getComponent<FlameAnim>();
      if (bAcid) {
        spray->StartGameAcid(Vec3{0.5f, 0.0f, 0.0f}, listDamage, 3.0f);
      } else {
        spray->StartGameFlame(Vec3{0.5f, 0.0f, 0.0f}, listDamage);
      }
    }
  }
};

Pooler* MakePool(engine::Scene& scene, const char* sName, engine::Template tmpl, int iCount) {
  auto* pool = scene.createObject(sName)->addComponent<Pooler>();
  pool->templateBase = std::move(tmpl);
  pool->iPoolCount = iCount;
  return pool;
}

void BuildScene(engine::Scene& scene, Pooler*& poolerEnemy) {
  Level* level = scene.createObject("Level")->addComponent<Level>();
  Pooler* expSmall = MakePool(scene, "PoolExplosionSmall", EnemyTemplates::Explosion(false), 8);
  Pooler* expBig = MakePool(scene, "PoolExplosionBig", EnemyTemplates::Explosion(true), 8);
  poolerEnemy = MakePool(scene, "PoolEnemy", EnemyTemplates::Ground(expSmall, expBig), kEnemies);
  Pooler* expRocket = MakePool(scene, "PoolExplosionRocket", CombatTemplates::ShotExplosion(Bullet::BulletType::Rocket), 64);
  Pooler* expPlasma = MakePool(scene, "PoolExplosionPlasma", CombatTemplates::ShotExplosion(Bullet::BulletType::Plasma), 64);
  Pools pools;
  pools.plasma = MakePool(scene, "PoolPlasma", CombatTemplates::PlasmaBall(expPlasma), 128);
  pools.rocket = MakePool(scene, "PoolRocket", CombatTemplates::Rocket(expRocket), 64);
  pools.ice = MakePool(scene, "PoolBulletIce", CombatTemplates::BulletIce(), 32);
  pools.flame = MakePool(scene, "PoolFlame", CombatTemplates::FlameSpray(), 32);
  pools.acid = MakePool(scene, "PoolAcid", CombatTemplates::AcidSpray(), 32);
  level->poolerPlasma = pools.plasma;
  level->poolerRocket = pools.rocket;
  level->poolerBulletIce = pools.ice;
  level->poolerFlame = pools.flame;
  CombatTemplates::AddMainTarget(scene);
  scene.createObject("Launcher")->addComponent<Launcher>()->pools = pools;
}

void BM_ShotsInFlight(benchmark::State& state) {
  engine::Log::setQuiet(true);  // art still being drawn logs its placeholders
  engine::Assets::setRoot(BM_SOURCE_DIR "/assets");
  engine::Engine eng(1);
  Pooler* poolerEnemy = nullptr;
  eng.scenes().registerScene("Bench", [&poolerEnemy](engine::Scene& s) { BuildScene(s, poolerEnemy); });
  eng.scenes().loadSceneNow("Bench");
  eng.runFrame(1.0f / 60.0f);

  engine::Scene& scene = *eng.scenes().activeScene();
  auto listResist = std::make_shared<const EnemyInfo::ResistArray>(EnemyInfo::ResistArray{1.0f, 1.0f, 1.0f, 1.0f});
  for (int i = 0; i < kEnemies; ++i) {
    engine::GameObject* goWay = scene.createObject("Way");
    goWay->setTag("Way");
    Way* way = goWay->addComponent<Way>();
    // Up and down the field for longer than any run: the enemies stay on the battlefield.
    const float fX = -7.5f + static_cast<float>(i % 10) * 1.6f;
    const float fY = -4.5f + static_cast<float>(i / 10);
    way->listPoints = {Vec2{fX, fY}};
    for (int k = 0; k < 400; ++k) way->listPoints.push_back(Vec2{fX, k % 2 == 0 ? 4.5f : -4.5f});
    EnemyInfo info;
    info.enemyType = EnemyInfo::EnemyTypes::TankA;
    info.fSpeed = 0.3f;
    info.fHealth = 100.0f;
    info.listResist = listResist;
    engine::GameObject* go = poolerEnemy->GetGo();
    go->setActive(true);
    go->getComponent<Enemy>()->StartGame(info, way);
  }
  MainTarget::ins->SelectTarget(Level::ins->listEnemyInGame.front());
  // Warm up: every pool, list and pair table reaches its working size.
  for (int i = 0; i < 3000; ++i) eng.runFrame(1.0f / 60.0f);

  // Counted around each frame only, so that the benchmark library's own bookkeeping stays out.
  long long frames = 0;
  long long allocs = 0;
  for (auto _ : state) {
    const long long before = bench::allocations();
    eng.runFrame(1.0f / 60.0f);
    allocs += bench::allocations() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
  state.counters["allocs_total"] = static_cast<double>(allocs);
  state.counters["enemies"] = static_cast<double>(Level::ins->listEnemyInGame.size());
  engine::Log::setQuiet(false);
}
BENCHMARK(BM_ShotsInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
