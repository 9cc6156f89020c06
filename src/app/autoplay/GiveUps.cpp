/*
 * Failure counts are kept per parcel and per turret kind, and the May queries compare them with
 * iMaxFails. Reset sizes the parcel lists; a parcel index outside them is neither counted nor
 * refused.
 */
#include "app/autoplay/GiveUps.h"

namespace app::autoplay {

void GiveUps::Reset(int iParcelCount) {
  listUpgFail_.assign(static_cast<std::size_t>(iParcelCount > 0 ? iParcelCount : 0), 0);
  listDropFail_.assign(listUpgFail_.size(), 0);
  listBuyFail_.fill(0);
  listBuyWorked_.fill(false);
}

void GiveUps::Bump(std::vector<int>& list, int i) {
  if (i >= 0 && static_cast<std::size_t>(i) < list.size()) ++list[static_cast<std::size_t>(i)];
}

int GiveUps::Count(const std::vector<int>& list, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : 0;
}

// One failed drop counts against both the parcel and the kind: two failures on different parcels
// leave both parcels open, yet stop a kind that has never placed a turret.
void GiveUps::BuyFailed(int iTurret, int iParcel) {
  Bump(listDropFail_, iParcel);
  if (iTurret >= 0 && iTurret < TurUpgMngr::iTurretCount) ++listBuyFail_[static_cast<std::size_t>(iTurret)];
}

void GiveUps::BuyWorked(int iTurret) {
  if (iTurret >= 0 && iTurret < TurUpgMngr::iTurretCount) listBuyWorked_[static_cast<std::size_t>(iTurret)] = true;
}

bool GiveUps::MayBuy(int iTurret, int iStanding, int iSupply) const {
  if (iTurret < 0 || iTurret >= TurUpgMngr::iTurretCount) return false;
  // A supply of 0 refuses the kind even with none standing.
  if (iStanding >= iSupply) return false;
  const auto t = static_cast<std::size_t>(iTurret);
  // A kind that placed a turret before failed on its parcels, not by itself.
  return listBuyWorked_[t] || listBuyFail_[t] < iMaxFails;
}

}  // namespace app::autoplay
