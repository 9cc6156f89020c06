#pragma once
// A running level (controller unpaused, ten lives) with what enemies need around them: ways made
// from points, enemies built like the pool's copies but with test sprites (each frame a distinct
// sprite, so a test can tell which frame shows), and a small explosion pool.
//
//   EnemyScene s;
//   Way* way = s.MakeWay({{0, 0}, {4, 0}});
//   Enemy* e = s.Spawn(EnemyScene::Info(EnemyInfo::EnemyTypes::TankA, 2.0f, 10.0f), way);
//   s.Step(30);    // frames of 1/64 s

#include <string>
#include <vector>

#include "combat/SpriteAnim.h"
#include "battlefield/Way.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemySpriteSet.h"
#include "level/Level.h"
#include "level/LevelFixture.h"
#include "level/Pooler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/render/Assets.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"
#include "support/EngineFixture.h"

namespace enemies_test {

using Types = EnemyInfo::EnemyTypes;
using engine::Vec2;
using engine::Vec3;

// The fixtures' one frame step (it adds up exactly in single precision).
constexpr float kDt = testing_support::EngineFixture::kStep;

// A distinct sprite per name; the files do not exist, so each is a placeholder (its log line is
// swallowed here).
inline engine::Sprite* TestSprite(const std::string& sName) {
  engine::LogCapture quiet;
  return engine::Assets::sprite("enemy_test/" + sName);
}

inline EnemySpriteSet MakeSet(Types enemyType, int iFrames, float fWalkCycleDistance) {
  EnemySpriteSet set;
  set.enemyType = enemyType;
  set.fWalkCycleDistance = fWalkCycleDistance;
  const std::string sType = EnemyInfo::EnemyTypeName(enemyType);
  auto list = [&](const char* sDir, const char* sSuffix) {
    std::vector<engine::Sprite*> l;
    for (int n = 0; n < iFrames; ++n) l.push_back(TestSprite(sType + "_" + sDir + "_" + std::to_string(n) + sSuffix));
    return l;
  };
  set.listBottom = list("bottom", "");
  set.listLeft = list("left", "");
  set.listRight = list("right", "");
  set.listTop = list("top", "");
  set.listBottomShadow = list("bottom", "_shadow");
  set.listLeftShadow = list("left", "_shadow");
  set.listRightShadow = list("right", "_shadow");
  set.listTopShadow = list("top", "_shadow");
  set.spriteHumanoidDeathBottom = TestSprite(sType + "_death_bottom");
  set.spriteHumanoidDeathLeft = TestSprite(sType + "_death_left");
  set.spriteHumanoidDeathRight = TestSprite(sType + "_death_right");
  set.spriteHumanoidDeathTop = TestSprite(sType + "_death_top");
  return set;
}

// Gunner (Humanoid) with 4 frames over 2 units, TankA and Suv with one frame each.
inline std::vector<EnemySpriteSet> DefaultSets() {
  return {MakeSet(Types::Gunner, 4, 2.0f), MakeSet(Types::TankA, 1, 1.0f), MakeSet(Types::Suv, 1, 1.0f)};
}

inline EnemyInfo Info(Types enemyType, float fSpeed, float fHealth, EnemyInfo::ResistArray listResist = {}) {
  EnemyInfo info;
  info.enemyType = enemyType;
  info.fSpeed = fSpeed;
  info.fHealth = fHealth;
  info.iKillCoin = 7;
  info.iKillExp = 3;
  info.listResist = std::make_shared<const EnemyInfo::ResistArray>(listResist);
  return info;
}

// An explosion of three test frames, one frame time 0.25 s (fFps = 3 ÷ 0.25).
inline engine::Template TestExplosion() {
  return engine::Template("TestExplosion", [](engine::GameObject& go) {
    auto* sr = go.addComponent<engine::SpriteRenderer>(nullptr, engine::SortingLayer::Effects);
    auto* anim = go.addComponent<SpriteAnim>();
    anim->spriteRenderer = sr;
    anim->listSprite = {TestSprite("exp_0"), TestSprite("exp_1"), TestSprite("exp_2")};
    anim->fFps = 12.0f;
  });
}

struct EnemyScene {
  testing_support::LevelFixture lf{0};
  Pooler* poolerExp = nullptr;

  EnemyScene() {
    engine::GameObject* goPool = scene().createObject("PoolExp");
    poolerExp = goPool->addComponent<Pooler>();
    poolerExp->templateBase = TestExplosion();
    poolerExp->iPoolCount = 2;
    Step(1);
  }

  engine::Scene& scene() { return lf.f.scene(); }
  Level& level() { return *lf.level; }
  void Step(int iFrames = 1, float dt = kDt) { lf.f.step(iFrames, dt); }
  void StepSeconds(float fSeconds, float dt = kDt) { lf.f.step(static_cast<int>(fSeconds / dt + 0.5f), dt); }

  Way* MakeWay(std::vector<Vec2> listPoints, const std::string& sName = "Way") {
    engine::GameObject* go = scene().createObject(sName);
    go->setTag("Way");
    Way* way = go->addComponent<Way>();
    way->listPoints = std::move(listPoints);
    return way;
  }

  // An enemy object as the templates build it (sprite, shadow, health bar, four badge slots), idle.
  Enemy* MakeEnemy(std::vector<EnemySpriteSet> listSpriteSet = DefaultSets()) {
    engine::Template tmpl("TestEnemy", [this, sets = std::move(listSpriteSet)](engine::GameObject& go) {
      go.setTag("Enemy");
      auto* sr = go.addComponent<engine::SpriteRenderer>();
      auto* enemy = go.addComponent<Enemy>();
      enemy->spriteRenderer = sr;
      enemy->listSpriteSet = sets;
      enemy->fRemoveGameTimeTotal = 1.0f;
      enemy->poolerExp = poolerExp;
      engine::Scene& s = *go.scene();
      enemy->spriteRendererShadow = s.createObject("Shadow", &go)->addComponent<engine::SpriteRenderer>();
      engine::GameObject* goBar = s.createObject("HealthBar", &go);
      enemy->srHealthBarRed = goBar->addComponent<engine::SpriteRenderer>(TestSprite("bar_back"));
      enemy->srHealthBarGreen = s.createObject("Fill", goBar)->addComponent<engine::SpriteRenderer>(TestSprite("bar_fill"));
      for (int k = 0; k < 4; ++k) {
        enemy->listImgResist.push_back(s.createObject("Badge", goBar)->addComponent<engine::UiImage>());
        enemy->listTextResist.push_back(s.createObject("Text", goBar)->addComponent<engine::UiText>());
      }
      enemy->spResistPhysical = TestSprite("badge_physical");
      enemy->spResistFire = TestSprite("badge_fire");
      enemy->spResistLightning = TestSprite("badge_lightning");
      enemy->spResistPoison = TestSprite("badge_poison");
    });
    engine::GameObject* go = scene().instantiate(tmpl);
    go->setActive(false);
    return go->getComponent<Enemy>();
  }

  // Taken from the "pool", activated and started, as the wave manager does.
  Enemy* Spawn(const EnemyInfo& info, Way* way, Enemy* enemy = nullptr) {
    if (!enemy) enemy = MakeEnemy();
    enemy->gameObject()->setActive(true);
    enemy->StartGame(info, way);
    return enemy;
  }

  bool InGame(const Enemy* enemy) {
    for (const Enemy* e : level().listEnemyInGame) {
      if (e == enemy) return true;
    }
    return false;
  }
  int ActiveExplosions() {
    int n = 0;
    for (const engine::GameObject* go : poolerExp->list) n += go->activeSelf() ? 1 : 0;
    return n;
  }
};

}  // namespace enemies_test
