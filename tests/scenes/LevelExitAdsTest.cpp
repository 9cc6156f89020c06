// Advertising around a real level scene, with a scripted back end: the banner shows in the level's
// menus and never during play, and leaving through the pause menu shows a loaded interstitial and
// loads the map only when it has closed — or at once, starting a new load, when none is loaded.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "level/Level.h"
#include "platform/ads/ScriptedAdBackend.h"
#include "platform/core/GameObject.h"
#include "platform/render/Assets.h"
#include "platform/render/UiButton.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"
#include "scenes/GameScenes.h"
#include "support/EngineFixture.h"

namespace {

using engine::AdEvent;
using engine::AdUnit;

class LevelExitAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Assets::setRoot(std::string(BM_BINARY_DIR) + "/assets");
    scenes::registerGameScenes(f_.engine().scenes());
    auto ads = std::make_unique<engine::ScriptedAdBackend>();
    ads_ = ads.get();
    f_.engine().services().setAds(std::move(ads));
    // No video to offer on the way out, so the interstitial is what the exit may show.
    ads_->setFill(AdUnit::Video, false);
    ads_->setFill(AdUnit::Rewarded, false);
    ads_->setShowResult(AdUnit::Interstitial, {AdEvent::Closed});
    f_.engine().services().settingsStore().setInt("Slot_00_iLevelUserMax", 5);
  }
  void Open(bool bInterstitialFill) {
    ads_->setFill(AdUnit::Interstitial, bInterstitialFill);
    f_.engine().scenes().loadSceneNow("Level_004");
    f_.stepSeconds(0.5f);  // the managers start and load
    ASSERT_TRUE(Press("BtnUpgradePlay"));
    f_.stepSeconds(0.5f);
    ASSERT_EQ(Level::ins->levelState, Level::LevelStates::Game);
  }
  bool Press(const char* sButton) {
    engine::GameObject* go = f_.scene().find(sButton);
    engine::UiButton* button = go ? go->getComponent<engine::UiButton>() : nullptr;
    return button && button->click();
  }
  std::string Scene() { return f_.scene().name(); }

  testing_support::EngineFixture f_;
  engine::ScriptedAdBackend* ads_ = nullptr;
};

TEST_F(LevelExitAdsTest, TheBannerShowsInTheLevelsMenusOnlyAndTheInterstitialHoldsTheMapUntilItCloses) {
  Open(true);
  EXPECT_FALSE(ads_->isVisible(AdUnit::Banner)) << "no banner during play";
  ASSERT_TRUE(Press("BtnMenu"));
  f_.step(1);
  EXPECT_TRUE(ads_->isVisible(AdUnit::Banner)) << "the pause menu is a menu";
  f_.stepSeconds(0.5f);

  ASSERT_TRUE(Press("BtnPausedMainMenu"));
  EXPECT_EQ(ads_->showCount(AdUnit::Interstitial), 1);
  EXPECT_EQ(Scene(), "Level_004") << "the level waits for the interstitial";
  f_.step(3);  // closed: the manager loads the next one and the level goes
  EXPECT_EQ(Scene(), "Map");
  EXPECT_EQ(ads_->loadCount(AdUnit::Interstitial), 2);
}

TEST_F(LevelExitAdsTest, WithoutAnInterstitialThePauseMenusExitLoadsTheMapAtOnceAndAsksForOne) {
  Open(false);
  ASSERT_TRUE(Press("BtnMenu"));
  f_.stepSeconds(0.5f);
  const int iLoads = ads_->loadCount(AdUnit::Interstitial);
  ASSERT_TRUE(Press("BtnPausedMainMenu"));
  f_.step(2);
  EXPECT_EQ(Scene(), "Map");
  EXPECT_EQ(ads_->showCount(AdUnit::Interstitial), 0);
  EXPECT_EQ(ads_->loadCount(AdUnit::Interstitial), iLoads + 1);
}

}  // namespace
