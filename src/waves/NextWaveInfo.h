#pragma once
// NextWaveInfo: one line of the next-wave preview — an enemy type, how many of it the coming wave
// brings and their health together. Made by the wave manager, consumed by MenuNextWave.

#include "enemies/EnemyInfo.h"

struct NextWaveInfo {
  EnemyInfo::EnemyTypes enemyType = EnemyInfo::EnemyTypes::Gunner;
  int iCount = 0;
  int iTotalHp = 0;
};
