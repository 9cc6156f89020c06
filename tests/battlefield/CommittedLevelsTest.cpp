// The 100 committed level files: each loads, and together they keep the rules the level generator
// drafts them by (and that hand edits must keep too): row 0 blocked under the weapon bar, 1 to 4
// ways of 18 to 32 units, ground ways entering and leaving through the edges on their own parcels,
// room to defend every way, no way beginning or ending where the level screen covers the field, and
// a set that grows harder from a simple first level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battlefield/LevelFile.h"
#include "support/ScreenCover.h"

namespace {

using ParcelStates = LevelFile::ParcelStates;
using Cell = std::pair<int, int>;

std::vector<LevelFile> LoadAll() {
  std::vector<LevelFile> listLevel;
  for (int n = 1; n <= LevelFile::iLevelCount; ++n) {
    const std::string sPath = std::string(BM_SOURCE_DIR) + "/assets/levels/" + LevelFile::FileName(n);
    LevelFile::Result r = LevelFile::Load(sPath);
    EXPECT_TRUE(r.bOk) << r.sMessage;
    if (r.bOk) listLevel.push_back(std::move(r.level));
  }
  return listLevel;
}

const std::vector<LevelFile>& Levels() {
  static const std::vector<LevelFile> listLevel = LoadAll();
  return listLevel;
}

Cell CellOf(const LevelFile& l, engine::Vec2 v) {
  return {static_cast<int>(std::lround(v.x + static_cast<float>(l.iColCount) * 0.5f - 0.5f)),
          static_cast<int>(std::lround(v.y + static_cast<float>(l.iRowCount) * 0.5f - 0.5f))};
}

bool Inside(const LevelFile& l, Cell c) { return c.first >= 0 && c.first < l.iColCount && c.second >= 0 && c.second < l.iRowCount; }

// The parcels a ground way walks over, in walking order, without the two beyond the edges.
std::vector<Cell> WalkedCells(const LevelFile& l, const LevelFile::WayData& way) {
  std::vector<Cell> listCell;
  for (std::size_t i = 1; i < way.listPoints.size(); ++i) {
    Cell a = CellOf(l, way.listPoints[i - 1]);
    const Cell b = CellOf(l, way.listPoints[i]);
    const int dx = (b.first > a.first) - (b.first < a.first);
    const int dy = (b.second > a.second) - (b.second < a.second);
    if (i > 1) a = {a.first + dx, a.second + dy};  // the corner is already listed
    for (Cell c = a;; c = {c.first + dx, c.second + dy}) {
      if (Inside(l, c)) listCell.push_back(c);
      if (c == b) break;
    }
  }
  return listCell;
}

int EmptyCount(const LevelFile& l) {
  return static_cast<int>(std::count(l.listParcelState.begin(), l.listParcelState.end(), ParcelStates::Empty));
}

float SegmentDistance(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
  const engine::Vec2 ab = b - a;
  const float t = std::clamp(engine::Vec2::dot(p - a, ab) / ab.sqrLength(), 0.0f, 1.0f);
  return engine::Vec2::distance(p, a + ab * t);
}

engine::Vec2 Centre(const LevelFile& l, Cell c) {
  return {static_cast<float>(c.first) + 0.5f - static_cast<float>(l.iColCount) * 0.5f,
          static_cast<float>(c.second) + 0.5f - static_cast<float>(l.iRowCount) * 0.5f};
}

TEST(CommittedLevelsTest, EveryLevelLoadsWithTheFullViewAndRowZeroBlocked) {
  ASSERT_EQ(Levels().size(), 100u);
  for (std::size_t i = 0; i < Levels().size(); ++i) {
    const LevelFile& l = Levels()[i];
    SCOPED_TRACE(LevelFile::FileName(l.iLevelNo));
    EXPECT_EQ(l.iLevelNo, static_cast<int>(i) + 1);
    EXPECT_EQ(l.iColCount, 16);
    EXPECT_EQ(l.iRowCount, 10);
    for (int x = 0; x < l.iColCount; ++x) EXPECT_EQ(l.GetState(x, 0), ParcelStates::Disable) << "column " << x;
  }
}

TEST(CommittedLevelsTest, WaysAreOneToFourOfEighteenToThirtyTwoUnits) {
  for (const LevelFile& l : Levels()) {
    SCOPED_TRACE(LevelFile::FileName(l.iLevelNo));
    EXPECT_GE(l.listWay.size(), 1u);
    EXPECT_LE(l.listWay.size(), 4u);
    EXPECT_TRUE(std::any_of(l.listWay.begin(), l.listWay.end(), [](const auto& w) { return !w.bAir; }));
    for (const LevelFile::WayData& way : l.listWay) {
      EXPECT_GE(way.GetLength(), 18.0f);
      EXPECT_LE(way.GetLength(), 32.0f);
    }
  }
}

TEST(CommittedLevelsTest, GroundWaysCrossTheFieldOnTheirOwnUntouchedParcels) {
  for (const LevelFile& l : Levels()) {
    SCOPED_TRACE(LevelFile::FileName(l.iLevelNo));
    std::map<Cell, int> owner;
    std::vector<std::vector<Cell>> listWalked;
    for (std::size_t k = 0; k < l.listWay.size(); ++k) {
      const LevelFile::WayData& way = l.listWay[k];
      if (way.bAir) continue;
      EXPECT_FALSE(Inside(l, CellOf(l, way.listPoints.front()))) << "way " << k << " starts inside the field";
      EXPECT_FALSE(Inside(l, CellOf(l, way.listPoints.back()))) << "way " << k << " ends inside the field";
      listWalked.push_back(WalkedCells(l, way));
      for (const Cell& c : listWalked.back()) {
        EXPECT_TRUE(owner.emplace(c, static_cast<int>(k)).second)
            << "parcel (" << c.first << ", " << c.second << ") is walked twice";
      }
    }
    // A way parcel's only way neighbours are the parcels before and after it on its own way, and
    // other ways keep clear of it diagonally too.
    for (const std::vector<Cell>& listCell : listWalked) {
      for (std::size_t i = 0; i < listCell.size(); ++i) {
        const auto [x, y] = listCell[i];
        const int k = owner[listCell[i]];
        for (int dx = -1; dx <= 1; ++dx) {
          for (int dy = -1; dy <= 1; ++dy) {
            const auto it = owner.find({x + dx, y + dy});
            if ((dx == 0 && dy == 0) || it == owner.end()) continue;
            const bool bPathNeighbour = (i > 0 && it->first == listCell[i - 1]) ||
                                        (i + 1 < listCell.size() && it->first == listCell[i + 1]);
            if (it->second != k) {
              ADD_FAILURE() << "ways " << k << " and " << it->second << " touch at (" << x << ", " << y << ")";
            } else if (dx * dy == 0 && !bPathNeighbour) {
              ADD_FAILURE() << "way " << k << " runs beside itself at (" << x << ", " << y << ")";
            }
          }
        }
      }
    }
  }
}

TEST(CommittedLevelsTest, EveryWayHasFreeParcelsToDefendItFrom) {
  for (const LevelFile& l : Levels()) {
    SCOPED_TRACE(LevelFile::FileName(l.iLevelNo));
    for (std::size_t k = 0; k < l.listWay.size(); ++k) {
      const LevelFile::WayData& way = l.listWay[k];
      std::set<Cell> beside;
      for (int y = 0; y < l.iRowCount; ++y) {
        for (int x = 0; x < l.iColCount; ++x) {
          if (l.GetState(x, y) != ParcelStates::Empty) continue;
          for (std::size_t i = 1; i < way.listPoints.size(); ++i) {
            // Within the reach of the shortest-ranged turrets.
            if (SegmentDistance(Centre(l, {x, y}), way.listPoints[i - 1], way.listPoints[i]) <= 1.5f) beside.insert({x, y});
          }
        }
      }
      EXPECT_GE(beside.size(), 6u) << "way " << k;
    }
  }
}

// Where a flyer's way crosses into the field: the parcel a hair past the edge along its first
// segment, from the outside point `a` towards `b` (the generator finds it the same way).
std::optional<Cell> CrossingCell(const LevelFile& l, engine::Vec2 a, engine::Vec2 b) {
  const float fHalfW = static_cast<float>(l.iColCount) * 0.5f;
  const float fHalfH = static_cast<float>(l.iRowCount) * 0.5f;
  const engine::Vec2 d = b - a;
  float t0 = 0.0f;
  float t1 = 1.0f;
  const float p[4] = {-d.x, d.x, -d.y, d.y};
  const float q[4] = {a.x + fHalfW, fHalfW - a.x, a.y + fHalfH, fHalfH - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0f) {
      if (q[i] < 0.0f) return std::nullopt;
    } else if (p[i] < 0.0f) {
      t0 = std::max(t0, q[i] / p[i]);
    } else {
      t1 = std::min(t1, q[i] / p[i]);
    }
  }
  if (t0 > t1) return std::nullopt;
  const engine::Vec2 v = a + d * (t0 + 0.01f / d.length());
  return Cell{static_cast<int>(std::floor(v.x)) + l.iColCount / 2, static_cast<int>(std::floor(v.y)) + l.iRowCount / 2};
}

// The parcels where the player sees a way begin and end: a ground way's entry marker and base, the
// parcels where a flyer comes in and leaves.
std::pair<std::optional<Cell>, std::optional<Cell>> WayEnds(const LevelFile& l, const LevelFile::WayData& way) {
  const auto& p = way.listPoints;
  if (way.bAir) return {CrossingCell(l, p[0], p[1]), CrossingCell(l, p[p.size() - 1], p[p.size() - 2])};
  const std::vector<Cell> listCell = WalkedCells(l, way);
  if (listCell.empty()) return {};
  return {listCell.front(), listCell.back()};
}

TEST(CommittedLevelsTest, NoWayBeginsOrEndsWhereTheLevelScreenCoversTheField) {
  for (const LevelFile& l : Levels()) {
    SCOPED_TRACE(LevelFile::FileName(l.iLevelNo));
    const std::vector<std::string> listCover = testing_support::LoadScreenCover(l.iColCount, l.iRowCount);
    ASSERT_FALSE(listCover.empty()) << testing_support::ScreenCoverPath() << " has no map for this grid";
    for (std::size_t k = 0; k < l.listWay.size(); ++k) {
      const auto [entry, exit] = WayEnds(l, l.listWay[k]);
      const char* sKind = l.listWay[k].bAir ? "air way " : "way ";
      for (const auto& [cell, sEnd] : {std::pair{entry, "comes in"}, std::pair{exit, "leaves"}}) {
        ASSERT_TRUE(cell.has_value()) << sKind << k << " never crosses the field";
        ASSERT_TRUE(Inside(l, *cell));
        EXPECT_FALSE(testing_support::IsCovered(listCover, cell->first, cell->second))
            << sKind << k << " " << sEnd << " under the level screen at (" << cell->first << ", " << cell->second << ")";
      }
    }
  }
}

TEST(CommittedLevelsTest, TheSetStartsSimpleAndGrowsHarder) {
  const LevelFile& first = Levels().front();
  ASSERT_EQ(first.listWay.size(), 1u);
  EXPECT_FALSE(first.listWay[0].bAir);
  EXPECT_GE(EmptyCount(first), 100);

  float fShortest = 100.0f;
  float fLongest = 0.0f;
  double fWaysEarly = 0.0;
  double fWaysLate = 0.0;
  double fFreeEarly = 0.0;
  double fFreeLate = 0.0;
  for (const LevelFile& l : Levels()) {
    const bool bAir = std::any_of(l.listWay.begin(), l.listWay.end(), [](const auto& w) { return w.bAir; });
    if (l.iLevelNo < 10) {
      EXPECT_FALSE(bAir) << LevelFile::FileName(l.iLevelNo);
    } else if (l.iLevelNo == 10) {
      EXPECT_TRUE(bAir);
    }
    for (const LevelFile::WayData& way : l.listWay) {
      fShortest = std::min(fShortest, way.GetLength());
      fLongest = std::max(fLongest, way.GetLength());
    }
    (l.iLevelNo <= 50 ? fWaysEarly : fWaysLate) += static_cast<double>(l.listWay.size());
    (l.iLevelNo <= 50 ? fFreeEarly : fFreeLate) += EmptyCount(l);
  }
  // The speed multiplier, length ÷ 25 held to 0.85..1.2, reaches both of its ends.
  EXPECT_LE(fShortest, 0.85f * 25.0f);
  EXPECT_GE(fLongest, 30.0f);
  EXPECT_GT(fWaysLate, fWaysEarly);
  EXPECT_LT(fFreeLate, fFreeEarly);
}

}  // namespace
