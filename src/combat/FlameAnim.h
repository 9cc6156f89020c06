#pragma once
// FlameAnim: the burning spray a Flame or Acid turret leaves with each shot.
//
// A component of a pooled object (Level.poolerFlame and the acid pool; templates in
// CombatTemplates.h), next to its SpriteRenderer and a CircleArea. The turret takes an idle
// object, activates it, places and rotates it at the muzzle, then calls StartGameFlame or
// StartGameAcid with the muzzle offset as drift direction and its own copy of the damage per
// second. The spray then drifts outward at fSpeed, plays its frames once and deactivates itself
// (back to its pool). While it lives, every enemy whose collider is inside its area takes the
// damage per second each frame, and an acid spray also passes its acid on (Enemy.Acid).
//
// Each frame shows for fSpriteChangeTime = (number of frames) ÷ fFps seconds, as with SpriteAnim;
// unlike SpriteAnim a long frame may advance several pictures at once, so the spray's life in
// game time does not depend on the frame rate. It opens in white at fAlphaMult and is drawn in
// its template colour from its second picture on.
//
// Each live spray holds one share of the looping spray sound (SoundMngr.StartSpray at launch,
// StopSpray when its animation ends), so the loop sounds while any spray burns.
//
// Nothing moves, burns or animates while Level.ins.bPaused. Nothing here allocates per frame.

#include <span>
#include <vector>

#include "combat/TurUpgMngr.h"
#include "enemies/Enemy.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {
class Sprite;
class SpriteRenderer;
class TriggerArea;
}  // namespace engine

class FlameAnim : public engine::Component {
 public:
  // Rate setting (template data): see above for how it makes the frame time.
  float fFps = 30.0f;
  // The spray's frames (template data).
  std::vector<const engine::Sprite*> listSprite;
  // The spray's sprite; the template sets it, else it is looked up at awake.
  engine::SpriteRenderer* spriteRenderer = nullptr;
  int iSprite = 0;
  // Seconds per frame (worked out at awake) and seconds spent in the current one.
  float fSpriteChangeTime = 1.0f;
  float fSpriteTime = 0.0f;
  // Unit direction of drift, and drift speed in world units per second.
  engine::Vec3 vForward{};
  float fSpeed = 1.2f;
  // Opacity of the first picture.
  float fAlphaMult = 0.9f;
  // Damage per second to every enemy inside, this spray's own copy.
  Enemy::DamageVector listDamagePerSec{};
  // Seconds of acid passed on (acid only).
  float fAcidEffectTime = 0.0f;
  // Enemies whose collider is inside the area, in order of entry.
  std::vector<Enemy*> listEnemy;
  // Flame or Acid.
  TurUpgMngr::TurretTypes turretType = TurUpgMngr::TurretTypes::None;
  // The sprite's colour as the template set it, read at awake.
  engine::Color colorSprite{};

  // ---- Launch (right after the turret activated and placed the object) ------------------------
  // vForwardNew need not be unit length (a zero vector makes a spray that stays put). The damage
  // vector is copied.
  void StartGameFlame(engine::Vec3 vForwardNew, std::span<const float> listDamagePerSecNew);
  void StartGameAcid(engine::Vec3 vForwardNew, std::span<const float> listDamagePerSecNew,
                     float fAcidEffectTimeNew);

  // Capacity kept for enemies inside one spray, so that entering never allocates.
  static constexpr std::size_t iEnemyCapacity = 64;

 protected:
  void awake() override;
  void update() override;
  void onTriggerEnter(engine::TriggerArea& other) override;
  void onTriggerLeave(engine::TriggerArea& other) override;

 private:
  void Launch(TurUpgMngr::TurretTypes type, engine::Vec3 vForwardNew, std::span<const float> listDamagePerSecNew);
  void ShowFrame(engine::Color color);
};
