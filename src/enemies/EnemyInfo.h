#pragma once
// EnemyInfo: the record of one spawned enemy — its type, speed, health, kill reward and resistances —
// and the table of enemy types and their main types.
//
// The wave manager fills a new record from the wave's attack each time it spawns an enemy and hands
// it to `Enemy.StartGame`; the enemy keeps its own copy, so changing one enemy's speed or health
// never reaches another. The resistances are the one exception: every enemy of an attack points at
// the attack's own resistance array (`listResist`), which outlives the attack's record in the wave
// because the enemies hold it too. Nothing writes through an enemy's pointer.
//
// The main type decides the pool an enemy comes from (`Air` → the air-enemy pool, every other → the
// ground pool) and how it dies (a `Humanoid` lies down instead of exploding). No enemy type maps to
// `Air`; the value exists for the pool choice.

#include <array>
#include <memory>
#include <string>

#include "combat/TurUpgMngr.h"

class EnemyInfo {
 public:
  enum class EnemyTypes {
    Gunner = 0,
    Scout = 1,
    Sniper = 2,
    SoldierRed = 3,
    SoldierYellow = 4,
    PonyA = 5,
    PonyB = 6,
    PonyC = 7,
    PonyD = 8,
    PonyE = 9,
    PonyF = 10,
    PonyG = 11,
    Suv = 12,
    BuggyA = 13,
    BuggyB = 14,
    BuggyC = 15,
    BuggyD = 16,
    BuggyE = 17,
    BuggyF = 18,
    BuggyG = 19,
    BuggyH = 20,
    BuggyI = 21,
    TankA = 22,
    TankB = 23,
    TankC = 24,
    TankD = 25,
    TankE = 26,
    RobotA = 27,
  };
  enum class EnemyMainTypes { Air = 0, Tank = 1, Others = 2, Humanoid = 3 };

  // Sizes every per-enemy-type array (the preview's icons, for one).
  static constexpr int iEnemyTypeCount = 28;

  // Resistance per damage type (indexed by TurUpgMngr::DamageTypes): 0 none, 1 immune.
  using ResistArray = std::array<float, TurUpgMngr::iDamageTypeCount>;

  EnemyTypes enemyType = EnemyTypes::Gunner;
  float fSpeed = 1.0f;  // world units per second, before slowing
  float fHealth = 20.0f;
  int iKillCoin = 5;
  int iKillExp = 5;
  // Shared with the attack the enemy came from; a fresh record points at one shared array of
  // zeros, so making a record allocates nothing.
  std::shared_ptr<const ResistArray> listResist = NoResist();

  // The main type of any enemy type. A value outside the table logs
  // "Enemy->GetMainEnemyType : Missing main type for <name>" and answers `Others`.
  static EnemyMainTypes GetMainEnemyType(EnemyTypes enemyTypeCheck);
  EnemyMainTypes GetMainType() const { return GetMainEnemyType(enemyType); }

  // Member names as logs show them ("RobotA", "Humanoid"); a value outside the enumeration gives
  // its number ("28").
  static std::string EnemyTypeName(EnemyTypes enemyType);
  static std::string EnemyMainTypeName(EnemyMainTypes enemyMainType);

  // The array of zeros every fresh record starts with; lives for the whole process.
  static const std::shared_ptr<const ResistArray>& NoResist();
};
