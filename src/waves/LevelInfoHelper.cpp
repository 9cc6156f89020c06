#include "waves/LevelInfoHelper.h"

#include <algorithm>
#include <array>

#include "platform/core/Log.h"

namespace {

// One point of a bracket's curve: its multiplier at the bracket's first level (t = 0) and at its
// last (t = 1). A point that does not move across the bracket has both equal.
struct CurvePoint {
  int iWaveNo;
  float fMultFrom;
  float fMultTo;
};

float AsFloat(int i) { return static_cast<float>(i); }

void FillDifficultyMults(LevelWaveInfo& lwi, int L) {
  using H = LevelInfoHelper;
  const float h = std::min(AsFloat(L) / 50.0f, 1.0f);
  lwi.fCasualHealthMult = H::Lerp(0.75f, 0.98f, h);
  lwi.fCasualSpeedMult = H::Lerp(0.9f, 1.0f, h);
  lwi.fNormalHealthMult = H::Lerp(0.85f, 0.99f, h);
  lwi.fNormalSpeedMult = 1.0f;
  lwi.fVeteranHealthMult = 1.0f;
  lwi.fVeteranSpeedMult = 1.0f;
  lwi.fHellHealthMult = H::Lerp(1.15f, 1.01f, h);
  lwi.fHellSpeedMult = H::Lerp(1.05f, 1.0f, h);

  // Past the middle of the map every difficulty gets tougher again, the easy ones included.
  if (L > 50) {
    const float l = std::min(AsFloat(L - 50) / 50.0f, 1.0f);
    lwi.fCasualHealthMult = H::Lerp(1.01f, 1.1f, l);
    lwi.fNormalHealthMult = H::Lerp(1.014f, 1.12f, l);
    lwi.fVeteranHealthMult = H::Lerp(1.018f, 1.14f, l);
    lwi.fHellHealthMult = H::Lerp(1.02f, 1.16f, l);
  }
}

void FillResistRanges(LevelWaveInfo& lwi, int L) {
  const TurUpgMngr* tum = TurUpgMngr::ins;
  if (!tum) {
    engine::Log::write("LevelInfoHelper->GetLevelWaveInfo : TurUpgMngr.ins is missing : no resistances");
    return;
  }
  for (int d = 0; d < TurUpgMngr::iDamageTypeCount; ++d) {
    const auto di = static_cast<std::size_t>(d);
    const int u = tum->GetDamageUnlockLevel(d);
    if (L < u) {
      lwi.listEnemyResistMin[di] = 0;
      lwi.listEnemyResistMax[di] = 0;
      continue;
    }
    // Both ends grow by one percent every three levels after the type unlocks; the maximum is
    // taken from the unclamped minimum, so late levels get a wider range.
    const int iMin = (L - u) / 3 + 25;
    const int iMax = iMin + 25;
    lwi.listEnemyResistMin[di] = std::min(iMin, 50);
    lwi.listEnemyResistMax[di] = std::min(iMax, 90);
  }
}

// Start coins, start lives, coins to distribute and the attack-multiplier curve, by bracket of
// levels. Within a bracket the curve moves from each point's fMultFrom to its fMultTo as
// t = (level - iTFrom) / fTSpan goes from 0 to 1 (clamped; fTSpan 0 keeps t at 0). Two brackets
// grow with the level: their start coins and coins to distribute change by iStartCoinStep and
// iCoinStep per level after the bracket's first.
struct Bracket {
  int iFirst;
  int iLast;
  int iStartCoin;
  int iStartCoinStep;
  int iStartLife;
  int iCoinToDistribute;
  int iCoinStep;
  int iTFrom;
  float fTSpan;
  int iPointCount;
  std::array<CurvePoint, 5> listPoint;
};

constexpr Bracket kBrackets[] = {
    // first last  coin step life  coins step  tFrom span  curve: {wave, mult from, mult to}
    {0, 0, 20, 0, 50, 500, 0, 0, 0.0f, 5,
     {{{0, 0.1f, 0.1f}, {20, 0.5f, 0.5f}, {50, 3.0f, 3.0f}, {80, 7.0f, 7.0f}, {99, 10.0f, 10.0f}}}},
    {1, 4, 80, -10, 30, 750, 50, 0, 4.0f, 5,
     {{{0, 0.4f, 0.6f}, {10, 1.0f, 1.2f}, {50, 5.0f, 7.0f}, {80, 17.5f, 18.0f}, {99, 28.0f, 30.0f}}}},
    {5, 9, 85, 0, 25, 900, 25, 5, 4.0f, 5,
     {{{0, 0.7f, 1.4f}, {20, 3.5f, 4.25f}, {50, 8.0f, 10.0f}, {80, 22.0f, 29.0f}, {99, 43.0f, 54.0f}}}},
    {10, 11, 500, 0, 25, 6000, 0, 10, 0.0f, 4,
     {{{0, 4.0f, 4.0f}, {20, 20.0f, 20.0f}, {40, 50.0f, 50.0f}, {99, 110.0f, 110.0f}}}},
    {12, 14, 85, 0, 25, 1200, 0, 12, 2.0f, 5,
     {{{0, 1.4f, 2.1f}, {20, 4.25f, 5.0f}, {50, 10.0f, 12.0f}, {80, 29.0f, 36.0f}, {99, 54.0f, 65.0f}}}},
    {15, 24, 50, 0, 25, 1500, 0, 15, 9.0f, 5,
     {{{0, 1.4f, 1.7f}, {20, 3.5f, 4.5f}, {50, 15.0f, 17.0f}, {80, 35.0f, 45.0f}, {99, 70.0f, 85.0f}}}},
    {25, 29, 75, 0, 25, 2550, 0, 25, 4.0f, 5,
     {{{0, 1.7f, 1.9f}, {20, 6.0f, 7.0f}, {50, 27.0f, 30.0f}, {80, 42.0f, 45.0f}, {99, 80.0f, 85.0f}}}},
    {30, 39, 75, 0, 25, 2500, 0, 30, 9.0f, 5,
     {{{0, 1.9f, 2.1f}, {20, 6.0f, 6.5f}, {50, 25.0f, 30.0f}, {80, 65.0f, 70.0f}, {99, 105.0f, 110.0f}}}},
    {40, 49, 125, 0, 25, 3000, 0, 40, 9.0f, 5,
     {{{0, 2.1f, 2.1f}, {20, 8.5f, 9.0f}, {50, 35.0f, 38.0f}, {80, 65.0f, 70.0f}, {99, 105.0f, 110.0f}}}},
    {50, 59, 75, 0, 20, 3500, 0, 50, 9.0f, 5,
     {{{0, 2.0f, 2.0f}, {25, 12.0f, 12.0f}, {60, 47.0f, 52.0f}, {80, 80.0f, 85.0f}, {99, 110.0f, 115.0f}}}},
    {60, 74, 100, 0, 20, 3500, 0, 60, 14.0f, 5,
     {{{0, 2.0f, 2.3f}, {20, 13.0f, 14.0f}, {50, 52.0f, 55.0f}, {80, 85.0f, 90.0f}, {99, 115.0f, 125.0f}}}},
    // Counted from 74, so the bracket's first level already moves and its last two share t = 1.
    {75, 89, 85, 0, 20, 4250, 0, 74, 14.0f, 5,
     {{{0, 2.0f, 2.0f}, {20, 12.0f, 12.0f}, {50, 55.0f, 55.0f}, {80, 120.0f, 125.0f}, {99, 150.0f, 155.0f}}}},
    {90, 99, 150, 0, 15, 4400, 0, 90, 9.0f, 5,
     {{{0, 2.5f, 2.5f}, {20, 14.0f, 16.0f}, {50, 55.0f, 60.0f}, {80, 120.0f, 130.0f}, {99, 160.0f, 180.0f}}}},
};

// Levels that leave their bracket's start coins, start lives and coins to distribute: mostly bonus
// levels with more lives and coins, and a few with a richer start.
struct LevelException {
  int iLevel;
  int iStartCoin;
  int iStartLife;
  int iCoinToDistribute;
};

constexpr LevelException kLevelExceptions[] = {
    {4, 70, 30, 900},     {7, 85, 35, 1450},    {15, 50, 35, 2500},   {29, 75, 35, 2750},
    {33, 75, 35, 2750},   {49, 225, 25, 3000},  {53, 75, 35, 4500},   {55, 75, 35, 4500},
    {56, 75, 35, 4500},   {63, 100, 35, 4500},  {68, 100, 35, 4500},  {98, 225, 15, 4400},
    {99, 225, 15, 4400},
};

void FillBracket(LevelWaveInfo& lwi, int L) {
  for (const Bracket& b : kBrackets) {
    if (L < b.iFirst || L > b.iLast) continue;
    lwi.iLevelStartCoin = b.iStartCoin + b.iStartCoinStep * (L - b.iFirst);
    lwi.iLevelStartLife = b.iStartLife;
    lwi.iCoinToDistribute = b.iCoinToDistribute + b.iCoinStep * (L - b.iFirst);
    for (const LevelException& e : kLevelExceptions) {
      if (e.iLevel != L) continue;
      lwi.iLevelStartCoin = e.iStartCoin;
      lwi.iLevelStartLife = e.iStartLife;
      lwi.iCoinToDistribute = e.iCoinToDistribute;
    }
    const float t = b.fTSpan > 0.0f ? AsFloat(L - b.iTFrom) / b.fTSpan : 0.0f;
    for (int i = 0; i < b.iPointCount; ++i) {
      const CurvePoint& p = b.listPoint[static_cast<std::size_t>(i)];
      lwi.listAttackMult.emplace_back(p.iWaveNo, LevelInfoHelper::Lerp(p.fMultFrom, p.fMultTo, t));
    }
    return;
  }
}

}  // namespace

float LevelInfoHelper::Lerp(float a, float b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return a + (b - a) * t;
}

int LevelInfoHelper::GetLevelWaveCount(int iLevel) {
  if (iLevel == 0) return 15;
  if (iLevel >= 1 && iLevel <= 4) return 20;
  return iLevel / 3 + 19;
}

int LevelInfoHelper::GetLevelExpToDistribute(int iLevel) { return 10 * iLevel + 250; }

LevelWaveInfo LevelInfoHelper::GetLevelWaveInfo(int iLevel) {
  LevelWaveInfo lwi;
  lwi.iWaveCount = GetLevelWaveCount(iLevel);
  lwi.iExpToDistribute = GetLevelExpToDistribute(iLevel);
  lwi.iMaxResistCount = iLevel < 40 ? 1 : (iLevel < 100 ? 2 : 3);
  FillDifficultyMults(lwi, iLevel);
  FillResistRanges(lwi, iLevel);
  FillBracket(lwi, iLevel);
  return lwi;
}
