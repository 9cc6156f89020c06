#pragma once
// Wave: one generated wave — how long until it starts spawning, and the attacks on each way.
//
// Built by WaveMngrHelper.GetNewWave (or CreateTestWave) and owned by the wave manager as its
// `waveCurrent` until the next wave replaces it. The manager counts `fWaitTime` down, shows the
// preview once (`bWaveInfoShown`) and then plays `listWaveWays`, which has one entry per way of
// the scene in the order of the manager's way list.

#include <vector>

#include "waves/WaveWay.h"

struct Wave {
  float fWaitTime = 1.0f;  // seconds until spawning starts
  std::vector<WaveWay> listWaveWays;
  bool bWaveInfoShown = false;
};
