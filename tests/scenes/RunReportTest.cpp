// The level's run statistics, gathered where things happen, checked against what the test watches
// for itself: a defended level played to its end with turrets bought, upgraded and sold, and an
// undefended one whose enemies get through. Then the scoring screen's report page.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "battlefield/Parcel.h"
#include "battlefield/ParcelMngr.h"
#include "battlefield/ParcelRow.h"
#include "combat/TurUpgMngr.h"
#include "combat/Turret.h"
#include "enemies/Enemy.h"
#include "input/HoverMenuMngr.h"
#include "level/GameEnd.h"
#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/RunReport.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiText.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelRunReport.h"
#include "scenes/LevelScene.h"
#include "support/EngineFixture.h"

namespace {

using TurretTypes = TurUpgMngr::TurretTypes;

// Follows every enemy in play from frame to frame: the health it lost, and how it left play — killed
// (its body stays to fade) or through the end of its way (gone at once).
struct EnemyWatch {
  std::map<Enemy*, float> listLastHealth;
  double fHealthLost = 0.0;
  int iKilled = 0;
  std::array<int, EnemyInfo::iEnemyTypeCount> listLeak{};

  int iExitedBefore = 0;

  // A body that dies may leave at once as one that got through does, so the level's count of exits
  // in the frame tells the two apart.
  void Frame() {
    const int iExits = Level::ins->iEnemyExitedCount - iExitedBefore;
    iExitedBefore = Level::ins->iEnemyExitedCount;
    std::map<Enemy*, float> listNow;
    for (Enemy* e : Level::ins->listEnemyInGame) {
      auto it = listLastHealth.find(e);
      const float fLast = it == listLastHealth.end() ? e->enemyInfo.fHealth : it->second;
      fHealthLost += fLast - e->fHealth;
      listNow[e] = e->fHealth;
    }
    int iGone = 0;
    for (const auto& entry : listLastHealth) iGone += listNow.count(entry.first) ? 0 : 1;
    for (auto [e, fLast] : listLastHealth) {
      if (listNow.count(e)) continue;
      const bool bExited = iExits == iGone || (iExits > 0 && !e->gameObject()->activeSelf());
      if (!bExited) {
        fHealthLost += fLast;
        ++iKilled;
      } else {
        ++listLeak[static_cast<std::size_t>(e->enemyInfo.enemyType)];
      }
    }
    listLastHealth = std::move(listNow);
  }
};

class RunReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::EngineFixture::useGameAssets();
    scenes::registerGameScenes(f_.engine().scenes());
  }
  void TearDown() override { scenes::LevelScene::setLevelFileOverride({}); }

  void Load(bool bDefended) {
    if (bDefended) {
      scenes::LevelScene::setLevelFileOverride(std::string(BM_SOURCE_DIR) + "/tests/data/defended_001.json");
    }
    f_.engine().scenes().loadSceneNow("Level_001");
    f_.stepSeconds(0.5f);
    ASSERT_NE(Level::ins, nullptr);
    if (Level::ins->levelState == Level::LevelStates::WarningUpgrade) Level::ins->BtnWarningUpgradeCloseClick();
    ASSERT_EQ(Level::ins->levelState, Level::LevelStates::Game);
  }
  // Plays frame by frame until the level is won or lost, watching the enemies.
  void PlayToEnd(EnemyWatch& watch) {
    for (int i = 0; i < 60 * 900 && !scenes::LevelRunReport::levelOver(); ++i) {
      f_.step(1);
      watch.Frame();
    }
    ASSERT_TRUE(scenes::LevelRunReport::levelOver());
  }
  // The free parcels, left to right.
  std::vector<Parcel*> FreeParcels() {
    std::vector<Parcel*> list;
    for (auto& row : ParcelMngr::ins->listParcelRow) {
      for (auto& p : row.listParcel) {
        if (p.state == ParcelMngr::ParcelStates::Empty) list.push_back(&p);
      }
    }
    return list;
  }
  bool Press(const char* sButton) {
    engine::GameObject* go = f_.scene().find(sButton);
    engine::UiButton* button = go ? go->getComponent<engine::UiButton>() : nullptr;
    return button && button->click();
  }
  std::string Key(const std::string& key) {
    engine::RunReport report;
    scenes::LevelRunReport::addTo(report);
    for (const auto& [k, v] : report.entries()) {
      if (k == key) return v;
    }
    return "(missing)";
  }

  testing_support::EngineFixture f_;
};

TEST_F(RunReportTest, ADefendedLevelsFiguresAddUpPerTurretType) {
  Load(true);
  HoverMenuMngr* hover = HoverMenuMngr::ins;
  ASSERT_NE(hover, nullptr);
  std::vector<Parcel*> listFree = FreeParcels();
  ASSERT_GE(listFree.size(), 2u);
  Level::ins->AddCoin(5000);  // enough for everything below

  int iPaid = 0;
  auto Paying = [&](auto action) {
    const int iBefore = Level::ins->iCoinTarget;
    action();
    iPaid += iBefore - Level::ins->iCoinTarget;
  };
  // A Gun bought and upgraded once; a Flame bought and sold again.
  Parcel* pGun = listFree[0];
  Parcel* pFlame = listFree[1];
  Paying([&] { hover->BuyNewTurret(TurretTypes::Gun, pGun->iX, pGun->iY); });
  ASSERT_NE(pGun->turret, nullptr);
  Paying([&] {
    hover->ShowMenu(HoverMenuMngr::HoverMenuTypes::Update, {}, pGun->turret, pGun->iX, pGun->iY);
    hover->BtnHvUpdUpgradeClick();
  });
  ASSERT_EQ(pGun->turret->iLevel, 1);
  Paying([&] { hover->BuyNewTurret(TurretTypes::Flame, pFlame->iX, pFlame->iY); });
  ASSERT_NE(pFlame->turret, nullptr);
  const int iSale = TurUpgMngr::ins->GetDestroyPrice(TurretTypes::Flame, 0);
  ASSERT_GT(iSale, 0);
  Paying([&] {
    hover->ShowMenu(HoverMenuMngr::HoverMenuTypes::Update, {}, pFlame->turret, pFlame->iX, pFlame->iY);
    hover->BtnHvUpdDestroyClick();
  });
  ASSERT_EQ(pFlame->turret, nullptr) << "sold";

  EnemyWatch watch;
  PlayToEnd(watch);
  const LevelStats& st = Level::ins->stats;

  // Coins: what the level's coin count lost is what was spent less what came back, per type.
  const auto iGun = static_cast<std::size_t>(TurretTypes::Gun);
  const auto iFlame = static_cast<std::size_t>(TurretTypes::Flame);
  EXPECT_EQ(st.listCoinSpent[iGun],
            TurUpgMngr::ins->GetBuyPrice(TurretTypes::Gun, 0) + TurUpgMngr::ins->GetBuyPrice(TurretTypes::Gun, 1));
  EXPECT_EQ(st.listCoinRefund[iGun], 0);
  EXPECT_EQ(st.listCoinSpent[iFlame], TurUpgMngr::ins->GetBuyPrice(TurretTypes::Flame, 0));
  EXPECT_EQ(st.listCoinRefund[iFlame], iSale) << "a sale is a refund, not a negative spending";
  int iNet = 0;
  for (int t = 0; t < LevelStats::iTurretCount; ++t) {
    iNet += st.listCoinSpent[static_cast<std::size_t>(t)] - st.listCoinRefund[static_cast<std::size_t>(t)];
  }
  EXPECT_EQ(iNet, iPaid);

  // Damage and kills: what the enemies lost and how many died, as watched.
  ASSERT_GT(watch.iKilled, 0);
  EXPECT_EQ(st.KillTotal(), Level::ins->iEnemyKilledCount);
  EXPECT_EQ(st.KillTotal(), watch.iKilled);
  EXPECT_NEAR(st.DamageTotal(), watch.fHealthLost, 1.0 + watch.fHealthLost * 1e-4);
  EXPECT_GT(st.listKill[iGun], 0);
  EXPECT_EQ(st.listCoinSpent[static_cast<std::size_t>(TurretTypes::Mach)], 0) << "a turret of the file is free";
  EXPECT_EQ(st.LeakTotal(), Level::ins->iEnemyExitedCount);

  // The summary line carries the same figures.
  EXPECT_EQ(Key("kills_Gun"), std::to_string(st.listKill[iGun]));
  EXPECT_EQ(Key("spent_Flame"), std::to_string(st.listCoinSpent[iFlame]));
  EXPECT_EQ(Key("refund_Flame"), std::to_string(iSale));
  EXPECT_EQ(Key("dmg_Gun"), std::to_string(std::lround(st.listDamage[iGun])));
}

TEST_F(RunReportTest, EnemiesThatGetThroughAreCountedByTheirType) {
  Load(true);
  // Every turret of the file sold: nothing defends the level any more.
  HoverMenuMngr* hover = HoverMenuMngr::ins;
  int iRefund = 0;
  for (auto& row : ParcelMngr::ins->listParcelRow) {
    for (auto& p : row.listParcel) {
      if (!p.turret) continue;
      iRefund += TurUpgMngr::ins->GetDestroyPrice(p.turret->turretType, p.turret->iLevel);
      hover->ShowMenu(HoverMenuMngr::HoverMenuTypes::Update, {}, p.turret, p.iX, p.iY);
      hover->BtnHvUpdDestroyClick();
    }
  }
  ASSERT_TRUE(Level::ins->listTurretInGame.empty() ||
              std::none_of(Level::ins->listTurretInGame.begin(), Level::ins->listTurretInGame.end(),
                           [](Turret* t) { return t->gameObject()->activeInHierarchy(); }));
  EXPECT_EQ(Level::ins->stats.listCoinRefund[static_cast<std::size_t>(TurretTypes::Rocket)],
            TurUpgMngr::ins->GetDestroyPrice(TurretTypes::Rocket, 0));
  int iRefundTally = 0;
  for (int v : Level::ins->stats.listCoinRefund) iRefundTally += v;
  EXPECT_EQ(iRefundTally, iRefund);
  EnemyWatch watch;
  PlayToEnd(watch);
  const LevelStats& st = Level::ins->stats;
  ASSERT_EQ(Level::ins->levelState, Level::LevelStates::GameFailed) << "nothing defends this level";
  EXPECT_EQ(st.listLeak, watch.listLeak);
  EXPECT_EQ(st.KillTotal(), 0);
  for (int e = 0; e < EnemyInfo::iEnemyTypeCount; ++e) {
    const std::string name = EnemyInfo::EnemyTypeName(static_cast<EnemyInfo::EnemyTypes>(e));
    EXPECT_EQ(Key("leak_" + name), std::to_string(watch.listLeak[static_cast<std::size_t>(e)])) << name;
  }
}

TEST_F(RunReportTest, TheScoringScreensReportPageOpensAndClosesAndShowsTheFigures) {
  Load(true);
  EnemyWatch watch;
  PlayToEnd(watch);
  ASSERT_EQ(Level::ins->levelState, Level::LevelStates::GameEnd);
  f_.stepSeconds(6.0f);  // the rows slide in
  GameEnd* gameEnd = Level::ins->gameEndScr;
  ASSERT_NE(gameEnd, nullptr);
  EXPECT_FALSE(gameEnd->IsReportShown());

  ASSERT_TRUE(Press("BtnReport"));
  EXPECT_TRUE(gameEnd->IsReportShown());
  // The first row is the first turret type that fought, with its damage as the summary gives it.
  const LevelStats& st = Level::ins->stats;
  int tFirst = 0;
  while (tFirst < LevelStats::iTurretCount && st.listDamage[static_cast<std::size_t>(tFirst)] < 0.5f) ++tFirst;
  ASSERT_LT(tFirst, LevelStats::iTurretCount);
  const GameEnd::ReportRow& row = gameEnd->listReportRow[0];
  EXPECT_TRUE(row.goRow->activeSelf());
  EXPECT_EQ(row.listTx[0]->text(), TurUpgMngr::TurretTypeName(tFirst));
  EXPECT_EQ(row.listTx[1]->text(), Key("dmg_" + TurUpgMngr::TurretTypeName(tFirst)));
  EXPECT_EQ(row.listTx[2]->text(), Key("kills_" + TurUpgMngr::TurretTypeName(tFirst)));

  ASSERT_TRUE(Press("BtnReportBack"));
  EXPECT_FALSE(gameEnd->IsReportShown());
  EXPECT_EQ(Level::ins->levelState, Level::LevelStates::GameEnd) << "still on the scoring screen";
}

}  // namespace
