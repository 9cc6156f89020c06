#include "waves/LevelInfoHelper.h"

#include <algorithm>
#include <initializer_list>

#include "platform/core/Log.h"

namespace {

// One point of a bracket's curve: its multiplier at the bracket's first level (t = 0) and at its
// last (t = 1). A point that does not move across the bracket has both equal.
struct CurvePoint {
  int iWaveNo;
  float fMultFrom;
  float fMultTo;
};

void AddCurve(LevelWaveInfo& lwi, float t, std::initializer_list<CurvePoint> listPoint) {
  for (const CurvePoint& p : listPoint) lwi.listAttackMult.emplace_back(p.iWaveNo, LevelInfoHelper::Lerp(p.fMultFrom, p.fMultTo, t));
}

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

// Start coins, start lives, coins to distribute and the curve, by bracket of levels.
void FillBracket(LevelWaveInfo& lwi, int L) {
  if (L == 0) {
    lwi.iLevelStartCoin = 20;
    lwi.iLevelStartLife = 50;
    lwi.iCoinToDistribute = 500;
    AddCurve(lwi, 0.0f, {{0, 0.1f, 0.1f}, {20, 0.5f, 0.5f}, {50, 3.0f, 3.0f}, {80, 7.0f, 7.0f}, {99, 10.0f, 10.0f}});
  } else if (L >= 1 && L <= 4) {
    lwi.iLevelStartCoin = L == 4 ? 70 : 90 - 10 * L;
    lwi.iLevelStartLife = 30;
    lwi.iCoinToDistribute = 700 + 50 * L;
    AddCurve(lwi, AsFloat(L) * 0.25f,
             {{0, 0.4f, 0.6f}, {10, 1.0f, 1.2f}, {50, 5.0f, 7.0f}, {80, 17.5f, 18.0f}, {99, 28.0f, 30.0f}});
  } else if (L >= 5 && L <= 9) {
    lwi.iLevelStartCoin = 85;
    lwi.iLevelStartLife = L == 7 ? 35 : 25;
    lwi.iCoinToDistribute = (L == 7 ? 1275 : 775) + 25 * L;
    AddCurve(lwi, AsFloat(L - 5) * 0.25f,
             {{0, 0.7f, 1.4f}, {20, 3.5f, 4.25f}, {50, 8.0f, 10.0f}, {80, 22.0f, 29.0f}, {99, 43.0f, 54.0f}});
  } else if (L >= 10 && L <= 11) {
    lwi.iLevelStartCoin = 500;
    lwi.iLevelStartLife = 25;
    lwi.iCoinToDistribute = 6000;
    AddCurve(lwi, 0.0f, {{0, 4.0f, 4.0f}, {20, 20.0f, 20.0f}, {40, 50.0f, 50.0f}, {99, 110.0f, 110.0f}});
  } else if (L >= 12 && L <= 14) {
    lwi.iLevelStartCoin = 85;
    lwi.iLevelStartLife = 25;
    lwi.iCoinToDistribute = 1200;
    AddCurve(lwi, AsFloat(L - 12) * 0.5f,
             {{0, 1.4f, 2.1f}, {20, 4.25f, 5.0f}, {50, 10.0f, 12.0f}, {80, 29.0f, 36.0f}, {99, 54.0f, 65.0f}});
  } else if (L >= 15 && L <= 24) {
    lwi.iLevelStartCoin = 50;
    lwi.iLevelStartLife = L == 15 ? 35 : 25;
    lwi.iCoinToDistribute = L == 15 ? 2500 : 1500;
    AddCurve(lwi, AsFloat(L - 15) / 9.0f,
             {{0, 1.4f, 1.7f}, {20, 3.5f, 4.5f}, {50, 15.0f, 17.0f}, {80, 35.0f, 45.0f}, {99, 70.0f, 85.0f}});
  } else if (L >= 25 && L <= 29) {
    lwi.iLevelStartCoin = 75;
    lwi.iLevelStartLife = L == 29 ? 35 : 25;
    lwi.iCoinToDistribute = L == 29 ? 2750 : 2550;
    AddCurve(lwi, AsFloat(L - 25) * 0.25f,
             {{0, 1.7f, 1.9f}, {20, 6.0f, 7.0f}, {50, 27.0f, 30.0f}, {80, 42.0f, 45.0f}, {99, 80.0f, 85.0f}});
  } else if (L >= 30 && L <= 39) {
    lwi.iLevelStartCoin = 75;
    lwi.iLevelStartLife = L == 33 ? 35 : 25;
    lwi.iCoinToDistribute = L == 33 ? 2750 : 2500;
    AddCurve(lwi, AsFloat(L - 30) / 9.0f,
             {{0, 1.9f, 2.1f}, {20, 6.0f, 6.5f}, {50, 25.0f, 30.0f}, {80, 65.0f, 70.0f}, {99, 105.0f, 110.0f}});
  } else if (L >= 40 && L <= 49) {
    lwi.iLevelStartCoin = L == 49 ? 225 : 125;
    lwi.iLevelStartLife = 25;
    lwi.iCoinToDistribute = 3000;
    AddCurve(lwi, AsFloat(L - 40) / 9.0f,
             {{0, 2.1f, 2.1f}, {20, 8.5f, 9.0f}, {50, 35.0f, 38.0f}, {80, 65.0f, 70.0f}, {99, 105.0f, 110.0f}});
  } else if (L >= 50 && L <= 59) {
    const bool bBonus = L == 53 || L == 55 || L == 56;
    lwi.iLevelStartCoin = 75;
    lwi.iLevelStartLife = bBonus ? 35 : 20;
    lwi.iCoinToDistribute = bBonus ? 4500 : 3500;
    AddCurve(lwi, AsFloat(L - 50) / 9.0f,
             {{0, 2.0f, 2.0f}, {25, 12.0f, 12.0f}, {60, 47.0f, 52.0f}, {80, 80.0f, 85.0f}, {99, 110.0f, 115.0f}});
  } else if (L >= 60 && L <= 74) {
    const bool bBonus = L == 63 || L == 68;
    lwi.iLevelStartCoin = 100;
    lwi.iLevelStartLife = bBonus ? 35 : 20;
    lwi.iCoinToDistribute = bBonus ? 4500 : 3500;
    AddCurve(lwi, AsFloat(L - 60) / 14.0f,
             {{0, 2.0f, 2.3f}, {20, 13.0f, 14.0f}, {50, 52.0f, 55.0f}, {80, 85.0f, 90.0f}, {99, 115.0f, 125.0f}});
  } else if (L >= 75 && L <= 89) {
    lwi.iLevelStartCoin = 85;
    lwi.iLevelStartLife = 20;
    lwi.iCoinToDistribute = 4250;
    // Counted from 74, so the bracket's first level already moves and its last two share t = 1.
    AddCurve(lwi, AsFloat(L - 74) / 14.0f,
             {{0, 2.0f, 2.0f}, {20, 12.0f, 12.0f}, {50, 55.0f, 55.0f}, {80, 120.0f, 125.0f}, {99, 150.0f, 155.0f}});
  } else if (L >= 90 && L <= 99) {
    lwi.iLevelStartCoin = L >= 98 ? 225 : 150;
    lwi.iLevelStartLife = 15;
    lwi.iCoinToDistribute = 4400;
    AddCurve(lwi, AsFloat(L - 90) / 9.0f,
             {{0, 2.5f, 2.5f}, {20, 14.0f, 16.0f}, {50, 55.0f, 60.0f}, {80, 120.0f, 130.0f}, {99, 160.0f, 180.0f}});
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
