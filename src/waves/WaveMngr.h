#pragma once
// WaveMngr: the wave manager of a level scene (static `ins`, set at creation).
//
// When the level starts (Level calls StartGame) it loads the level's wave parameters, stretches the
// attack curve over the level's waves, spreads the level's coins and experience over them, and
// generates the first wave. Each frame, unless the level is paused, it counts the wave's start down,
// spawns the wave's groups on all ways in step from the level's enemy pools, waits for the field to
// clear, and generates the next wave; after the last one it ends the level through Level.LevelEnd().
// It writes the wave labels of the level screen and feeds the next-wave preview.
//
// Owns the generated wave (`waveCurrent`) until the next one replaces it; the ways are the scene's.

#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "waves/LevelWaveInfo.h"
#include "waves/Wave.h"

class Way;
class EnemyInfo;
struct WaveAttack;

class WaveMngr : public engine::Component {
 public:
  enum class WaveMngrStates { None = -1, Active = 0, WaitingWaveEnd = 1, End = 2, GameEnd = 3 };

  static inline WaveMngr* ins = nullptr;

  LevelWaveInfo lwi;
  bool bLwiLoaded = false;  // `lwi` holds the level's record (the record is a value, not a reference)
  int iTotalWaveCount = -1;
  WaveMngrStates waveMngrState = WaveMngrStates::Active;
  int iWaveNo = 0;
  std::vector<Way*> listWay;
  Wave waveCurrent;
  float fMultHealth = 1.0f;
  float fMultSpeed = 1.0f;
  bool bWaveSecVisible = false;
  float fCoinFirstWave = 0.0f;
  float fExpFirstWave = 0.0f;
  int iExpLevelTotal = 0;

  void StartGame();
  void InitLevelWaveInfo();
  int GetWaveCount() const { return lwi.iWaveCount; }
  void CalculateAttackMult();
  void CreateWave();
  void UpdateWaveText();
  void ShowWaveInfo(Wave& wave);
  void HandleWaveMngrStateActive();
  void HandleWaveMngrStateWaitingWaveEnd();
  EnemyInfo GetEnemyInfo(const WaveAttack& waveAttack) const;

  // Figures of the run so far, for the headless summary.
  int iSpawned = 0;

  static const char* StateName(WaveMngrStates state);

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;
};
