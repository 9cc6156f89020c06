#pragma once
// CombatTemplates: the recipes of the level's shot pools — projectiles, their explosions, the two
// sprays and the ground mine — and the builders of the two combat pieces that are not pooled (a
// Tesla's bolt, the main-target marker), from the art in assets/projectiles/ and assets/effects/.
//
// The level scene builder makes, in this order (explosions first, as the projectiles keep their
// pool):
//
//   Pooler* expRocket = pool(CombatTemplates::ShotExplosion(Bullet::BulletType::Rocket), …);
//   Pooler* expPlasma = pool(CombatTemplates::ShotExplosion(Bullet::BulletType::Plasma), …);
//   level->poolerBulletIce  = pool(CombatTemplates::BulletIce(), lf.pools.iBulletIce);
//   level->poolerRocket     = pool(CombatTemplates::Rocket(expRocket), lf.pools.iRocket);
//   level->poolerPlasma     = pool(CombatTemplates::PlasmaBall(expPlasma), lf.pools.iPlasma);
//   level->poolerFlame      = pool(CombatTemplates::FlameSpray(), lf.pools.iFlame);
//   level->poolerAcid       = pool(CombatTemplates::AcidSpray(), lf.pools.iAcid);
//   level->poolerGroundBomb = pool(CombatTemplates::GroundMine(), lf.pools.iGroundBomb);
//   CombatTemplates::AddMainTarget(scene);   // then give it the bar's three target buttons
//
// The art is probed when a template is made (once per scene build); copies share the sprites. A
// picture that is missing gives the engine's placeholder (logged once), so the game plays while
// the art is being drawn; the plasma burst falls back to the enemies' small explosion. Frame
// counts come from the files: `<prefix><n>.svg` for n = 0, 1, … while they exist (see
// assets/turrets/ART.md for what each picture is). Canon and Plasma share the plasma pool, so
// both fire the plasma ball; the art's canon shell waits for a pool of its own.
//
// The objects, as built ("loops" marks a looping SpriteAnim, present when the art has more than
// one picture):
//
//   "BulletIce" / "Rocket" / "Plasma"     SpriteRenderer (Effects, loops), CircleArea, Bullet
//   "ExplosionRocket" / "ExplosionPlasma" SpriteRenderer (Effects), SpriteAnim (played once)
//   "FlameSpray" / "AcidSpray"            SpriteRenderer (Effects), CircleArea, FlameAnim
//   "GroundBomb"                          SpriteRenderer (Ground, loops): the mine; CircleArea;
//                                         GroundBomb
//     "Radius"                            SpriteRenderer (Effects): the blast circle, 1 unit across
//   "<name>" (AddTeslaBolt, inactive)     TeslaBolt
//     "Bolt"                              SpriteRenderer (Effects, loops): the bolt, from its left end
//   "MainTarget" (AddMainTarget)          SpriteRenderer (WorldUi, loops): the marker; MainTarget

#include <string>
#include <vector>

#include "combat/Bullet.h"
#include "platform/core/Template.h"

namespace engine {
class GameObject;
class Scene;
class Sprite;
}  // namespace engine

class MainTarget;
class Pooler;
class TeslaBolt;

class CombatTemplates {
 public:
  // Radii of the trigger areas, world units. An enemy's own area has a radius of 0.3, so a
  // projectile hits some 0.4 units from the enemy's middle.
  static constexpr float fBulletIceRadius = 0.12f;
  static constexpr float fRocketRadius = 0.15f;
  static constexpr float fPlasmaRadius = 0.15f;
  // A spray burns what its picture covers: about a parcel across.
  static constexpr float fSprayRadius = 0.5f;
  // An enemy sets a mine off when it steps onto the mine's parcel.
  static constexpr float fGroundBombRadius = 0.3f;
  // Seconds each spray picture shows. With the six pictures of the art a spray lives 0.84 s and
  // drifts about 1 unit: from the muzzle (some 0.5 out) to the edge of the 1.5-unit range.
  static constexpr float fSprayFrameTime = 0.14f;
  // Seconds per picture of the looping sprites: a projectile's swirl or exhaust, the mine's arming
  // light, a bolt's crackle, the marker's slow turn.
  static constexpr float fProjectileFrameTime = 0.06f;
  static constexpr float fGroundBombFrameTime = 0.5f;
  static constexpr float fTeslaBoltFrameTime = 0.05f;
  static constexpr float fMarkerFrameTime = 0.2f;
  // Seconds each picture of a projectile's explosion shows.
  static constexpr float fShotExplosionFrameTime = 0.05f;

  // ---- Pool templates ----------------------------------------------------------------------------
  static engine::Template BulletIce();
  // poolerExp: the explosions this projectile leaves (may be null: none).
  static engine::Template Rocket(Pooler* poolerExp);
  static engine::Template PlasmaBall(Pooler* poolerExp);
  // The one-shot explosion of a Rocket or Plasma projectile (any other type gives the rocket's).
  static engine::Template ShotExplosion(Bullet::BulletType bulletType);
  static engine::Template FlameSpray();
  static engine::Template AcidSpray();
  static engine::Template GroundMine();

  // ---- Pieces that are not pooled ----------------------------------------------------------------
  // A bolt drawer as an inactive child of a Tesla turret object (the turret shows it while it
  // fires). Call while building the turret.
  static TeslaBolt* AddTeslaBolt(engine::GameObject& goTurret, const std::string& sName);
  // The level's main-target marker object, its marker hidden until a target is chosen. The
  // caller assigns the three buttons (srBtnTargetPrev, srBtnTargetSet, srBtnTargetNext).
  static MainTarget* AddMainTarget(engine::Scene& scene, engine::GameObject* parent = nullptr);

  // ---- The art (used by the above; public for tests and tools) -----------------------------------
  // The frames of the first prefix whose frame 0 exists (see above), else frame 0 of the first
  // prefix as placeholder.
  static std::vector<const engine::Sprite*> ProbeFrames(const std::vector<std::string>& listPrefix);
  // The same, for a caller that sets the pictures' import settings (pivot, pixels per unit) once.
  static std::vector<engine::Sprite*> ProbeFramesToEdit(const std::vector<std::string>& listPrefix);
};
