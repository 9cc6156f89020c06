#pragma once
// WaveWay: the attacks of one wave along one way, in the order they are played.
//
// Part of a Wave; the wave generator makes one per way of the scene, attacking or not (an empty
// list means the way is quiet in this wave). The wave manager plays the first attack of every way
// together and removes them together. `way` points at the scene's Way component, which lives as
// long as the level scene.

#include <vector>

#include "battlefield/Way.h"
#include "waves/WaveAttack.h"

struct WaveWay {
  Way* way = nullptr;
  std::vector<WaveAttack> listWaveAtack;
};
