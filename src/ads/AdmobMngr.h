#pragma once
// AdmobMngr: the banner advertisement, surviving scene loads (static `ins`).
//
// So far only the face the level controller calls; advertising comes with its own subsystem.
// Until then no scene creates one, `ins` stays null and callers skip it.

#include "platform/core/Component.h"

class AdmobMngr : public engine::Component {
 public:
  static inline AdmobMngr* ins = nullptr;

  void HideAds() {}
  void StartShowingAds() {}
};
