// More turrets of one type than the scene's pool holds: every purchase is paid once, placed and
// armed like the first ones, and the short pool is told once in the log, not once a purchase.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "battlefield/Parcel.h"
#include "battlefield/ParcelMngr.h"
#include "battlefield/ParcelRow.h"
#include "combat/TurUpgMngr.h"
#include "combat/Turret.h"
#include "input/HoverMenuMngr.h"
#include "level/Level.h"
#include "level/Pooler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "scenes/GameScenes.h"
#include "support/EngineFixture.h"

namespace {

using TurretTypes = TurUpgMngr::TurretTypes;

// Buys two guns more than the pool holds, so the pool has to grow twice while the test watches
// price, placing and log.
TEST(TurretPoolTest, BuyingPastAPoolsSizePaysPlacesAndArmsEveryTurretAndLogsOnce) {
  testing_support::EngineFixture f;
  testing_support::EngineFixture::useGameAssets();
  scenes::registerGameScenes(f.engine().scenes());
  f.engine().scenes().loadSceneNow("Level_001");
  f.stepSeconds(0.5f);
  ASSERT_NE(Level::ins, nullptr);
  if (Level::ins->levelState == Level::LevelStates::WarningUpgrade) Level::ins->BtnWarningUpgradeCloseClick();
  HoverMenuMngr* hover = HoverMenuMngr::ins;
  Pooler* pool = hover->listPoolerTur[static_cast<std::size_t>(TurretTypes::Gun)];
  // Kept as a number before buying, because the pool's own list grows during the test.
  const std::size_t nPool = pool->list.size();
  std::vector<Parcel*> listFree;
  for (auto& row : ParcelMngr::ins->listParcelRow) {
    for (auto& p : row.listParcel) {
      // Stops collecting at nPool + 2: a pool of 3 would take 5 parcels, and purchases 4 and 5
      // would go past it. The pointers lead into the parcel rows, which must not be rebuilt
      // meanwhile.
      if (p.state == ParcelMngr::ParcelStates::Empty && listFree.size() < nPool + 2) listFree.push_back(&p);
    }
  }
  ASSERT_EQ(listFree.size(), nPool + 2) << "the level has parcels for two guns more than the pool";
  Level::ins->AddCoin(100000);
  f.step(1);
  const int iPrice = TurUpgMngr::ins->GetBuyPrice(TurretTypes::Gun, 0);

  // Capturing starts just before the purchases, so it covers each of them.
  engine::LogCapture log;
  // A set drops repeats, so one turret handed out for two parcels would leave it short of nPool +
  // 2.
  std::set<Turret*> listBought;
  for (Parcel* parcel : listFree) {
    const int iBefore = Level::ins->iCoinTarget;
    hover->BuyNewTurret(TurretTypes::Gun, parcel->iX, parcel->iY);
    ASSERT_NE(parcel->turret, nullptr);
    EXPECT_EQ(iBefore - Level::ins->iCoinTarget, iPrice) << "paid once, in full";
    EXPECT_TRUE(parcel->turret->bActive);
    EXPECT_TRUE(parcel->turret->gameObject()->activeSelf());
    listBought.insert(parcel->turret);
  }
  EXPECT_EQ(listBought.size(), nPool + 2) << "each on an object of its own";
  EXPECT_EQ(pool->list.size(), nPool + 2);
  // The level begins without turrets, so the count equals the purchases.
  EXPECT_EQ(Level::ins->listTurretInGame.size(), nPool + 2);
  // Two purchases find the pool short, yet one line is expected.
  EXPECT_EQ(log.count("not enough pool : TurretGun"), 1);
}

}  // namespace
