#pragma once
// NullAdBackend: no advertising at all. Nothing ever loads, nothing is shown, no notification is
// ever sent; every manager then takes its "no advertisement" path and the game plays on. The
// default until the app installs another back end, and the choice of headless runs.

#include "platform/ads/AdBackend.h"

namespace engine {

class NullAdBackend final : public AdBackend {
 public:
  void load(AdUnit /*unit*/) override {}
  bool isLoaded(AdUnit /*unit*/) const override { return false; }
  bool show(AdUnit /*unit*/) override { return false; }
  void hide(AdUnit /*unit*/) override {}
};

}  // namespace engine
