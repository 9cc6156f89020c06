#pragma once
// WaveAttack: one group of equal enemies on one way of a wave — their type, health and speed, how
// far apart and after what wait they come, how many are still to come, and what each pays.
//
// Made by the wave generator (WaveMngrHelper.AddAttack) and held in `WaveWay.listWaveAtack`; the wave
// manager counts `iCount`, `fAttackWaitTime` and `fWaitTimeForNextEnemy` down while it spawns the
// group, and removes the attack when it is done. The resistance array is allocated with the record
// and shared, never copied, by every EnemyInfo made from it (and by copies of the record), so it
// stays valid for the enemies after the attack is gone.

#include <memory>

#include "enemies/EnemyInfo.h"

struct WaveAttack {
  float fAttackWaitTime = 0.0f;  // seconds to wait, once the attack is current, before its first enemy
  EnemyInfo::EnemyTypes enemyType = EnemyInfo::EnemyTypes::Gunner;
  float fSpeed = 1.0f;  // world units per second
  float fHealth = 50.0f;  // of each enemy
  float fDistanceToNext = 1.0f;  // spacing of consecutive enemies, world units
  int iCount = 1;  // enemies still to spawn
  float fWaitTimeForNextEnemy = 0.0f;
  int iKillCoin = 3;  // per enemy killed
  int iKillExp = 3;
  // As a fraction per damage type (TurUpgMngr::DamageTypes): 0 none, 0.25 = 25 %.
  std::shared_ptr<EnemyInfo::ResistArray> listResist = std::make_shared<EnemyInfo::ResistArray>();
};
