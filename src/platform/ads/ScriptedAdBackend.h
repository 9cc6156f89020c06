#pragma once
// ScriptedAdBackend: an advertising back end whose every result the test decides.
//
// Per unit the test says whether loads succeed (`setFill`) and what a show reports
// (`setShowResult`: the notifications, in order, e.g. {Rewarded, Closed} for a watched rewarded
// video, {Closed} for one left early, {Skipped} for a skipped network video). A load ends at the
// next poll() with Loaded or Failed; a show takes the loaded ad and reports its notifications at the
// next poll(). It counts loads and shows per unit, so a test can check that repeated requests do not
// multiply anything. Owned by Services in a test; game thread only.

#include <array>
#include <vector>

#include "platform/ads/AdBackend.h"

namespace engine {

class ScriptedAdBackend final : public AdBackend {
 public:
  void setFill(AdUnit unit, bool fill) { units_[index(unit)].fill = fill; }
  void setShowResult(AdUnit unit, std::vector<AdEvent> events) { units_[index(unit)].showEvents = std::move(events); }
  // Makes the unit loaded at once, as if a load had finished (no notification).
  void setLoaded(AdUnit unit, bool loaded) { units_[index(unit)].loaded = loaded; }

  void load(AdUnit unit) override;
  bool isLoaded(AdUnit unit) const override { return units_[index(unit)].loaded; }
  bool show(AdUnit unit) override;
  void hide(AdUnit unit) override { units_[index(unit)].visible = false; }

  int loadCount(AdUnit unit) const { return units_[index(unit)].loads; }
  int showCount(AdUnit unit) const { return units_[index(unit)].shows; }
  // The banner (or any unit) is on screen: shown and not hidden since.
  bool isVisible(AdUnit unit) const { return units_[index(unit)].visible; }

 protected:
  void advance(float unscaledSeconds) override;

 private:
  struct Unit {
    bool fill = true;
    bool loaded = false;
    bool loading = false;
    bool visible = false;
    std::vector<AdEvent> showEvents;
    int loads = 0;
    int shows = 0;
  };
  std::array<Unit, kAdUnitCount> units_{};
  std::vector<std::pair<AdUnit, AdEvent>> showing_;
};

}  // namespace engine
