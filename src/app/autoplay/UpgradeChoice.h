#pragma once
// UpgradeChoice: which row of the permanent-upgrade screen the campaign's player buys next. A
// player puts experience where it pays: into the turret kinds that did the work in the levels
// played so far (weighed by the coins spent on each), into the damage types those kinds really
// deal (a damage row whose type the kind does not deal buys nothing), a little into range, and
// keeps a reserve of experience for the bomb once the levels grow hard.
//
// Plain data in, a choice out: the caller fills one Row per turret kind and screen row from what
// the screen shows (cost, whether it can be bought) and from the balance tables (the worth of one
// more level), and calls Best(). Used by the Campaign on the level's upgrade screen.

#include <array>

#include "combat/TurUpgMngr.h"

namespace app::autoplay {

class UpgradeChoice {
 public:
  static constexpr int iRowCount = 6;  // the screen's rows: four damage types, radius, effect time
  static constexpr int iRadiusRow = 4;
  // Worth of one radius level (1 % more range) against one damage level (5 % more of that type).
  static constexpr float fRadiusWorth = 0.006f;
  static constexpr float fDamageWorth = 0.05f;

  struct Row {
    int iCost = 0;
    bool bBuyable = false;
    float fWorth = 0.0f;  // relative gain of the kind's strength from one more level
  };

  std::array<std::array<Row, iRowCount>, TurUpgMngr::iTurretCount> listRow{};
  // How much each kind did (coins spent on it lately); a kind never used weighs nothing.
  std::array<float, TurUpgMngr::iTurretCount> listUse{};

  // Worth of a damage row of a kind from its damage per second by type: the row's share of it.
  static float DamageWorth(const std::array<float, TurUpgMngr::iDamageTypeCount>& dps, int iType);

  struct Pick {
    int iTurret = -1;
    int iRow = -1;
  };
  // The best buyable row whose cost leaves at least iReserve of iExp; none when nothing pays.
  Pick Best(int iExp, int iReserve) const;
};

}  // namespace app::autoplay
