#include "waves/WaveMngrHelper.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "waves/WaveTest.h"

namespace {

using WayTypes = Way::WayTypes;

// The share of one enemy, truncated, and at least 1 so that every kill pays something. A wave
// whose enemies have no health at all has a share of 0 / 0; it pays the minimum too.
int KillReward(float fShare) {
  if (!(fShare >= 1.0f)) return 1;
  if (fShare >= static_cast<float>(INT_MAX)) return INT_MAX;
  return static_cast<int>(fShare);
}

// How many damage types one attack resists, before the types are drawn.
int ResistCount(int iAllowed, int iCandidates, int iWaveCurrent, int iTotalWaveCount) {
  int k = std::min(iAllowed, iCandidates);
  if (k < 1) return 0;
  if (iWaveCurrent >= iTotalWaveCount) return k;  // endless levels past their nominal end
  const float f = static_cast<float>(iWaveCurrent) / static_cast<float>(iTotalWaveCount);
  if (f < 0.1f) return 1;
  if (f < 0.5f) return k < 2 ? 1 : engine::Random::range(1, 3);
  // Up to three here even where the level allows two: the stretch before the last fifth is the
  // level's hardest mix.
  if (f < 0.8f) return k < 2 ? 1 : engine::Random::range(1, 4);
  return k;
}

}  // namespace

Wave WaveMngrHelper::GetNewWave(const std::vector<Way*>& listWayIn, int& iExpLevelTotal, int iWaveCurrent,
                                float fMultHealth, float fMultSpeed, float fCoinToDist, float fExpToDist,
                                const LevelWaveInfo& lwi, int iTotalWaveCount) {
  if (WaveTest::ins) return CreateTestWave(listWayIn);

  std::vector<Way*> listWay;
  listWay.reserve(listWayIn.size());
  for (std::size_t i = 0; i < listWayIn.size(); ++i) {
    if (listWayIn[i]) {
      listWay.push_back(listWayIn[i]);
    } else {
      engine::Log::write("WaveMngrHelper->GetNewWave : missing way " + std::to_string(i));
    }
  }

  Wave wave;
  wave.bWaveInfoShown = false;
  wave.fWaitTime = iWaveCurrent == 0 ? 5.0f : 1.0f;

  // How many ways attack: one in the first waves and on levels of one or two ways; later a coin
  // toss between one and any number.
  const int n = static_cast<int>(listWay.size());
  int c = 1;
  if (iWaveCurrent >= 6 && n >= 3) {
    if (engine::Random::range(0, 2) == 0) c = engine::Random::range(1, n + 1);
  }

  // Several ways share the wave's strength, with a fifth more in total.
  float fMult = fMultHealth / static_cast<float>(c);
  if (c > 1) fMult *= 1.2f;

  int iPicksLeft = c;
  wave.listWaveWays.reserve(listWay.size());
  for (int i = 0; i < n; ++i) {
    Way& way = *listWay[static_cast<std::size_t>(i)];
    WaveWay& waveWay = wave.listWaveWays.emplace_back();
    waveWay.way = &way;
    if (iPicksLeft <= 0) continue;

    const bool bAir = way.wayType == WayTypes::WayAir;
    if (iWaveCurrent <= 4) {
      // The first waves come on the ground only; the last ground ways attack for sure once the
      // picks left would otherwise not be used.
      if (bAir) continue;
      int iGroundLeft = 0;
      for (int j = i; j < n; ++j) {
        if (listWay[static_cast<std::size_t>(j)]->wayType == WayTypes::WayGround) ++iGroundLeft;
      }
      if (iPicksLeft < iGroundLeft && engine::Random::range(0, 2) == 0) continue;
    } else {
      const int iWaysLeft = n - i;
      if (iPicksLeft < iWaysLeft) {
        if (bAir && engine::Random::range(0, 3) > 0) continue;
        if (engine::Random::range(0, 2) == 0) continue;
      }
    }

    --iPicksLeft;
    // The difficulty's speed multiplier rides on the way's: enemies on a long way of a hard game
    // come faster still, and their spacing in world units stays the shape's.
    const float fSpeedMult = way.fWayMult * fMultSpeed;
    for (const WaveTemplate& wt : WaveTemplate::GetRandomTemplate(way.wayType, fMult)) {
      AddAttack(waveWay, wt, fSpeedMult, &lwi, iWaveCurrent, iTotalWaveCount);
    }
  }

  // Rewards in proportion to health: the wave pays fCoinToDist and fExpToDist in total, less what
  // truncation takes and plus what the minimum of 1 adds.
  float fTotal = 0.0f;
  for (const WaveWay& waveWay : wave.listWaveWays) {
    for (const WaveAttack& a : waveWay.listWaveAtack) fTotal += a.fHealth * static_cast<float>(a.iCount);
  }
  for (WaveWay& waveWay : wave.listWaveWays) {
    for (WaveAttack& a : waveWay.listWaveAtack) {
      a.iKillCoin = KillReward(fCoinToDist / fTotal * a.fHealth);
      a.iKillExp = KillReward(fExpToDist / fTotal * a.fHealth);
      iExpLevelTotal += a.iCount * a.iKillExp;
    }
  }
  return wave;
}

void WaveMngrHelper::AddAttack(WaveWay& waveWay, const WaveTemplate& wt, float fWayMult, const LevelWaveInfo* lwi,
                               int iWaveCurrent, int iTotalWaveCount) {
  WaveAttack a;
  a.enemyType = wt.enemyType;
  a.fAttackWaitTime = wt.fAttackWaitTime;
  a.fDistanceToNext = wt.fDistanceToNext;
  a.fHealth = wt.fHealth;
  a.iCount = wt.iCount;
  a.fSpeed = wt.fSpeed * fWayMult;
  a.iKillCoin = 5;
  a.iKillExp = 3;

  if (lwi) {
    constexpr int kTypes = TurUpgMngr::iDamageTypeCount;
    int listCandidate[kTypes];
    int iCandidates = 0;
    for (int d = 0; d < kTypes; ++d) {
      if (lwi->listEnemyResistMax[static_cast<std::size_t>(d)] >= 1) listCandidate[iCandidates++] = d;
    }
    bool listFlag[kTypes] = {};

    const int k = ResistCount(lwi->iMaxResistCount, iCandidates, iWaveCurrent, iTotalWaveCount);
    for (int j = 0; j < k && iCandidates > 0; ++j) {
      const int iPick = engine::Random::range(0, iCandidates);
      listFlag[listCandidate[iPick]] = true;
      for (int m = iPick; m + 1 < iCandidates; ++m) listCandidate[m] = listCandidate[m + 1];
      --iCandidates;
    }

    for (int d = 0; d < kTypes; ++d) {
      const auto di = static_cast<std::size_t>(d);
      if (!listFlag[d]) {
        (*a.listResist)[di] = 0.0f;
        continue;
      }
      int r = engine::Random::range(lwi->listEnemyResistMin[di], lwi->listEnemyResistMax[di] + 1);
      if (r >= 1) r -= r % 5;  // resistances come in steps of 5 %
      (*a.listResist)[di] = static_cast<float>(r) / 100.0f;
    }
  }

  waveWay.listWaveAtack.push_back(std::move(a));
}

Wave WaveMngrHelper::CreateTestWave(const std::vector<Way*>& listWay) {
  Wave wave;
  wave.fWaitTime = 0.0f;
  const WaveTest* test = WaveTest::ins;
  if (!test) {
    engine::Log::write("WaveMngrHelper->CreateTestWave : WaveTest.ins is missing");
    return wave;
  }
  test->WriteDebug();

  for (Way* way : listWay) {
    if (!way) continue;
    WaveWay& waveWay = wave.listWaveWays.emplace_back();
    waveWay.way = way;
    if (way->wayType != test->wayType) continue;
    for (const WaveTemplate& wt : test->listWaveTemplate) AddAttack(waveWay, wt, 1.0f, nullptr, 1, 1);
    break;
  }
  return wave;
}
