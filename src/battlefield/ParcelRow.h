#pragma once
// ParcelRow: one row of the battlefield grid, owned by ParcelMngr.listParcelRow.

#include <vector>

#include "battlefield/Parcel.h"

struct ParcelRow {
  // Index 0 = left column.
  std::vector<Parcel> listParcel;
};
