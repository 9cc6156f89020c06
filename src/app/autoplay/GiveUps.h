#pragma once
// GiveUps: what the autoplayer stops trying within one level, so that a gesture that does nothing
// is not repeated for ever. A turret whose menu twice failed to raise it (the menu did not open
// over it, its button stayed dim) is left at its level; a parcel where a drop twice placed nothing
// (the finger landed on the screen's furniture, the parcel was taken) gets no more drops; a turret
// kind none of whose buys placed anything, twice, is not bought again; and a kind is not bought
// beyond its supply (the level's stock of that turret, shown by the bar).
//
// Owned by the AutoPlayer, reset at every level start. No scene access: the caller reports what
// happened and asks what is still allowed.

#include <array>
#include <vector>

#include "combat/TurUpgMngr.h"

namespace app::autoplay {

class GiveUps {
 public:
  static constexpr int iMaxFails = 2;

  void Reset(int iParcelCount);

  void UpgradeFailed(int iParcel) { Bump(listUpgFail_, iParcel); }
  // A drop of iTurret on iParcel placed nothing.
  void BuyFailed(int iTurret, int iParcel);
  // A buy of iTurret placed a turret: its kind works.
  void BuyWorked(int iTurret);

  bool MayUpgrade(int iParcel) const { return Count(listUpgFail_, iParcel) < iMaxFails; }
  bool MayDropOn(int iParcel) const { return Count(listDropFail_, iParcel) < iMaxFails; }
  // iStanding turrets of the kind stand now, iSupply may stand at once.
  bool MayBuy(int iTurret, int iStanding, int iSupply) const;

 private:
  static void Bump(std::vector<int>& list, int i);
  static int Count(const std::vector<int>& list, int i);

  std::vector<int> listUpgFail_;
  std::vector<int> listDropFail_;
  std::array<int, TurUpgMngr::iTurretCount> listBuyFail_{};
  std::array<bool, TurUpgMngr::iTurretCount> listBuyWorked_{};
};

}  // namespace app::autoplay
