#pragma once
// WaveMngr: the wave manager of a level scene (static `ins`).
//
// So far only the face the level controller calls; the waves come with the enemies and waves
// subsystem. Until then no scene creates one, `ins` stays null and callers skip it.

#include "platform/core/Component.h"
#include "waves/LevelWaveInfo.h"

class WaveMngr : public engine::Component {
 public:
  static inline WaveMngr* ins = nullptr;

  LevelWaveInfo lwi;
  int iTotalWaveCount = -1;
  int iExpLevelTotal = 0;

  void StartGame() {}
};
