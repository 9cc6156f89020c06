// The loading panel on the way to a level: while the window's art is still being made ready for
// its size, the level waits and the panel shows how far it is; otherwise, and once it is done,
// the level loads.

#include <gtest/gtest.h>

#include "MapFixture.h"
#include "platform/render/ArtWarmUp.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiRect.h"
#include "platform/render/UiText.h"

namespace {

using menus_test::MapFixture;

// Wires a hand-built loading panel into the map manager's public fields, then drives the change to
// a level under different art warm-up counts. Each test makes the fixture and the panel, sets the
// counts through ArtWarmUp::report, calls goToLevel and reads the panel's widgets and the active
// scene's name, stepping frames in between. The counts are static and outlive the fixture, so each
// test sets its own before goToLevel.
struct LoadingPanel {
  explicit LoadingPanel(MapFixture& m) {
    engine::Scene& s = *m.f.engine().scenes().activeScene();
    engine::GameObject* panel = s.createObject("MenuLoading");
    m.map->txLoading = scenes::kit::text(panel, "LoadingText", "Loading...", 56, scenes::kit::kBottom, {0, 130},
                                         {800, 90});
    m.map->goLoadingSpinner =
        scenes::kit::image(panel, "Spinner", "ui/spinner", scenes::kit::kBottom, {0, 300}, {128, 128})->gameObject();
    m.map->goLoadingProgress = scenes::kit::panel(panel, "LoadingProgress", scenes::kit::kBottom, {0, 300}, {840, 64})
                                   ->gameObject();
    m.map->imgLoadingProgressFill = scenes::kit::image(m.map->goLoadingProgress, "Fill", "ui/progress_fill",
                                                       scenes::kit::kCentre, {0, 2}, {820, 36});
    // Hidden from the outset, so a bar found active later was switched on by the map manager.
    m.map->goLoadingProgress->setActive(false);
    m.f.engine().scenes().registerScene("Level_001", [](engine::Scene& level) { level.createObject("LevelMarker"); });
  }
};

bool inLevel(MapFixture& m) { return m.f.engine().scenes().activeScene()->name() == "Level_001"; }

void goToLevel(MapFixture& m) {
  US::ins->iLevel = 0;
  m.map->nextScreen = MapMngr::NextScreens::Level;
  m.map->MenuAnimFinished();  // the loading panel has slid in
}

TEST(MapLoadingTest, TheLevelWaitsWhileTheArtIsMadeReadyAndThePanelCountsThePercent) {
  MapFixture m({});
  LoadingPanel panel(m);
  // 3 of 10 is a fraction of 0.3, which must show as a fill of 0.3 and as 30%.
  engine::ArtWarmUp::report(3, 10);
  goToLevel(m);
  // Several frames, so that a level merely loading one frame late would not pass for one that
  // waits.
  m.step(5);
  ASSERT_FALSE(inLevel(m));
  EXPECT_TRUE(m.map->goLoadingProgress->activeSelf());
  EXPECT_FALSE(m.map->goLoadingSpinner->activeSelf());
  EXPECT_FLOAT_EQ(m.map->imgLoadingProgressFill->fillAmount(), 0.3f);
  EXPECT_EQ(m.map->txLoading->text(), "Loading... 30%");

  engine::ArtWarmUp::report(7, 10);
  m.step();
  EXPECT_EQ(m.map->txLoading->text(), "Loading... 70%");
  ASSERT_FALSE(inLevel(m));

  engine::ArtWarmUp::report(10, 10);
  m.step(2);
  EXPECT_TRUE(inLevel(m));
  // Puts the counts back to nothing pending, or they would carry over into later tests of the
  // process.
  engine::ArtWarmUp::report(0, 0);
}

TEST(MapLoadingTest, WithNothingToWaitForTheLevelLoadsAtOnceAndNoBarShows) {
  MapFixture m({});
  LoadingPanel panel(m);
  engine::ArtWarmUp::report(0, 0);
  EXPECT_FALSE(engine::ArtWarmUp::busy());
  // 0 of 0 counts as finished, not as a division by zero.
  EXPECT_FLOAT_EQ(engine::ArtWarmUp::progress(), 1.0f);
  goToLevel(m);
  EXPECT_FALSE(m.map->goLoadingProgress->activeSelf());
  m.step(2);
  EXPECT_TRUE(inLevel(m));
}

}  // namespace
