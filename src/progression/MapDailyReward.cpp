/*
 * Drives the five day slots from two values of the save data, the day number and the second of the
 * last collection. Each frame update() first repairs those two values, then redraws the slots and
 * the countdown from them. BtnCollectClick() pays, moves both values on and saves; the slots
 * follow at the next update(). Without US::ins there is nothing to show or pay, so each step
 * returns early.
 */
#include "progression/MapDailyReward.h"

#include <algorithm>

#include "menus/MapMngr.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"
#include "platform/services/Clock.h"
#include "platform/services/Services.h"
#include "progression/US.h"

namespace {
constexpr std::int64_t kOneDaySec = 86400;
constexpr std::int64_t kTwoDaysSec = 172800;
}  // namespace

void MapDailyReward::awake() { ins = this; }

void MapDailyReward::onDestroy() {
  if (ins == this) ins = nullptr;
}

void MapDailyReward::start() {
  // Until the first update() picks the current slot, each one stays dark and cannot be clicked.
  for (int i = 0; i < iDayCount; ++i) {
    const auto s = static_cast<std::size_t>(i);
    if (listButtonCollect[s]) listButtonCollect[s]->setInteractable(false);
    if (listBlackImg[s]) listBlackImg[s]->gameObject()->setActive(true);
  }
  if (!US::ins) return;
  if (txReward) txReward->setText(std::to_string(US::ins->iExp));
  for (int i = 0; i < iDayCount; ++i) {
    engine::UiText* tx = listTxDayReward[static_cast<std::size_t>(i)];
    if (tx) tx->setText("+" + std::to_string(RewardForDay(i + 1, US::ins->iExpAdReward)));
  }
}

std::int64_t MapDailyReward::NowSec() { return US::GetDateInSec(engine::Services::clock().localNow()); }

void MapDailyReward::update() {
  US* us = US::ins;
  if (!us) return;
  const std::int64_t now = NowSec();

  // This check comes first: a stored time near the 64-bit limit would overflow in the additions
  // below. After the repair, last equals now and the countdown starts at 24:00:00.
  if (us->iDailyRewardLastSec > now + iFutureLimitSec) {
    engine::Log::write("MapDailyReward:Update -> last collection lies in the future : " +
                       std::to_string(us->iDailyRewardLastSec) + " : set to now " + std::to_string(now));
    us->iDailyRewardLastSec = now;
    us->SaveSettings();
  }
  const std::int64_t last = us->iDailyRewardLastSec;

  // Exactly 48 hours still keeps the series; one second more breaks it.
  if (now > last + kTwoDaysSec) {
    // The series is broken: day 1 again, collectable from the next frame on.
    us->iDailyRewardDay = 1;
    // One day back makes now < last + kOneDaySec false, which enables the button.
    us->iDailyRewardLastSec = now - kOneDaySec;
    us->SaveSettings();
    return;
  }

  // The stored day keeps counting past five while the slot stays the last: day 7 gives index 4.
  const int iCurrent = std::clamp(us->iDailyRewardDay - 1, 0, iDayCount - 1);
  for (int i = 0; i < iDayCount; ++i) {
    const auto s = static_cast<std::size_t>(i);
    const bool bCurrent = i == iCurrent;
    if (listButtonCollect[s]) listButtonCollect[s]->gameObject()->setActive(bCurrent);
    if (txCollect[s]) txCollect[s]->gameObject()->setActive(bCurrent);
    if (listBlackImg[s]) listBlackImg[s]->gameObject()->setActive(!bCurrent);
  }
  const auto k = static_cast<std::size_t>(iCurrent);
  if (now < last + kOneDaySec) {
    SetLabel(iCurrent, ConvertSecToString(last + kOneDaySec - now));
    if (listButtonCollect[k]) listButtonCollect[k]->setInteractable(false);
  } else {
    SetLabel(iCurrent, "Collect");
    if (listButtonCollect[k]) listButtonCollect[k]->setInteractable(true);
  }
}

void MapDailyReward::SetLabel(int iSlot, const std::string& sText) {
  const auto s = static_cast<std::size_t>(iSlot);
  if (listLabelShown_[s] == sText) return;  // a label is rendered again only when it changes
  listLabelShown_[s] = sText;
  if (txCollect[s]) txCollect[s]->setText(sText);
}

int MapDailyReward::RewardForDay(int iDay, int iExpAdReward) {
  // The product is taken in 64 bits and halved last, rounding down: day 3 with a unit of 75 pays
  // 225 / 2 = 112.
  const long long d = std::clamp(iDay, 1, iDayCount);
  return static_cast<int>(std::min<long long>(d * iExpAdReward / 2, 2147483647LL));
}

void MapDailyReward::BtnCollectClick() {
  US* us = US::ins;
  if (!us) return;
  // Worked out before the day is raised, so the day being collected sets the pay.
  const int iReward = RewardForDay(us->iDailyRewardDay, us->iExpAdReward);
  us->iExp = static_cast<int>(std::min<long long>(static_cast<long long>(us->iExp) + iReward, 2147483647LL));
  us->iDailyRewardDay += 1;
  us->iDailyRewardLastSec = NowSec();
  us->SaveSettings();

  if (txReward) txReward->setText(std::to_string(us->iExp));
  if (MapMngr::ins) {
    if (MapMngr::ins->txRewardInfoExp) MapMngr::ins->txRewardInfoExp->setText(std::to_string(iReward));
    MapMngr::ins->ChangeMapState(MapMngr::MapStates::RewardInfo);
  }
}

std::string MapDailyReward::ConvertSecToString(std::int64_t iSec) {
  const std::int64_t h = iSec / 3600;
  const std::int64_t r = iSec % 3600;
  const std::int64_t m = r / 60;
  const std::int64_t sec = r % 60;
  std::string s = std::to_string(h) + ":";
  // r < 600 means fewer than ten minutes. 3725 seconds give h 1, r 125, m 2, sec 5: "1:02:05".
  if (r < 600) s += "0";
  s += std::to_string(m) + ":";
  if (sec <= 9) s += "0";
  s += std::to_string(sec);
  return s;
}
