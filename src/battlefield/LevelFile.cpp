/*
 * Turns the JSON text of one level into a filled LevelFile, or into a message naming the first
 * fault. Load reads the file and hands its text to Parse, which builds a JSON tree and lets a
 * Checker walk it, writing checked values straight into the result's level. The helper functions
 * each check one JSON value and throw a Fault when it does not fit; Parse catches that, empties
 * the half-filled level and returns the message. The walk has a fixed order, because ways,
 * decoration and turrets are tested against the grid size and parcel states stored before them.
 */
#include "battlefield/LevelFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "platform/core/Excerpt.h"

namespace {

using json = nlohmann::json;
using ParcelStates = LevelFile::ParcelStates;

// The checks stop at the first fault: one precise message is worth more than a list of echoes of it.
struct Fault {
  std::string sWhat;
};

// Being [[noreturn]] lets callers use it as the last word of a branch: the code after a failed
// check can rely on the check having passed, with no return value to test.
[[noreturn]] void Fail(std::string sWhat) { throw Fault{std::move(sWhat)}; }

// %g drops trailing zeros, so -8.5 appears in a message as "-8.5" and not as "-8.500000".
std::string Num(float f) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
  return buf;
}

std::string Point(engine::Vec2 v) { return "(" + Num(v.x) + ", " + Num(v.y) + ")"; }

std::string Cell(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// The integer test has to come first, because is_number() is true for integers as well.
const char* TypeName(const json& j) {
  if (j.is_number_integer()) return "an integer";
  if (j.is_number()) return "a number";
  return j.type_name();
}

// Field access that names the field in full ("ways[2].points") in every message.
const json& Field(const json& obj, const std::string& sPath, const char* sKey) {
  // find is used because the const operator[] of the JSON library must not be given a key that is
  // absent. sPath is either empty or ends with a dot, so it can be joined to the key as it is.
  auto it = obj.find(sKey);
  if (it == obj.end()) Fail("missing field \"" + sPath + sKey + "\"");
  return *it;
}

// Compares every key present with the known list, so a new field of the format has to be added to
// the list at the call as well as read there; otherwise files that use it are refused.
void OnlyFields(const json& obj, const std::string& sPath, std::initializer_list<const char*> listKnown) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    const bool bKnown =
        std::any_of(listKnown.begin(), listKnown.end(), [&](const char* s) { return it.key() == s; });
    if (!bKnown) Fail("unknown field " + engine::Excerpt(sPath + it.key()));
  }
}

const json& Object(const json& j, const std::string& sName) {
  if (!j.is_object()) Fail("field \"" + sName + "\" must be an object, not " + TypeName(j));
  return j;
}

const json& Array(const json& j, const std::string& sName) {
  if (!j.is_array()) Fail("field \"" + sName + "\" must be an array, not " + TypeName(j));
  return j;
}

// Both limits are inclusive. A number written as 16.0 is refused, since the JSON library stores it
// as a floating-point value.
int Int(const json& j, const std::string& sName, int iMin, int iMax) {
  if (!j.is_number_integer()) Fail("field \"" + sName + "\" must be an integer, not " + TypeName(j));
  // Read as long long so that the range is tested before narrowing: 4294967297 is reported as out
  // of range instead of wrapping to 1 in a 32-bit int.
  const auto v = j.get<long long>();
  if (v < iMin || v > iMax) {
    Fail("field \"" + sName + "\" is " + std::to_string(v) + ", expected " + std::to_string(iMin) + ".." +
         std::to_string(iMax));
  }
  return static_cast<int>(v);
}

float Real(const json& j, const std::string& sName) {
  if (!j.is_number()) Fail("field \"" + sName + "\" must be a number, not " + TypeName(j));
  const double d = j.get<double>();
  // The limit of a million also keeps later steps in range: CentreCell and Decorations convert
  // shifted coordinates to int.
  if (!std::isfinite(d) || std::fabs(d) > 1.0e6) Fail("field \"" + sName + "\" is out of range");
  return static_cast<float>(d);
}

// Returns a reference into the JSON tree, not a copy, so it is valid only while that tree lives.
// Parse keeps the tree until the checks are done.
const std::string& String(const json& j, const std::string& sName) {
  if (!j.is_string()) Fail("field \"" + sName + "\" must be a string, not " + TypeName(j));
  return j.get_ref<const std::string&>();
}

bool Bool(const json& j, const std::string& sName) {
  if (!j.is_boolean()) Fail("field \"" + sName + "\" must be true or false, not " + TypeName(j));
  return j.get<bool>();
}

engine::Vec2 Pair(const json& j, const std::string& sName) {
  // The size is tested before j[0] and j[1] are read, because indexing a const JSON array past its
  // end is undefined.
  if (!j.is_array() || j.size() != 2) Fail("field \"" + sName + "\" must be a pair [x, y]");
  return {Real(j[0], sName + "[0]"), Real(j[1], sName + "[1]")};
}

// sName may begin with a dot: Indexed(".points", 0) after "ways[2]" gives "ways[2].points[0]".
std::string Indexed(const char* sName, std::size_t i) { return std::string(sName) + "[" + std::to_string(i) + "]"; }

// Turrets casts a name's position here to TurretTypes ("Laser" becomes 3), so the order must
// follow that enum. With fewer names than iTurretCount the rest would be null pointers, which the
// search there would compare with a string.
const char* const kTurretNames[TurUpgMngr::iTurretCount] = {"Gun",    "Mach",  "Gaus", "Laser",  "Slow", "Canon",
                                                            "Plasma", "Flame", "Acid", "Rocket", "Tesla"};

// The number NNN of a file named level_NNN.json, or 0.
int LevelNoOfFileName(const std::string& sFileName) {
  const std::string sBase = std::filesystem::path(sFileName).filename().string();
  // The length is 6 for "level_", 3 digits and 5 for ".json", 14 in all. Testing it first means
  // the compare at position 9 and the digit loop stay inside the string.
  if (sBase.size() != 14 || sBase.rfind("level_", 0) != 0 || sBase.compare(9, 5, ".json") != 0) return 0;
  int iNo = 0;
  for (std::size_t i = 6; i < 9; ++i) {
    if (sBase[i] < '0' || sBase[i] > '9') return 0;
    iNo = iNo * 10 + (sBase[i] - '0');
  }
  // "level_042.json" builds up 0, 4, 42. "level_000.json" gives 0 too and so counts as a name
  // without a number.
  return iNo;
}

// Walks the JSON tree and fills the LevelFile it was given as it goes. A Fault can leave that
// level partly filled, so the caller must discard it when Run throws. The parse steps append to
// the level's lists, so it should start out empty.
class Checker {
 public:
  explicit Checker(LevelFile& level) : level_(level) {}

  // Grid must run before Parcels, which needs the size, and Parcels before Ways, Decorations and
  // Turrets, which look up parcel states. SpriteSet and Pools depend on no other step.
  void Run(const json& root) {
    if (!root.is_object()) Fail(std::string("the file must hold one JSON object, not ") + TypeName(root));
    OnlyFields(root, "", {"format", "level", "grid", "waySpriteSet", "parcels", "ways", "pools", "decoration",
                          "turrets"});
    // The wide range lets a whole number such as 2 reach the clearer "not supported" message below
    // instead of a range error.
    const int iFormat = Int(Field(root, "", "format"), "format", 1, 1000);
    if (iFormat != LevelFile::iFormat) Fail("format " + std::to_string(iFormat) + " is not supported");
    level_.iLevelNo = Int(Field(root, "", "level"), "level", 1, LevelFile::iLevelCount);
    Grid(Field(root, "", "grid"));
    SpriteSet(Field(root, "", "waySpriteSet"));
    Parcels(Field(root, "", "parcels"));
    Ways(Field(root, "", "ways"));
    Pools(Field(root, "", "pools"));
    if (root.contains("decoration")) Decorations(root["decoration"]);
    if (root.contains("turrets")) Turrets(root["turrets"]);
  }

 private:
  void Grid(const json& j) {
    Object(j, "grid");
    OnlyFields(j, "grid.", {"cols", "rows"});
    const int c = Int(Field(j, "grid.", "cols"), "grid.cols", 2, LevelFile::iMaxColCount);
    const int r = Int(Field(j, "grid.", "rows"), "grid.rows", 2, LevelFile::iMaxRowCount);
    // With an even count the half is whole, so a parcel centre always ends in .5: with 16 columns,
    // column 0 has its centre at 0 + 0.5 - 8 = -7.5.
    if (c % 2 != 0 || r % 2 != 0) {
      Fail("grid is " + std::to_string(c) + " x " + std::to_string(r) +
           ": columns and rows must be even, so that parcels and world points map exactly");
    }
    level_.iColCount = c;
    level_.iRowCount = r;
  }

  void SpriteSet(const json& j) {
    const std::string& s = String(j, "waySpriteSet");
    const auto& listNames = LevelFile::WaySpriteSetNames();
    const auto it = std::find(listNames.begin(), listNames.end(), s);
    if (it == listNames.end()) Fail("unknown waySpriteSet " + engine::Excerpt(s));
    // The position in the name list is the stored number, so "stone" gives 1.
    level_.iWaySpriteSetNo = static_cast<int>(it - listNames.begin());
  }

  void Parcels(const json& j) {
    Array(j, "parcels");
    const int c = level_.iColCount;
    const int r = level_.iRowCount;
    if (static_cast<int>(j.size()) != r) {
      Fail("parcels has " + std::to_string(j.size()) + " rows, grid.rows is " + std::to_string(r));
    }
    // Sized in full before the loop, which writes by index and starts with the highest row.
    level_.listParcelState.assign(static_cast<std::size_t>(c) * static_cast<std::size_t>(r), ParcelStates::Empty);
    for (std::size_t iLine = 0; iLine < j.size(); ++iLine) {
      const std::string sName = Indexed("parcels", iLine);
      const std::string& sRow = String(j[iLine], sName);
      const int y = r - 1 - static_cast<int>(iLine);  // the file lists the top row first
      if (static_cast<int>(sRow.size()) != c) {
        Fail(sName + " (row " + std::to_string(y) + ") has " + std::to_string(sRow.size()) +
             " characters, grid.cols is " + std::to_string(c));
      }
      for (int x = 0; x < c; ++x) {
        ParcelStates s = ParcelStates::None;
        switch (sRow[static_cast<std::size_t>(x)]) {
          case '.': s = ParcelStates::Empty; break;
          case '#': s = ParcelStates::Disable; break;
          case '=': s = ParcelStates::Way; break;
          default:
            Fail(sName + " (row " + std::to_string(y) + "): unknown parcel character " +
                 engine::Excerpt(sRow.substr(static_cast<std::size_t>(x), 1)) + " at column " + std::to_string(x) +
                 " (use '.' Empty, '#' Disable, '=' Way)");
        }
        // Same layout as GetState and Index: with 16 columns, parcel (2, 5) is at 5 * 16 + 2 = 82.
        // The None that s starts with is never stored, since an unknown character throws.
        level_.listParcelState[static_cast<std::size_t>(y * c + x)] = s;
      }
    }
  }

  // Does the checks common to both kinds of way, then leaves the rest to AirWay or GroundWay,
  // which may count on at least two points with no two neighbours equal.
  void Ways(const json& j) {
    Array(j, "ways");
    if (j.empty()) Fail("ways is empty: a level needs at least one way");
    // One flag per parcel, shared by all ways of the level; GroundWay sets them.
    listCrossed_.assign(level_.listParcelState.size(), false);
    for (std::size_t k = 0; k < j.size(); ++k) {
      const std::string sName = Indexed("ways", k);
      Object(j[k], sName);
      OnlyFields(j[k], sName + ".", {"type", "points"});
      const std::string& sType = String(Field(j[k], sName + ".", "type"), sName + ".type");
      LevelFile::WayData way;
      if (sType == "air") {
        way.bAir = true;
      } else if (sType != "ground") {
        Fail(sName + ".type is " + engine::Excerpt(sType) + ", expected \"ground\" or \"air\"");
      }
      const json& points = Array(Field(j[k], sName + ".", "points"), sName + ".points");
      for (std::size_t i = 0; i < points.size(); ++i) way.listPoints.push_back(Pair(points[i], sName + Indexed(".points", i)));
      if (way.listPoints.size() < 2) {
        Fail(sName + " has " + std::to_string(way.listPoints.size()) + " point(s): a way needs at least two");
      }
      for (std::size_t i = 1; i < way.listPoints.size(); ++i) {
        if (way.listPoints[i] == way.listPoints[i - 1]) {
          Fail(sName + " segment " + std::to_string(i - 1) + " has zero length: points " + std::to_string(i - 1) +
               " and " + std::to_string(i) + " are both " + Point(way.listPoints[i]));
        }
      }
      if (way.bAir) {
        AirWay(way, sName);
      } else {
        GroundWay(way, sName);
      }
      level_.listWay.push_back(std::move(way));
    }
    // This has to wait until every way is read, since a parcel missed by one ground way may be
    // crossed by a later one. A level with air ways only can therefore have no Way parcels.
    for (int y = 0; y < level_.iRowCount; ++y) {
      for (int x = 0; x < level_.iColCount; ++x) {
        if (level_.GetState(x, y) == ParcelStates::Way && !listCrossed_[Index(x, y)]) {
          Fail("parcel " + Cell(x, y) + " is a Way parcel that no ground way crosses");
        }
      }
    }
  }

  // Testing the points is enough: the allowed area is a rectangle, so a straight line between two
  // points in it stays in it. On a 16 x 10 grid x may run from -10 to 10 and y from -7 to 7.
  void AirWay(const LevelFile::WayData& way, const std::string& sName) {
    const float fHalfW = static_cast<float>(level_.iColCount) * 0.5f + LevelFile::kAirMargin;
    const float fHalfH = static_cast<float>(level_.iRowCount) * 0.5f + LevelFile::kAirMargin;
    for (std::size_t i = 0; i < way.listPoints.size(); ++i) {
      const engine::Vec2 v = way.listPoints[i];
      if (std::fabs(v.x) > fHalfW || std::fabs(v.y) > fHalfH) {
        Fail(sName + Indexed(".points", i) + " " + Point(v) + " is more than " + Num(LevelFile::kAirMargin) +
             " units outside the field");
      }
    }
  }

  // The parcel whose centre v is, as a column and row that may lie outside the grid; false when v is
  // not on a centre.
  bool CentreCell(engine::Vec2 v, int& x, int& y) const {
    // Undoes the centring of the grid: with 16 columns, x = 2.5 gives 2.5 + 8 - 0.5 = column 10,
    // and x = -8.5 gives column -1, one beyond the left edge.
    const float fX = v.x + static_cast<float>(level_.iColCount) * 0.5f - 0.5f;
    const float fY = v.y + static_cast<float>(level_.iRowCount) * 0.5f - 0.5f;
    // Rounds to the nearest whole number, because truncation would turn 9.9999 into 9. The
    // tolerance below then decides whether the point counts as a centre; x and y are set either
    // way.
    x = static_cast<int>(std::lround(fX));
    y = static_cast<int>(std::lround(fY));
    return std::fabs(fX - static_cast<float>(x)) <= 1.0e-3f && std::fabs(fY - static_cast<float>(y)) <= 1.0e-3f;
  }

  bool Inside(int x, int y) const { return x >= 0 && x < level_.iColCount && y >= 0 && y < level_.iRowCount; }

  // One parcel beyond an edge, not beyond a corner.
  bool JustBeyondEdge(int x, int y) const {
    const bool bColIn = x >= 0 && x < level_.iColCount;
    const bool bRowIn = y >= 0 && y < level_.iRowCount;
    return (bRowIn && (x == -1 || x == level_.iColCount)) || (bColIn && (y == -1 || y == level_.iRowCount));
  }

  // Only for parcels inside the grid: a negative result would turn into a huge index.
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y * level_.iColCount + x); }

  // Works in two passes: first each point is turned into a cell and checked, then each segment is
  // walked cell by cell to check the parcels between the points and mark them as crossed.
  void GroundWay(const LevelFile::WayData& way, const std::string& sName) {
    const std::size_t nLast = way.listPoints.size() - 1;
    std::vector<std::pair<int, int>> listCell;
    for (std::size_t i = 0; i <= nLast; ++i) {
      const std::string sPoint = sName + Indexed(".points", i) + " " + Point(way.listPoints[i]);
      int x = 0;
      int y = 0;
      if (!CentreCell(way.listPoints[i], x, y)) Fail(sPoint + " is not on a parcel centre");
      if (Inside(x, y)) {
        if (level_.GetState(x, y) != ParcelStates::Way) {
          Fail(sPoint + " lies on parcel " + Cell(x, y) + ", which is not a Way parcel");
        }
      } else if (!((i == 0 || i == nLast) && JustBeyondEdge(x, y))) {
        Fail(sPoint + " lies outside the grid: only the first and the last point may, one parcel beyond an edge");
      }
      listCell.emplace_back(x, y);
    }
    for (std::size_t i = 0; i < nLast; ++i) {
      const auto [x0, y0] = listCell[i];
      const auto [x1, y1] = listCell[i + 1];
      const std::string sSegment = sName + " segment " + std::to_string(i) + " from " + Point(way.listPoints[i]) +
                                   " to " + Point(way.listPoints[i + 1]);
      // The walk below relies on this: a step along both axes could miss the end cell, as from (0,
      // 0) to (2, 1), and the loop would not stop there.
      if (x0 != x1 && y0 != y1) Fail(sSegment + " is not straight (axis-aligned)");
      // The sign of the difference, -1, 0 or 1, so the walk moves one parcel at a time along one
      // axis.
      const int dx = (x1 > x0) - (x1 < x0);
      const int dy = (y1 > y0) - (y1 < y0);
      // The exit test sits at the bottom so that the end cell is checked and marked too. From
      // (-8.5, 0.5) to (2.5, 0.5) on a 16 x 10 grid the walk goes from cell (-1, 5) to (10, 5): 12
      // cells, of which the 11 inside are marked.
      for (int x = x0, y = y0;; x += dx, y += dy) {
        // Ends outside the grid have already passed the point check, so they are let through here.
        // A cell between them is not: a way from (-1, 0) to (-1, 5) runs along the outside and
        // fails at (-1, 1).
        const bool bEnd = (x == x0 && y == y0) || (x == x1 && y == y1);
        if (Inside(x, y)) {
          if (level_.GetState(x, y) != ParcelStates::Way) {
            Fail(sSegment + " crosses parcel " + Cell(x, y) + ", which is not a Way parcel");
          }
          listCrossed_[Index(x, y)] = true;
        } else if (!bEnd) {
          Fail(sSegment + " runs outside the grid at " + Cell(x, y));
        }
        if (x == x1 && y == y1) break;
      }
    }
  }

  void Pools(const json& j) {
    Object(j, "pools");
    OnlyFields(j, "pools.", {"poolerEnemy", "poolerEnemyAir", "poolerBulletIce", "poolerRocket", "poolerPlasma",
                             "poolerFlame", "poolerAcid", "poolerGroundBomb", "poolerWayArrow", "poolerTurret"});
    LevelFile::PoolSizes& p = level_.pools;
    // Takes the key once for both the lookup and the message. A missing size is a fault, so the
    // defaults of PoolSizes do not survive a successful check.
    auto size = [&](const char* sKey) { return Int(Field(j, "pools.", sKey), std::string("pools.") + sKey, 1, 1000); };
    p.iEnemy = size("poolerEnemy");
    p.iEnemyAir = size("poolerEnemyAir");
    p.iBulletIce = size("poolerBulletIce");
    p.iRocket = size("poolerRocket");
    p.iPlasma = size("poolerPlasma");
    p.iFlame = size("poolerFlame");
    p.iAcid = size("poolerAcid");
    p.iGroundBomb = size("poolerGroundBomb");
    p.iWayArrow = size("poolerWayArrow");
    p.iTurret = size("poolerTurret");
  }

  void Decorations(const json& j) {
    Array(j, "decoration");
    const auto& listKinds = LevelFile::DecorationKinds();
    for (std::size_t i = 0; i < j.size(); ++i) {
      const std::string sName = Indexed("decoration", i);
      Object(j[i], sName);
      OnlyFields(j[i], sName + ".", {"kind", "pos", "rot"});
      LevelFile::Decoration d;
      d.sKind = String(Field(j[i], sName + ".", "kind"), sName + ".kind");
      if (std::find(listKinds.begin(), listKinds.end(), d.sKind) == listKinds.end()) {
        Fail(sName + ": unknown kind " + engine::Excerpt(d.sKind));
      }
      d.vPos = Pair(Field(j[i], sName + ".", "pos"), sName + ".pos");
      // Without "rot" the angle keeps the 0 that Decoration starts with.
      if (j[i].contains("rot")) d.fRot = Real(j[i]["rot"], sName + ".rot");
      // No half is subtracted here, unlike in CentreCell, because the parcel containing the point
      // is wanted, not the nearest centre: (3.3, 1.7) on a 16 x 10 grid gives 11.3 and 6.7, so
      // parcel (11, 6).
      const float fX = d.vPos.x + static_cast<float>(level_.iColCount) * 0.5f;
      const float fY = d.vPos.y + static_cast<float>(level_.iRowCount) * 0.5f;
      // floor, not a plain cast: -0.4 must become -1, outside the grid, whereas a cast would give
      // 0 and accept it.
      const int x = static_cast<int>(std::floor(fX));
      const int y = static_cast<int>(std::floor(fY));
      if (!Inside(x, y) || level_.GetState(x, y) != ParcelStates::Disable) {
        Fail(sName + " (" + d.sKind + " at " + Point(d.vPos) + ") is not on a Disable parcel");
      }
      // The prefix of the kind decides the rule, so a new kind named "blocked_..." comes under it
      // without a change here. Only the yes or no of CentreCell matters; cx and cy go unused.
      if (d.sKind.rfind("blocked_", 0) == 0) {
        int cx = 0;
        int cy = 0;
        if (!CentreCell(d.vPos, cx, cy)) Fail(sName + " (" + d.sKind + ") covers a parcel and must sit on its centre");
      }
      level_.listDecoration.push_back(std::move(d));
    }
  }

  void Turrets(const json& j) {
    Array(j, "turrets");
    for (std::size_t i = 0; i < j.size(); ++i) {
      const std::string sName = Indexed("turrets", i);
      Object(j[i], sName);
      OnlyFields(j[i], sName + ".", {"type", "parcel", "level", "bAutoActivate"});
      LevelFile::TurretData t;
      const std::string& sType = String(Field(j[i], sName + ".", "type"), sName + ".type");
      const auto* it = std::find(std::begin(kTurretNames), std::end(kTurretNames), sType);
      if (it == std::end(kTurretNames)) Fail(sName + ": unknown turret type " + engine::Excerpt(sType));
      t.turretType = static_cast<LevelFile::TurretTypes>(it - std::begin(kTurretNames));
      const json& parcel = Field(j[i], sName + ".", "parcel");
      if (!parcel.is_array() || parcel.size() != 2) Fail("field \"" + sName + ".parcel\" must be a pair [x, y]");
      // The range is wider than any grid so that a parcel such as (16, 3) gets the "outside the
      // grid" message below, which names both coordinates.
      t.iParcelX = Int(parcel[0], sName + ".parcel[0]", -1000, 1000);
      t.iParcelY = Int(parcel[1], sName + ".parcel[1]", -1000, 1000);
      t.iLevel = Int(Field(j[i], sName + ".", "level"), sName + ".level", 0, TurUpgMngr::iTurretLevelCount - 1);
      t.bAutoActivate = Bool(Field(j[i], sName + ".", "bAutoActivate"), sName + ".bAutoActivate");
      if (!Inside(t.iParcelX, t.iParcelY)) Fail(sName + ": parcel " + Cell(t.iParcelX, t.iParcelY) + " is outside the grid");
      if (level_.GetState(t.iParcelX, t.iParcelY) != ParcelStates::Empty) {
        Fail(sName + ": parcel " + Cell(t.iParcelX, t.iParcelY) + " is not an Empty parcel");
      }
      // listTurret holds just the turrets already accepted, so of two on one parcel the later
      // entry is the one reported.
      for (const LevelFile::TurretData& other : level_.listTurret) {
        if (other.iParcelX == t.iParcelX && other.iParcelY == t.iParcelY) {
          Fail(sName + ": parcel " + Cell(t.iParcelX, t.iParcelY) + " already has a turret");
        }
      }
      level_.listTurret.push_back(t);
    }
  }

  // Belongs to the caller and must outlive the checker.
  LevelFile& level_;
  // Laid out as Index gives it; empty until Ways sizes it.
  std::vector<bool> listCrossed_;
};

}  // namespace

// Starting at 1 gives 0 for a way with no point or one. The points (-8.5, 0.5), (2.5, 0.5), (2.5,
// 5.5) give 11 + 5 = 16.
float LevelFile::WayData::GetLength() const {
  float fLength = 0.0f;
  for (std::size_t i = 1; i < listPoints.size(); ++i) fLength += engine::Vec2::distance(listPoints[i - 1], listPoints[i]);
  return fLength;
}

LevelFile::ParcelStates LevelFile::GetState(int x, int y) const {
  if (x < 0 || x >= iColCount || y < 0 || y >= iRowCount) return ParcelStates::None;
  const std::size_t i = static_cast<std::size_t>(y * iColCount + x);
  // The counts and the list are separate public fields, and Grid sets the counts before Parcels
  // fills the list, so the index is tested against the list as well.
  return i < listParcelState.size() ? listParcelState[i] : ParcelStates::None;
}

LevelFile::Result LevelFile::Load(const std::filesystem::path& path) {
  // Binary mode passes the bytes on without newline translation. An empty file is not caught here:
  // it reaches Parse as empty text and ends as a syntax error.
  std::ifstream in(path, std::ios::binary);
  if (!in) return Result{false, path.string() + ": cannot open the file", {}};
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return Result{false, path.string() + ": cannot read the file", {}};
  return Parse(text.str(), path.string());
}

LevelFile::Result LevelFile::Parse(std::string_view sText, const std::string& sFileName) {
  // bOk starts false and is set only at the very end, so each early return reports a failure.
  Result result;
  json root;
  try {
    root = json::parse(sText.begin(), sText.end());
  } catch (const json::parse_error& e) {
    result.sMessage = sFileName + ": JSON syntax error: " + engine::Excerpt(e.what(), 160);
    return result;
  } catch (const json::exception& e) {
    // A number beyond the range of a double (1e400) and the like: the file is just as broken.
    result.sMessage = sFileName + ": JSON error: " + engine::Excerpt(e.what(), 160);
    return result;
  }
  try {
    // The checker writes into result.level directly, which is why both handlers below put an empty
    // level back.
    Checker(result.level).Run(root);
    const int iNameNo = LevelNoOfFileName(sFileName);
    // Comes after Run, which sets iLevelNo. A file level_007.json with "level": 8 is refused; a
    // name of another form gives 0 and skips the test.
    if (iNameNo != 0 && iNameNo != result.level.iLevelNo) {
      Fail("level is " + std::to_string(result.level.iLevelNo) + " but the file is " + FileName(iNameNo));
    }
  } catch (const Fault& fault) {
    result.sMessage = sFileName + ": " + fault.sWhat;
    result.level = LevelFile{};
    return result;
  } catch (const json::exception& e) {
    result.sMessage = sFileName + ": JSON error: " + engine::Excerpt(e.what(), 160);
    result.level = LevelFile{};
    return result;
  }
  result.bOk = true;
  return result;
}

std::string LevelFile::FileName(int iLevelNo) {
  char buf[32];
  // Pads to three digits, 7 to "007", the form LevelNoOfFileName reads back.
  std::snprintf(buf, sizeof buf, "level_%03d.json", iLevelNo);
  return buf;
}

// The order carries meaning, since a name's position is stored as iWaySpriteSetNo: add new sets at
// the end to keep the existing numbers. The list is built on the first call and lives until the
// program ends, so the reference stays valid.
const std::vector<std::string>& LevelFile::WaySpriteSetNames() {
  static const std::vector<std::string> listNames = {"dirt", "stone"};
  return listNames;
}

// Order does not matter here, as a decoration stores the kind by name, but the "blocked_" prefix
// does: Decorations requires those kinds to sit on a parcel centre.
const std::vector<std::string>& LevelFile::DecorationKinds() {
  static const std::vector<std::string> listKinds = {
      "blocked_bushes",  "blocked_crater",  "blocked_logs",  "blocked_rocks",    "blocked_water",
      "deco_barrel",     "deco_bush",       "deco_crate",    "deco_rock_large",  "deco_rock_small",
      "deco_sandbags",   "deco_stump",      "deco_tree_pine", "deco_tree_round",
  };
  return listKinds;
}
