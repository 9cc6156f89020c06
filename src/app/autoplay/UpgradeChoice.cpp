/*
 * Best scores each affordable row by use times worth per point of cost and returns the highest;
 * DamageWorth rates a damage type by its share of the total.
 */
#include "app/autoplay/UpgradeChoice.h"

namespace app::autoplay {

float UpgradeChoice::DamageWorth(const std::array<float, TurUpgMngr::iDamageTypeCount>& dps, int iType) {
  float fTotal = 0.0f;
  for (float f : dps) fTotal += f;
  if (fTotal <= 0.0f || iType < 0 || iType >= TurUpgMngr::iDamageTypeCount) return 0.0f;
  // For 30 of a total of 120 this gives 0.05 * 0.25 = 0.0125.
  return fDamageWorth * dps[static_cast<std::size_t>(iType)] / fTotal;
}

UpgradeChoice::Pick UpgradeChoice::Best(int iExp, int iReserve) const {
  Pick pick;
  float fBest = 0.0f;
  for (int t = 0; t < TurUpgMngr::iTurretCount; ++t) {
    const float fUse = listUse[static_cast<std::size_t>(t)];
    if (fUse <= 0.0f) continue;
    for (int r = 0; r < iRowCount; ++r) {
      const Row& row = listRow[static_cast<std::size_t>(t)][static_cast<std::size_t>(r)];
      if (!row.bBuyable || row.iCost <= 0 || iExp - row.iCost < iReserve || row.fWorth <= 0.0f) continue;
      const float fScore = fUse * row.fWorth / static_cast<float>(row.iCost);
      // Strictly greater, so a tie keeps the earlier row, and with no candidate both indices stay
      // -1.
      if (fScore > fBest) {
        fBest = fScore;
        pick = {t, r};
      }
    }
  }
  return pick;
}

}  // namespace app::autoplay
