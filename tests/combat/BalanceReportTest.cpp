// The balance report: its shape, its numbers as printed, and that every entry is the answer of the
// query it is named after for the slot that is loaded.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "combat/BalanceReport.h"
#include "combat/TurUpgMngr.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"
#include "progression/US.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineFixture;
using nlohmann::json;

class BalanceReportTest : public ::testing::Test {
 protected:
  // Loads a scene with the components the report reads and checks that both static instances are
  // set. Anything a test wants in the slot must be in the settings store before this call.
  void Open() {
    f.load([](engine::Scene& s) { BalanceReport::CreateBalanceObject(s); });
    ASSERT_NE(TurUpgMngr::ins, nullptr);
    ASSERT_NE(US::ins, nullptr);
  }

  // A fresh object is made for each test, so every test starts with its own engine and without a
  // loaded scene.
  EngineFixture f;
};

TEST_F(BalanceReportTest, FreshSlotReportHasEveryTurretAndDamageTypeInTheAgreedShape) {
  Open();
  const json r = BalanceReport::Build();
  ASSERT_TRUE(r.is_object());
  // Sizes are checked as well as keys, so an added section fails the test just as a missing one
  // does.
  EXPECT_EQ(r.size(), 2u);

  // The keys are the names of the queries, with their spelling kept, \"Upgrage\" included; a
  // corrected spelling would change the report's format.
  const std::set<std::string> turretKeys = {
      "GetBuyPrice",          "GetDestroyPrice",     "GetBaseValuePerSec",  "GetBaseTime",
      "GetEffectTime",        "GetRadius",           "GetTurretUnlockLevel", "IsTurretUnlocked",
      "IsTurretHasDamageType", "GetUpgradeDamageExp", "GetUpgradeRadiusExp", "GetUpgradeEffectTimeExp",
      "IsRadiusUpgrageAvailable", "IsEffectTimeUpgrageAvailable"};
  const json& turrets = r.at("turrets");
  ASSERT_EQ(turrets.size(), 11u);
  for (const char* name :
       {"Gun", "Mach", "Gaus", "Laser", "Slow", "Canon", "Plasma", "Flame", "Acid", "Rocket", "Tesla"}) {
    ASSERT_TRUE(turrets.contains(name)) << name;
    std::set<std::string> keys;
    for (const auto& [key, value] : turrets.at(name).items()) keys.insert(key);
    // Comparing whole sets catches a missing key and an extra one alike.
    EXPECT_EQ(keys, turretKeys) << name;
    // These three are split by damage type, so each holds four entries where the others hold one
    // value or a list by level.
    for (const char* perDamage : {"GetBaseValuePerSec", "IsTurretHasDamageType", "GetUpgradeDamageExp"}) {
      EXPECT_EQ(turrets.at(name).at(perDamage).size(), 4u) << name << " " << perDamage;
    }
  }

  const json& gun = turrets.at("Gun");
  // The printed text is compared, not the value, so that whole numbers stay without a decimal
  // point and floats without stray digits. The three entries are the turret levels 0 to 2.
  EXPECT_EQ(gun.at("GetBuyPrice").dump(), "[10,9,8]");
  // The figures match half of what has been spent up to each level, rounded up: 10 gives 5, 10 + 9
  // = 19 gives 9.5 and so 10, 27 gives 13.5 and so 14.
  EXPECT_EQ(gun.at("GetDestroyPrice").dump(), "[5,10,14]");
  EXPECT_EQ(gun.at("GetBaseValuePerSec").at("Physical").dump(), "[30,55.5,87]");
  EXPECT_EQ(gun.at("GetBaseValuePerSec").at("Fire").dump(), "[0,0,0]");
  EXPECT_EQ(gun.at("GetBaseTime").dump(), "[0.2,0.2,0.2]");
  EXPECT_EQ(gun.at("GetEffectTime").dump(), "[0,0,0]");
  EXPECT_EQ(gun.at("GetRadius").dump(), "[1.5,2,2.5]");
  EXPECT_EQ(gun.at("GetTurretUnlockLevel"), 0);
  EXPECT_EQ(gun.at("IsTurretUnlocked"), true);
  // The JSON library keeps object keys sorted, hence Fire first whatever order the report adds
  // them in. Damage types the turret lacks are listed with 0, not left out.
  EXPECT_EQ(gun.at("GetUpgradeDamageExp").dump(), R"({"Fire":0,"Lightning":0,"Physical":50,"Poison":0})");
  EXPECT_EQ(gun.at("GetUpgradeRadiusExp"), 100);
  // A price is reported even though the availability below is false: each entry is the plain
  // answer of its query, and readers must combine the two.
  EXPECT_EQ(gun.at("GetUpgradeEffectTimeExp"), 100);
  EXPECT_EQ(gun.at("IsRadiusUpgrageAvailable"), true);
  EXPECT_EQ(gun.at("IsEffectTimeUpgrageAvailable"), false);
  // 1.2f - 0.15f in single precision is not the float nearest 1.05: the report shows what the game
  // computes, which is also what a double-precision slip would change.
  EXPECT_EQ(turrets.at("Slow").at("GetBaseTime").dump(), "[1.2,1.0500001,0.90000004]");
  EXPECT_EQ(turrets.at("Rocket").at("GetBaseValuePerSec").at("Poison").dump(), "[100,185,145]");
  EXPECT_EQ(turrets.at("Laser").at("IsTurretUnlocked"), false);

  const json& damage = r.at("damage");
  ASSERT_EQ(damage.size(), 4u);
  EXPECT_EQ(damage.at("Physical").dump(), R"({"GetDamageUnlockLevel":0,"IsDamageTypeAvailable":true})");
  // A fresh slot is below level 30, so the unlock level is shown while the type is still
  // unavailable.
  EXPECT_EQ(damage.at("Lightning").dump(), R"({"GetDamageUnlockLevel":30,"IsDamageTypeAvailable":false})");
  EXPECT_EQ(damage.at("Poison").at("GetDamageUnlockLevel"), 75);
}

TEST_F(BalanceReportTest, EveryEntryIsItsQuerysAnswerForTheLoadedSlot) {
  // A slot well into the game, loaded from the store as the program would find it.
  engine::SettingsStore& store = engine::Services::settings();
  store.setInt("iSlotNo", 1);
  // 36 lies past Lightning's unlock level of 30 but short of Poison's 75, so the slot has both
  // open and closed damage types.
  store.setInt("Slot_01_iLevelUserMax", 36);
  // The two suffixes are turret and damage type, so this is Gun with Physical at upgrade level 3;
  // the radius and time keys carry the turret alone.
  store.setInt("Slot_01_iTurretLevelUpg_0_0", 3);
  store.setInt("Slot_01_iTurretLevelUpg_9_2", 2);
  store.setInt("Slot_01_iTurretRadiusUpg_0", 2);
  store.setInt("Slot_01_iTurretTimeUpg_4", 5);
  // Called only now, because the slot is read from the store when the scene loads; values written
  // later would not reach the report.
  Open();
  const TurUpgMngr& m = *TurUpgMngr::ins;
  const US& us = *US::ins;
  json r = BalanceReport::Build();

  // The price grows by its base with each level already bought: 50 × (3 + 1) = 200 here, 100 × (2
  // + 1) = 300 for the radius and 100 × (5 + 1) = 600 for the effect time.
  EXPECT_EQ(r["turrets"]["Gun"]["GetUpgradeDamageExp"]["Physical"], 200);
  EXPECT_EQ(r["turrets"]["Gun"]["GetUpgradeRadiusExp"], 300);
  EXPECT_EQ(r["turrets"]["Slow"]["GetUpgradeEffectTimeExp"], 600);
  EXPECT_EQ(r["turrets"]["Plasma"]["IsTurretUnlocked"], true);
  EXPECT_EQ(r["damage"]["Lightning"]["IsDamageTypeAvailable"], true);

  // Goes through every turret by index but finds its entry by name, so values filed under the
  // wrong turret show up wherever the two differ.
  for (int t = 0; t < TurUpgMngr::iTurretCount; ++t) {
    const auto ti = static_cast<size_t>(t);
    const json& j = r["turrets"][TurUpgMngr::TurretTypeName(t)];
    for (int L = 0; L < 3; ++L) {
      const auto Li = static_cast<size_t>(L);
      EXPECT_EQ(j["GetBuyPrice"][Li], m.GetBuyPrice(t, L));
      EXPECT_EQ(j["GetDestroyPrice"][Li], m.GetDestroyPrice(t, L));
      // Written as the shortest decimal of the float: reading it back gives the very same float.
      EXPECT_EQ(j["GetBaseTime"][Li].get<float>(), m.GetBaseTime(t, L)) << t << " " << L;
      EXPECT_EQ(j["GetEffectTime"][Li].get<float>(), m.GetEffectTime(t, L)) << t << " " << L;
      EXPECT_EQ(j["GetRadius"][Li].get<float>(), m.GetRadius(t, L)) << t << " " << L;
    }
    for (int d = 0; d < TurUpgMngr::iDamageTypeCount; ++d) {
      const std::string sD = TurUpgMngr::DamageTypeName(d);
      for (int L = 0; L < 3; ++L) {
        EXPECT_EQ(j["GetBaseValuePerSec"][sD][static_cast<size_t>(L)].get<float>(), m.GetBaseValuePerSec(t, d, L))
            << t << " " << sD << " " << L;
      }
      EXPECT_EQ(j["IsTurretHasDamageType"][sD], m.IsTurretHasDamageType(t, d));
      // The query needs the level reached so far, which is held by US and not by TurUpgMngr; the
      // report has to pass the loaded slot's level, not 0.
      EXPECT_EQ(j["GetUpgradeDamageExp"][sD],
                m.GetUpgradeDamageExp(t, d, us.iTurretLevelUpg[ti][static_cast<size_t>(d)]));
    }
    EXPECT_EQ(j["GetTurretUnlockLevel"], m.GetTurretUnlockLevel(t));
    EXPECT_EQ(j["IsTurretUnlocked"], m.IsTurretUnlocked(t));
    EXPECT_EQ(j["GetUpgradeRadiusExp"], m.GetUpgradeRadiusExp(t, us.iTurretRadiusUpg[ti]));
    EXPECT_EQ(j["GetUpgradeEffectTimeExp"], m.GetUpgradeEffectTimeExp(t, us.iTurretTimeUpg[ti]));
    EXPECT_EQ(j["IsRadiusUpgrageAvailable"], m.IsRadiusUpgrageAvailable(t));
    EXPECT_EQ(j["IsEffectTimeUpgrageAvailable"], m.IsEffectTimeUpgrageAvailable(t));
  }
  for (int d = 0; d < TurUpgMngr::iDamageTypeCount; ++d) {
    const json& j = r["damage"][TurUpgMngr::DamageTypeName(d)];
    EXPECT_EQ(j["GetDamageUnlockLevel"], m.GetDamageUnlockLevel(d));
    EXPECT_EQ(j["IsDamageTypeAvailable"], m.IsDamageTypeAvailable(d));
  }
}

TEST_F(BalanceReportTest, WithoutTheComponentsThereIsNothingToReport) {
  f.load([](engine::Scene& s) { s.createObject("Empty"); });
  // Opened after the load, so only what Build itself writes is counted.
  engine::LogCapture log;
  const json r = BalanceReport::Build();
  EXPECT_TRUE(r.is_object());
  EXPECT_TRUE(r.empty());
  // One line for the whole report: Build gives up once and does not log for each turret or query
  // it cannot answer.
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
