// The parcel grid: its parcel ↔ world mappings (exact inverses on even grids), and what the parcels
// allow as turrets are bought and sold and mines are laid and go off.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battlefield/ParcelMngr.h"
#include "battlefield/ParcelRow.h"
#include "level/ScrMngr.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

namespace {

using ParcelStates = ParcelMngr::ParcelStates;
using engine::Vec2;
using engine::Vec3;
using testing_support::EngineFixture;

// A level scene's grid: iCols × iRows parcels, all Empty but for the states given.
struct GridScene {
  EngineFixture f;
  // Set inside the load callback. The scene holds the component, so this pointer is good only
  // while the fixture member lives.
  ParcelMngr* mngr = nullptr;

  struct Set {
    int x, y;
    ParcelStates state;
  };

  // Fills a row-major list, row 0 first, overwrites the parcels named in listSet and builds the
  // grid while the scene loads. The frame stepped afterwards lets the scene run once before a test
  // touches it.
  GridScene(int iCols, int iRows, std::vector<Set> listSet = {}) {
    f.load([&](engine::Scene& s) {
      mngr = s.createObject("ParcelMngr")->addComponent<ParcelMngr>();
      std::vector<ParcelStates> listState(static_cast<std::size_t>(iCols * iRows), ParcelStates::Empty);
      // With 16 columns, parcel (3, 2) is entry 2 × 16 + 3 = 35. The index is not checked, so a
      // Set must lie inside the grid; for a parcel named twice the last entry wins.
      for (const Set& set : listSet) listState[static_cast<std::size_t>(set.y * iCols + set.x)] = set.state;
      mngr->BuildGrid(iCols, iRows, listState);
    });
    f.step(1);
  }

  // Indexes the rows directly, without bounds checks, so the coordinates must be inside the grid.
  // Going past GetParcel gives the tests an independent way to the same parcel.
  Parcel& At(int x, int y) { return mngr->listParcelRow[static_cast<std::size_t>(y)].listParcel[static_cast<std::size_t>(x)]; }
};

// Stands in for a turret: the grid only keeps the pointer.
Turret* FakeTurret(int& iStorage) { return reinterpret_cast<Turret*>(&iStorage); }

TEST(ParcelGridTest, ParcelToWorldCentresTheGridOnTheOrigin) {
  // The two-argument ParcelToWorld is given no size, so it needs a grid to be standing before it
  // is called.
  GridScene g(16, 10);
  struct Case {
    int x, y;
    float fX, fY;
  };
  // Parcels are one unit wide and the origin is the grid's middle, so a centre is x - (16 - 1) / 2
  // and y - (10 - 1) / 2: parcel (8, 5) gives 8 - 7.5 = 0.5 and 5 - 4.5 = 0.5.
  for (const Case c : {Case{0, 0, -7.5f, -4.5f}, Case{15, 9, 7.5f, 4.5f}, Case{8, 5, 0.5f, 0.5f}, Case{7, 4, -0.5f, -0.5f}}) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    const Vec3 v = ScrMngr::ParcelToWorld(c.x, c.y);
    EXPECT_FLOAT_EQ(v.x, c.fX);
    EXPECT_FLOAT_EQ(v.y, c.fY);
    EXPECT_FLOAT_EQ(v.z, 0.1f * c.fY - 0.0001f * c.fX);  // the depth rule
  }
  // A grid of another size is centred the same way.
  const Vec3 v = ScrMngr::ParcelToWorld(0, 0, 8, 6);
  // The size passed in decides, not that of the standing 16 × 10 grid: 0 - 7 / 2 = -3.5, and 0 - 5
  // / 2 = -2.5 below.
  EXPECT_FLOAT_EQ(v.x, -3.5f);
  EXPECT_FLOAT_EQ(v.y, -2.5f);
}

TEST(ParcelGridTest, WorldPointToParcelAcceptsExactlyTheGrid) {
  GridScene g(16, 10);
  struct Case {
    Vec2 v;
    bool bInside;
    int x, y;
  };
  // The left and bottom edges belong to the grid, the right and top edges do not: x = -8 is column
  // 0, x = 8 would be column 16. The parcel is written even when the answer is false, and it is
  // rounded down, so -8.01 gives -1; cutting towards zero would give 0 and let the point in.
  const Case cases[] = {
      {{-8.0f, -5.0f}, true, 0, 0},    {{7.99f, 4.99f}, true, 15, 9},  {{8.0f, 0.0f}, false, 16, 5},
      {{-8.01f, 0.0f}, false, -1, 5},  {{0.0f, -5.01f}, false, 8, -1}, {{0.0f, 5.0f}, false, 8, 10},
      {{-0.01f, -0.01f}, true, 7, 4},  {{0.0f, 0.0f}, true, 8, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.v.x) + ", " + std::to_string(c.v.y));
    int x = 0;
    int y = 0;
    EXPECT_EQ(g.mngr->WorldPointToParcel(c.v, x, y), c.bInside);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
  int x = 0;
  int y = 0;
  // A column this large does not fit an int, so the range has to be settled without relying on the
  // converted number. The contents of x and y are not checked here.
  EXPECT_FALSE(g.mngr->WorldPointToParcel({1.0e30f, 0.0f}, x, y));
}

TEST(ParcelGridTest, MappingsAreExactInversesOnEvenGrids) {
  // With even counts the centres lie on half units, which a float holds exactly, so no rounding
  // can push a point into the neighbouring parcel.
  for (const auto& [iCols, iRows] : {std::pair{16, 10}, std::pair{8, 6}, std::pair{2, 2}}) {
    GridScene g(iCols, iRows);
    for (int y = 0; y < iRows; ++y) {
      for (int x = 0; x < iCols; ++x) {
        const Vec3 v = ScrMngr::ParcelToWorld(x, y);
        int px = -1;
        int py = -1;
        ASSERT_TRUE(g.mngr->WorldPointToParcel(v.xy(), px, py));
        ASSERT_EQ(px, x);
        ASSERT_EQ(py, y);
        // Compares addresses: GetParcel must hand out the stored parcel itself, since a copy would
        // lose the changes made through it.
        EXPECT_EQ(g.mngr->GetParcel(x, y), &g.At(x, y));
        EXPECT_EQ(g.At(x, y).iX, x);
        EXPECT_EQ(g.At(x, y).iY, y);
      }
    }
    // The first column past the end and a negative row both give nullptr, so callers can pass
    // unchecked coordinates and test the result.
    EXPECT_EQ(g.mngr->GetParcel(iCols, 0), nullptr);
    EXPECT_EQ(g.mngr->GetParcel(0, -1), nullptr);
  }
}

TEST(ParcelGridTest, RowsRunBottomUpAndOnlyStartingStatesAreTaken) {
  EngineFixture f;
  ParcelMngr* mngr = nullptr;
  // Opened before the load, because BuildGrid writes both messages inside the callback.
  engine::LogCapture log;
  f.load([&](engine::Scene& s) {
    mngr = s.createObject("ParcelMngr")->addComponent<ParcelMngr>();
    // Row 0 (bottom): Disable, Way; row 1: Turret (not a starting state), Empty; one state missing.
    mngr->BuildGrid(2, 3, {ParcelStates::Disable, ParcelStates::Way, ParcelStates::Turret, ParcelStates::Empty, ParcelStates::Empty});
  });
  EXPECT_EQ(mngr->GetColCount(), 2);
  EXPECT_EQ(mngr->GetRowCount(), 3);
  EXPECT_EQ(mngr->GetParcel(0, 0)->state, ParcelStates::Disable);
  EXPECT_EQ(mngr->GetParcel(1, 0)->state, ParcelStates::Way);
  // Turret is refused as a starting state and the parcel becomes Disable, so no parcel claims a
  // turret it has no pointer to.
  EXPECT_EQ(mngr->GetParcel(0, 1)->state, ParcelStates::Disable);
  EXPECT_EQ(mngr->GetParcel(1, 1)->state, ParcelStates::Empty);
  // Parcel (1, 2) is entry 2 × 2 + 1 = 5, one past the five states given; a missing state also
  // falls back to Disable.
  EXPECT_EQ(mngr->GetParcel(1, 2)->state, ParcelStates::Disable);
  EXPECT_TRUE(log.has("ParcelMngr->BuildGrid : 5 states for 6 parcels"));
  EXPECT_TRUE(log.has("ParcelMngr->BuildGrid : starting states are Empty, Disable or Way"));
}

TEST(ParcelGridTest, SellingMakesTheParcelBuildableAtOnce) {
  GridScene g(4, 2, {{1, 0, ParcelStates::Way}, {2, 0, ParcelStates::Disable}});
  int a = 0;
  int b = 0;
  Parcel& p = g.At(0, 0);
  p.SetTurret(FakeTurret(a));
  EXPECT_EQ(p.state, ParcelStates::Turret);
  EXPECT_EQ(p.turret, FakeTurret(a));

  // State and pointer are cleared together, and no frame is stepped before the next SetTurret: the
  // parcel must be free within the same frame.
  p.SetEmpty();
  EXPECT_EQ(p.state, ParcelStates::Empty);
  EXPECT_EQ(p.turret, nullptr);
  p.SetTurret(FakeTurret(b));
  EXPECT_EQ(p.state, ParcelStates::Turret);
  EXPECT_EQ(p.turret, FakeTurret(b));
}

TEST(ParcelGridTest, TurretsStandOnlyOnEmptyParcels) {
  GridScene g(4, 2, {{1, 0, ParcelStates::Way}, {2, 0, ParcelStates::Disable}});
  int a = 0;
  int b = 0;
  g.At(0, 0).SetTurret(FakeTurret(a));
  engine::LogCapture log;
  struct Case {
    int x;
    Turret* turret;
    ParcelStates expected;
    const char* sLog;
  };
  // The first three are refused for the parcel's state, the last for the null turret although its
  // parcel is Empty. A refused call must leave the state as it was.
  const Case cases[] = {
      {0, FakeTurret(b), ParcelStates::Turret, "Parcel->SetTurret : parcel is not empty (0, 0)"},
      {1, FakeTurret(b), ParcelStates::Way, "Parcel->SetTurret : parcel is not empty (1, 0)"},
      {2, FakeTurret(b), ParcelStates::Disable, "Parcel->SetTurret : parcel is not empty (2, 0)"},
      {3, nullptr, ParcelStates::Empty, "Parcel->SetTurret : no turret (3, 0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sLog);
    g.At(c.x, 0).SetTurret(c.turret);
    EXPECT_EQ(g.At(c.x, 0).state, c.expected);
    EXPECT_TRUE(log.has(c.sLog));
  }
  EXPECT_EQ(g.At(0, 0).turret, FakeTurret(a));  // the standing turret stays
  EXPECT_EQ(g.At(1, 0).turret, nullptr);
  g.At(1, 0).SetEmpty();  // a way is never "sold"
  EXPECT_EQ(g.At(1, 0).state, ParcelStates::Way);
  EXPECT_TRUE(log.has("Parcel->SetEmpty : no turret on parcel (1, 0)"));
}

// The level's part of laying a mine, as the hook sees it.
struct LaidMine {
  Parcel* parcel;
  Vec3 vPos;
};
// Shared by the tests of this file, hence cleared whenever the hook is installed. The parcel
// pointers in it are valid only while the grid they came from stands.
std::vector<LaidMine> listLaid;

// Installs the hook for one test and takes it away again, however the test ends.
struct LayerHooked {
  LayerHooked() {
    listLaid.clear();
    Parcel::layGroundBomb = [](Parcel& parcel, Vec3 vPos) { listLaid.push_back({&parcel, vPos}); };
  }
  // The hook is static and outlives the scene; left in place it would break the test below that
  // requires it to be null.
  ~LayerHooked() { Parcel::layGroundBomb = nullptr; }
};

TEST(ParcelGridTest, ASecondMineWaitsUntilTheFirstHasGoneOff) {
  // Declared before the grid, so it is destroyed after it and the hook stays installed for the
  // grid's whole life.
  LayerHooked hooked;
  GridScene g(16, 10, {{3, 2, ParcelStates::Way}});
  Parcel& p = g.At(3, 2);
  engine::LogCapture log;

  p.SetGroundBomb();
  ASSERT_EQ(listLaid.size(), 1u);
  EXPECT_TRUE(p.HasGroundBomb());
  EXPECT_EQ(listLaid[0].parcel, &p);
  EXPECT_EQ(listLaid[0].vPos, ScrMngr::ParcelToWorld(3, 2));

  p.SetGroundBomb();
  EXPECT_EQ(listLaid.size(), 1u);
  EXPECT_TRUE(log.has("Parcel->SetGroundBomb : parcel has a ground bomb already (3, 2)"));

  // The hook only records and makes no mine, so the test itself reports the explosion. That call
  // is what frees the parcel for the next mine.
  p.OnGroundBombExplode();
  EXPECT_FALSE(p.HasGroundBomb());
  p.SetGroundBomb();
  EXPECT_EQ(listLaid.size(), 2u);
  EXPECT_TRUE(p.HasGroundBomb());

  g.At(4, 2).SetGroundBomb();  // Empty: mines go on ways only
  EXPECT_FALSE(g.At(4, 2).HasGroundBomb());
  EXPECT_EQ(listLaid.size(), 2u);
  EXPECT_TRUE(log.has("Parcel->SetGroundBomb : not a way parcel (4, 2)"));
}

TEST(ParcelGridTest, WithoutTheLevelsHookAMineIsStillRecorded) {
  // Checks the precondition that no earlier test left a hook behind; otherwise this would not
  // exercise the null case.
  ASSERT_EQ(Parcel::layGroundBomb, nullptr);
  GridScene g(2, 2, {{0, 1, ParcelStates::Way}});
  g.At(0, 1).SetGroundBomb();
  EXPECT_TRUE(g.At(0, 1).HasGroundBomb());
}

}  // namespace
