#pragma once
// LevelWaveInfo: the numbers that shape one level's waves — the coins and lives the player starts
// with, the coins and experience all the level's enemies pay together, the wave count, how many
// resistances one enemy group may carry and in which ranges, the attack-multiplier curve, and the
// health and speed multipliers of each difficulty.
//
// Built by LevelInfoHelper.GetLevelWaveInfo, a new record per call. The wave manager owns the one of
// its level (`WaveMngr.lwi`) for the whole level and rescales the curve's wave numbers in place;
// the level controller reads the start coins and lives from it, the wave generator the resistance
// ranges. The values below are the record's own defaults, which a level outside the balance
// brackets keeps.

#include <array>
#include <vector>

#include "combat/TurUpgMngr.h"
#include "waves/AttackMult.h"

struct LevelWaveInfo {
  int iLevelStartCoin = 0;
  int iLevelStartLife = 10;
  // Paid out by all enemies of all waves together when killed.
  int iCoinToDistribute = 1000;
  int iExpToDistribute = 500;
  // Below 1: an endless level.
  int iWaveCount = 1;
  // How many damage types one enemy group may resist.
  int iMaxResistCount = 1;
  // In rising wave order.
  std::vector<AttackMult> listAttackMult;

  float fCasualHealthMult = 0.8f;
  float fCasualSpeedMult = 0.9f;
  float fNormalHealthMult = 0.8f;
  float fNormalSpeedMult = 0.9f;
  float fVeteranHealthMult = 1.1f;
  float fVeteranSpeedMult = 1.1f;
  float fHellHealthMult = 1.2f;
  float fHellSpeedMult = 1.2f;

  // Lowest and highest resistance in percent an enemy group may draw, by damage type
  // (TurUpgMngr::DamageTypes); a maximum below 1 means no group resists that type.
  std::array<int, TurUpgMngr::iDamageTypeCount> listEnemyResistMin{};
  std::array<int, TurUpgMngr::iDamageTypeCount> listEnemyResistMax{};
};
