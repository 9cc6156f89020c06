#pragma once
// ParcelMngr: the battlefield's grid of square parcels, one world unit each, centred on the world
// origin, and what each parcel allows (build a turret, lay a mine, nothing).
//
// One per level scene (static `ins`, set at creation, cleared when its scene goes). The scene
// builder lays the grid out once, from the level file, before the scene starts; during play only
// turret and mine occupancy changes, through the parcels' own operations (Parcel.h). The build
// menu, the placement preview and the in-level input read the rows directly:
// `listParcelRow[y].listParcel[x]` is parcel (x, y), column x from the left, row y from the bottom.
// Include battlefield/ParcelRow.h to walk them.
//
// Parcels live in the rows for the scene's life: a `Parcel*` (a mine keeps one) stays valid until
// the grid is laid out again, which only a scene builder does.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Parcel;
struct ParcelRow;

class ParcelMngr : public engine::Component {
 public:
  enum class ParcelStates {
    None = -1,
    Empty = 0,    // free: a turret may be built here
    Disable = 1,  // blocked: nothing may be built or laid
    Turret = 2,   // a turret stands here
    Way = 3,      // part of an enemy way: a ground mine may be laid here
  };

  static inline ParcelMngr* ins = nullptr;

  // Authoring switch of the level editor; nothing at run time reads it.
  bool bEditorActive = false;
  // Index 0 = bottom row. All rows have the same length.
  std::vector<ParcelRow> listParcelRow;
  // Which way tile set the way parcels are drawn with, and how many sets there are (authoring data).
  int iWaySpriteSetNo = 0;
  int iWaySpriteSetCount = 0;

  ParcelMngr();
  ~ParcelMngr() override;

  // Lays out a grid of iColCount × iRowCount parcels; listState holds their states row by row,
  // bottom row first, each row from the left. Every parcel starts without turret or mine. Only
  // Empty, Disable and Way are accepted as starting states: anything else (or a list of the wrong
  // length) is logged and the parcel becomes Disable.
  void BuildGrid(int iColCount, int iRowCount, const std::vector<ParcelStates>& listState);

  // c: the length of row 0; r: the number of rows.
  int GetColCount() const;
  int GetRowCount() const;

  // Parcel (x, y), or null outside the grid.
  Parcel* GetParcel(int x, int y);

  // The parcel under a world point: x = ⌊world x⌋ + c div 2, y = ⌊world y⌋ + r div 2. False (and x,
  // y as computed) when that lies outside the grid. The exact inverse of ScrMngr.ParcelToWorld for
  // even c and r.
  bool WorldPointToParcel(engine::Vec2 v, int& x, int& y) const;

 protected:
  void awake() override;
  void onDestroy() override;
};
