#pragma once
// A running level with enemies (the enemies' own test scene, with colliders) and the level's shot
// pools made from the game's templates: projectiles that leave a test explosion, the ground mine,
// and sprays with known frames. Art comes from the source tree.
//
//   ShotScene s;
//   Enemy* e = s.Stand(Vec2{4, 0});                  // an enemy that does not walk
//   Bullet* b = s.Launch(s.poolerPlasma, Vec3{0, 0});
//   b->StartGamePlasma(e->gameObject(), V{10, 0, 0, 0});
//   s.Step(60);                                      // frames of 1/64 s

#include <string>
#include <vector>

#include "combat/Bullet.h"
#include "combat/CombatTemplates.h"
#include "combat/FlameAnim.h"
#include "enemies/EnemyFixture.h"
#include "enemies/EnemyTemplates.h"
#include "level/Pooler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics2d/TriggerArea.h"
#include "platform/render/Assets.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace shots_test {

using enemies_test::Info;
using enemies_test::kDt;
using enemies_test::TestSprite;
using engine::Vec2;
using engine::Vec3;
using Types = EnemyInfo::EnemyTypes;
using V = Enemy::DamageVector;

inline void UseSourceArt() {
  static const bool bSet = [] {
    testing_support::EngineFixture::useGameAssets();
    return true;
  }();
  (void)bSet;
}

struct ShotScene : enemies_test::EnemyScene {
  Pooler* poolerBulletIce = nullptr;
  Pooler* poolerRocket = nullptr;
  Pooler* poolerPlasma = nullptr;
  // The projectiles' explosions, apart from the enemies' (poolerExp).
  Pooler* poolerShotExp = nullptr;

  ShotScene() {
    UseSourceArt();
    poolerShotExp = MakePool("PoolShotExp", enemies_test::TestExplosion(), 2);
    poolerBulletIce = MakePool("PoolBulletIce", CombatTemplates::BulletIce(), 2);
    poolerRocket = MakePool("PoolRocket", CombatTemplates::Rocket(poolerShotExp), 2);
    poolerPlasma = MakePool("PoolPlasma", CombatTemplates::PlasmaBall(poolerShotExp), 2);
    level().poolerGroundBomb = MakePool("PoolGroundBomb", CombatTemplates::GroundMine(), 2);
    level().poolerBulletIce = poolerBulletIce;
    level().poolerRocket = poolerRocket;
    level().poolerPlasma = poolerPlasma;
    Step(1);
  }

  Pooler* MakePool(const char* sName, engine::Template tmpl, int iCount) {
    auto* pool = scene().createObject(sName)->addComponent<Pooler>();
    pool->templateBase = std::move(tmpl);
    pool->iPoolCount = iCount;
    return pool;
  }

  // An enemy standing at p (it has a way, but no speed), or walking from p along +x at fSpeed.
  Enemy* Stand(Vec2 p, float fHealth = 100.0f, Types type = Types::TankA, EnemyInfo::ResistArray listResist = {}) {
    return Walk(p, 0.0f, fHealth, type, listResist);
  }
  Enemy* Walk(Vec2 p, float fSpeed, float fHealth = 100.0f, Types type = Types::TankA,
              EnemyInfo::ResistArray listResist = {}) {
    return Spawn(Info(type, fSpeed, fHealth, listResist), MakeWay({p, p + Vec2{40.0f, 0.0f}}), Collider());
  }
  // An idle enemy with the collider of the game's enemies, which the enemies' own scene leaves out.
  Enemy* Collider() {
    Enemy* enemy = MakeEnemy();
    enemy->gameObject()->addComponent<engine::CircleArea>(EnemyTemplates::fColliderRadius);
    return enemy;
  }

  // A pool member taken, placed and activated as a launcher does, not yet started.
  engine::GameObject* Take(Pooler* pooler, Vec3 vPos, float fRot = 0.0f) {
    engine::GameObject* go = pooler->GetGo();
    go->transform().setPosition(vPos);
    go->transform().setRotation(fRot);
    go->setActive(true);
    return go;
  }
  Bullet* Launch(Pooler* pooler, Vec3 vPos, float fRot = 0.0f) { return Take(pooler, vPos, fRot)->getComponent<Bullet>(); }

  // A spray like the game's, with iFrames test pictures of fFrameTime seconds each.
  FlameAnim* MakeSpray(int iFrames, float fFrameTime) {
    engine::Template tmpl("TestSpray", [iFrames, fFrameTime](engine::GameObject& go) {
      auto* sr = go.addComponent<engine::SpriteRenderer>(nullptr, engine::SortingLayer::Effects);
      sr->setColor(engine::Color{1.0f, 0.8f, 0.6f, 0.7f});
      go.addComponent<engine::CircleArea>(CombatTemplates::fSprayRadius);
      auto* spray = go.addComponent<FlameAnim>();
      spray->spriteRenderer = sr;
      for (int n = 0; n < iFrames; ++n) spray->listSprite.push_back(TestSprite("spray_" + std::to_string(n)));
      spray->fFps = static_cast<float>(iFrames) / fFrameTime;
    });
    engine::GameObject* go = scene().instantiate(tmpl);
    go->setActive(false);
    return go->getComponent<FlameAnim>();
  }
  FlameAnim* PlaceSpray(FlameAnim* spray, Vec3 vPos) {
    spray->transform().setPosition(vPos);
    spray->gameObject()->setActive(true);
    return spray;
  }

  int Active(const Pooler* pooler) const {
    int n = 0;
    for (const engine::GameObject* go : pooler->list) n += go->activeSelf() ? 1 : 0;
    return n;
  }
};

}  // namespace shots_test
