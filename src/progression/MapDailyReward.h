#pragma once
// MapDailyReward: the daily reward panel of the map scene (static `ins`).
//
// Five day slots; the slot of the current day carries the "Collect" button once 24 hours have passed
// since the last collection, and a countdown until then. Collecting pays (day × iExpAdReward) / 2
// experience (day capped at 5) and moves on to the next day; more than 48 hours without collecting
// starts the series again at day 1. The day and the time of the last collection are the slot's
// (US.iDailyRewardDay, US.iDailyRewardLastSec) and every change is saved at once.
//
// Time is read only through the clock service, once per frame. The stored time never moves back
// because the device clock did: a reward is paid again only 24 hours after the last collection by
// the clock that paid it, so turning the clock back and forth never pays twice. Turning it back
// shows a countdown longer than 24 hours until the time catches up. A stored time more than
// iFutureLimitSec ahead of now cannot come from a collection on this clock (a broken value, or a
// clock set years back): it is logged and pulled back to now, so the player waits one day instead
// of forever.
//
// Built by the map scene, which fills the scene references; MapMngr opens and closes the panel.

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace engine {
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

class MapDailyReward : public engine::Component {
 public:
  static inline MapDailyReward* ins = nullptr;
  static constexpr int iDayCount = 5;
  static constexpr std::int64_t iFutureLimitSec = 7 * 86400;

  // ---- scene references ----
  std::array<engine::UiText*, iDayCount> txCollect{};
  std::array<engine::UiButton*, iDayCount> listButtonCollect{};
  std::array<engine::UiImage*, iDayCount> listBlackImg{};
  engine::UiText* txReward = nullptr;
  // Optional: what each day pays, written once the scene has started ("+100").
  std::array<engine::UiText*, iDayCount> listTxDayReward{};

  // The current day's button.
  void BtnCollectClick();

  // "h:mm:ss", hours not padded and not wrapped at 24.
  static std::string ConvertSecToString(std::int64_t iSec);
  // The experience a collection on `iDay` pays with the reward unit `iExpAdReward`.
  static int RewardForDay(int iDay, int iExpAdReward);

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  static std::int64_t NowSec();
  void SetLabel(int iSlot, const std::string& sText);

  std::array<std::string, iDayCount> listLabelShown_{};
};
