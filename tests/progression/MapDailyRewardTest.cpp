// The daily reward: what each day pays, the countdown text, and the day counting as the device
// clock runs, jumps ahead or is turned back.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"
#include "platform/services/Clock.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"
#include "progression/MapDailyReward.h"
#include "progression/US.h"
#include "scenes/SceneKit.h"
#include "support/EngineFixture.h"

namespace {

constexpr std::int64_t kNow = 1'700'000'000;
constexpr std::int64_t kDay = 86400;

TEST(MapDailyRewardTest, EachDayPaysHalfItsNumberOfRewardUnitsUpToTheFifth) {
  struct Case {
    int iDay, iUnit, iPay;
  };
  for (const Case c : {Case{1, 200, 100}, Case{2, 200, 200}, Case{3, 200, 300}, Case{4, 200, 400}, Case{5, 200, 500},
                       Case{6, 200, 500}, Case{40, 200, 500}, Case{1, 250, 125}, Case{3, 250, 375}, Case{1, 1351, 675}}) {
    EXPECT_EQ(MapDailyReward::RewardForDay(c.iDay, c.iUnit), c.iPay) << c.iDay << " " << c.iUnit;
  }
}

TEST(MapDailyRewardTest, TheCountdownReadsHoursMinutesSeconds) {
  struct Case {
    std::int64_t iSec;
    const char* sText;
  };
  for (const Case c : {Case{3725, "1:02:05"}, Case{59, "0:00:59"}, Case{86400, "24:00:00"}, Case{600, "0:10:00"},
                       Case{599, "0:09:59"}, Case{108000, "30:00:00"}, Case{0, "0:00:00"}}) {
    EXPECT_EQ(MapDailyReward::ConvertSecToString(c.iSec), c.sText);
  }
}

// The panel with its five day slots over a fake clock; each Open() is a new map visit.
class DailyFixture {
 public:
  DailyFixture() {
    auto clock = std::make_unique<engine::FakeClock>(engine::DateTime{kNow, 3600});
    clock_ = clock.get();
    f.engine().services().setClock(std::move(clock));
  }

  void Open() {
    f.load([this](engine::Scene& s) {
      s.createObject("US")->addComponent<US>();
      engine::GameObject* canvas = scenes::kit::canvas(s, "Canvas");
      daily = canvas->addComponent<MapDailyReward>();
      for (int i = 0; i < MapDailyReward::iDayCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        engine::UiButton* b = scenes::kit::button(canvas, "BtnCollect" + std::to_string(i), "ui/btn_rect_normal",
                                                  scenes::kit::kCentre, {i * 300.0f - 600.0f, 0}, {200, 80},
                                                  [this](int) { daily->BtnCollectClick(); });
        daily->listButtonCollect[k] = b;
        daily->txCollect[k] = scenes::kit::text(b->gameObject(), "tx", "", 30, scenes::kit::kCentre, {}, {200, 80});
        daily->listBlackImg[k] = scenes::kit::image(canvas, "Cover" + std::to_string(i), "ui/menu_dim",
                                                    scenes::kit::kCentre, {i * 300.0f - 600.0f, 200}, {200, 80});
      }
      daily->txReward = scenes::kit::text(canvas, "txReward", "", 30, scenes::kit::kCentre, {0, -300}, {200, 80});
    });
    f.step(2);
  }
  void At(std::int64_t iSec) {
    clock_->set(engine::DateTime{iSec, 3600});
    f.step(2);  // a broken series is reset in one frame and shown in the next
  }

  // The day slot on show (its button active), its label, and whether it can be pressed.
  int Slot() const {
    int iShown = -1;
    for (int i = 0; i < MapDailyReward::iDayCount; ++i) {
      if (daily->listButtonCollect[static_cast<std::size_t>(i)]->gameObject()->activeSelf()) {
        EXPECT_EQ(iShown, -1) << "one day slot at a time";
        iShown = i;
      }
    }
    return iShown;
  }
  std::string Label() const { return daily->txCollect[static_cast<std::size_t>(Slot())]->text(); }
  bool Ready() const { return daily->listButtonCollect[static_cast<std::size_t>(Slot())]->interactable(); }
  // Every frame a player could press: collects only when the button takes it.
  void TryCollect() {
    if (Ready()) daily->BtnCollectClick();
    f.step();
  }

  testing_support::EngineFixture f;
  MapDailyReward* daily = nullptr;

 private:
  engine::FakeClock* clock_ = nullptr;
};

TEST(MapDailyRewardTest, ANewSlotCollectsAtOnceThenWaitsADayAndMovesOnDayByDay) {
  DailyFixture d;
  d.Open();
  EXPECT_EQ(d.Slot(), 0);
  EXPECT_EQ(d.Label(), "Collect");
  d.TryCollect();
  EXPECT_EQ(US::ins->iExp, 100);
  EXPECT_EQ(engine::Services::settings().getInt("Slot_00_iExp", 0), 100) << "saved at once";
  EXPECT_EQ(engine::Services::settings().getString("Slot_00_iDailyRewardLastSec", ""), std::to_string(kNow));
  EXPECT_EQ(d.daily->txReward->text(), "100");
  EXPECT_EQ(d.Slot(), 1);
  EXPECT_EQ(d.Label(), "24:00:00");
  EXPECT_FALSE(d.Ready());

  d.At(kNow + kDay - 1);
  EXPECT_EQ(d.Label(), "0:00:01");
  d.TryCollect();
  EXPECT_EQ(US::ins->iExp, 100);
  d.At(kNow + kDay);  // exactly 24 hours: allowed
  EXPECT_EQ(d.Label(), "Collect");
  d.TryCollect();
  EXPECT_EQ(US::ins->iExp, 300);

  // Days 3 to 7 a day apart each; from day 5 on the fifth slot pays 500.
  for (int day = 3; day <= 7; ++day) {
    d.At(kNow + (day - 1) * kDay);
    EXPECT_EQ(d.Slot(), std::min(day, 5) - 1);
    d.TryCollect();
  }
  EXPECT_EQ(US::ins->iExp, 300 + 300 + 400 + 500 + 500 + 500);
  EXPECT_EQ(US::ins->iDailyRewardDay, 8);
}

TEST(MapDailyRewardTest, MoreThanTwoDaysWithoutCollectingStartsAgainAtDayOne) {
  DailyFixture d;
  d.Open();
  d.TryCollect();
  d.At(kNow + kDay);
  d.TryCollect();
  EXPECT_EQ(US::ins->iDailyRewardDay, 3);
  d.At(kNow + kDay + 2 * kDay);  // 48 hours later: still the series
  EXPECT_EQ(d.Slot(), 2);
  d.At(kNow + kDay + 2 * kDay + 1);  // and one second more: broken
  EXPECT_EQ(d.Slot(), 0);
  EXPECT_EQ(d.Label(), "Collect");
  EXPECT_EQ(engine::Services::settings().getInt("Slot_00_iDailyRewardDay", 0), 1);
  d.TryCollect();
  EXPECT_EQ(US::ins->iExp, 100 + 200 + 100);
}

TEST(MapDailyRewardTest, TurningTheClockBackOrForthNeverPaysTwice) {
  DailyFixture d;
  d.Open();
  d.TryCollect();  // day 1 at kNow
  d.At(kNow - 6 * 3600);
  EXPECT_EQ(d.Label(), "30:00:00");
  d.TryCollect();
  d.At(kNow - 3 * kDay);
  d.TryCollect();
  d.At(kNow + 3600);
  d.TryCollect();
  EXPECT_EQ(US::ins->iExp, 100) << "no second payment for the same day";

  // A day on by the clock that paid: the next day, once, whatever the clock did in between.
  d.At(kNow + kDay);
  d.TryCollect();
  d.TryCollect();
  d.Open();  // another map visit
  d.TryCollect();
  EXPECT_EQ(US::ins->iExp, 300);
}

TEST(MapDailyRewardTest, ACollectionFarInTheFutureIsPulledBackToNow) {
  DailyFixture d;
  engine::Services::settings().setString("Slot_00_iDailyRewardLastSec", std::to_string(kNow + 400 * kDay));
  engine::Services::settings().setInt("Slot_00_iDailyRewardDay", 4);
  engine::LogCapture log;
  d.Open();
  EXPECT_TRUE(log.contains("MapDailyReward:Update -> last collection lies in the future"));
  EXPECT_EQ(d.Slot(), 3) << "the series is kept";
  EXPECT_EQ(d.Label(), "24:00:00") << "one day to wait, not a year";
  EXPECT_EQ(engine::Services::settings().getString("Slot_00_iDailyRewardLastSec", ""), std::to_string(kNow));
  d.At(kNow + kDay);
  d.TryCollect();
  EXPECT_EQ(US::ins->iExp, 400);
}

}  // namespace
