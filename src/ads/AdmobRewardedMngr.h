#pragma once
// AdmobRewardedMngr: the rewarded videos of the mobile-ads network, surviving scene loads (static
// `ins`). The rewarded-video flow (ReelAdsMngr) uses it as one of its two sources.
//
// It keeps one video loaded (at start, after each close, whenever a show finds none), never offers
// one to a player whose highest level is 0 or 1, and tells the requester
// GoogleRewardedClosed(tag, rewarded) exactly once per shown video: the back end reports
// "rewarded" before "closed", so a video closed early arrives with false. Its listener is set once
// on the back end's unit, so repeated loads never multiply the notifications.
//
// The first scene's copy becomes `ins`; a later scene's copy destroys itself at creation.

#include <cstdint>

#include "platform/ads/AdBackend.h"
#include "platform/core/Component.h"

class AdmobRewardedMngrCallback {
 public:
  virtual ~AdmobRewardedMngrCallback() = default;
  virtual void GoogleRewardedClosed(int iTag, bool bRewardUser) = 0;
};

class AdmobRewardedMngr : public engine::Component, public engine::AdListener {
 public:
  static inline AdmobRewardedMngr* ins = nullptr;
  static inline std::int64_t iAdInterval = 0;

  std::int64_t iLastAdSec = -1;
  int iTag = -1;
  bool bUserRewared = false;
  AdmobRewardedMngrCallback* admobRewardedMngrCallback = nullptr;

  bool IsAdReady() const;
  bool ShowAd(AdmobRewardedMngrCallback* callback, int iTagNew);
  void InitGoogleRewarded();

  void onAdEvent(engine::AdUnit unit, engine::AdEvent event) override;

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void onGoogleRewarededClosed();
};
