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

  // ---- The level's waves -------------------------------------------------------------------------
  // Loaded once per scene by InitLevelWaveInfo() and adjusted by StartGame() (the attack curve's
  // wave numbers stretched over iTotalWaveCount). Read by Level at start (start coins and lives),
  // by the level screen's preview and by tests; nobody else writes them.
  LevelWaveInfo lwi;
  bool bLwiLoaded = false;  // `lwi` holds the level's record (the record is a value, not a reference)
  int iTotalWaveCount = -1;  // -1: waves without end
  // The share of the level's coins and experience paid for the first wave; wave n pays n + 1 times
  // as much, so that the level's waves together pay what the level distributes.
  float fCoinFirstWave = 0.0f;
  float fExpFirstWave = 0.0f;
  // The experience all the level's waves generated so far can give; the end screen scores by it.
  int iExpLevelTotal = 0;

  // ---- The running wave ----------------------------------------------------------------------------
  // iWaveNo counts from 0. waveCurrent is replaced whole by CreateWave(), so a reference into it
  // (its ways, its attacks) holds only until the next wave is generated. fMultHealth and fMultSpeed
  // are the current wave's attack multipliers, from CalculateAttackMult(). The ways are the scene's
  // objects tagged "Way", gathered at StartGame().
  WaveMngrStates waveMngrState = WaveMngrStates::Active;
  int iWaveNo = 0;
  std::vector<Way*> listWay;
  Wave waveCurrent;
  float fMultHealth = 1.0f;
  float fMultSpeed = 1.0f;
  bool bWaveSecVisible = false;  // the "Wave starts in" label is up

  // Figures of the run so far, for the headless summary.
  int iSpawned = 0;

  // ---- Start of the level --------------------------------------------------------------------------
  // Level::start() calls StartGame() once, after every object of the scene has awoken: it loads the
  // wave parameters (InitLevelWaveInfo, a no-op once loaded, so a test may preload them), stretches
  // the attack curve, spreads coins and experience, gathers the ways, and generates and labels the
  // first wave, wave 0 (a developer screenshot run starts two thirds in). GetWaveCount() is the
  // level record's count, valid once the parameters are loaded.
  void StartGame();
  void InitLevelWaveInfo();
  int GetWaveCount() const { return lwi.iWaveCount; }

  // ---- Generating a wave ---------------------------------------------------------------------------
  // CalculateAttackMult() sets fMultHealth and fMultSpeed for iWaveNo from the attack curve and the
  // player's difficulty (beyond the curve's end it keeps rising at twice the last slope); a curve of
  // fewer than two points leaves both at 1 and logs. CreateWave() calls it and replaces waveCurrent
  // with a new wave for iWaveNo. UpdateWaveText() writes "Wave N of M" (or "Wave N" without end)
  // into the level's label, and does nothing without one.
  void CalculateAttackMult();
  void CreateWave();
  void UpdateWaveText();

  // ---- Each frame (from update(), skipped while the level is paused) --------------------------------
  // Active: the first frame of a wave shows its preview (ShowWaveInfo: the next-wave panel's counts
  // per enemy type and a way arrow on each ground way) and its countdown; once the countdown has run
  // out each way spawns its front group's enemies one by one from the level's ground or air pool,
  // and all ways move to their next group together. After the wave's last group it waits
  // (WaitingWaveEnd) for the field to clear before generating the next wave, or, after the last
  // wave, ends the level through Level::LevelEnd() once no enemy is left (End, then GameEnd). An
  // empty pool skips the spawn, it does not stall the wave. GetEnemyInfo() copies one group's
  // enemy values into the value an enemy starts from; it returns a fresh value each call.
  void HandleWaveMngrStateActive();
  void HandleWaveMngrStateWaitingWaveEnd();
  void ShowWaveInfo(Wave& wave);
  EnemyInfo GetEnemyInfo(const WaveAttack& waveAttack) const;

  static const char* StateName(WaveMngrStates state);

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;
};
