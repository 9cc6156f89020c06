#include "combat/Turret.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/Bullet.h"
#include "combat/FlameAnim.h"
#include "combat/ShootPoint.h"
#include "combat/TeslaBolt.h"
#include "enemies/Enemy.h"
#include "level/Level.h"
#include "level/Pooler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics2d/TriggerArea.h"
#include "platform/render/SpriteRenderer.h"
#include "sound/SoundMngr.h"
#include "waves/WaveTest.h"

namespace {

using Types = Turret::TurretTypes;
using Priority = Turret::ShootPriority;

// Room for the enemies of a crowded wave inside one range, so that entering never allocates.
constexpr std::size_t kEnemyCapacity = 64;
constexpr float kFirstShotDelay = 0.1f;
constexpr float kRocketBarrelOffset = 0.25f;
// Flame and Acid aim where the enemy will be a quarter of a second on: the spray is slow.
constexpr float kSprayLeadSeconds = 0.25f;
// The end of a tesla bolt wanders over this square on the target, so the bolt flickers.
constexpr float kTeslaJitter = 0.2f;

bool Paused() { return Level::ins && Level::ins->bPaused; }

bool IsComparing(Priority priority) {
  return priority == Priority::Fastest || priority == Priority::Slowest || priority == Priority::Strongest ||
         priority == Priority::Weakest;
}

void RemoveFirst(std::vector<Enemy*>& list, const Enemy* enemy) {
  const auto it = std::find(list.begin(), list.end(), enemy);
  if (it != list.end()) list.erase(it);
}

engine::Vec3 PositionOf(const Enemy* enemy) { return enemy->gameObject()->transform().position(); }

}  // namespace

// ---- Small rules ------------------------------------------------------------------------------------

bool Turret::IsLive(const Enemy* enemy) {
  return enemy && enemy->gameObject()->activeInHierarchy() && enemy->enemyState == Enemy::EnemyStates::Game;
}

bool Turret::IsBetter(ShootPriority priority, const Enemy* a, const Enemy* b) {
  switch (priority) {
    case Priority::Fastest: return a->GetCurrentSpeed() > b->GetCurrentSpeed();
    case Priority::Slowest: return a->GetCurrentSpeed() < b->GetCurrentSpeed();
    case Priority::Strongest: return a->fHealth > b->fHealth;
    case Priority::Weakest: return a->fHealth < b->fHealth;
    default: return false;
  }
}

bool Turret::IsMachGunType(TurretTypes type) {
  return type == Types::Gun || type == Types::Mach || type == Types::Gaus || type == Types::Laser;
}

engine::Vec3 Turret::GetShootPoint(float fAngle) const {
  if (iLevel < 0 || iLevel >= static_cast<int>(listShootPoints.size())) return {};
  const ShootPoint* sp = listShootPoints[static_cast<std::size_t>(iLevel)];
  return sp ? sp->GetShootPoint(fAngle) : engine::Vec3{};
}

const std::vector<const engine::Sprite*>& Turret::GetSpriteList(int iSpriteLevel) const {
  static const std::vector<const engine::Sprite*> kNone;
  switch (iSpriteLevel) {
    case 0: return listSpritesLevel0;
    case 1: return listSpritesLevel1;
    case 2: return listSpritesLevel2;
    default: return kNone;
  }
}

// ---- Creation -------------------------------------------------------------------------------------

void Turret::awake() {
  if (!spriteRenderer) spriteRenderer = gameObject()->getComponent<engine::SpriteRenderer>();
  if (!cirCol2d) cirCol2d = gameObject()->getComponent<engine::CircleArea>();
  listEnemy.reserve(kEnemyCapacity);
  listEnemyRemove_.reserve(kEnemyCapacity);
  listEnemySplash_.reserve(kEnemyCapacity);
  listTarget.reserve(iTargetCountMax);
  listTarget.assign(static_cast<std::size_t>(iTargetCount), nullptr);
}

void Turret::start() {
  if (bAutoActivate) {
    StartGame(iLevel);
    Activate();
  }
  // The wave test tool runs waves at high speed: turrets must not lose time turning.
  if (WaveTest::ins) {
    engine::Log::info("----DEGUG ONLY ----");
    fRotPerSec = 36000.0f;
  }
}

// ---- Play ---------------------------------------------------------------------------------------------

void Turret::StartGame(int iNewLevel) {
  bActive = false;
  const std::size_t iSpriteCount = listSpritesLevel0.size();
  fAnglePerSprite = iSpriteCount > 0 ? 360.0f / static_cast<float>(iSpriteCount) : 360.0f;
  listEnemy.clear();

  // A reused turret gives back whatever tesla share it still held.
  ShowTeslaBolt(teslaBolt_0, false);
  ShowTeslaBolt(teslaBolt_1, false);
  SetTeslaShooting_0(false);
  SetTeslaShooting_1(false);

  iLevel = std::clamp(iNewLevel, 0, TurUpgMngr::iTurretLevelCount - 1);
  // Turrets lower on the screen are drawn in front.
  transform().setPosition(Level::GetFixedPosZ(transform().position()));

  listShotDamage.fill(3.0f);
  fShotSecRem = 0.0f;
  fShotSecMax = 0.5f;

  if (turretType == Types::Slow || turretType == Types::Tesla) {
    bRotEnable = false;
    bRotReady = true;
    fRot = 0.0f;
  } else {
    bRotEnable = true;
    bRotReady = false;
    fRot = 270.0f;
  }
  iBarrelNo = 0;
  iTargetCount = turretType == Types::Tesla ? 2 : 1;
  iSpriteCur = static_cast<int>(fRot / fAnglePerSprite);
  if (iSpriteCur >= static_cast<int>(iSpriteCount)) iSpriteCur = 0;
  fRotSprite = fRot;

  SetLevelValues();
  ShowRadius();
  listTarget.assign(static_cast<std::size_t>(iTargetCount), nullptr);
  bOrderedListDirty = true;
  bMachGunShooting = false;
  bTeslaShooting_0 = false;
  bTeslaShooting_1 = false;
  ShowGunShoot(false);
}

void Turret::Activate() {
  bActive = true;
  if (Level::ins) Level::ins->OnTurretSpawn(this);
  fShotSecRem = kFirstShotDelay;
  bOrderedListDirty = true;
  HideRadius();
}

void Turret::UpgradeLevel() {
  if (iLevel >= TurUpgMngr::iTurretLevelCount - 1) return;
  iLevel += 1;
  SetLevelValues();
}

void Turret::SetLevelValues() {
  const int L = std::clamp(iLevel, 0, TurUpgMngr::iTurretLevelCount - 1);
  const TurUpgMngr* upg = TurUpgMngr::ins;
  if (!upg) engine::Log::write("Turret->SetLevelValues : TurUpgMngr.ins is missing");

  for (int d = 0; d < TurUpgMngr::iDamageTypeCount; ++d) {
    listDamagePerSec[static_cast<std::size_t>(d)] = upg ? upg->GetBaseValuePerSec(static_cast<int>(turretType), d, L) : 0.0f;
  }
  // A level change restarts the countdown with a full interval.
  fShotSecMax = fShotSecRem = upg ? upg->GetBaseTime(turretType, L) : fShotSecMax;
  for (std::size_t d = 0; d < listShotDamage.size(); ++d) listShotDamage[d] = listDamagePerSec[d] * fShotSecMax;
  fSlowPer = 0.3f + 0.1f * static_cast<float>(L);
  fEffectTime = upg ? upg->GetEffectTime(turretType, L) : 0.0f;

  const float r = upg ? upg->GetRadius(turretType, L) : (cirCol2d ? cirCol2d->radius() : 0.0f);
  if (cirCol2d) cirCol2d->setRadius(r);
  // Drawn a little wider than the range, so that an enemy whose edge touches the circle is in it.
  if (srTurRadius) srTurRadius->transform().setLocalScale(engine::Vec2{2.0f * r + 0.5f, 2.0f * r + 0.5f});

  shootPriority = ShootPriority::FirstContact;
  ShowSprite(iSpriteCur);

  if (srDmg0) srDmg0->setSprite(nullptr);
  if (srDmg1) srDmg1->setSprite(nullptr);
  if (upg && Level::ins) {
    const auto& listIcon = Level::ins->listSpriteTurretDamage;
    for (int d = 0; d < TurUpgMngr::iDamageTypeCount; ++d) {
      if (!upg->IsDamageTypeAvailable(d) || !upg->IsTurretHasDamageType(static_cast<int>(turretType), d)) continue;
      if (static_cast<std::size_t>(d) >= listIcon.size()) continue;
      const engine::Sprite* icon = listIcon[static_cast<std::size_t>(d)];
      if (srDmg0 && !srDmg0->sprite()) {
        srDmg0->setSprite(icon);
      } else if (srDmg1) {
        srDmg1->setSprite(icon);
      }
    }
  }
}

void Turret::ShowRadius() {
  if (srTurRadius) srTurRadius->setVisible(true);
}

void Turret::HideRadius() {
  if (srTurRadius) srTurRadius->setVisible(false);
}

void Turret::SetShootPriority(ShootPriority shootPriorityNew) {
  shootPriority = shootPriorityNew;
  bOrderedListDirty = true;
}

void Turret::onDisable() {
  for (Enemy* enemy : listEnemy) enemy->OnTurrectDisable(this);
  // The enemies no longer know this turret, so none would report its own end: forget them all.
  listEnemy.clear();
  std::fill(listTarget.begin(), listTarget.end(), nullptr);
  if (Level::ins) Level::ins->OnTurretHide(this);
  if (bActive) {
    if (IsMachGunType(turretType)) SetMachGunShooting(false);
    if (turretType == Types::Tesla) {
      SetTeslaShooting_0(false);
      SetTeslaShooting_1(false);
    }
  }
}

// ---- Targeting ----------------------------------------------------------------------------------------

void Turret::onTriggerEnter(engine::TriggerArea& other) { OnRangeEnter(other.gameObject()); }

void Turret::onTriggerLeave(engine::TriggerArea& other) { OnRangeExit(other.gameObject()); }

void Turret::OnRangeEnter(engine::GameObject* go) {
  if (!go || go->tag() != "Enemy") return;
  Enemy* enemy = go->getComponent<Enemy>();
  if (!enemy) return;
  listEnemy.push_back(enemy);
  // Entry order decides First/LastContact: a newcomer does not displace targets that are held.
  const bool bSlot0Empty = listTarget.empty() || !listTarget[0];
  const bool bSlot1Empty = iTargetCount == 2 && (listTarget.size() < 2 || !listTarget[1]);
  if ((Level::ins && enemy == Level::ins->enemyMainTarget) || IsComparing(shootPriority) || bSlot0Empty || bSlot1Empty) {
    bOrderedListDirty = true;
  }
  enemy->OnTurretCollide(this);
}

void Turret::OnRangeExit(engine::GameObject* go) {
  if (!go || go->tag() != "Enemy") return;
  Enemy* enemy = go->getComponent<Enemy>();
  if (!enemy) return;
  if ((!listTarget.empty() && listTarget[0] == enemy) || (iTargetCount == 2 && listTarget.size() >= 2 && listTarget[1] == enemy)) {
    bOrderedListDirty = true;
  }
  RemoveFirst(listEnemy, enemy);
}

void Turret::OnEnemyDisable(Enemy* enemy) { RemoveFirst(listEnemy, enemy); }

void Turret::RefreshTarget() {
  if (Paused() || !bActive) return;
  if (listTarget.size() < static_cast<std::size_t>(iTargetCount)) listTarget.resize(static_cast<std::size_t>(iTargetCount), nullptr);
  Enemy* target0 = listTarget[0];
  Enemy* target1 = iTargetCount == 2 ? listTarget[1] : nullptr;
  if (listEnemy.empty()) {
    RefreshTargetNobodyInRange();
    return;
  }
  const bool bSlow = turretType == Types::Slow;
  const bool bAcid = turretType == Types::Acid;
  if (!bOrderedListDirty) {
    const std::size_t n = listEnemy.size();
    if ((target0 && !IsLive(target0)) || (!target0 && n >= 1) || (iTargetCount == 2 && !target1 && n >= 2) ||
        (iTargetCount == 2 && target1 && !IsLive(target1))) {
      bOrderedListDirty = true;
    }
  }
  // These chase enemies not yet affected, which changes from frame to frame.
  if (bSlow || bAcid) bOrderedListDirty = true;
  FindTarget(bSlow, bAcid);
  if ((bSlow || bAcid) && !listTarget[0]) {
    bOrderedListDirty = true;
    FindTarget(false, false);
  }
}

void Turret::RefreshTargetNobodyInRange() {
  // What RefreshTarget and FindTarget come to with listEnemy empty, whichever rule: when the
  // slots are stale (or the type rebuilds every frame) they are emptied, else they stay.
  if (listTarget.size() < static_cast<std::size_t>(iTargetCount)) listTarget.resize(static_cast<std::size_t>(iTargetCount), nullptr);
  Enemy* target0 = listTarget[0];
  Enemy* target1 = iTargetCount == 2 ? listTarget[1] : nullptr;
  if (bOrderedListDirty || turretType == Types::Slow || turretType == Types::Acid || (target0 && !IsLive(target0)) ||
      (iTargetCount == 2 && target1 && !IsLive(target1))) {
    std::fill(listTarget.begin(), listTarget.end(), nullptr);
    bOrderedListDirty = false;
  }
}

void Turret::FindTarget(bool bExcludeSlowed, bool bExludeAcid) {
  if (!bOrderedListDirty) return;
  bOrderedListDirty = false;
  if (listTarget.size() < static_cast<std::size_t>(iTargetCount)) listTarget.resize(static_cast<std::size_t>(iTargetCount), nullptr);
  std::fill(listTarget.begin(), listTarget.end(), nullptr);
  const int n = std::clamp(iTargetCount, 1, iTargetCountMax);
  listEnemyRemove_.clear();

  auto eligible = [&](const Enemy* e) {
    if (e->fHealthPre < 0.0f) return false;
    if (bExcludeSlowed && e->fSlowSec > 0.0f) return false;
    if (bExludeAcid && e->fAcidEffectTime > 0.0f) return false;
    return true;
  };
  // Slots fill in order; true when all are full.
  auto fill = [&](Enemy* e) {
    for (int k = 0; k < n; ++k) {
      if (!listTarget[static_cast<std::size_t>(k)]) {
        listTarget[static_cast<std::size_t>(k)] = e;
        return k == n - 1;
      }
    }
    return true;
  };

  const std::size_t iCount = listEnemy.size();
  switch (shootPriority) {
    case Priority::FirstContact:
      for (std::size_t i = 0; i < iCount; ++i) {
        Enemy* e = listEnemy[i];
        if (!IsLive(e)) {
          listEnemyRemove_.push_back(e);
          continue;
        }
        if (eligible(e) && fill(e)) break;
      }
      break;
    case Priority::LastContact:
      for (std::size_t i = iCount; i-- > 0;) {
        Enemy* e = listEnemy[i];
        if (!IsLive(e)) {
          listEnemyRemove_.push_back(e);
          continue;
        }
        if (eligible(e) && fill(e)) break;
      }
      break;
    default:
      // Ties keep the enemy that entered earlier: only a strict win moves an occupant.
      for (std::size_t i = 0; i < iCount; ++i) {
        Enemy* e = listEnemy[i];
        if (!IsLive(e)) {
          listEnemyRemove_.push_back(e);
          continue;
        }
        if (!eligible(e)) continue;
        if (!listTarget[0]) {
          listTarget[0] = e;
        } else if (IsBetter(shootPriority, e, listTarget[0])) {
          if (n == 2) listTarget[1] = listTarget[0];
          listTarget[0] = e;
        } else if (n == 2 && (!listTarget[1] || IsBetter(shootPriority, e, listTarget[1]))) {
          listTarget[1] = e;
        }
      }
      break;
  }
  for (Enemy* e : listEnemyRemove_) RemoveFirst(listEnemy, e);
  listEnemyRemove_.clear();

  // The player's choice beats every rule, while it is in this turret's range (and not a body
  // still lying there with the mark on it).
  Enemy* mainTarget = Level::ins ? Level::ins->enemyMainTarget : nullptr;
  if (mainTarget && IsLive(mainTarget) && listTarget[0] != mainTarget && std::find(listEnemy.begin(), listEnemy.end(), mainTarget) != listEnemy.end()) {
    if (n == 2 && listTarget[0]) listTarget[1] = listTarget[0];
    listTarget[0] = mainTarget;
  }
}

// ---- Each frame ---------------------------------------------------------------------------------------

void Turret::update() {
  if (Paused() || !bActive) return;
  if (listEnemy.empty() && listTarget.size() >= static_cast<std::size_t>(iTargetCount) && HoldsNoTarget()) {
    // Nobody in range and no target, most turrets most of the time: a refresh would come to the
    // same empty slots (RefreshTargetNobodyInRange), and the frame takes the short way.
    bOrderedListDirty = false;
    UpdateWithoutTarget();
    return;
  }
  RefreshTarget();
  UpdateRotation();
  UpdateShot();
}

bool Turret::HoldsNoTarget() const {
  for (const Enemy* e : listTarget) {
    if (e) return false;
  }
  return true;
}

void Turret::UpdateWithoutTarget() {
  // UpdateRotation and UpdateShot with every slot empty: not ready, the countdown runs on, and the
  // shooting loops and their pictures stop.
  bRotReady = false;
  fShotSecRem -= engine::Time::deltaTime();
  if (!bRotEnable && turretType == Types::Tesla) {
    SetTeslaShooting_0(false);
    ShowTeslaBolt(teslaBolt_0, false);
    SetTeslaShooting_1(false);
    ShowTeslaBolt(teslaBolt_1, false);
  }
  if (IsMachGunType(turretType)) {
    SetMachGunShooting(false);
    ShowGunShoot(false);
  }
}

void Turret::UpdateRotation() {
  bRotReady = false;
  Enemy* target = listTarget.empty() ? nullptr : listTarget[0];
  if (!target) return;

  const engine::Vec3 vPos = transform().position();
  engine::Vec3 vAim = PositionOf(target);
  if (turretType == Types::Flame || turretType == Types::Acid) {
    vAim = vAim + target->vForward * (kSprayLeadSeconds * target->GetCurrentSpeed());
  }
  float a = std::atan2(vAim.y - vPos.y, vAim.x - vPos.x) * engine::kRadToDeg;
  if (a < 0.0f) a += 360.0f;

  // The short way round: across 0° when the plain difference is more than half a turn.
  const float fDiff = std::fabs(a - fRot);
  float fDir = a > fRot ? 1.0f : (a < fRot ? -1.0f : 0.0f);
  if (fDiff > 180.0f) fDir = -fDir;
  fRot += fDir * std::min(fRotPerSec * engine::Time::deltaTime(), fDiff);
  while (fRot >= 360.0f) fRot -= 360.0f;
  while (fRot < 0.0f) fRot += 360.0f;

  bRotReady = std::fabs(fRot - a) <= fAnglePerSprite;
  const int e = static_cast<int>((fRot + fAnglePerSprite / 2.0f) / fAnglePerSprite);
  fRotSprite = static_cast<float>(e) * fAnglePerSprite;

  if (!bRotEnable) {
    bRotReady = true;
    return;
  }
  // Within half a sector below 360° the nearest picture is the 0° one.
  const int iSpriteCount = static_cast<int>(GetSpriteList(iLevel).size());
  const int iSprite = e >= iSpriteCount ? 0 : e;
  if (iSprite != iSpriteCur) ShowSprite(iSprite);
}

void Turret::UpdateShot() {
  const float dt = engine::Time::deltaTime();
  fShotSecRem -= dt;
  const bool bMachGun = IsMachGunType(turretType);

  if (bRotEnable && !bRotReady) {
    if (bMachGun) {
      SetMachGunShooting(false);
      ShowGunShoot(false);
    }
    return;
  }

  Enemy* target = listTarget.empty() ? nullptr : listTarget[0];
  if (turretType == Types::Tesla) {
    if (!target) {
      SetTeslaShooting_0(false);
      ShowTeslaBolt(teslaBolt_0, false);
    }
    if (listTarget.size() < 2 || !listTarget[1]) {
      SetTeslaShooting_1(false);
      ShowTeslaBolt(teslaBolt_1, false);
    }
  }
  if (!target) {
    if (bMachGun) {
      SetMachGunShooting(false);
      ShowGunShoot(false);
    }
    return;
  }

  const engine::Vec3 vPos = transform().position();
  if (turretType == Types::Tesla) UpdateTesla(target);

  if (bMachGun) {
    fGunShootIntRem -= dt;
    SetMachGunShooting(true);
    ShowGunShoot(fGunShootIntRem >= fGunShootInt);
    if (fGunShootIntRem < 0.0f) fGunShootIntRem = 2.0f * fGunShootInt;
    if (goGunShoot) {
      goGunShoot->transform().setPosition(vPos + GetShootPoint(fRotSprite));
      goGunShoot->transform().setRotation(fRot);
    }
  }

  if (fShotSecRem > 0.0f) return;
  // Already doomed by damage on its way: wait, fully loaded, for a target worth the shot.
  if (target->fHealthPre < 0.0f) {
    bOrderedListDirty = true;
    return;
  }
  fShotSecRem = fShotSecMax;

  switch (turretType) {
    case Types::Gun:
    case Types::Mach:
    case Types::Gaus:
    case Types::Laser:
      target->DamageWithMult(listShotDamage, 1.0f, turretType);
      break;
    case Types::Slow:
    case Types::Canon:
    case Types::Plasma:
    case Types::Rocket: ShootProjectile(target, vPos); break;
    case Types::Flame:
    case Types::Acid: ShootSpray(target, vPos); break;
    default: break;  // Tesla: the bolts deal its damage
  }
}

void Turret::UpdateTesla(Enemy* target) {
  // Both bolts leave from one point on the coil, jumping about each frame.
  const engine::Vec3 vStart = transform().position() + GetShootPoint(engine::Random::range(0.0f, 359.0f));
  const float dt = engine::Time::deltaTime();
  auto zap = [&](TeslaBolt* bolt, Enemy* enemy) {
    if (bolt) {
      ShowTeslaBolt(bolt, true);
      bolt->vBegin = vStart;
      bolt->vEnd = PositionOf(enemy) +
                   engine::Vec3{engine::Random::range(0.0f, kTeslaJitter), engine::Random::range(0.0f, kTeslaJitter), 0.0f};
    }
    enemy->DamageWithMult(listDamagePerSec, dt, turretType);
  };
  SetTeslaShooting_0(true);
  zap(teslaBolt_0, target);
  // A secondary killed earlier this frame (by another turret) is dropped by the next refresh;
  // until then it gets no bolt.
  Enemy* target1 = listTarget.size() >= 2 ? listTarget[1] : nullptr;
  if (IsLive(target1)) {
    SetTeslaShooting_1(true);
    zap(teslaBolt_1, target1);
  }
}

void Turret::ShootProjectile(Enemy* target, engine::Vec3 vPos) {
  Pooler* pooler = nullptr;
  switch (turretType) {
    case Types::Slow: pooler = GetPool(Level::ins ? Level::ins->poolerBulletIce : nullptr, "poolerBulletIce"); break;
    case Types::Rocket: pooler = GetPool(Level::ins ? Level::ins->poolerRocket : nullptr, "poolerRocket"); break;
    default: pooler = GetPool(Level::ins ? Level::ins->poolerPlasma : nullptr, "poolerPlasma"); break;
  }
  // Without a projectile nothing would ever land: reserving its damage would leave the enemy
  // doomed for every turret.
  if (!pooler) return;
  engine::GameObject* go = pooler->GetGo();
  Bullet* bullet = go->getComponent<Bullet>();
  if (!bullet) {
    engine::Log::write("Turret->Shot : pool member without Bullet : " + pooler->templateBase.name());
    return;
  }
  target->DamagePreWithMult(listShotDamage, 1.0f);
  bullet->turretTypeSource = turretType;

  if (turretType == Types::Slow) {
    // The ice shot leaves the middle of the turret, which does not turn.
    const ShootPoint* sp = iLevel >= 0 && iLevel < static_cast<int>(listShootPoints.size())
                               ? listShootPoints[static_cast<std::size_t>(iLevel)]
                               : nullptr;
    go->transform().setPosition(vPos + (sp ? sp->vCenter : engine::Vec3{}));
    go->setActive(true);
    bullet->StartGameIce(target->gameObject(), fSlowPer, fEffectTime, listShotDamage);
    return;
  }

  engine::Vec3 vAt = vPos + GetShootPoint(fRotSprite);
  if (turretType == Types::Rocket && iLevel == 2) {
    // Two barrels side by side: across the heading, first the right-hand one.
    const float fOffset = iBarrelNo == 0 ? -kRocketBarrelOffset : kRocketBarrelOffset;
    iBarrelNo = 1 - iBarrelNo;
    const float fRad = fRot * engine::kDegToRad;
    vAt = vAt + engine::Vec3{-std::sin(fRad), std::cos(fRad), 0.0f} * fOffset;
  }
  go->transform().setPosition(vAt);
  go->transform().setRotation(fRot);
  go->setActive(true);
  if (turretType == Types::Rocket) {
    bullet->StartGameRocket(target->gameObject(), listShotDamage);
  } else {
    bullet->StartGamePlasma(target->gameObject(), listShotDamage);
  }
}

void Turret::ShootSpray(Enemy* target, engine::Vec3 vPos) {
  const bool bAcid = turretType == Types::Acid;
  Pooler* pooler = nullptr;
  if (Level::ins) {
    pooler = bAcid ? GetPool(Level::ins->poolerAcid, "poolerAcid") : GetPool(Level::ins->poolerFlame, "poolerFlame");
  } else {
    pooler = GetPool(nullptr, bAcid ? "poolerAcid" : "poolerFlame");
  }
  const engine::Vec3 vMuzzle = GetShootPoint(fRotSprite);
  FlameAnim* spray = nullptr;
  if (pooler) {
    engine::GameObject* go = pooler->GetGo();
    spray = go->getComponent<FlameAnim>();
    if (spray) {
      go->transform().setPosition(vPos + vMuzzle);
      go->transform().setRotation(fRot);
      go->setActive(true);
    } else {
      engine::Log::write("Turret->Shot : pool member without FlameAnim : " + pooler->templateBase.name());
    }
  }

  // The splash reaches what this turret sees: an enemy outside its range is not hit, however
  // close to the target. A hit may kill an enemy and take it out of listEnemy, so the walk runs
  // over a copy.
  const engine::Vec2 vTarget = PositionOf(target).xy();
  listEnemySplash_.assign(listEnemy.begin(), listEnemy.end());
  for (Enemy* e : listEnemySplash_) {
    // A body already lying there takes no acid.
    if (!IsLive(e)) continue;
    if (e != target && engine::Vec2::distance(vTarget, PositionOf(e).xy()) > fFlameRad) continue;
    e->DamageWithMult(listDamagePerSec, fShotSecMax, turretType);
    if (bAcid) e->Acid(listDamagePerSec, fEffectTime);
  }
  listEnemySplash_.clear();

  if (!spray) return;
  if (bAcid) {
    spray->StartGameAcid(vMuzzle, listDamagePerSec, fEffectTime);
  } else {
    spray->StartGameFlame(vMuzzle, listDamagePerSec);
  }
}

Pooler* Turret::GetPool(Pooler* pooler, const char* sWhich) {
  if (!pooler && !bMissingPoolReported_) {
    bMissingPoolReported_ = true;
    engine::Log::write(std::string("Turret->Shot : Level.") + sWhich + " is missing");
  }
  return pooler;
}

// ---- Looks and sounds ----------------------------------------------------------------------------------

void Turret::ShowSprite(int iSprite) {
  const auto& list = GetSpriteList(iLevel);
  iSpriteCur = iSprite;
  if (!spriteRenderer || iSprite < 0 || iSprite >= static_cast<int>(list.size())) return;
  spriteRenderer->setSprite(list[static_cast<std::size_t>(iSprite)]);
}

void Turret::ShowGunShoot(bool bShow) {
  if (goGunShoot && goGunShoot->activeSelf() != bShow) goGunShoot->setActive(bShow);
}

void Turret::ShowTeslaBolt(TeslaBolt* bolt, bool bShow) {
  if (bolt && bolt->gameObject()->activeSelf() != bShow) bolt->gameObject()->setActive(bShow);
}

namespace {
// Starts or stops one share of a weapon loop when a turret's shooting flag changes.
void SwitchLoopShare(bool& bFlag, bool bShooting, void (*start)(), void (*stop)()) {
  if (bShooting == bFlag) return;
  if (SoundMngr::ins) (bShooting ? start : stop)();
  bFlag = bShooting;
}
}  // namespace

void Turret::SetMachGunShooting(bool bShooting) {
  SwitchLoopShare(bMachGunShooting, bShooting, &SoundMngr::StartMachineGun, &SoundMngr::StopMachineGun);
}

void Turret::SetTeslaShooting_0(bool bShooting) {
  SwitchLoopShare(bTeslaShooting_0, bShooting, &SoundMngr::StartTesla, &SoundMngr::StopTesla);
}

void Turret::SetTeslaShooting_1(bool bShooting) {
  SwitchLoopShare(bTeslaShooting_1, bShooting, &SoundMngr::StartTesla, &SoundMngr::StopTesla);
}
