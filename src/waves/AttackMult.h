#pragma once
// AttackMult: one point of a level's attack-multiplier curve — at wave `iWaveNo` enemy health is
// multiplied by `fMult`; between points the wave manager interpolates linearly.
//
// Made by LevelInfoHelper.GetLevelWaveInfo and held in `LevelWaveInfo.listAttackMult`. The curves
// are written over a nominal 100 waves (0 … 99); the wave manager rescales `iWaveNo` in place to the
// level's real wave count when the level starts, so a curve serves one level only.

struct AttackMult {
  static constexpr int iMaxWaveNo = 99;

  // Wave numbers beyond the nominal curve are kept at its end.
  AttackMult(int iWaveNoIn, float fMultIn) : iWaveNo(iWaveNoIn > iMaxWaveNo ? iMaxWaveNo : iWaveNoIn), fMult(fMultIn) {}

  int iWaveNo;
  float fMult;
};
