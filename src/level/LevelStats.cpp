/*
 * Tallies one run in fixed arrays indexed by turret or enemy type, and sums them on request.
 */
#include "level/LevelStats.h"

#include <numeric>

namespace {
template <typename T, std::size_t N>
bool InRange(const std::array<T, N>&, int i) {
  // An index outside the array, such as -1 for no type, is dropped by the callers without being
  // counted.
  return i >= 0 && i < static_cast<int>(N);
}
}  // namespace

void LevelStats::AddDamage(int iTurret, float fHealthLost) {
  if (InRange(listDamage, iTurret)) listDamage[static_cast<std::size_t>(iTurret)] += fHealthLost;
}

void LevelStats::AddKill(int iTurret) {
  if (InRange(listKill, iTurret)) listKill[static_cast<std::size_t>(iTurret)] += 1;
}

void LevelStats::AddCoin(int iTurret, int iCoinPaid) {
  if (!InRange(listCoinSpent, iTurret)) return;
  const auto i = static_cast<std::size_t>(iTurret);
  // The sign picks the array: 70 adds 70 to spent, while -40 adds 40 to refunded. Both totals only
  // grow, and net cost is spent minus refunded.
  if (iCoinPaid >= 0) {
    listCoinSpent[i] += iCoinPaid;
  } else {
    listCoinRefund[i] -= iCoinPaid;
  }
}

void LevelStats::AddLeak(int iEnemy) {
  if (InRange(listLeak, iEnemy)) listLeak[static_cast<std::size_t>(iEnemy)] += 1;
}

float LevelStats::DamageTotal() const { return std::accumulate(listDamage.begin(), listDamage.end(), 0.0f); }
int LevelStats::KillTotal() const { return std::accumulate(listKill.begin(), listKill.end(), 0); }
int LevelStats::LeakTotal() const { return std::accumulate(listLeak.begin(), listLeak.end(), 0); }
