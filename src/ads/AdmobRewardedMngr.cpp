/*
 * Runs a rewarded video from load to close and settles the reward only at the close. The Rewarded
 * event merely sets bUserRewared; the Closed event starts the next load and hands the flag to the
 * requester given to ShowAd. ShowAd returns false when the video is on screen, and true when
 * nothing was shown and a load was started instead.
 */
#include "ads/AdmobRewardedMngr.h"

#include "platform/core/GameObject.h"
#include "platform/services/Clock.h"
#include "platform/services/Services.h"
#include "progression/US.h"

namespace {
std::int64_t NowSec() { return US::GetDateInSec(engine::Services::clock().localNow()); }
}  // namespace

void AdmobRewardedMngr::awake() {
  if (ins != nullptr && ins != this) {
    gameObject()->destroy();
    return;
  }
  ins = this;
  gameObject()->dontDestroyOnLoad();
}

void AdmobRewardedMngr::onDestroy() {
  if (ins != this) return;
  ins = nullptr;
  engine::AdBackend& ads = engine::Services::ads();
  if (ads.listener(engine::AdUnit::Rewarded) == this) ads.setListener(engine::AdUnit::Rewarded, nullptr);
}

void AdmobRewardedMngr::start() {
  iLastAdSec = -1;
  InitGoogleRewarded();
}

void AdmobRewardedMngr::InitGoogleRewarded() {
  engine::AdBackend& ads = engine::Services::ads();
  ads.setListener(engine::AdUnit::Rewarded, this);  // replaces, never adds a second listener
  ads.load(engine::AdUnit::Rewarded);
}

bool AdmobRewardedMngr::IsAdReady() const {
  if (!US::ins || US::ins->iLevelUserMax <= 1) return false;
  // With iAdInterval at 0 the strict comparison still bars the very second of the last close:
  // closed at 1000, it gives false at 1000 and can give true from 1001.
  return iLastAdSec < NowSec() - iAdInterval && engine::Services::ads().isLoaded(engine::AdUnit::Rewarded);
}

bool AdmobRewardedMngr::ShowAd(AdmobRewardedMngrCallback* callback, int iTagNew) {
  // Cleared before the show so that a reward from an earlier video cannot count for this one.
  bUserRewared = false;
  if (engine::Services::ads().isLoaded(engine::AdUnit::Rewarded) &&
      engine::Services::ads().show(engine::AdUnit::Rewarded)) {
    admobRewardedMngrCallback = callback;
    iTag = iTagNew;
    return false;
  }
  InitGoogleRewarded();
  admobRewardedMngrCallback = nullptr;
  iTag = -1;
  return true;
}

void AdmobRewardedMngr::onAdEvent(engine::AdUnit unit, engine::AdEvent event) {
  if (unit != engine::AdUnit::Rewarded) return;
  if (event == engine::AdEvent::Rewarded) bUserRewared = true;
  if (event == engine::AdEvent::Closed) onGoogleRewarededClosed();
}

void AdmobRewardedMngr::onGoogleRewarededClosed() {
  iLastAdSec = NowSec();
  InitGoogleRewarded();
  if (admobRewardedMngrCallback) admobRewardedMngrCallback->GoogleRewardedClosed(iTag, bUserRewared);
  bUserRewared = false;
}
