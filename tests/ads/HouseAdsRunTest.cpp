// The game binary with the house advertisements, driven by --press as a player would: a level left
// through its pause menu offers a video; watched to the end it pays the video reward and its
// "finished" panel leads to the map, skipped it pays nothing and the "failed" panel leads there.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/services/SqliteSettingsStore.h"
#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;

TEST(HouseAdsRunTest, AVideoOnTheWayToTheMapPaysWhenWatchedAndNotWhenSkipped) {
  struct Case {
    const char* sTag;
    const char* sVideoSeconds;  // 0: the countdown is over at once, so the button closes a watched video
    const char* sCloseButton;
    int iExp;
    int iWatched;
  };
  const Case cases[] = {{"watched", "0", "BtnFinishedClose", 200, 1}, {"skipped", "60", "BtnFailedClose", 0, 0}};
  for (const Case& c : cases) {
    const fs::path dir = fs::path(BM_BINARY_DIR) / ("test-house-" + std::string(c.sTag) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const auto run = testing_support::runGame(
        "--headless --scene Level_004 --seconds 12 --seed 1 --no-autostart --data-dir '" + dir.string() +
            "' --setting ads.backend=house --setting Slot_00_iLevelUserMax=5 --setting ads.house.video_seconds=" +
            c.sVideoSeconds +
            " --press BtnUpgradePlay --press BtnMenu --press BtnPausedMainMenu --press BtnHouseAdSkip --press " +
            c.sCloseButton,
        c.sTag);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("scene=Map "), std::string::npos) << c.sTag << ": the panel's button loads the map\n" << run.out;
    EXPECT_EQ(run.err.find("no button"), std::string::npos) << c.sTag << ": every press found its button\n" << run.err;
    auto store = engine::SqliteSettingsStore::open(dir);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt("Slot_00_iExp", -1), c.iExp) << c.sTag;
    EXPECT_EQ(store->getInt("Slot_00_iVideoWatchCount", -1), c.iWatched) << c.sTag;
    store.reset();
    fs::remove_all(dir);
  }
}

}  // namespace

namespace {

// The upgrade screen's own video button: a watched video pays the stored video reward and the
// "finished" panel closes back onto the screen; a skipped one pays nothing and shows "failed".
// Only the expected panel's close button is there to press, so a wrong panel ends the walk short.
TEST(HouseAdsRunTest, TheUpgradeScreensVideoButtonPaysWhenWatchedAndNotWhenSkipped) {
  struct Case {
    const char* sTag;
    const char* sVideoSeconds;
    const char* sCloseButton;
    int iExp;
    int iWatched;
  };
  const Case cases[] = {{"upg-watched", "0", "BtnFinishedClose", 200, 1}, {"upg-skipped", "60", "BtnFailedClose", 0, 0}};
  for (const Case& c : cases) {
    const fs::path dir = fs::path(BM_BINARY_DIR) / ("test-house-" + std::string(c.sTag) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const auto run = testing_support::runGame(
        "--headless --scene Level_004 --seconds 12 --seed 1 --no-autostart --data-dir '" + dir.string() +
            "' --setting ads.backend=house --setting Slot_00_iLevelUserMax=5 --setting ads.house.video_seconds=" +
            c.sVideoSeconds + " --press BtnUpgReelAds --press BtnHouseAdSkip --press " + c.sCloseButton,
        c.sTag);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("state=UpgMenu "), std::string::npos) << c.sTag << ": the panel closes onto the upgrade screen\n"
                                                                 << run.out;
    EXPECT_NE(run.out.find("pressed=3 presses=3 "), std::string::npos) << c.sTag << ": the expected panel was there\n"
                                                                      << run.out;
    auto store = engine::SqliteSettingsStore::open(dir);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt("Slot_00_iExp", -1), c.iExp) << c.sTag;
    EXPECT_EQ(store->getInt("Slot_00_iVideoWatchCount", -1), c.iWatched) << c.sTag;
    store.reset();
    fs::remove_all(dir);
  }
}

}  // namespace
