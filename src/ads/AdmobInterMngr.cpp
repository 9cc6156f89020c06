/*
 * Moves one interstitial round a cycle of load, show and close. ShowAd remembers who asked, the
 * back end reports the close through onAdEvent, and the close handler stamps the time, starts the
 * next load and calls the requester back. ShowAd itself checks neither the interval nor the
 * player's level, so a caller must ask IsAdReady first for those limits to hold.
 */
#include "ads/AdmobInterMngr.h"

#include "platform/core/GameObject.h"
#include "platform/services/Clock.h"
#include "platform/services/Services.h"
#include "progression/US.h"

namespace {
std::int64_t NowSec() { return US::GetDateInSec(engine::Services::clock().localNow()); }
}  // namespace

void AdmobInterMngr::awake() {
  if (ins != nullptr && ins != this) {
    gameObject()->destroy();
    return;
  }
  ins = this;
  gameObject()->dontDestroyOnLoad();
}

void AdmobInterMngr::onDestroy() {
  // A duplicate destroyed in awake must leave the survivor's `ins` and listener alone.
  if (ins != this) return;
  ins = nullptr;
  engine::AdBackend& ads = engine::Services::ads();
  if (ads.listener(engine::AdUnit::Interstitial) == this) ads.setListener(engine::AdUnit::Interstitial, nullptr);
}

void AdmobInterMngr::start() {
  iLastAdSec = -1;
  InitGoogleInterstitial();
}

void AdmobInterMngr::InitGoogleInterstitial() {
  engine::AdBackend& ads = engine::Services::ads();
  ads.setListener(engine::AdUnit::Interstitial, this);
  ads.load(engine::AdUnit::Interstitial);
}

void AdmobInterMngr::CheckAdAndReload() {
  if (!engine::Services::ads().isLoaded(engine::AdUnit::Interstitial)) InitGoogleInterstitial();
}

bool AdmobInterMngr::IsAdReady() const {
  if (!US::ins || US::ins->iLevelUserMax <= 1) return false;
  // Strictly more than iAdInterval seconds must have passed: after a close at second 1000 with an
  // interval of 300, second 1300 gives false and 1301 gives true.
  return iLastAdSec < NowSec() - iAdInterval && engine::Services::ads().isLoaded(engine::AdUnit::Interstitial);
}

bool AdmobInterMngr::ShowAd(AdmobInterMngrCallback* callback, int iTagNew) {
  if (engine::Services::ads().isLoaded(engine::AdUnit::Interstitial) &&
      engine::Services::ads().show(engine::AdUnit::Interstitial)) {
    admobInterMngrCallback = callback;
    iTag = iTagNew;
    return false;
  }
  InitGoogleInterstitial();
  admobInterMngrCallback = nullptr;
  iTag = -1;
  return true;
}

void AdmobInterMngr::ForgetCallback(AdmobInterMngrCallback* callback) {
  // The comparison keeps a departing requester from clearing a newer one's registration.
  if (admobInterMngrCallback == callback) admobInterMngrCallback = nullptr;
}

void AdmobInterMngr::onAdEvent(engine::AdUnit unit, engine::AdEvent event) {
  if (unit == engine::AdUnit::Interstitial && event == engine::AdEvent::Closed) onGoogleInterstitialClosed();
}

void AdmobInterMngr::onGoogleInterstitialClosed() {
  // The interval runs from the close, not from the moment of showing.
  iLastAdSec = NowSec();
  InitGoogleInterstitial();
  // The callback stays remembered, as the requester may be told of a later close too.
  if (admobInterMngrCallback) admobInterMngrCallback->GoogleInterstitialClose(iTag);
}
