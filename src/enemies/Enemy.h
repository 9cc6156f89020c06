#pragma once
// Enemy: one enemy in play — it walks its way, animates, takes damage through its resistances,
// carries slow and acid, and leaves play at the exit (costing a life) or when killed (paying its
// reward).
//
// A component of a pooled object (Level.poolerEnemy for the ground pool, Level.poolerEnemyAir for
// the air pool; templates in EnemyTemplates.h). The wave manager takes an idle object, activates it
// and calls StartGame(enemyInfo, way): the enemy picks the sprite set of its type, stands on the
// way's first point, registers with Level.OnEnemySpawn and walks point by point. Turrets whose
// range it enters record themselves with OnTurretCollide; weapons hit it through Damage…, Slow and
// Acid. Killed, it pays Level.AddCoin/AddExp and leaves Level.listEnemyInGame at once — a
// `Humanoid` leaves its body lying, fading for fRemoveGameTimeTotal seconds, every other type
// explodes (an effect from poolerExp) and is gone. At the exit it costs Level.LifeLose(1) instead.
// Deactivated for any reason, it gives up the main-target mark and tells every recorded turret
// (EnemyDisableCallBack), and is idle in its pool again. Everything that depends on the type is set
// again by StartGame, so a pooled enemy can come back as any type its template has a set for.
//
// Every per-frame step does nothing while Level.ins.bPaused. Nothing here allocates per frame.
//
// Damage vectors are four amounts indexed by TurUpgMngr::DamageTypes; an enemy loses the sum over
// the types of amount × (1 − its resistance to that type). Hits may come from anywhere on the game
// thread in any order within a frame; a hit on an enemy that is not in state Game is ignored.

#include <array>
#include <span>
#include <vector>

#include "combat/TurUpgMngr.h"
#include "enemies/EnemyDisableCallBack.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemySpriteSet.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
class UiImage;
class UiText;
}  // namespace engine

class Pooler;
class Way;

class Enemy : public engine::Component {
 public:
  // Game: walking, can be hit. Death: left play (a Humanoid body fading out). An enemy idle in its
  // pool is in Death too: it is not in play until StartGame.
  enum class EnemyStates { Game = 0, Death = 1 };

  using DamageVector = std::array<float, TurUpgMngr::iDamageTypeCount>;

  // The tint of a slowed enemy: 148/255, 215/255, 255/255.
  static constexpr engine::Color kColorSlow{0.5803922f, 0.84313726f, 1.0f, 1.0f};

  // The main target's SelectTarget: MainTarget sets it at awake and clears it when destroyed. An
  // enemy that leaves play while it is Level.enemyMainTarget calls it with itself to clear the
  // mark; while it is null (no MainTarget in the scene) the enemy clears Level.enemyMainTarget itself.
  using MainTargetSelector = void (*)(Enemy* enemy);
  static inline MainTargetSelector selectMainTarget = nullptr;

  // ---- Movement and animation ----------------------------------------------------------------
  EnemyStates enemyState = EnemyStates::Death;
  // One set per enemy type this template can show (template data).
  std::vector<EnemySpriteSet> listSpriteSet;
  // The current type has more than one walk frame.
  bool bWalkAnim = false;
  int iWalkAnimNo = 0;
  // The set of the current type, in listSpriteSet; null before a successful start.
  const EnemySpriteSet* spriteSet = nullptr;
  // World units walked per walk frame, and left until the next frame.
  float fSpriteChangeDistance = 1.0f;
  float fSpriteChangeDistanceRem = 1.0f;
  // Seconds a Humanoid body takes to fade (template data), and left of the fade.
  float fRemoveGameTimeTotal = 1.0f;
  float fRemoveGameTimeRem = 1.0f;
  EnemyInfo enemyInfo;
  // Index of the way point being walked to.
  int iPointTarget = 0;
  // The way being walked; null until the first successful start.
  Way* way = nullptr;
  // Unit direction of the current segment, z = 0.
  engine::Vec3 vForward{};
  // Drawn with the shadow frames when present (template data).
  engine::SpriteRenderer* spriteRendererShadow = nullptr;
  // The enemy's sprite; the template sets it, else it is looked up at awake.
  engine::SpriteRenderer* spriteRenderer = nullptr;

  // ---- Damage, resistances and status ------------------------------------------------------------
  // Current health: full at start, 0 once the enemy has left play (below 0 right after the
  // killing hit).
  float fHealth = 0.0f;
  // Full health less the effective damage of every projectile already sent at the enemy; only
  // projectiles lower it, and turrets skip enemies below 0.
  float fHealthPre = 0.0f;
  // The bar's fill, scaled sideways to the health fraction about its left end, and its back, whose
  // object holds the fill and the resistance badges (template data).
  engine::SpriteRenderer* srHealthBarGreen = nullptr;
  engine::SpriteRenderer* srHealthBarRed = nullptr;
  // Explosion effects (template data): poolerExp for every type that explodes, poolerExpBig,
  // when set, for vehicles and tanks.
  Pooler* poolerExp = nullptr;
  Pooler* poolerExpBig = nullptr;
  // Fraction of speed lost (0 … 1) and seconds of it left.
  float fSlowPer = 0.0f;
  float fSlowSec = 0.0f;
  // Turrets whose range the enemy has entered; emptied at every start and when it leaves play.
  std::vector<EnemyDisableCallBack*> listTurretCollide;
  // Acid damage per second by damage type, and seconds of it left.
  DamageVector listDamagePerSecAcid{};
  float fAcidEffectTime = 0.0f;
  // Resistance badges over the enemy, slot by slot; both lists have the same length (template
  // data).
  std::vector<engine::UiImage*> listImgResist;
  std::vector<engine::UiText*> listTextResist;
  // The badge row: on the scene's badge canvas rather than under the enemy (EnemyUiFollow.h), so
  // the enemy shows it — while it walks and has a badge to show — and hides it (template data).
  engine::GameObject* goResist = nullptr;
  // The badge icon of each damage type (template data).
  const engine::Sprite* spResistPhysical = nullptr;
  const engine::Sprite* spResistFire = nullptr;
  const engine::Sprite* spResistLightning = nullptr;
  const engine::Sprite* spResistPoison = nullptr;

  // ---- Play (the wave manager) -----------------------------------------------------------------
  // Right after the object was taken from its pool and activated. A type without a sprite set logs
  // "Enemy->StartGame : Missing enemy sprite set", a missing way or one of fewer than two points
  // logs "Enemy->StartGame : invalid way"; either way the enemy is not placed, not registered and
  // goes straight back to its pool.
  void StartGame(const EnemyInfo& enemyInfoNew, Way* wayNew);
  // Speed now: enemyInfo.fSpeed × (1 − fSlowPer). Read by turret targeting and aiming.
  float GetCurrentSpeed() const { return enemyInfo.fSpeed * (1.0f - fSlowPer); }
  // Leaves play: at the exit (bEndOfWay: one life lost, no reward) or killed (reward paid; a
  // Humanoid's body starts fading). Leaves Level.listEnemyInGame at once either way. An enemy
  // already out of play is left alone.
  void RemoveFromGame(bool bEndOfWay);

  // ---- Hits (weapons; any time on the game thread) -------------------------------------------
  // The effective damage of a vector against this enemy's resistances. Entries beyond the four
  // damage types are ignored.
  float GetDamageTotal(std::span<const float> listDamage) const;
  // A hit: health −= GetDamageTotal; at 0 or below the enemy is killed. Ignored unless in Game.
  // The health lost (down to 0, not beyond) counts in the level's tally of the turret type that
  // dealt it (`source`; None for the player's own weapons, which are not tallied).
  void Damage(std::span<const float> listDamage, TurUpgMngr::TurretTypes source = TurUpgMngr::TurretTypes::None);
  // Damage of the vector scaled by fMult; with fMult = frame time for damage per second.
  void DamageWithMult(std::span<const float> listDamage, float fMult,
                      TurUpgMngr::TurretTypes source = TurUpgMngr::TurretTypes::None);
  // Reserve a projectile's damage: fHealthPre −= GetDamageTotal (of the scaled vector).
  void DamagePre(std::span<const float> listDamage);
  void DamagePreWithMult(std::span<const float> listDamage, float fMult);
  // Status effects; the stronger of old and new wins, value by value. A slow is a fraction of
  // speed, kept within 0 … 1: at most it stops the enemy.
  void Acid(std::span<const float> listDamagePerSecAcidNew, float fAcidEffectTimeNew);
  void Slow(float fSlowPerNew, float fSlowSecNew);

  // ---- Turret bookkeeping and the main target ------------------------------------------------
  // A turret whose range the enemy entered / a turret being deactivated (first occurrence).
  void OnTurretCollide(EnemyDisableCallBack* turret);
  void OnTurrectDisable(EnemyDisableCallBack* turret);
  void OnBecomeEnemyMainTarget() { UpdateColor(); }
  void OnLoseEnemyMainTarget() { UpdateColor(); }

  // ---- Display ---------------------------------------------------------------------------------
  // Tint by the first that holds: red for the main target, green under acid, light blue while
  // slowed, else white; alpha 1 (a fading body keeps its fade).
  void UpdateColor();
  // The fill scaled to the health fraction, kept within 0 … 1 so overhealing or overkill never
  // stretches or mirrors the bar.
  void SetHealthBar();
  // Badges in slot order for each damage type (Physical, Fire, Lightning, Poison) whose resistance
  // is above 0.001: the type's icon and ResistFloatToInt of the resistance; the other slots empty
  // (and switched off, as is the whole row of an enemy without resistances, which saves the
  // interface laying them out).
  void UpdateResistUI();
  // fR × 100 truncated towards zero, clamped to 0 … 100.
  static int ResistFloatToInt(float fR);

  // ---- Steps of the walk (used by the above) ---------------------------------------------------
  // Stands on way point iPoint facing the next one, and shows the face for it.
  void UpdatePositionForNewPoint(int iPoint);
  // Walk frame iWalkAnimNo of the face the enemy walks towards, with its shadow frame.
  void UpdateSprite();
  // The body of the set's death pose for the walking direction.
  void UpdateSpriteForHumanoidDeath();

  // Types whose destruction takes the big explosion when there is one: vehicles and tanks.
  static bool IsBigExplosion(EnemyInfo::EnemyTypes enemyType);

 protected:
  void awake() override;
  void onDisable() override;
  void update() override;

 private:
  void UpdateStatus(float dt);
  // GetDamageTotal of the vector scaled by fMult, and a hit of that much (the enemy in Game).
  float GetDamageTotalWithMult(std::span<const float> listDamage, float fMult) const;
  void TakeDamage(float fDamage, TurUpgMngr::TurretTypes source);
  void ShowDestruction();
  void PlaceHealthBar();
  void ShowHealthBar(bool bShow);
  void ShowResist(bool bShow);
  void ReleaseMainTarget();

  // The turrets being told while the enemy leaves play, so that a turret may change
  // listTurretCollide from its callback.
  std::vector<EnemyDisableCallBack*> listTurretNotify_;
  // Badges shown by the last UpdateResistUI.
  int iResistShown_ = 0;
  // The length of vForward's x and y (1 but for rounding, 0 on a segment of no length): what a
  // frame's walk counts towards the next walk frame. Set with vForward at every way point.
  float fForwardLength_ = 0.0f;
};
