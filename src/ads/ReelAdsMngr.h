#pragma once
// ReelAdsMngr: the rewarded-video flow, surviving scene loads (static `ins`).
//
// So far only the face the level controller calls; advertising comes with its own subsystem.
// Until then no scene creates one, `ins` stays null and callers skip it.

#include "platform/core/Component.h"

class ReelAdsMngr : public engine::Component {
 public:
  static inline ReelAdsMngr* ins = nullptr;

  // Seconds until the next video may be offered; the upgrade screen shows its video button at 0.
  float fTimeToNextAds = 0.0f;

  bool IsCheckVideoAndLoadMainScreenReady() const { return false; }
  void CheckVideoAndLoadMainScreen(bool /*bLoadMainScrAfterAds*/) {}
  // Shows a rewarded video; when it pays out, the reward lands in US and MenuUpgMngr::UserRewarded.
  void ShowAds() {}
};
