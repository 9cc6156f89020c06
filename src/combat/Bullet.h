#pragma once
// Bullet: a projectile a turret launches — the ice shot of a Slow turret, the plasma ball of Canon
// and Plasma, the rocket of Rocket (and the player's bomb rockets).
//
// A component of a pooled object (Level.poolerBulletIce, poolerPlasma, poolerRocket; templates in
// CombatTemplates.h), next to its SpriteRenderer and a small CircleArea. The launcher takes an idle
// object, activates it, places and rotates it at the muzzle, then calls one of the three
// StartGame… operations with the target's scene object and its own copy of the shot's damage
// vector; the launcher has already reserved that damage on the enemy (Enemy.DamagePreWithMult).
//
// In flight the projectile turns to its target every frame and moves along its own facing; a
// rocket accelerates during its first 0.65 s. Only its own target can stop it: when the target's
// collider meets its area it applies the damage (an ice shot slows first), then explodes. When
// the target's object goes inactive first (killed by someone else, out through its exit) it
// explodes at once without applying anything. Exploding hides and deactivates the projectile,
// which is then idle in its pool again; rockets and plasma leave an explosion animation from
// poolerExp, ice shots leave nothing.
//
// Everything stands still (no turning, no target check) while Level.ins.bPaused. Nothing here
// allocates once the pools are filled.

#include <span>

#include "enemies/Enemy.h"
#include "platform/core/Component.h"

namespace engine {
class AudioSource;
class GameObject;
class SpriteRenderer;
class TriggerArea;
}  // namespace engine

class Pooler;

class Bullet : public engine::Component {
 public:
  enum class BulletType { None = -1, Ice = 0, Rocket = 1, Poison = 2, Plasma = 3 };

  // Speeds at launch, world units per second.
  static constexpr float fSpeedIce = 8.0f;
  static constexpr float fSpeedPlasma = 5.0f;
  static constexpr float fSpeedRocket = 0.5f;
  // A rocket gains fSpeed × frame time × fRocketAccel per frame while it has flown less than
  // fRocketAccelTime seconds: about 0.5 → 10.5 units per second at 60 frames per second.
  static constexpr float fRocketAccel = 5.0f;
  static constexpr float fRocketAccelTime = 0.65f;

  // The target enemy's scene object; only this object's collider makes the projectile hit.
  engine::GameObject* goTarget = nullptr;
  BulletType bulletType = BulletType::None;
  // Explosion animations left by rockets and plasma (template data; may be null: no effect).
  Pooler* poolerExp = nullptr;
  // World units per second.
  float fSpeed = fSpeedIce;
  // Damage applied on impact: this shot's own copy.
  Enemy::DamageVector listDamage{};
  // The launcher's turret type, which the damage on impact is tallied for; the launcher sets it
  // before the start.
  TurUpgMngr::TurretTypes turretTypeSource = TurUpgMngr::TurretTypes::None;
  // Slow fraction and seconds of an ice shot.
  float fSlowPer = 0.0f;
  float fSlowSec = 0.0f;
  // Seconds since launch.
  float fFlyTime = 0.0f;
  // The projectile's sprite; the template sets it, else it is looked up at awake.
  engine::SpriteRenderer* spriteRenderer = nullptr;
  // The rocket's flight sound while it plays (a voice of the sound manager), else null.
  engine::AudioSource* audioRocket = nullptr;

  // ---- Launch (right after the launcher activated and placed the object) ---------------------
  // The damage vector is copied; entries beyond the four damage types are ignored, missing ones
  // are 0. A null target makes the projectile explode in its first unpaused frame.
  void StartGameIce(engine::GameObject* goTargetNew, float fSlowPerNew, float fSlowSecNew,
                    std::span<const float> listDamageNew);
  void StartGamePlasma(engine::GameObject* goTargetNew, std::span<const float> listDamageNew);
  void StartGameRocket(engine::GameObject* goTargetNew, std::span<const float> listDamageNew);
  // Shows the sprite and restarts the flight clock (the three starts end with it).
  void StartGame();

  // Ends the flight: stops the rocket's sound, hides and deactivates the projectile, and leaves
  // an explosion for rockets and plasma. Harmless on a projectile that is already idle.
  void Explode();

 protected:
  void awake() override;
  void update() override;
  void onTriggerEnter(engine::TriggerArea& other) override;

 private:
  void Launch(engine::GameObject* goTargetNew, std::span<const float> listDamageNew, BulletType type, float fSpeedNew);

  // The target's Enemy, looked up once per launch.
  Enemy* enemyTarget_ = nullptr;
};
