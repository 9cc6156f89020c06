/*
 * Changes what a parcel holds, checking the current state before a placement or a turret's
 * removal: when the state does not allow it, the call logs the parcel's column and row and returns
 * with nothing changed. Turrets switch the state between Empty and Turret, while a mine is only a
 * flag and leaves the state at Way.
 */
#include "battlefield/Parcel.h"

#include <string>

#include "level/ScrMngr.h"
#include "platform/core/Log.h"

namespace {
std::string Where(const Parcel& p) { return " (" + std::to_string(p.iX) + ", " + std::to_string(p.iY) + ")"; }
}  // namespace

void Parcel::SetTurret(Turret* newTurret) {
  if (!newTurret) {
    engine::Log::write("Parcel->SetTurret : no turret" + Where(*this));
    return;
  }
  if (state != ParcelStates::Empty) {
    engine::Log::write("Parcel->SetTurret : parcel is not empty" + Where(*this));
    return;
  }
  turret = newTurret;
  state = ParcelStates::Turret;
}

void Parcel::SetEmpty() {
  if (state != ParcelStates::Turret) {
    engine::Log::write("Parcel->SetEmpty : no turret on parcel" + Where(*this));
    return;
  }
  turret = nullptr;
  state = ParcelStates::Empty;
}

void Parcel::SetGroundBomb() {
  if (state != ParcelStates::Way) {
    engine::Log::write("Parcel->SetGroundBomb : not a way parcel" + Where(*this));
    return;
  }
  if (bHasGroundBomb) {
    engine::Log::write("Parcel->SetGroundBomb : parcel has a ground bomb already" + Where(*this));
    return;
  }
  // Raised before the callback, so code that runs inside it already sees the mine.
  bHasGroundBomb = true;
  if (layGroundBomb) layGroundBomb(*this, ScrMngr::ParcelToWorld(iX, iY));
}

void Parcel::OnGroundBombExplode() { bHasGroundBomb = false; }
