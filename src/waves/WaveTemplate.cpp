/*
 * Builds the groups of one way's attack from two hard-coded tables and then varies them at random.
 * RGT and RAT turn one random number into a shape number, and GroundShape and AirShape build that
 * shape afresh on each call, so GetRandomTemplate can scale and cut the records in place without
 * touching the catalogue. Nothing is kept between calls except the state of engine::Random, so an
 * added, dropped or reordered draw changes what a given seed produces from there on.
 */
#include "waves/WaveTemplate.h"

#include "platform/core/Random.h"

namespace {

using EnemyTypes = WaveTemplate::EnemyTypes;

// Collects a shape's groups. Named and shaped so that the wave test tool's log lines
// ("lwt.Add(WT(…));") paste straight into the catalogue below.
struct ShapeList {
  std::vector<WaveTemplate> list;
  void Add(const WaveTemplate& wt) { list.push_back(wt); }
};

// The upper bound of the integer range is exclusive, so a list of 13 types gives indices 0 to 12.
// The list must not be empty, since index 0 would then be out of bounds.
EnemyTypes RandomEntry(const std::vector<EnemyTypes>& listEnemyType) {
  return listEnemyType[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(listEnemyType.size())))];
}

// The air list holds a single type, yet the draw is still made. Returning that type directly would
// shift all later draws of the same seed.
EnemyTypes RandomTypeForWay(bool bAir) {
  return bAir ? WaveTemplate::GetRandomAirEnemyType() : WaveTemplate::GetRandomGroundEnemyType();
}

}  // namespace

// The parameters stand in the order in which WaveTest::GetDebugText prints them, so a change of
// order here must be made there too, or pasted lines swap their values.
WaveTemplate WaveTemplate::WT(float fH, float fS, int iC, float fD, float fAWT) {
  WaveTemplate wt;
  wt.fHealth = fH;
  wt.fSpeed = fS;
  wt.iCount = iC;
  wt.fDistanceToNext = fD;
  wt.fAttackWaitTime = fAWT;
  return wt;
}

// RGT draws numbers below iGroundShapeCount, so a new case 20 is reached at random only once that
// constant is 21. Raising it also changes which shape a recorded seed picks.
std::vector<WaveTemplate> WaveTemplate::GroundShape(int iShapeNo) {
  ShapeList lwt;
  switch (iShapeNo) {
    case 0: lwt.Add(WT(165.0f, 2.00f, 1, 1.0f, 0.0f)); break;
    case 1: lwt.Add(WT(100.0f, 2.00f, 2, 1.0f, 0.0f)); break;
    case 2: lwt.Add(WT(68.0f, 2.00f, 3, 1.0f, 0.0f)); break;
    case 3: lwt.Add(WT(57.0f, 2.00f, 4, 1.0f, 0.0f)); break;
    case 4: lwt.Add(WT(57.0f, 2.00f, 8, 1.5f, 0.0f)); break;
    case 5: lwt.Add(WT(50.0f, 2.00f, 13, 1.7f, 0.0f)); break;
    // The group of one in the middle becomes a big unit in GetRandomTemplate, while the six before
    // it and the four after it may be cut into pieces.
    case 6:
      lwt.Add(WT(50.0f, 2.00f, 6, 2.0f, 0.0f));
      lwt.Add(WT(150.0f, 2.00f, 1, 1.0f, 0.0f));
      lwt.Add(WT(45.0f, 2.00f, 4, 1.0f, 1.0f));
      break;
    case 7:
      lwt.Add(WT(70.0f, 1.50f, 1, 1.0f, 0.0f));
      lwt.Add(WT(30.0f, 2.00f, 10, 1.0f, 0.0f));
      break;
    case 8:
      lwt.Add(WT(60.0f, 3.00f, 1, 1.0f, 0.0f));
      lwt.Add(WT(20.0f, 3.20f, 8, 1.0f, 0.0f));
      break;
    case 9: lwt.Add(WT(120.0f, 3.00f, 1, 1.0f, 0.0f)); break;
    case 10: lwt.Add(WT(60.0f, 3.00f, 2, 1.0f, 0.0f)); break;
    case 11: lwt.Add(WT(40.0f, 3.00f, 5, 1.5f, 0.0f)); break;
    case 12: lwt.Add(WT(50.0f, 3.00f, 6, 2.5f, 0.0f)); break;
    case 13: lwt.Add(WT(75.0f, 3.00f, 3, 3.0f, 0.0f)); break;
    case 14:
      lwt.Add(WT(100.0f, 2.00f, 1, 1.0f, 0.0f));
      lwt.Add(WT(40.0f, 2.00f, 5, 1.0f, 0.0f));
      break;
    case 15:
      lwt.Add(WT(75.0f, 2.00f, 1, 1.0f, 0.0f));
      lwt.Add(WT(40.0f, 2.00f, 3, 1.0f, 0.0f));
      lwt.Add(WT(75.0f, 2.00f, 1, 1.5f, 0.0f));
      break;
    case 16: lwt.Add(WT(95.0f, 3.50f, 1, 1.0f, 0.0f)); break;
    case 17: lwt.Add(WT(60.0f, 3.50f, 3, 3.0f, 0.0f)); break;
    case 18: lwt.Add(WT(50.0f, 3.50f, 5, 3.0f, 0.0f)); break;
    case 19:
      lwt.Add(WT(45.0f, 2.00f, 1, 1.0f, 0.0f));
      lwt.Add(WT(40.0f, 3.00f, 3, 1.0f, 0.0f));
      lwt.Add(WT(45.0f, 2.00f, 1, 1.0f, 2.0f));
      lwt.Add(WT(50.0f, 3.50f, 1, 1.0f, 0.0f));
      break;
    default: break;
  }
  return lwt.list;
}

std::vector<WaveTemplate> WaveTemplate::AirShape(int iShapeNo) {
  ShapeList lwt;
  switch (iShapeNo) {
    case 0: lwt.Add(WT(145.0f, 1.50f, 1, 1.0f, 0.0f)); break;
    case 1: lwt.Add(WT(100.0f, 1.50f, 2, 2.5f, 0.0f)); break;
    case 2: lwt.Add(WT(82.0f, 1.50f, 3, 2.5f, 0.0f)); break;
    case 3: lwt.Add(WT(85.0f, 1.50f, 4, 3.0f, 0.0f)); break;
    case 4: lwt.Add(WT(75.0f, 1.50f, 5, 2.7f, 0.0f)); break;
    case 5:
      lwt.Add(WT(60.0f, 1.50f, 3, 2.7f, 0.0f));
      lwt.Add(WT(50.0f, 1.80f, 1, 1.0f, 0.0f));
      lwt.Add(WT(50.0f, 2.20f, 1, 1.0f, 0.0f));
      break;
    case 6:
      lwt.Add(WT(50.0f, 1.50f, 4, 3.0f, 0.0f));
      lwt.Add(WT(30.0f, 2.50f, 3, 3.0f, 0.0f));
      break;
    case 7:
      lwt.Add(WT(60.0f, 1.50f, 2, 2.7f, 0.0f));
      lwt.Add(WT(100.0f, 1.50f, 1, 1.0f, 0.5f));
      lwt.Add(WT(60.0f, 3.00f, 1, 1.0f, 1.0f));
      break;
    case 8:
      lwt.Add(WT(75.0f, 1.50f, 2, 3.0f, 0.0f));
      lwt.Add(WT(35.0f, 2.00f, 1, 3.0f, 0.0f));
      lwt.Add(WT(25.0f, 2.50f, 3, 2.0f, 0.0f));
      break;
    case 9:
      lwt.Add(WT(90.0f, 1.50f, 1, 2.5f, 0.0f));
      lwt.Add(WT(20.0f, 3.00f, 5, 2.0f, 1.5f));
      break;
    default: break;
  }
  return lwt.list;
}

std::vector<WaveTemplate> WaveTemplate::RGT() { return GroundShape(engine::Random::range(0, iGroundShapeCount)); }

std::vector<WaveTemplate> WaveTemplate::RAT() { return AirShape(engine::Random::range(0, iAirShapeCount)); }

std::vector<WaveTemplate> WaveTemplate::GetRandomTemplate(WayTypes wayType, float fMult) {
  const bool bAir = wayType == WayTypes::WayAir;
  std::vector<WaveTemplate> listShape = bAir ? RAT() : RGT();
  std::vector<WaveTemplate> listResult;

  for (WaveTemplate& g : listShape) {
    // Scaled before the cut, so every piece copies the scaled value. Health is per enemy and is
    // not shared out: a group of 4 at 57 with fMult 2 gives pieces whose enemies have 114 each.
    g.fHealth = g.fHealth * fMult;

    // One or two enemies on the ground are a big unit, never cut.
    if (!bAir && g.iCount <= 2) {
      g.enemyType = GetRandomTankEnemyType();
      listResult.push_back(g);
      continue;
    }

    // The exclusive bound plans at most one piece fewer than there are enemies: a group of 4 gets
    // 1 to 3.
    const int iParts = engine::Random::range(1, g.iCount);
    // k starts at 1, so a planned number below 1 would never meet the check for the last piece.
    if (iParts < 1) continue;

    for (int k = 1;; ++k) {
      // The last piece is g itself with whatever count is left, so it needs no count draw. For 4
      // enemies with a wait of 1.0 and 3 planned pieces, draws of 2 and 1 give counts 2, 1, 1 with
      // waits 1.0, 0.0, 1.0.
      if (k == iParts) {
        if (g.iCount >= 1) {
          g.enemyType = RandomTypeForWay(bAir);
          listResult.push_back(g);
        }
        break;
      }
      WaveTemplate p;
      p.fAttackWaitTime = k == 1 ? g.fAttackWaitTime : 0.0f;
      p.fDistanceToNext = g.fDistanceToNext;
      p.fHealth = g.fHealth;
      p.fSpeed = g.fSpeed;
      // With two or more enemies left the draw stays below the rest, so the group can only run out
      // on a piece drawn when a single enemy remains.
      p.iCount = engine::Random::range(1, g.iCount);
      g.iCount -= p.iCount;
      p.enemyType = RandomTypeForWay(bAir);
      listResult.push_back(p);
      // The pieces took the whole group before the planned number was reached.
      if (g.iCount < 1) break;
    }
  }
  return listResult;
}

EnemyTypes WaveTemplate::GetRandomGroundEnemyType() { return RandomEntry(listEnemyTypeGround); }

EnemyTypes WaveTemplate::GetRandomTankEnemyType() { return RandomEntry(listEnemyTypeTank); }

EnemyTypes WaveTemplate::GetRandomAirEnemyType() {
  // RandomEntry has no valid index for an empty list, so this check must come first.
  if (listEnemyTypeAir.empty()) return EnemyTypes::RobotA;
  return RandomEntry(listEnemyTypeAir);
}
