#pragma once
// WaveMngrHelper: the wave generator — turns a wave's place in the level, the level's parameters
// and the scene's ways into a Wave of attacks.
//
// The wave manager calls GetNewWave once per wave, just before the wave's countdown. The generator
// decides how many and which ways attack, draws a shape of enemy groups for each attacking way
// (WaveTemplate.GetRandomTemplate), turns every group into an attack with speed, spacing, wait and
// drawn resistances, and spreads the coins and experience the wave is worth over its enemies in
// proportion to their health. While a wave test component is in the scene (WaveTest.ins), every
// wave is its hand-made test wave instead.
//
// No state; the returned Wave belongs to the caller. Random numbers come from engine::Random in a
// fixed order, so a recorded seed gives the recorded wave: the decision how many ways attack; then
// way by way, in list order, the draws that skip a way and, for an attacking way, the shape's draws
// followed, group by group, by the resistance draws (how many, which, how strong).
//
// The manager forms take anything with the wave manager's `listWay` (the scene's ways, in the order
// the manager plays them) and `iExpLevelTotal` (raised by the experience the generated enemies can
// pay); the list forms take the two directly. Game thread only.

#include <vector>

#include "battlefield/Way.h"
#include "waves/LevelWaveInfo.h"
#include "waves/Wave.h"
#include "waves/WaveTemplate.h"

class WaveMngrHelper {
 public:
  // Wave `iWaveCurrent` (0-based) of `iTotalWaveCount` (below 1: an endless level). fMultHealth
  // scales the shapes' health (attack curve × difficulty), fMultSpeed the enemies' speed
  // (difficulty), fCoinToDist and fExpToDist are what the whole wave pays. Wave 0 waits 5 seconds,
  // every later one 1 second. A null entry of listWay is logged
  // ("WaveMngrHelper->GetNewWave : missing way <index>") and left out of the wave.
  static Wave GetNewWave(const std::vector<Way*>& listWay, int& iExpLevelTotal, int iWaveCurrent,
                         float fMultHealth, float fMultSpeed, float fCoinToDist, float fExpToDist,
                         const LevelWaveInfo& lwi, int iTotalWaveCount);

  template <class Mngr>
    requires requires(Mngr& m) {
      m.listWay;
      m.iExpLevelTotal;
    }
  static Wave GetNewWave(Mngr& mngr, int iWaveCurrent, float fMultHealth, float fMultSpeed, float fCoinToDist,
                         float fExpToDist, const LevelWaveInfo& lwi, int iTotalWaveCount) {
    return GetNewWave(mngr.listWay, mngr.iExpLevelTotal, iWaveCurrent, fMultHealth, fMultSpeed, fCoinToDist,
                      fExpToDist, lwi, iTotalWaveCount);
  }

  // Appends one attack made from `wt` to the way: its speed is wt's speed × fWayMult, it pays 5 coins
  // and 3 experience until GetNewWave distributes the wave's rewards, and with a level record
  // (`lwi` not null) it draws its resistances from the record's ranges. How many types it resists
  // grows over the level: one in the first tenth of the waves, then up to two, then up to three
  // from half way (even where the level allows two), and in the last fifth as many as allowed.
  static void AddAttack(WaveWay& waveWay, const WaveTemplate& wt, float fWayMult, const LevelWaveInfo* lwi,
                        int iWaveCurrent, int iTotalWaveCount);

  // The wave test component's wave: logs its catalogue line, starts at once, puts every template on
  // the first way of the component's way type with multiplier 1, without resistances, each enemy
  // paying 5 coins and 3 experience. Ways after that one get no entry. Without a test component
  // the wave is empty and "WaveMngrHelper->CreateTestWave : WaveTest.ins is missing" is logged.
  static Wave CreateTestWave(const std::vector<Way*>& listWay);

  template <class Mngr>
    requires requires(Mngr& m) { m.listWay; }
  static Wave CreateTestWave(Mngr& mngr) {
    return CreateTestWave(mngr.listWay);
  }
};
