#include "combat/CombatTemplates.h"

#include <cmath>
#include <filesystem>
#include <utility>

#include "combat/FlameAnim.h"
#include "combat/GroundBomb.h"
#include "combat/MainTarget.h"
#include "combat/SpriteAnim.h"
#include "combat/TeslaBolt.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics2d/TriggerArea.h"
#include "platform/render/Assets.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using Layer = engine::SortingLayer;

bool Exists(const std::string& sName) { return std::filesystem::exists(engine::Assets::resolve(sName)); }

// A picture that the game stretches by a rule of one world unit at scale 1 (the blast circle is
// scaled to the blast's diameter) is made one unit across, whatever size it was drawn at.
void FitToOneUnit(engine::Sprite* sprite) {
  if (sprite->isPlaceholder()) return;
  const float fWidth = sprite->nominalSize().x;
  if (fWidth > 0.0f && std::fabs(sprite->worldSize().x - 1.0f) > 1e-4f) sprite->setPixelsPerUnit(fWidth);
}

engine::Template Projectile(const char* sName, const engine::Sprite* sprite, float fRadius, Pooler* poolerExp) {
  return engine::Template(sName, [sprite, fRadius, poolerExp](engine::GameObject& go) {
    auto* sr = go.addComponent<engine::SpriteRenderer>(sprite, Layer::Effects);
    go.addComponent<engine::CircleArea>(fRadius);
    auto* bullet = go.addComponent<Bullet>();
    bullet->spriteRenderer = sr;
    bullet->poolerExp = poolerExp;
  });
}

engine::Template Spray(const char* sName, std::vector<const engine::Sprite*> listFrame) {
  return engine::Template(sName, [listFrame = std::move(listFrame)](engine::GameObject& go) {
    auto* sr = go.addComponent<engine::SpriteRenderer>(listFrame.front(), Layer::Effects);
    go.addComponent<engine::CircleArea>(CombatTemplates::fSprayRadius);
    auto* spray = go.addComponent<FlameAnim>();
    spray->spriteRenderer = sr;
    spray->listSprite = listFrame;
    spray->fFps = static_cast<float>(listFrame.size()) / CombatTemplates::fSprayFrameTime;
  });
}

}  // namespace

// ---- The art ------------------------------------------------------------------------------------------

engine::Sprite* CombatTemplates::Probe(const std::vector<std::string>& listName) {
  for (const std::string& sName : listName) {
    if (Exists(sName)) return engine::Assets::sprite(sName);
  }
  return engine::Assets::sprite(listName.front());
}

std::vector<const engine::Sprite*> CombatTemplates::ProbeFrames(const std::vector<std::string>& listPrefix) {
  std::vector<const engine::Sprite*> listFrame;
  for (const std::string& sPrefix : listPrefix) {
    for (int n = 0; Exists(sPrefix + std::to_string(n)); ++n) {
      listFrame.push_back(engine::Assets::sprite(sPrefix + std::to_string(n)));
    }
    if (!listFrame.empty()) return listFrame;
  }
  listFrame.push_back(engine::Assets::sprite(listPrefix.front() + "0"));
  return listFrame;
}

// ---- Pool templates ---------------------------------------------------------------------------------

engine::Template CombatTemplates::BulletIce() {
  return Projectile("BulletIce", Probe({"projectiles/bullet_ice", "projectiles/ice"}), fBulletIceRadius, nullptr);
}

engine::Template CombatTemplates::Rocket(Pooler* poolerExp) {
  return Projectile("Rocket", Probe({"projectiles/rocket"}), fRocketRadius, poolerExp);
}

engine::Template CombatTemplates::PlasmaBall(Pooler* poolerExp) {
  return Projectile("Plasma", Probe({"projectiles/plasma", "projectiles/plasma_ball"}), fPlasmaRadius, poolerExp);
}

engine::Template CombatTemplates::ShotExplosion(Bullet::BulletType bulletType) {
  const bool bPlasma = bulletType == Bullet::BulletType::Plasma;
  std::vector<const engine::Sprite*> listFrame =
      ProbeFrames({bPlasma ? "effects/explosion_plasma_" : "effects/explosion_rocket_", "effects/explosion_small_"});
  return engine::Template(bPlasma ? "ExplosionPlasma" : "ExplosionRocket",
                          [listFrame = std::move(listFrame)](engine::GameObject& go) {
                            auto* sr = go.addComponent<engine::SpriteRenderer>(listFrame.front(), Layer::Effects);
                            auto* anim = go.addComponent<SpriteAnim>();
                            anim->spriteRenderer = sr;
                            anim->listSprite = listFrame;
                            // The frame time is the frame count over fFps (see SpriteAnim.h).
                            anim->fFps = static_cast<float>(listFrame.size()) / fShotExplosionFrameTime;
                          });
}

engine::Template CombatTemplates::FlameSpray() {
  return Spray("FlameSpray", ProbeFrames({"effects/flame_", "effects/spray_flame_", "effects/flame_spray_"}));
}

engine::Template CombatTemplates::AcidSpray() {
  return Spray("AcidSpray", ProbeFrames({"effects/acid_", "effects/spray_acid_", "effects/acid_spray_"}));
}

engine::Template CombatTemplates::GroundMine() {
  const engine::Sprite* spBomb = Probe({"effects/ground_bomb", "effects/mine", "effects/ground_mine"});
  engine::Sprite* spRadius = Probe({"effects/ground_bomb_radius", "effects/blast_circle", "effects/mine_radius"});
  FitToOneUnit(spRadius);
  return engine::Template("GroundBomb", [spBomb, spRadius](engine::GameObject& go) {
    auto* srBomb = go.addComponent<engine::SpriteRenderer>(spBomb, Layer::Ground);
    go.addComponent<engine::CircleArea>(fGroundBombRadius);
    auto* bomb = go.addComponent<GroundBomb>();
    bomb->srBomb = srBomb;
    engine::GameObject* goRadius = go.scene()->createObject("Radius", &go);
    bomb->srRadius = goRadius->addComponent<engine::SpriteRenderer>(spRadius, Layer::Effects);
    bomb->srRadius->setColor(engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
  });
}

// ---- Pieces that are not pooled --------------------------------------------------------------------------

TeslaBolt* CombatTemplates::AddTeslaBolt(engine::GameObject& goTurret, const std::string& sName) {
  engine::Sprite* spBolt = Probe({"effects/tesla_bolt", "effects/bolt"});
  // The bolt is laid from its left end, wherever the art put the pivot.
  spBolt->setPivot(engine::Vec2{0.0f, 0.5f});
  engine::Scene& scene = *goTurret.scene();
  engine::GameObject* go = scene.createObject(sName, &goTurret);
  auto* bolt = go->addComponent<TeslaBolt>();
  engine::GameObject* goBolt = scene.createObject("Bolt", go);
  goBolt->addComponent<engine::SpriteRenderer>(spBolt, Layer::Effects);
  bolt->goBolt = goBolt;
  bolt->fBoltWidth = spBolt->worldSize().x;
  go->setActive(false);
  return bolt;
}

MainTarget* CombatTemplates::AddMainTarget(engine::Scene& scene, engine::GameObject* parent) {
  const engine::Sprite* spMarker = Probe({"effects/main_target", "effects/main_target_marker", "effects/target_marker"});
  engine::GameObject* go = scene.createObject("MainTarget", parent);
  auto* sr = go->addComponent<engine::SpriteRenderer>(spMarker, Layer::WorldUi);
  sr->setVisible(false);
  auto* mainTarget = go->addComponent<MainTarget>();
  mainTarget->spriteRenderer = sr;
  return mainTarget;
}
