// The world map's input: what counts as a tap and what as a drag, the camera's bounds, the fling
// after a drag, the mouse wheel, the tap areas of the buttons, and the treasure chests.

#include <gtest/gtest.h>

#include <cmath>

#include "MapFixture.h"
#include "platform/render/UiText.h"
#include "platform/services/SettingsStore.h"

namespace {

using menus_test::ButtonSpec;
using menus_test::MapFixture;
using MBT = MapButton::MapButtonTypes;
using MS = MapMngr::MapStates;

// The cases at 0.04 and 0.06 units enclose the threshold from both sides; on this screen they are
// 5.12 and 7.68 pixels. The negative case shows that the distance counts, not the direction.
TEST(MapInputTest, APressThatMovesUpToTheThresholdIsATapBeyondItADrag) {
  struct Case {
    float fDragUnits;
    bool bTap;
  };
  for (const Case c : {Case{0.0f, true}, Case{0.04f, true}, Case{0.06f, false}, Case{-0.06f, false}}) {
    MapFixture m({{{MBT::Level, 0, {10.0f, 0.0f}}}});
    const float x0 = m.camX();
    m.Drag(m.screenOf({10.0f, 0.0f}), {c.fDragUnits * MapFixture::kPixelsPerUnit, 0});
    EXPECT_EQ(m.map->mapState, c.bTap ? MS::LevelStart : MS::Map) << c.fDragUnits;
    if (c.bTap) {
      EXPECT_EQ(m.map->iLevelSelected, 0);
    }
    // The camera moves against the finger, and this holds for taps too: a press that drifts by
    // 0.04 units still shifts the map by that much.
    EXPECT_NEAR(m.camX(), x0 - c.fDragUnits, 1e-3f) << "the map follows the finger";
  }
}

TEST(MapInputTest, DraggingStopsAtTheBoundsAndNeverMovesVertically) {
  MapFixture m({{{MBT::Level, 0, {10.0f, 0.0f}}}});
  // 3000 pixels are 23.4 units, far more than the way from x = 10 back to the bound at 3.5. The
  // 400 pixels upwards must have no effect.
  m.Drag({1000, 600}, {3000, 400});  // to the right: the map's start comes into view
  EXPECT_FLOAT_EQ(m.camX(), 3.5f);
  EXPECT_FLOAT_EQ(m.cam->transform().position().y, 0.0f);
  // Each sweep is 1800 / 128 = 14.06 units, so twelve make about 169, more than the 140 units
  // between the bounds even without any fling.
  for (int i = 0; i < 12; ++i) m.Drag({1900, 600}, {-1800, 0}, 2);  // far to the left, in big sweeps
  m.stepSeconds(3.0f);
  EXPECT_FLOAT_EQ(m.camX(), 143.5f);
}

TEST(MapInputTest, AReleasedDragFlingsOnSlowsDownAndStops) {
  MapFixture m({{{MBT::Level, 0, {10.0f, 0.0f}}}});
  // Negative amounts scroll towards later levels, away from the bound at 3.5 that would cut the
  // fling short.
  m.input->MapWheel(-30.0f);  // well inside the bounds
  const float x0 = m.camX();
  m.Drag({1200, 600}, {-256, 0}, 4);  // two units in four frames: 30 units a second
  const float xRelease = m.camX();
  // 256 pixels are exactly 2 units, so the fling has not yet added anything in the frame of the
  // release.
  EXPECT_NEAR(xRelease, x0 + 2.0f, 1e-3f);
  EXPECT_GT(m.input->fFlingSpeed, 5.0f);
  m.step(10);
  const float xSoon = m.camX();
  EXPECT_GT(xSoon, xRelease + 0.5f) << "the map keeps moving the way it was dragged";
  m.stepSeconds(5.0f);
  EXPECT_EQ(m.input->fFlingSpeed, 0.0f);
  const float xRest = m.camX();
  // A speed v that decays exponentially with damping k covers v / k in total, here at most 30 /
  // fFlingDamping; the extra 0.5 allows for the movement being made in whole frames.
  EXPECT_LT(xRest - xRelease, 30.0f / m.input->fFlingDamping + 0.5f) << "slowed down exponentially";
  m.step(30);
  EXPECT_FLOAT_EQ(m.camX(), xRest) << "and it rests";

  // A new press catches a fling; a fling into a bound stops there.
  m.Drag({1200, 600}, {-256, 0}, 4);
  // Drag has just released, so a fling is running when this press arrives, and the press alone
  // must bring its speed to zero.
  m.in().mouseDown(engine::MouseButton::Left, {1200, 600});
  m.step();
  EXPECT_EQ(m.input->fFlingSpeed, 0.0f);
  m.in().mouseUp(engine::MouseButton::Left, {1200, 600});
  m.step();
  m.input->MapWheel(10.0f);
  // 1280 pixels are 10 units in two frames, which sends a fast fling towards the map's start. At
  // the bound the speed must drop to zero as well, not just the position stop.
  m.Drag({1200, 600}, {1280, 0}, 2);
  m.stepSeconds(3.0f);
  EXPECT_FLOAT_EQ(m.camX(), 3.5f);
  EXPECT_EQ(m.input->fFlingSpeed, 0.0f);
}

TEST(MapInputTest, TheWheelScrollsByItsStepWithinTheBounds) {
  MapFixture m({{{MBT::Level, 0, {10.0f, 0.0f}}}});
  const float x0 = m.camX();
  m.in().mouseMove({1000, 600});
  m.in().mouseWheel(-2.0f);  // two notches towards the player: on to later levels
  m.step();
  // The sign is reversed between wheel and camera: -2 notches move the camera by +2 steps.
  EXPECT_NEAR(m.camX(), x0 + 2.0f * m.input->fWheelStep, 1e-4f);
  // A hundred notches the other way ask for far more than the distance left, so the camera must
  // end exactly on the bound.
  m.in().mouseWheel(100.0f);
  m.step();
  EXPECT_FLOAT_EQ(m.camX(), 3.5f);
}

// The areas run from 7.15 to 8.85 for level 0 and from 8.75 to 10.45 for level 1. At 8.8 both
// contain the point, and the button listed first wins.
TEST(MapInputTest, ATapHitsAFaceGrownByItsMarginAndTheFirstButtonWhereAreasOverlap) {
  // The level face is 1 × 1.1875 units: its area reaches 0.5 + 0.35 units to either side.
  MapFixture m({{{MBT::Level, 0, {8.0f, 0.0f}}, {MBT::Level, 1, {9.6f, 0.0f}}}}, 1);
  struct Case {
    float x;
    int iHit;  // -1: nothing
  };
  for (const Case c : {Case{8.0f, 0}, Case{7.2f, 0}, Case{7.1f, -1}, Case{8.8f, 0}, Case{9.2f, 1}, Case{10.4f, 1},
                       Case{10.5f, -1}}) {
    MapButton* hit = InputMngrMap::ButtonAt({c.x, 0.2f});
    EXPECT_EQ(hit ? hit->iLevelNo : -1, c.iHit) << c.x;
  }
  // Repeats a point that lies in the margin only, this time through the real press and release, to
  // show that input uses the same areas as ButtonAt.
  m.Tap({7.2f, 0.0f});
  EXPECT_EQ(m.map->mapState, MS::LevelStart);
  EXPECT_EQ(m.map->iLevelSelected, 0);
}

// The highest level reached is 1, so levels 0 and 1 are shown. Level 2 has a button at the tapped
// spot, but it is inactive and must not react.
TEST(MapInputTest, LevelsBeyondTheFrontierAreHiddenAndCannotBeTapped) {
  MapFixture m({{{MBT::Level, 0, {6.0f, 0.0f}}, {MBT::Level, 1, {8.0f, 0.0f}}, {MBT::Level, 2, {10.0f, 0.0f}}}}, 1);
  EXPECT_TRUE(m.listButton[1]->gameObject()->activeInHierarchy());
  EXPECT_FALSE(m.listButton[2]->gameObject()->activeInHierarchy());
  m.Tap({10.0f, 0.0f});
  EXPECT_EQ(m.map->mapState, MS::Map);
}

TEST(MapInputTest, AChestPaysOncePerSlotAndOnlyOnceItsLevelIsReached) {
  MapFixture m({{{MBT::Level, 0, {6.0f, 0.0f}}, {MBT::Treasure, 1, {8.0f, 2.0f}}, {MBT::Treasure, 5, {10.0f, 2.0f}}}}, 1);
  auto* info = m.f.scene().createObject("Info")->addComponent<engine::UiText>();
  auto* reward = m.f.scene().createObject("Reward")->addComponent<engine::UiText>();
  // The texts must not catch presses, since a press that ends on the interface does not count as a
  // tap on the map.
  info->setRaycastTarget(false);
  reward->setRaycastTarget(false);
  m.map->txInfoText = info;
  m.map->txRewardInfoExp = reward;
  // Set here so that the expected 350 does not depend on a default.
  US::ins->iExpAdReward = 350;

  m.Tap({10.0f, 2.0f});  // level 5 not reached
  EXPECT_EQ(m.map->mapState, MS::Info);
  EXPECT_EQ(info->text(), "Clear more level(s) to unlock treasures.");
  EXPECT_EQ(US::ins->iExp, 0);
  m.map->BtnInfoCloseClick();

  m.Tap({8.0f, 2.0f});
  EXPECT_EQ(m.map->mapState, MS::RewardInfo);
  EXPECT_EQ(reward->text(), "350");
  EXPECT_EQ(US::ins->iExp, 350);
  // Read from the settings store and not from US, so a reward held only in memory would fail.
  EXPECT_EQ(engine::Services::settings().getInt("Slot_00_iExp", 0), 350) << "saved at once";
  EXPECT_EQ(engine::Services::settings().getInt("Slot_00_IsTreasureCollected_1", 0), 1);
  m.map->BtnRewardInfoCloseClick();

  m.Tap({8.0f, 2.0f});
  EXPECT_EQ(m.map->mapState, MS::Info);
  EXPECT_EQ(info->text(), "You already opened this treasure chest.");
  // Unchanged after the second tap: the collected mark, not the state of the button, has to stop
  // another payment.
  EXPECT_EQ(US::ins->iExp, 350);
}

// Any stored value above 1 is read as collected and logged, while a negative one is read as not
// collected. An unknown state therefore never pays a chest twice.
TEST(MapInputTest, AChestStateFromALaterVersionCountsAsOpened) {
  engine::LogCapture log;
  // Needed although its map is not used: it creates the US object that answers the queries. The
  // values are written after it has loaded, so each query must look in the store.
  MapFixture probe({{{MBT::Level, 0, {6.0f, 0.0f}}}});
  engine::Services::settings().setInt("Slot_00_IsTreasureCollected_3", 2);
  engine::Services::settings().setInt("Slot_00_IsTreasureCollected_4", -7);
  EXPECT_TRUE(US::ins->IsTreasureCollected(3));
  EXPECT_FALSE(US::ins->IsTreasureCollected(4));
  EXPECT_TRUE(log.has("US:IsTreasureCollected -> stored value out of range : Slot_00_IsTreasureCollected_3 = 2 : read as collected"));
}

TEST(MapInputTest, TheCameraStartsOnTheNextLevelToPlay) {
  struct Case {
    int iUserMax;
    float fX;
  };
  // For 0 the button at x = 2 lies outside the bounds and the camera is held at 3.5. For 9 there
  // is no button, and the camera falls back to the last one at 30.
  for (const Case c : {Case{0, 3.5f}, Case{3, 20.0f}, Case{5, 30.0f}, Case{9, 30.0f}}) {
    // Two parcels: levels 0..2 and 3..5; level 9 lies beyond the map's last button.
    MapFixture m({{{MBT::Level, 0, {2.0f, 0.0f}}, {MBT::Level, 1, {6.0f, 0.0f}}, {MBT::Level, 2, {10.0f, 0.0f}}},
                  {{MBT::Level, 3, {20.0f, 0.0f}}, {MBT::Level, 4, {25.0f, 0.0f}}, {MBT::Level, 5, {30.0f, 0.0f}}}},
                 c.iUserMax);
    EXPECT_FLOAT_EQ(m.camX(), c.fX) << c.iUserMax;
  }
}

}  // namespace

namespace {

TEST(MapInputTest, APressReleasedOverAPanelNeitherTapsNorFlingsAndTheNextStartsAfresh) {
  MapFixture m({{{MBT::Level, 0, {8.0f, 0.0f}}, {MBT::Level, 1, {16.0f, 0.0f}}}}, 1);
  engine::GameObject* canvas = scenes::kit::canvas(m.f.scene(), "Canvas");
  // Centred 800 to the right on a screen 2048 wide, the panel covers x from 1624 to 2024.
  scenes::kit::image(canvas, "Panel", "ui/panel_small", scenes::kit::kCentre, {800, 0}, {400, 1280});
  m.step(2);
  const float x0 = m.camX();
  // The finger is at 800, 1300 and 1800 in turn. Only the last point is on the panel, so the map
  // follows for 1000 pixels, or 7.8 units, and ignores the remaining 500.
  m.Drag({300, 600}, {1500, 0}, 3);  // fast, ending on the panel at the right edge
  m.stepSeconds(1.0f);
  EXPECT_EQ(m.input->fFlingSpeed, 0.0f);
  EXPECT_NEAR(m.camX(), x0 - 1000.0f / MapFixture::kPixelsPerUnit, 1e-3f) << "moved while on the map, no fling after";
  EXPECT_EQ(m.map->mapState, MS::Map);
  // Tap works out its screen point from the camera as it now stands, which puts level 0 near the
  // middle, clear of the panel.
  m.Tap({8.0f, 0.0f});
  EXPECT_EQ(m.map->mapState, MS::LevelStart) << "the next press is a tap again";
  EXPECT_EQ(m.map->iLevelSelected, 0);
}

}  // namespace

namespace {

TEST(MapInputTest, AFingerDragsAndTapsOnADesktopToo) {
  MapFixture m({{{MBT::Level, 0, {8.0f, 0.0f}}, {MBT::Level, 1, {16.0f, 0.0f}}}}, 1);
  const float x0 = m.camX();
  m.in().touchDown({1200, 600});
  m.step();
  for (int i = 1; i <= 4; ++i) {
    // Four moves of 64 pixels add up to 256, which is 2 units.
    m.in().touchMove({1200.0f + 64.0f * static_cast<float>(i), 600});
    m.step();
  }
  m.in().touchUp({1456, 600});
  m.step();
  EXPECT_NEAR(m.camX(), x0 - 2.0f, 0.2f) << "a finger drags the map";
  // Any fling has to come to rest first, as the point computed next is only right while the camera
  // stands still.
  m.stepSeconds(3.0f);
  const engine::Vec2 at = m.screenOf({8.0f, 0.0f});
  m.in().touchDown(at);
  // Keeps the touch and its release in separate frames, since events queued together are delivered
  // in the same input phase.
  m.step();
  m.in().touchUp(at);
  m.step();
  EXPECT_EQ(m.map->mapState, MS::LevelStart);
  EXPECT_EQ(m.map->iLevelSelected, 0);
}

}  // namespace
