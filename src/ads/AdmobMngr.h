#pragma once
// AdmobMngr: the banner at the top of the screen while the player is in a menu, surviving scene
// loads (static `ins`).
//
// It keeps one banner loaded from its start on, through the advertising back end's banner unit
// (Services::ads()). `bBannerForUserAvailable` is what the game wants right now — the main menu and
// the level controller set it with StartShowingAds() and HideAds() — and the banner is on screen
// only while that is true and it has content, so a banner that finishes loading during play stays
// hidden until the game next asks for it.
//
// The first scene's copy becomes `ins`; a later scene's copy destroys itself at creation.

#include "platform/ads/AdBackend.h"
#include "platform/core/Component.h"

class AdmobMngr : public engine::Component, public engine::AdListener {
 public:
  static inline AdmobMngr* ins = nullptr;

  bool bBannerForUserAvailable = false;
  bool bGoogleBannerLoaded = false;

  void StartShowingAds();
  void HideAds();
  void ShowAds();
  void InitGoogleBanner();

  void onAdEvent(engine::AdUnit unit, engine::AdEvent event) override;

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void onGoogleBannerLoaded();
};
