#pragma once
// LevelWaveInfo: the wave parameters of one level (start coins and lives, rewards to distribute,
// the attack curve, the difficulty multipliers, resistances).
//
// For now only the start values that the level controller reads; the record grows to its full
// form with the waves subsystem.

struct LevelWaveInfo {
  int iLevelStartCoin = 0;
  int iLevelStartLife = 0;
};
