#pragma once
// AdmobInterMngr: the interstitial advertisement, surviving scene loads (static `ins`).
//
// So far only the face the level controller calls; advertising comes with its own subsystem.
// Until then no scene creates one, `ins` stays null and callers skip it.

#include "platform/core/Component.h"

// Told when an interstitial that a caller asked for has closed.
class AdmobInterMngrCallback {
 public:
  virtual ~AdmobInterMngrCallback() = default;
  virtual void GoogleInterstitialClose(int iTag) = 0;
};

class AdmobInterMngr : public engine::Component {
 public:
  static inline AdmobInterMngr* ins = nullptr;

  bool IsAdReady() const { return false; }
  // false: the advertisement is on screen and the callback follows when it closes.
  bool ShowAd(AdmobInterMngrCallback* /*callback*/, int /*iTag*/) { return true; }
  void InitGoogleInterstitial() {}
};
