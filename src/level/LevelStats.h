#pragma once
// LevelStats: what one run of a level did, per turret type and per enemy type — the figures of the
// scoring screen's second page, the headless summary and the campaign report.
//
// Owned by the level controller (Level.stats) and reset with it when a level starts. Fixed arrays
// only, so tallying never allocates. Called where things happen: Enemy::Damage (health lost and the
// killing hit, by the turret type that dealt it), Enemy::RemoveFromGame (an enemy that reached the
// end of its way, by enemy type) and HoverMenuMngr::Pay (coins paid for a turret or its upgrade, and
// coins given back for a sale, by turret type).

#include <array>

#include "combat/TurUpgMngr.h"
#include "enemies/EnemyInfo.h"

class LevelStats {
 public:
  static constexpr int iTurretCount = TurUpgMngr::iTurretCount;
  static constexpr int iEnemyCount = EnemyInfo::iEnemyTypeCount;

  // Health enemies lost to each turret type, after resistances, never beyond their remaining health.
  std::array<float, iTurretCount> listDamage{};
  // Enemies whose last health a turret type took.
  std::array<int, iTurretCount> listKill{};
  // Coins paid for turrets of a type (buying and upgrading) and coins given back for selling them.
  std::array<int, iTurretCount> listCoinSpent{};
  std::array<int, iTurretCount> listCoinRefund{};
  // Enemies of each type that reached the end of their way.
  std::array<int, iEnemyCount> listLeak{};

  void Reset() { *this = LevelStats{}; }
  void AddDamage(int iTurret, float fHealthLost);
  void AddKill(int iTurret);
  // A positive amount is a payment, a negative one a refund.
  void AddCoin(int iTurret, int iCoinPaid);
  void AddLeak(int iEnemy);

  float DamageTotal() const;
  int KillTotal() const;
  int LeakTotal() const;
};
