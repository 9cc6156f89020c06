#pragma once
// Turret: a placed turret — it keeps the enemies inside its range, picks its targets, turns
// towards the primary one and fires by its type.
//
// A component of a turret object built by TurretTemplates::For(type): one pool per turret type
// for the build menu, or a turret laid by hand from the level file. The build menu takes an
// object from the pool, places it on the parcel, activates it and calls StartGame(0): the turret
// is then previewed (range circle shown, not yet firing). On purchase the menu calls Activate(),
// which lists the turret with the level; from then on every frame runs, in this order, the target
// refresh, the rotation and the shot. Upgrades come through UpgradeLevel() (or iLevel raised by
// the menu and SetLevelValues()). A hand-laid turret with bAutoActivate set starts and activates
// itself once the scene has started. Selling or the level's end deactivates the object, which
// tells every enemy in range and the level that the turret is gone.
//
// Targeting. Range entries and exits (the trigger area cirCol2d) only add to or remove from
// listEnemy and mark the targets stale (bOrderedListDirty); the rebuild, FindTarget, runs at the
// start of the next frame's step, so a burst of enemies walking in costs one pass. The primary
// target is listTarget[0]; a Tesla has a second slot. The player's main target
// (Level.enemyMainTarget) takes slot 0 whenever it is in range, whatever the shoot priority.
// Slow and Acid turrets rebuild every frame, preferring enemies not yet slowed or corroded.
//
// Firing. Damage per shot is damage per second × shot interval. Gun, Mach, Gaus and Laser hit at
// once behind a blinking muzzle flash; Slow, Canon, Plasma and Rocket reserve the shot's damage on
// the target and launch a homing projectile from the level's pools that applies it; Flame and
// Acid hit everything near the target and leave a drifting spray; Tesla burns up to two targets
// every frame through two bolts. The looping weapon sounds are shared: each turret holds at most
// one machine-gun share, and a Tesla one share per bolt, given back when it stops firing.
//
// Every per-frame step does nothing while Level.ins.bPaused is set or the turret is not active.
// Nothing here allocates per frame; the lists keep the capacity they are given at creation.

#include <array>
#include <span>
#include <vector>

#include "combat/TurUpgMngr.h"
#include "enemies/EnemyDisableCallBack.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {
class CircleArea;
class GameObject;
class Sprite;
class SpriteRenderer;
class TriggerArea;
}  // namespace engine

class Enemy;
class Pooler;
class ShootPoint;
class TeslaBolt;

class Turret : public engine::Component, public EnemyDisableCallBack {
 public:
  using TurretTypes = TurUpgMngr::TurretTypes;
  using DamageTypes = TurUpgMngr::DamageTypes;
  using DamageVector = std::array<float, TurUpgMngr::iDamageTypeCount>;

  // The rule by which a turret picks its targets; the player sets it per turret.
  enum class ShootPriority {
    FirstContact = 0,  // entered the range earliest
    LastContact = 1,   // entered the range latest
    Fastest = 2,       // highest current speed
    Slowest = 3,       // lowest current speed
    Strongest = 4,     // highest health
    Weakest = 5,       // lowest health
  };
  static constexpr int iShootPriorityCount = 6;
  static constexpr int iTargetCountMax = 2;

  // ---- Scene settings (the template fills them) -------------------------------------------------
  bool bAutoActivate = false;
  TurretTypes turretType = TurretTypes::Gun;
  // Muzzle geometry of the level-0, -1 and -2 pictures.
  std::vector<ShootPoint*> listShootPoints;
  // The body at N evenly spaced angles, index 0 at 0°, counter-clockwise; all three of length N.
  std::vector<const engine::Sprite*> listSpritesLevel0;
  std::vector<const engine::Sprite*> listSpritesLevel1;
  std::vector<const engine::Sprite*> listSpritesLevel2;
  // Muzzle flash of the machine-gun types; null for the others.
  engine::GameObject* goGunShoot = nullptr;
  // The two bolt drawers of a Tesla; null for the others.
  TeslaBolt* teslaBolt_0 = nullptr;
  TeslaBolt* teslaBolt_1 = nullptr;
  // Up to two damage-type icons on the turret.
  engine::SpriteRenderer* srDmg0 = nullptr;
  engine::SpriteRenderer* srDmg1 = nullptr;
  // The range circle; its picture is one world unit across at scale 1.
  engine::SpriteRenderer* srTurRadius = nullptr;
  // The body; looked up at awake when the template left it unset.
  engine::SpriteRenderer* spriteRenderer = nullptr;
  // The range; looked up at awake when the template left it unset.
  engine::CircleArea* cirCol2d = nullptr;

  // ---- Targeting -------------------------------------------------------------------------------
  ShootPriority shootPriority = ShootPriority::FirstContact;
  // Enemies inside the range, earliest entry first. May hold enemies that have died since, until
  // the next rebuild passes them.
  std::vector<Enemy*> listEnemy;
  // iTargetCount slots, slot 0 the primary target; an empty slot is null.
  std::vector<Enemy*> listTarget;
  int iTargetCount = 1;
  bool bOrderedListDirty = true;

  // ---- Firing, rotation and level ----------------------------------------------------------------
  float fGunShootInt = 0.05f;  // half period of the muzzle-flash blink
  float fGunShootIntRem = 0.0f;
  bool bActive = false;    // bought and working; false while only previewed
  bool bRotEnable = true;  // the turret turns (not Slow and Tesla)
  bool bRotReady = true;   // aimed closely enough to fire
  int iLevel = 0;
  DamageVector listShotDamage{};
  float fShotSecRem = 0.0f;
  float fShotSecMax = 0.5f;
  float fRotPerSec = 360.0f;
  float fRot = 0.0f;  // aim, degrees in [0, 360), 0 = +x, counter-clockwise
  float fAnglePerSprite = 22.5f;
  float fRotSprite = 0.0f;  // the angle of the picture shown, a multiple of fAnglePerSprite
  int iSpriteCur = 0;
  float fSlowPer = 0.3f;
  int iBarrelNo = 0;  // next barrel of a level-2 Rocket
  DamageVector listDamagePerSec{};
  float fEffectTime = 0.0f;
  float fFlameRad = 1.0f;  // splash radius of a Flame or Acid shot around the primary target
  bool bMachGunShooting = false;
  bool bTeslaShooting_0 = false;
  bool bTeslaShooting_1 = false;

  // ---- Play (build menu, level file) --------------------------------------------------------------
  // Sets the turret up at level iNewLevel (0..2), not yet active: values from the balance tables,
  // pointing down (270°; Slow and Tesla do not turn and stay at 0°), range circle shown, targets
  // stale. Call after the object is placed: the draw depth follows its position.
  void StartGame(int iNewLevel);
  // Starts working: listed by the level, range circle hidden, first shot 0.1 s later once aimed.
  void Activate();
  // Level + 1 (never beyond 2) and its values; the next shot waits a full new interval.
  void UpgradeLevel();
  // Every value that depends on the level: damage, interval, effect time, radius, the picture, the
  // icons, and the shoot priority back to FirstContact.
  void SetLevelValues();
  void ShowRadius();
  void HideRadius();
  // The player's choice (settings menu): takes effect at the next frame's refresh.
  void SetShootPriority(ShootPriority shootPriorityNew);

  // ---- Targeting -------------------------------------------------------------------------------
  // The main target changed (MainTarget tells every turret in play).
  void OnEnemyMainTargetUpdate() { bOrderedListDirty = true; }
  // An enemy that entered the range is leaving play: it only leaves listEnemy here; a target that
  // became not live is noticed by the next refresh.
  void OnEnemyDisable(Enemy* enemy) override;
  // Rebuilds listTarget when it is stale, and does nothing otherwise. The flags leave out enemies
  // already slowed, or already corroded, except the main target.
  void FindTarget(bool bExcludeSlowed, bool bExludeAcid);
  // The first step of each frame: marks the targets stale when a slot lost its enemy or an empty
  // slot could be filled, and rebuilds. Does nothing while paused or not active.
  void RefreshTarget();

  // ---- Looping sounds ----------------------------------------------------------------------------
  // This turret's share in the machine-gun loop and in the tesla loop (one per bolt): taken or
  // given back only when the flag changes.
  void SetMachGunShooting(bool bShooting);
  void SetTeslaShooting_0(bool bShooting);
  void SetTeslaShooting_1(bool bShooting);

  // ---- Small rules, shared with tests and tools ----------------------------------------------------
  // In play and hittable: object active and in state Game.
  static bool IsLive(const Enemy* enemy);
  // Does a strictly win against b under a comparing priority (Fastest … Weakest)?
  static bool IsBetter(ShootPriority priority, const Enemy* a, const Enemy* b);
  // The machine-gun types: Gun, Mach, Gaus, Laser.
  static bool IsMachGunType(TurretTypes type);
  // The muzzle offset of the current level for an angle; zero when the level has no shoot point.
  engine::Vec3 GetShootPoint(float fAngle) const;
  // The pictures of level L (empty outside 0..2).
  const std::vector<const engine::Sprite*>& GetSpriteList(int iSpriteLevel) const;

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDisable() override;
  void onTriggerEnter(engine::TriggerArea& other) override;
  void onTriggerLeave(engine::TriggerArea& other) override;

 private:
  void OnRangeEnter(engine::GameObject* go);
  void OnRangeExit(engine::GameObject* go);
  void UpdateRotation();
  void UpdateShot();
  // RefreshTarget's outcome, and a frame of UpdateRotation and UpdateShot, for a turret with
  // nobody in range / with every target slot empty.
  void RefreshTargetNobodyInRange();
  void UpdateWithoutTarget();
  // Every slot of listTarget empty.
  bool HoldsNoTarget() const;
  void ShootProjectile(Enemy* target, engine::Vec3 vPos);
  void ShootSpray(Enemy* target, engine::Vec3 vPos);
  void UpdateTesla(Enemy* target);
  void ShowGunShoot(bool bShow);
  void ShowTeslaBolt(TeslaBolt* bolt, bool bShow);
  void ShowSprite(int iSprite);
  // A projectile or spray pool of the level, or null (logged once per turret).
  Pooler* GetPool(Pooler* pooler, const char* sWhich);

  // Scratch lists of a rebuild and a splash, kept so that neither allocates during play.
  std::vector<Enemy*> listEnemyRemove_;
  std::vector<Enemy*> listEnemySplash_;
  bool bMissingPoolReported_ = false;
};
