#pragma once
// Parcel: one square of the battlefield grid and what stands on it.
//
// Owned by its ParcelRow inside ParcelMngr. The build menu calls SetTurret when a turret is bought
// and SetEmpty when it is sold; the placement preview calls SetGroundBomb; the mine calls
// OnGroundBombExplode. `state` is Turret exactly when `turret` is set, and only a Way parcel ever
// carries a mine; the operations refuse (and log) what would break that.

#include "battlefield/ParcelMngr.h"
#include "platform/core/Math.h"

class Turret;

class Parcel {
 public:
  using ParcelStates = ParcelMngr::ParcelStates;

  // Lays the mine object for SetGroundBomb: take a mine from Level.poolerGroundBomb, put it at
  // vPos, GroundBomb.StartGame(parcel), activate it. Level sets it to GroundBomb::LayOnParcel at
  // awake and clears it when it is destroyed (as MainTarget does with Enemy::selectMainTarget);
  // while it is null (no level), SetGroundBomb sets the flag only.
  using GroundBombLayer = void (*)(Parcel& parcel, engine::Vec3 vPos);
  static inline GroundBombLayer layGroundBomb = nullptr;

  ParcelStates state = ParcelStates::Empty;
  Turret* turret = nullptr;
  bool bHasGroundBomb = false;
  // The parcel's own column and row, set when the grid is laid out.
  int iX = 0;
  int iY = 0;

  Parcel() = default;
  Parcel(int x, int y, ParcelStates startState) : state(startState), iX(x), iY(y) {}

  // A turret now stands here. Only on an Empty parcel, with a turret.
  void SetTurret(Turret* newTurret);
  // The turret has gone (sold): buildable again at once. Only on a Turret parcel.
  void SetEmpty();
  // Lays a mine here: sets the flag and has the mine object laid at the parcel's centre. Only on a
  // Way parcel without a mine.
  void SetGroundBomb();
  // The mine here has gone off.
  void OnGroundBombExplode();
  bool HasGroundBomb() const { return bHasGroundBomb; }
};
