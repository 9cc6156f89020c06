#pragma once
// A running level with what turrets need around them: the balance tables, a sound manager that
// counts the loop shares, the projectile and spray pools (test pictures), and enemies that carry
// a collider so that they really walk into a turret's range.
//
//   TurretScene s;
//   Turret* t = s.MakeTurret(Turret::TurretTypes::Gun, {0, 0});
//   Enemy* e = s.SpawnAt({1, 0});         // enters the range in the next frame
//   s.Step(2);

#include <string>
#include <vector>

#include "combat/Bullet.h"
#include "combat/FlameAnim.h"
#include "combat/ShootPoint.h"
#include "combat/TeslaBolt.h"
#include "combat/TurUpgMngr.h"
#include "combat/Turret.h"
#include "enemies/EnemyFixture.h"
#include "level/Pooler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics2d/TriggerArea.h"
#include "platform/render/SpriteRenderer.h"
#include "sound/SoundMngr.h"

namespace turret_test {

using Types = Turret::TurretTypes;
using Priority = Turret::ShootPriority;
using enemies_test::kDt;
using enemies_test::TestSprite;
using engine::Vec2;
using engine::Vec3;

constexpr int kAngleCount = 16;
// Immune to everything: shots land without changing health, so a test controls every value.
constexpr EnemyInfo::ResistArray kImmune{1.0f, 1.0f, 1.0f, 1.0f};

inline engine::Template TestBullet(const char* sName) {
  return engine::Template(sName, [](engine::GameObject& go) {
    go.addComponent<engine::SpriteRenderer>(TestSprite("bullet"), engine::SortingLayer::Effects);
    go.addComponent<engine::CircleArea>(0.1f);
    go.addComponent<Bullet>();
  });
}

inline engine::Template TestSpray() {
  return engine::Template("TestSpray", [](engine::GameObject& go) {
    go.addComponent<engine::SpriteRenderer>(TestSprite("spray_0"), engine::SortingLayer::Effects);
    go.addComponent<engine::CircleArea>(0.4f);
    auto* spray = go.addComponent<FlameAnim>();
    spray->listSprite = {TestSprite("spray_0"), TestSprite("spray_1")};
  });
}

struct TurretScene : enemies_test::EnemyScene {
  TurUpgMngr* turUpgMngr = nullptr;
  SoundMngr* soundMngr = nullptr;
  std::vector<const engine::Sprite*> listIcon;

  TurretScene() {
    turUpgMngr = scene().createObject("TurUpgMngr")->addComponent<TurUpgMngr>();
    soundMngr = scene().createObject("SoundMngr")->addComponent<SoundMngr>();
    level().poolerBulletIce = Pool("PoolIce", TestBullet("TestIce"));
    level().poolerPlasma = Pool("PoolPlasma", TestBullet("TestPlasma"));
    level().poolerRocket = Pool("PoolRocket", TestBullet("TestRocket"));
    level().poolerFlame = Pool("PoolFlame", TestSpray());
    level().poolerAcid = level().poolerFlame;  // acid sprays share the flame's test pool
    listIcon = {TestSprite("icon_physical"), TestSprite("icon_fire"), TestSprite("icon_lightning"),
                TestSprite("icon_poison")};
    level().listSpriteTurretDamage = listIcon;
    // The first level's first purchase would open the upgrade warning, which pauses the level.
    level().bUpgradeWarningShown = true;
    Step(1);
  }

  Pooler* Pool(const char* sName, engine::Template tmpl) {
    auto* pooler = scene().createObject(sName)->addComponent<Pooler>();
    pooler->templateBase = std::move(tmpl);
    pooler->iPoolCount = 4;
    return pooler;
  }

  // A turret as the templates build it, with test pictures (kAngleCount per level, each distinct)
  // and muzzles measured at `vMuzzle` for 0° (the quarter table turned through 15° steps about the
  // centre). Placed at vPos and, unless bActivate is false, started and bought.
  Turret* MakeTurret(Types turretType, Vec2 vPos, int iLevel = 0, bool bActivate = true, Vec3 vMuzzle = {0.5f, 0, 0}) {
    engine::GameObject* go = scene().createObject("Turret");
    go->setTag("Turret");
    auto* sr = go->addComponent<engine::SpriteRenderer>();
    auto* range = go->addComponent<engine::CircleArea>(1.0f);
    auto* turret = go->addComponent<Turret>();
    turret->turretType = turretType;
    turret->spriteRenderer = sr;
    turret->cirCol2d = range;
    const std::string sType = TurUpgMngr::TurretTypeName(turretType);
    for (int L = 0; L < 3; ++L) {
      auto& list = L == 0 ? turret->listSpritesLevel0 : (L == 1 ? turret->listSpritesLevel1 : turret->listSpritesLevel2);
      for (int n = 0; n < kAngleCount; ++n) list.push_back(TestSprite(sType + "_l" + std::to_string(L) + "_" + std::to_string(n)));
      auto* sp = go->addComponent<ShootPoint>();
      for (int k = 0; k < ShootPoint::iPointCount; ++k) {
        const float fRad = static_cast<float>(k) * 15.0f * engine::kDegToRad;
        sp->vList[static_cast<std::size_t>(k)] = Vec3{vMuzzle.x * std::cos(fRad), vMuzzle.x * std::sin(fRad), 0.0f};
      }
      turret->listShootPoints.push_back(sp);
    }
    engine::GameObject* goRadius = scene().createObject("Radius", go);
    turret->srTurRadius = goRadius->addComponent<engine::SpriteRenderer>(TestSprite("radius"));
    turret->srDmg0 = scene().createObject("Dmg0", go)->addComponent<engine::SpriteRenderer>();
    turret->srDmg1 = scene().createObject("Dmg1", go)->addComponent<engine::SpriteRenderer>();
    if (Turret::IsMachGunType(turretType)) {
      turret->goGunShoot = scene().createObject("GunShoot", go);
      turret->goGunShoot->addComponent<engine::SpriteRenderer>(TestSprite("flash"));
    }
    if (turretType == Types::Tesla) {
      for (int k = 0; k < 2; ++k) {
        engine::GameObject* goHolder = scene().createObject("TeslaBolt" + std::to_string(k), go);
        auto* bolt = goHolder->addComponent<TeslaBolt>();
        bolt->goBolt = scene().createObject("Bolt", goHolder);
        bolt->goBolt->addComponent<engine::SpriteRenderer>(TestSprite("bolt"));
        (k == 0 ? turret->teslaBolt_0 : turret->teslaBolt_1) = bolt;
      }
    }
    go->transform().setPosition(vPos);
    Step(1);  // awake, and the scene knows the range
    turret->StartGame(iLevel);
    if (bActivate) turret->Activate();
    return turret;
  }

  // An enemy with a collider at vPos, walking down at fSpeed (0 stands still), started as the wave
  // manager does. It enters any range it stands in at the next frame.
  Enemy* SpawnAt(Vec2 vPos, float fSpeed = 0.0f, float fHealth = 100.0f, EnemyInfo::ResistArray listResist = kImmune) {
    Enemy* enemy = MakeEnemy();
    enemy->gameObject()->addComponent<engine::CircleArea>(0.3f);
    Way* way = MakeWay({vPos, vPos + Vec2{0.0f, -50.0f}});
    return Spawn(enemies_test::Info(EnemyInfo::EnemyTypes::TankA, fSpeed, fHealth, listResist), way, enemy);
  }

  static Vec3 Pos(const engine::Component* c) { return c->gameObject()->transform().position(); }

  // Members of a pool in play.
  static std::vector<engine::GameObject*> Busy(const Pooler* pooler) {
    std::vector<engine::GameObject*> list;
    for (engine::GameObject* go : pooler->list) {
      if (go->activeSelf()) list.push_back(go);
    }
    return list;
  }
};

}  // namespace turret_test
