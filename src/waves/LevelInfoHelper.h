#pragma once
// LevelInfoHelper: the wave parameters of every level of the map, computed from the level number.
//
// Nothing is stored in files: each level falls into a bracket of levels with its own start coins,
// lives, coins to distribute and attack curve, and the curve's points are interpolated across the
// bracket; wave count, experience, resistance ranges and difficulty multipliers follow formulas of
// the level number. Levels are the internal numbers 0 … 99 (the player sees L + 1). A level above 99
// still gets its wave count, experience, resistances and multipliers, but keeps the record's default
// coins and lives and an empty curve.
//
// No state; every call builds a new record that the caller owns. The wave manager asks once when a
// level starts, the developer upgrade simulation sums the experience over levels. The resistance
// ranges depend on when each damage type unlocks, which GetLevelWaveInfo asks of `TurUpgMngr.ins`;
// without it the call logs "LevelInfoHelper->GetLevelWaveInfo : TurUpgMngr.ins is missing : no
// resistances" and leaves every range at 0..0. All real arithmetic is single precision, as the
// balance was tuned that way.

#include "waves/LevelWaveInfo.h"

class LevelInfoHelper {
 public:
  static LevelWaveInfo GetLevelWaveInfo(int iLevel);
  // The wave count alone: 15 for the first level, 20 for the next four, then one more every three
  // levels.
  static int GetLevelWaveCount(int iLevel);
  // The experience all enemies of a level pay together.
  static int GetLevelExpToDistribute(int iLevel);
  // a + (b − a) × t with t clamped to [0, 1].
  static float Lerp(float a, float b, float t);
};
