// The fourth level played to its end on the defended test battlefield, in the real level scene: the
// won frontier level queues its analytics results, and the scoring screen's Rate and Share buttons
// reach the address opener and the sharing service with the store page and the exact share text.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "level/GameEnd.h"
#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/render/Assets.h"
#include "platform/render/UiButton.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/StoreLinks.h"
#include "progression/ShareNotice.h"
#include "progression/US.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelScene.h"
#include "support/EngineFixture.h"

namespace {

// Stands in for the system's address opener and sharing, keeping what it was given. The views are
// copied into strings, since the text behind them need not outlive the call.
class RecordingUrlOpener final : public engine::UrlOpener {
 public:
  std::vector<std::string> listOpened;
  std::vector<std::string> listShared;
  bool openUrl(std::string_view url) override {
    listOpened.emplace_back(url);
    return true;
  }
  engine::ShareOutcome shareText(std::string_view /*subject*/, std::string_view text) override {
    listShared.emplace_back(text);
    // Copied is the outcome that leads to the notice the test looks for after pressing Share.
    return engine::ShareOutcome::Copied;
  }
};

class ScoringScreenLinksTest : public ::testing::Test {
 protected:
  // The services own the opener once it is moved in, so the plain pointer is taken before the move
  // and is good only while they keep it. The level file override is static, which is why TearDown
  // clears it.
  void SetUp() override {
    engine::Assets::setRoot(std::string(BM_BINARY_DIR) + "/assets");
    scenes::LevelScene::setLevelFileOverride(std::string(BM_SOURCE_DIR) + "/tests/data/defended_001.json");
    scenes::registerGameScenes(f_.engine().scenes());
    auto opener = std::make_unique<RecordingUrlOpener>();
    opener_ = opener.get();
    f_.engine().services().setUrlOpener(std::move(opener));
  }
  void TearDown() override { scenes::LevelScene::setLevelFileOverride({}); }

  // Gives false for a missing object, an object without a button and a refused click alike, so
  // callers wrap it in ASSERT_TRUE.
  bool Press(const char* sButton) {
    engine::GameObject* go = f_.scene().find(sButton);
    engine::UiButton* button = go ? go->getComponent<engine::UiButton>() : nullptr;
    return button && button->click();
  }
  // The keys of the queued analytics events, oldest first.
  std::vector<std::string> QueuedKeys() {
    // Both ids are inclusive. With nothing queued the defaults run from 0 to -1 and the list stays
    // empty; ids 3 and 5 would give the keys of events 3, 4 and 5.
    const engine::SettingsStore& s = engine::Services::settings();
    std::vector<std::string> keys;
    for (int i = s.getInt("ZarnoA_iCurrentId", 0); i <= s.getInt("ZarnoA_iLastId", -1); ++i) {
      keys.push_back(s.getString("ZarnoA_Event_" + std::to_string(i) + "_sKey"));
    }
    return keys;
  }

  testing_support::EngineFixture f_;
  RecordingUrlOpener* opener_ = nullptr;
};

TEST_F(ScoringScreenLinksTest, AWonFrontierLevelReportsItsResultAndRateAndShareReachTheServices) {
  engine::SettingsStore& store = f_.engine().services().settingsStore();
  store.setString("ZarnoA_ZarnoA_sAnlVersion", "1_0_9");  // a player of this version, at level 4
  // Index 3 is the fourth level, so Level_004 is the frontier when it is won.
  store.setInt("Slot_00_iLevelUserMax", 3);
  store.setString("links.rate_android", "https://store.test/brindlemoor");
  f_.engine().scenes().loadSceneNow("Level_004");
  f_.stepSeconds(0.5f);
  // The level opens on its upgrade screen; play has to be pressed before any fighting starts.
  ASSERT_TRUE(Press("BtnUpgradePlay"));
  // The limit of 36000 frames turns a level that does not end into a failed check instead of an
  // endless loop.
  for (int i = 0; i < 60 * 600 && Level::ins->levelState != Level::LevelStates::GameEnd; ++i) f_.step(1);
  ASSERT_EQ(Level::ins->levelState, Level::LevelStates::GameEnd);
  f_.stepSeconds(6.0f);  // the rows slide in

  // Other events may be queued ahead, so the results are read from the back. The size check keeps
  // keys.size() - 2 from wrapping round, as the type is unsigned.
  std::vector<std::string> keys = QueuedKeys();
  ASSERT_GE(keys.size(), 2u);
  EXPECT_EQ(keys[keys.size() - 2], "TurretInfo");
  EXPECT_EQ(keys.back(), "Life_Rem_Percent_Casual_l_004");
  // iLastId is the id of the newest event, the one whose key was just checked.
  EXPECT_EQ(store.getString("ZarnoA_Event_" + std::to_string(store.getInt("ZarnoA_iLastId")) + "_sValue"), "100")
      << "every life kept";

  ASSERT_TRUE(Press("BtnRate")) << "rating is offered from the fourth level on";
  EXPECT_EQ(opener_->listOpened, std::vector<std::string>{"https://store.test/brindlemoor"});
  EXPECT_EQ(QueuedKeys().back(), "Rate");

  ASSERT_TRUE(Press("BtnShare"));
  // The total is read from the scoring screen, so the share text is held to the very figure the
  // player sees. The Android address comes from the setting stored above, the other two from
  // StoreLinks.
  const int iTotal = Level::ins->gameEndScr->iTotalPoint;
  ASSERT_GT(iTotal, 0);
  ASSERT_EQ(opener_->listShared.size(), 1u);
  EXPECT_EQ(opener_->listShared[0],
            "I have scored " + std::to_string(iTotal) + " at level 4 Can you beat me?\n\nAndroid\n" +
                "https://store.test/brindlemoor\n\niOS\n" + engine::StoreLinks::rateIos() + "\n\nFacebook\n" +
                engine::StoreLinks::social());
  EXPECT_TRUE(ShareNotice::ins && ShareNotice::ins->IsShowing()) << "\"Copied\"";
  EXPECT_EQ(opener_->listOpened.size(), 1u) << "sharing opens no address";
}

}  // namespace
