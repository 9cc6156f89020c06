#include "combat/CombatTemplates.h"

#include <cmath>
#include <filesystem>
#include <utility>

#include "combat/FlameAnim.h"
#include "combat/GroundBomb.h"
#include "combat/MainTarget.h"
#include "combat/SpriteAnim.h"
#include "combat/TeslaBolt.h"
#include "enemies/EnemyTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics2d/TriggerArea.h"
#include "platform/render/Assets.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using Layer = engine::SortingLayer;
using Frames = std::vector<const engine::Sprite*>;

bool Exists(const std::string& sName) { return std::filesystem::exists(engine::Assets::resolve(sName)); }

// A picture that the game stretches by a rule of one world unit at scale 1 (the blast circle is
// scaled to the blast's diameter) is made one unit across, whatever size it was drawn at.
void FitToOneUnit(engine::Sprite* sprite) {
  if (sprite->isPlaceholder()) return;
  const float fWidth = sprite->nominalSize().x;
  if (fWidth > 0.0f && std::fabs(sprite->worldSize().x - 1.0f) > 1e-4f) sprite->setPixelsPerUnit(fWidth);
}

// A sprite that cycles through its pictures for as long as its object is active (a rocket's
// exhaust, a mine's arming light); a single picture just stands.
engine::SpriteRenderer* LoopingSprite(engine::GameObject& go, const Frames& listFrame, float fFrameTime, Layer layer) {
  auto* sr = go.addComponent<engine::SpriteRenderer>(listFrame.front(), layer);
  if (listFrame.size() < 2) return sr;
  auto* anim = go.addComponent<SpriteAnim>();
  anim->spriteRenderer = sr;
  anim->listSprite = listFrame;
  // The frame time is the frame count over fFps (see SpriteAnim.h).
  anim->fFps = static_cast<float>(listFrame.size()) / fFrameTime;
  return sr;
}

engine::Template Projectile(const char* sName, Frames listFrame, float fRadius, Pooler* poolerExp) {
  return engine::Template(sName, [listFrame = std::move(listFrame), fRadius, poolerExp](engine::GameObject& go) {
    auto* sr = LoopingSprite(go, listFrame, CombatTemplates::fProjectileFrameTime, Layer::Effects);
    go.addComponent<engine::CircleArea>(fRadius)
        ->setFilter(EnemyTemplates::iWeaponCategory, EnemyTemplates::iWeaponMask);
    auto* bullet = go.addComponent<Bullet>();
    bullet->spriteRenderer = sr;
    bullet->poolerExp = poolerExp;
  });
}

engine::Template Spray(const char* sName, Frames listFrame) {
  return engine::Template(sName, [listFrame = std::move(listFrame)](engine::GameObject& go) {
    auto* sr = go.addComponent<engine::SpriteRenderer>(listFrame.front(), Layer::Effects);
    go.addComponent<engine::CircleArea>(CombatTemplates::fSprayRadius)
        ->setFilter(EnemyTemplates::iWeaponCategory, EnemyTemplates::iWeaponMask);
    auto* spray = go.addComponent<FlameAnim>();
    spray->spriteRenderer = sr;
    spray->listSprite = listFrame;
    spray->fFps = static_cast<float>(listFrame.size()) / CombatTemplates::fSprayFrameTime;
  });
}

}  // namespace

// ---- The art ------------------------------------------------------------------------------------------

std::vector<engine::Sprite*> CombatTemplates::ProbeFramesToEdit(const std::vector<std::string>& listPrefix) {
  std::vector<engine::Sprite*> listFrame;
  for (const std::string& sPrefix : listPrefix) {
    for (int n = 0; Exists(sPrefix + std::to_string(n)); ++n) {
      listFrame.push_back(engine::Assets::sprite(sPrefix + std::to_string(n)));
    }
    if (!listFrame.empty()) return listFrame;
  }
  listFrame.push_back(engine::Assets::sprite(listPrefix.front() + "0"));
  return listFrame;
}

std::vector<const engine::Sprite*> CombatTemplates::ProbeFrames(const std::vector<std::string>& listPrefix) {
  const std::vector<engine::Sprite*> listFrame = ProbeFramesToEdit(listPrefix);
  return {listFrame.begin(), listFrame.end()};
}

// ---- Pool templates ---------------------------------------------------------------------------------

engine::Template CombatTemplates::BulletIce() {
  return Projectile("BulletIce", ProbeFrames({"projectiles/ice_shot_"}), fBulletIceRadius, nullptr);
}

engine::Template CombatTemplates::Rocket(Pooler* poolerExp) {
  return Projectile("Rocket", ProbeFrames({"projectiles/rocket_"}), fRocketRadius, poolerExp);
}

engine::Template CombatTemplates::PlasmaBall(Pooler* poolerExp) {
  return Projectile("Plasma", ProbeFrames({"projectiles/plasma_"}), fPlasmaRadius, poolerExp);
}

engine::Template CombatTemplates::ShotExplosion(Bullet::BulletType bulletType) {
  const bool bPlasma = bulletType == Bullet::BulletType::Plasma;
  // A rocket bursts like a small enemy; a plasma ball has its own burst, without fire or smoke.
  Frames listFrame = bPlasma ? ProbeFrames({"effects/combat/plasma_burst_", "effects/explosion_small_"})
                             : ProbeFrames({"effects/explosion_small_"});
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

engine::Template CombatTemplates::FlameSpray() { return Spray("FlameSpray", ProbeFrames({"effects/combat/flame_"})); }

engine::Template CombatTemplates::AcidSpray() { return Spray("AcidSpray", ProbeFrames({"effects/combat/acid_"})); }

engine::Template CombatTemplates::GroundMine() {
  Frames listBomb = ProbeFrames({"projectiles/ground_mine_"});
  // Frame 0 of the blast is the flash that fades; the rest of its frames are not used.
  engine::Sprite* spRadius = engine::Assets::sprite("effects/combat/mine_blast_0");
  FitToOneUnit(spRadius);
  return engine::Template("GroundBomb", [listBomb = std::move(listBomb), spRadius](engine::GameObject& go) {
    auto* srBomb = LoopingSprite(go, listBomb, fGroundBombFrameTime, Layer::Ground);
    go.addComponent<engine::CircleArea>(fGroundBombRadius)
        ->setFilter(EnemyTemplates::iWeaponCategory, EnemyTemplates::iWeaponMask);
    auto* bomb = go.addComponent<GroundBomb>();
    bomb->srBomb = srBomb;
    engine::GameObject* goRadius = go.scene()->createObject("Radius", &go);
    bomb->srRadius = goRadius->addComponent<engine::SpriteRenderer>(spRadius, Layer::Effects);
    bomb->srRadius->setColor(engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
  });
}

// ---- Pieces that are not pooled --------------------------------------------------------------------------

TeslaBolt* CombatTemplates::AddTeslaBolt(engine::GameObject& goTurret, const std::string& sName) {
  const std::vector<engine::Sprite*> listEdit = ProbeFramesToEdit({"effects/combat/tesla_bolt_"});
  // The bolt is laid from its left end, wherever a picture put its pivot.
  for (engine::Sprite* sprite : listEdit) sprite->setPivot(engine::Vec2{0.0f, 0.5f});
  const Frames listFrame(listEdit.begin(), listEdit.end());
  engine::Scene& scene = *goTurret.scene();
  engine::GameObject* go = scene.createObject(sName, &goTurret);
  auto* bolt = go->addComponent<TeslaBolt>();
  engine::GameObject* goBolt = scene.createObject("Bolt", go);
  LoopingSprite(*goBolt, listFrame, fTeslaBoltFrameTime, Layer::Effects);
  bolt->goBolt = goBolt;
  bolt->fBoltWidth = listFrame.front()->worldSize().x;
  go->setActive(false);
  return bolt;
}

MainTarget* CombatTemplates::AddMainTarget(engine::Scene& scene, engine::GameObject* parent) {
  engine::GameObject* go = scene.createObject("MainTarget", parent);
  auto* sr = LoopingSprite(*go, ProbeFrames({"effects/combat/target_marker_"}), fMarkerFrameTime, Layer::WorldUi);
  sr->setVisible(false);
  auto* mainTarget = go->addComponent<MainTarget>();
  mainTarget->spriteRenderer = sr;
  return mainTarget;
}
