/*
 * Builds the rows of parcels from a flat list of starting states and finds a parcel by cell or by
 * world point. BuildGrid repairs bad input instead of refusing it, so a short list still gives a
 * full grid with its missing parcels blocked. WorldPointToParcel only computes indices, which may
 * lie outside the grid when it returns false.
 */
#include "battlefield/ParcelMngr.h"

#include <cmath>
#include <string>

#include "battlefield/ParcelRow.h"
#include "platform/core/Log.h"

ParcelMngr::ParcelMngr() = default;
ParcelMngr::~ParcelMngr() = default;

void ParcelMngr::awake() { ins = this; }

void ParcelMngr::onDestroy() {
  // A manager destroyed after its successor awoke must not unregister the successor.
  if (ins == this) ins = nullptr;
}

void ParcelMngr::BuildGrid(int iColCount, int iRowCount, const std::vector<ParcelStates>& listState) {
  if (iColCount < 0 || iRowCount < 0) {
    engine::Log::write("ParcelMngr->BuildGrid : negative grid size");
    // Zero makes an empty grid and keeps the casts to size_t below from wrapping to huge sizes.
    iColCount = iRowCount = 0;
  }
  const std::size_t nExpected = static_cast<std::size_t>(iColCount) * static_cast<std::size_t>(iRowCount);
  if (listState.size() != nExpected) {
    engine::Log::write("ParcelMngr->BuildGrid : " + std::to_string(listState.size()) + " states for " +
                       std::to_string(nExpected) + " parcels");
  }
  bool bBadState = false;
  listParcelRow.assign(static_cast<std::size_t>(iRowCount), ParcelRow{});
  for (int y = 0; y < iRowCount; ++y) {
    auto& row = listParcelRow[static_cast<std::size_t>(y)].listParcel;
    row.reserve(static_cast<std::size_t>(iColCount));
    for (int x = 0; x < iColCount; ++x) {
      // The list is row-major: with 4 columns, parcel (1, 2) reads entry 2 * 4 + 1 = 9.
      const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(iColCount) + static_cast<std::size_t>(x);
      ParcelStates s = i < listState.size() ? listState[i] : ParcelStates::Disable;
      // Turret is refused too, because a parcel in that state needs a turret pointer and none
      // exists yet.
      if (s != ParcelStates::Empty && s != ParcelStates::Disable && s != ParcelStates::Way) {
        bBadState = true;
        s = ParcelStates::Disable;
      }
      row.emplace_back(x, y, s);
    }
  }
  if (bBadState) engine::Log::write("ParcelMngr->BuildGrid : starting states are Empty, Disable or Way");
}

int ParcelMngr::GetColCount() const {
  return listParcelRow.empty() ? 0 : static_cast<int>(listParcelRow.front().listParcel.size());
}

int ParcelMngr::GetRowCount() const { return static_cast<int>(listParcelRow.size()); }

Parcel* ParcelMngr::GetParcel(int x, int y) {
  if (y < 0 || y >= GetRowCount()) return nullptr;
  auto& row = listParcelRow[static_cast<std::size_t>(y)].listParcel;
  if (x < 0 || x >= static_cast<int>(row.size())) return nullptr;
  return &row[static_cast<std::size_t>(x)];
}

bool ParcelMngr::WorldPointToParcel(engine::Vec2 v, int& x, int& y) const {
  const int c = GetColCount();
  const int r = GetRowCount();
  // Far outside (or not a number): refuse before the conversion to int could overflow.
  if (!(std::fabs(v.x) < 1.0e6f) || !(std::fabs(v.y) < 1.0e6f)) {
    x = y = -1;
    return false;
  }
  // Floor, because a bare cast rounds towards zero: with 10 columns, x = -0.5 gives -1 + 5 = 4,
  // where the cast would give 5.
  x = static_cast<int>(std::floor(v.x)) + c / 2;
  y = static_cast<int>(std::floor(v.y)) + r / 2;
  return x >= 0 && x <= c - 1 && y >= 0 && y <= r - 1;
}
