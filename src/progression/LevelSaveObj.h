#pragma once
// LevelSaveObj: the stored record of one level in one difficulty — its best stars and its lock.
//
// A plain value. `US::GetLevelSaveObj` builds a new one from the store on every request and the
// caller owns it; a change reaches the store only through `US::SaveLevelSaveObj`. Stars are kept
// per level and difficulty, the lock per level for all difficulties of a slot. Used by the scoring
// screen (unlocks the next level, keeps the better stars), the map and the level start panel.

#include "progression/US.h"

class LevelSaveObj {
 public:
  bool bLocked = true;
  int iStarCount = 0;  // best stars, 0..3
  int iLevel = 0;      // level index, from 0
  US::LevelDifficulties levelDifficulty = US::LevelDifficulties::Casual;
};
