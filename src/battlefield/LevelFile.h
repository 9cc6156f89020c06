#pragma once
// LevelFile: the battlefield of one level as stored in assets/levels/level_NNN.json (NNN = 001 …
// 100), checked in full when it is read.
//
// The level scene builder loads the file of its level and lays out the scene from it: the parcel
// grid (ParcelMngr.BuildGrid), the ways, the pool sizes, the decoration and any preplaced turrets.
// The level generator (tools/levelgen) writes the files; a hand-edited file goes through the same
// checks. A file that fails gives no level at all, only a message that names the file and the first
// thing wrong with it, so the builder can log it and fall back. Reading happens once, while a scene
// is built; nothing here runs during play.
//
// The format (every field required unless marked optional; unknown fields are refused, so a typo
// never passes silently):
//
//   {
//     "format": 1,
//     "level": 7,                          // 1..100, and NNN of the file name when it has one
//     "grid": { "cols": 16, "rows": 10 },  // even, 2..16 × 2..10: 16 × 10 fills the view
//     "waySpriteSet": "dirt",              // way tile art: "dirt" or "stone"
//     "parcels": [                         // one string per row, TOP row first (as it looks),
//       "################",                // one character per parcel, left column first:
//       "....====........",                //   '.' Empty   '#' Disable   '=' Way
//       ...                                // the last string is row 0, the bottom row
//     ],
//     "ways": [                            // 1 or more, in the order the waves refer to them
//       { "type": "ground", "points": [[-8.5, 0.5], [2.5, 0.5], [2.5, 5.5]] },
//       { "type": "air",    "points": [[-9.0, 3.0], [9.0, -1.0]] }
//     ],
//     "pools": { "poolerEnemy": 24, "poolerEnemyAir": 8, "poolerBulletIce": 12, "poolerRocket": 24,
//                "poolerPlasma": 12, "poolerFlame": 16, "poolerAcid": 16, "poolerGroundBomb": 6,
//                "poolerWayArrow": 2, "poolerTurret": 8 },   // 1..1000 each; poolerTurret per type
//     "decoration": [                      // optional
//       { "kind": "blocked_rocks", "pos": [3.5, 1.5] },
//       { "kind": "deco_tree_pine", "pos": [3.3, 1.7], "rot": 40 }     // "rot" optional, degrees
//     ],
//     "turrets": [                         // optional: preplaced turrets (tests, demo levels)
//       { "type": "Gun", "parcel": [3, 4], "level": 0, "bAutoActivate": true }
//     ]
//   }
//
// Positions are world units: the grid is centred on the origin, one unit per parcel, so on a
// 16 × 10 grid parcel centres run from (−7.5, −4.5) to (7.5, 4.5).
//
// Ground ways: at least two points, each on the centre of a Way parcel, joined by straight
// (axis-aligned) runs of Way parcels. The first and the last point may instead lie one parcel beyond
// an edge, so enemies walk into and out of view. Every Way parcel lies on some ground way.
// Air ways: at least two points anywhere within kAirMargin units around the field; no parcel
// constraints. Consecutive points of any way differ.
// Decoration: "blocked_*" kinds cover one parcel and sit on its centre; "deco_*" kinds sit anywhere
// on one; either way the parcel is Disable. Kinds are the art names of assets/battlefield.
// Turrets: a TurretTypes name, an Empty parcel (no two turrets share one), a level 0..2.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "battlefield/ParcelMngr.h"
#include "combat/TurUpgMngr.h"
#include "platform/core/Math.h"

class LevelFile {
 public:
  using ParcelStates = ParcelMngr::ParcelStates;
  using TurretTypes = TurUpgMngr::TurretTypes;

  static constexpr int iLevelCount = 100;
  static constexpr int iFormat = 1;
  static constexpr int iMaxColCount = 16;
  static constexpr int iMaxRowCount = 10;
  // How far beyond the field's edges an air way may run, in world units.
  static constexpr float kAirMargin = 2.0f;

  struct WayData {
    bool bAir = false;
    std::vector<engine::Vec2> listPoints;
    // Sum of the segment lengths: what the way's speed multiplier is made from.
    float GetLength() const;
  };

  struct PoolSizes {
    int iEnemy = 1;
    int iEnemyAir = 1;
    int iBulletIce = 1;
    int iRocket = 1;
    int iPlasma = 1;
    int iFlame = 1;
    int iAcid = 1;
    int iGroundBomb = 1;
    int iWayArrow = 1;
    int iTurret = 1;  // each turret type's pool
  };

  struct Decoration {
    std::string sKind;
    engine::Vec2 vPos{};
    float fRot = 0.0f;
  };

  struct TurretData {
    TurretTypes turretType = TurretTypes::None;
    int iParcelX = 0;
    int iParcelY = 0;
    int iLevel = 0;
    bool bAutoActivate = false;
  };

  // What Load and Parse give: the level when bOk, else only the message ("<file>: <what is wrong>").
  struct Result;

  int iLevelNo = 0;
  int iColCount = 0;
  int iRowCount = 0;
  // Row by row, bottom row first, each row from the left: the order ParcelMngr.BuildGrid takes.
  std::vector<ParcelStates> listParcelState;
  int iWaySpriteSetNo = 0;
  std::vector<WayData> listWay;
  PoolSizes pools;
  std::vector<Decoration> listDecoration;
  std::vector<TurretData> listTurret;

  // The state of parcel (x, y); None outside the grid.
  ParcelStates GetState(int x, int y) const;

  // Reads and checks a file; its path as given names it in the message.
  static Result Load(const std::filesystem::path& path);
  // Checks text already read; sFileName names it in the message (and, when it has the form
  // level_NNN.json, must agree with the "level" field).
  static Result Parse(std::string_view sText, const std::string& sFileName);

  // "level_007.json" for level 7 (levels counted from 1, as the player sees them).
  static std::string FileName(int iLevelNo);
  // The way tile sets, by iWaySpriteSetNo.
  static const std::vector<std::string>& WaySpriteSetNames();
  // The decoration kinds a file may use.
  static const std::vector<std::string>& DecorationKinds();
};

struct LevelFile::Result {
  bool bOk = false;
  std::string sMessage;
  LevelFile level;
};
