/*
 * Shows the banner once two independent conditions meet: the game's wish and a finished load.
 * Either may come first, since StartShowingAds and the Loaded event both end in ShowAds, which
 * checks the pair. A failed load is logged and leaves both flags as they were.
 */
#include "ads/AdmobMngr.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"

void AdmobMngr::awake() {
  if (ins != nullptr && ins != this) {
    gameObject()->destroy();
    return;
  }
  ins = this;
  gameObject()->dontDestroyOnLoad();
}

void AdmobMngr::onDestroy() {
  if (ins != this) return;
  ins = nullptr;
  engine::AdBackend& ads = engine::Services::ads();
  if (ads.listener(engine::AdUnit::Banner) == this) ads.setListener(engine::AdUnit::Banner, nullptr);
}

void AdmobMngr::start() { InitGoogleBanner(); }

void AdmobMngr::InitGoogleBanner() {
  engine::AdBackend& ads = engine::Services::ads();
  ads.setListener(engine::AdUnit::Banner, this);
  ads.load(engine::AdUnit::Banner);
}

void AdmobMngr::onAdEvent(engine::AdUnit unit, engine::AdEvent event) {
  if (unit != engine::AdUnit::Banner) return;
  if (event == engine::AdEvent::Loaded) {
    onGoogleBannerLoaded();
  } else if (event == engine::AdEvent::Failed) {
    engine::Log::write("AdmobMngr:InitGoogleBanner -> no banner loaded");
  }
}

void AdmobMngr::onGoogleBannerLoaded() {
  // HideAds clears the wish, so it is saved here and put back before ShowAds. A wish of true hides
  // the banner and shows it again; false leaves it hidden.
  const bool bWanted = bBannerForUserAvailable;
  bGoogleBannerLoaded = true;
  HideAds();
  bBannerForUserAvailable = bWanted;
  ShowAds();
}

void AdmobMngr::ShowAds() {
  if (bBannerForUserAvailable && bGoogleBannerLoaded) engine::Services::ads().show(engine::AdUnit::Banner);
}

void AdmobMngr::HideAds() {
  // Cleared even with no banner loaded, so that a load finishing later does not bring one up.
  bBannerForUserAvailable = false;
  if (bGoogleBannerLoaded) engine::Services::ads().hide(engine::AdUnit::Banner);
}

void AdmobMngr::StartShowingAds() {
  bBannerForUserAvailable = true;
  ShowAds();
}
