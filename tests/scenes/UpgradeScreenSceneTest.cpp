// The upgrade screen inside real level scenes: a purchase made through its buttons is stored and
// raises a turret's damage in the next level, the play button starts the level, and the developer
// simulation gives a late level the upgrades of a typical player.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>

#include "combat/Turret.h"
#include "level/Level.h"
#include "platform/render/UiText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ads/ScriptedAdBackend.h"
#include "platform/render/Assets.h"
#include "platform/render/UiButton.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/SqliteSettingsStore.h"
#include "progression/MenuUpgMngr.h"
#include "progression/US.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelScene.h"
#include "support/EngineFixture.h"
#include "support/RunProgram.h"

namespace {

using TT = TurUpgMngr::TurretTypes;
using LS = Level::LevelStates;

// The defended test battlefield with one gun of level 0 instead of its own turrets.
std::filesystem::path OneGunLevelFile() {
  // Edits the level as text. From the bracket after "turrets" it counts depth, since parcel
  // positions are arrays too: [{"parcel": [1, 4]}] goes 1, 2, 1, 0 and the last bracket ends the
  // list. A bracket inside a string of that list would upset the count.
  std::ifstream in(std::string(BM_SOURCE_DIR) + "/tests/data/defended_001.json");
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  const std::size_t begin = text.find("\"turrets\"");
  const std::size_t open = text.find('[', begin);
  int depth = 0;
  std::size_t close = open;
  for (; close < text.size(); ++close) {
    if (text[close] == '[') ++depth;
    if (text[close] == ']' && --depth == 0) break;
  }
  // The + 1 takes in the closing bracket, as the new text brings both of its own.
  text.replace(open, close - open + 1, R"([{"type": "Gun", "parcel": [1, 4], "level": 0, "bAutoActivate": true}])");
  const std::filesystem::path file = std::filesystem::path(BM_BINARY_DIR) / "test-upgrade-one-gun.json";
  // The unnamed stream closes at the end of this statement, so the file is complete before its
  // path is handed out.
  std::ofstream(file) << text;
  return file;
}

// Runs level scenes on the one-gun battlefield. The developer switches and the level file override
// are static, so both are cleared after each test to keep them out of the next.
class UpgradeScreenSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    US::ClearDevSwitches();
    engine::Assets::setRoot(std::string(BM_BINARY_DIR) + "/assets");
    scenes::registerGameScenes(f.engine().scenes());
    scenes::LevelScene::setLevelFileOverride(OneGunLevelFile());
  }
  void TearDown() override {
    scenes::LevelScene::setLevelFileOverride({});
    US::ClearDevSwitches();
  }

  void Load(const std::string& name) {
    f.engine().scenes().loadSceneNow(name);
    ASSERT_TRUE(f.engine().scenes().buildError().empty()) << f.engine().scenes().buildError();
    f.stepSeconds(0.5f);
  }
  bool Press(const std::string& name) {
    engine::GameObject* go = f.scene().find(name);
    return go && go->getComponent<engine::UiButton>()->click();
  }
  // With a single gun on the field the first match is the one wanted. ASSERT cannot be used in a
  // function that returns a value, hence the recorded failure and the 0.
  float GunPhysicalPerSec() {
    for (Turret* t : Level::ins->listTurretInGame) {
      if (t->turretType == TT::Gun) return t->listDamagePerSec[0];
    }
    ADD_FAILURE() << "no gun in the level";
    return 0.0f;
  }

  testing_support::EngineFixture f;
};

TEST_F(UpgradeScreenSceneTest, APurchaseIsStoredAndRaisesTheGunsDamageInTheNextLevel) {
  // Stored before the scene loads, so that the level starts with this experience.
  engine::Services::settings().setInt("Slot_00_iExp", 120);
  Load("Level_002");
  ASSERT_EQ(Level::ins->levelState, LS::UpgMenu);
  EXPECT_FLOAT_EQ(GunPhysicalPerSec(), 30.0f);
  ASSERT_EQ(MenuUpgMngr::ins->typeSel, TT::Gun);

  ASSERT_TRUE(Press("BtnUpgRow0"));
  f.step(1);
  // The first level costs 50: 120 - 50 = 70. Both values are read from the store, so the purchase
  // must be written at once, before the level is played.
  EXPECT_EQ(engine::Services::settings().getInt("Slot_00_iTurretLevelUpg_0_0", 0), 1);
  EXPECT_EQ(engine::Services::settings().getInt("Slot_00_iExp", 0), 70);
  ASSERT_TRUE(Press("BtnUpgradePlay"));
  f.step(1);
  EXPECT_EQ(Level::ins->levelState, LS::Game);
  EXPECT_FALSE(Level::ins->bPaused);

  Load("Level_003");
  EXPECT_EQ(US::ins->iExp, 70);
  // One bought level adds 5 percent: 30 becomes 31.5. The check needs a newly loaded level, whose
  // gun is set up with the upgrade.
  EXPECT_FLOAT_EQ(GunPhysicalPerSec(), 30.0f * 1.05f);
  EXPECT_FALSE(f.scene().find("BtnUpgRow0")->getComponent<engine::UiButton>()->interactable())
      << "70 do not buy the next level at 100";
}

TEST_F(UpgradeScreenSceneTest, AWatchedVideoPaysAndTheScreenShowsTheNewExperience) {
  // Both kinds of video are loaded and scripted to end well, so the test holds whichever one the
  // screen picks. The backend has to be in place before the level loads.
  auto ads = std::make_unique<engine::ScriptedAdBackend>();
  for (engine::AdUnit unit : {engine::AdUnit::Video, engine::AdUnit::Rewarded}) ads->setLoaded(unit, true);
  ads->setShowResult(engine::AdUnit::Video, {engine::AdEvent::Finished});
  ads->setShowResult(engine::AdUnit::Rewarded, {engine::AdEvent::Rewarded, engine::AdEvent::Closed});
  f.engine().services().setAds(std::move(ads));
  // 40 is below the first price of 50, so the row starts out locked; the reward of 200 makes it
  // 240 and must unlock it without reloading the scene.
  engine::Services::settings().setInt("Slot_00_iExp", 40);
  Load("Level_002");
  MenuUpgMngr* menu = MenuUpgMngr::ins;
  ASSERT_TRUE(menu->btnReelAds->gameObject()->activeInHierarchy());
  EXPECT_EQ(menu->txExpReward->text(), "200");
  EXPECT_FALSE(f.scene().find("BtnUpgRow0")->getComponent<engine::UiButton>()->interactable());

  ASSERT_TRUE(Press("BtnUpgReelAds"));
  // Gives the scripted events a few frames to reach the game and the screen.
  f.step(3);
  EXPECT_EQ(US::ins->iExp, 240);
  EXPECT_EQ(menu->txUserExp->text(), "240");
  EXPECT_TRUE(f.scene().find("BtnUpgRow0")->getComponent<engine::UiButton>()->interactable()) << "50 are affordable now";
}

TEST_F(UpgradeScreenSceneTest, TheDeveloperSimulationRunsAtLevelStart) {
  // The switch must be set before loading, as the simulation runs when the level starts.
  US::SetDevSwitch("bLevelTest");
  Load("Level_011");
  const US& us = *US::ins;
  EXPECT_GT(us.iTurretLevelUpg[static_cast<std::size_t>(TT::Gun)][0], 1);
  EXPECT_GT(us.iTurretLevelUpg[static_cast<std::size_t>(TT::Rocket)][0], 0) << "every level is open in a test run";
  // 30 * 1.05 is the damage after one purchase, so the simulated upgrades must reach the gun
  // itself and not only the stored levels.
  EXPECT_GT(GunPhysicalPerSec(), 30.0f * 1.05f);
}

// A player's presses through the input path of a headless run: choose the frost tower, buy its
// radius, play. The purchase is on disk when the run ends, and the level runs.
TEST(UpgradeScreenProgramTest, PressesBuyThroughTheInputPathAndTheStoreKeepsThePurchase) {
  const std::filesystem::path dir = std::filesystem::path(BM_BINARY_DIR) / "test-upgrade-press-data";
  // Data left by an earlier run would already hold the purchase, so the test starts from an empty
  // folder.
  std::filesystem::remove_all(dir);
  {
    // The block closes this store before the game opens the same folder. The flush puts the 150 on
    // disk for the other process to read.
    auto store = engine::SqliteSettingsStore::open(dir);
    ASSERT_NE(store, nullptr);
    store->setInt("Slot_00_iExp", 150);
    ASSERT_TRUE(store->flush());
  }
  // The order of the presses matters: the tower is chosen first, so that row 4 buys for type 4,
  // and play comes last because it leaves the screen.
  const auto run = testing_support::runGame("--headless --scene Level_002 --seconds 4 --seed 1 --press BtnUpgTurret4 "
                                            "--press BtnUpgRow4 --press BtnUpgradePlay --data-dir '" + dir.string() + "'",
                                            "upgrade-press");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("scene=Level_002 state=Game"), std::string::npos) << run.out;
  // Opened only after the game has ended, so the values come from disk. 150 - 100 leaves 50, and
  // the -1 defaults tell a missing key from a stored one.
  auto store = engine::SqliteSettingsStore::open(dir);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getInt("Slot_00_iTurretRadiusUpg_4", -1), 1);
  EXPECT_EQ(store->getInt("Slot_00_iExp", -1), 50);
}

}  // namespace
