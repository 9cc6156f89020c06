#pragma once
// AdmobInterMngr: the full-screen interstitial shown when the player leaves a level, surviving
// scene loads (static `ins`).
//
// It keeps one interstitial loaded (at start, after each close, and whenever a show finds none) and
// lets one appear at most every iAdInterval seconds of the wall clock, never to a player whose
// highest level is 0 or 1. The requester passes itself and a tag to ShowAd and hears
// GoogleInterstitialClose(tag) when the interstitial has closed; a requester that goes away first
// (the level's scene ends) must call ForgetCallback, so that no call reaches a dead object.
//
// The first scene's copy becomes `ins`; a later scene's copy destroys itself at creation.

#include <cstdint>

#include "platform/ads/AdBackend.h"
#include "platform/core/Component.h"

// Told when an interstitial that a caller asked for has closed.
class AdmobInterMngrCallback {
 public:
  virtual ~AdmobInterMngrCallback() = default;
  virtual void GoogleInterstitialClose(int iTag) = 0;
};

class AdmobInterMngr : public engine::Component, public engine::AdListener {
 public:
  static inline AdmobInterMngr* ins = nullptr;
  static inline std::int64_t iAdInterval = 300;

  std::int64_t iLastAdSec = -1;
  int iTag = -1;
  AdmobInterMngrCallback* admobInterMngrCallback = nullptr;

  bool IsAdReady() const;
  // false: the advertisement is on screen and the callback follows when it closes. true: nothing
  // was shown (a load has started) and the caller goes on by itself.
  bool ShowAd(AdmobInterMngrCallback* callback, int iTagNew);
  void InitGoogleInterstitial();
  void CheckAdAndReload();
  void ForgetCallback(AdmobInterMngrCallback* callback);

  void onAdEvent(engine::AdUnit unit, engine::AdEvent event) override;

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void onGoogleInterstitialClosed();
};
