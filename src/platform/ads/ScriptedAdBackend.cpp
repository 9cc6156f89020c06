/*
 * Records requests and answers them from the script: load() and show() only mark or collect, and
 * advance() queues the results, loads before shows, so they arrive at the next poll.
 */
#include "platform/ads/ScriptedAdBackend.h"

namespace engine {

void ScriptedAdBackend::load(AdUnit unit) {
  Unit& u = units_[index(unit)];
  ++u.loads;
  u.loading = true;
}

bool ScriptedAdBackend::show(AdUnit unit) {
  Unit& u = units_[index(unit)];
  if (!u.loaded) return false;
  ++u.shows;
  u.visible = true;
  if (unit == AdUnit::Banner) return true;  // a banner stays loaded while it is on screen
  u.loaded = false;
  // Copied at show time, so a later setShowResult() affects only later shows.
  for (AdEvent e : u.showEvents) showing_.emplace_back(unit, e);
  return true;
}

void ScriptedAdBackend::advance(float /*unscaledSeconds*/) {
  for (int i = 0; i < kAdUnitCount; ++i) {
    Unit& u = units_[static_cast<std::size_t>(i)];
    if (!u.loading) continue;
    u.loading = false;
    // A load that fails also takes away content the unit already had.
    u.loaded = u.fill;
    notify(static_cast<AdUnit>(i), u.fill ? AdEvent::Loaded : AdEvent::Failed);
  }
  for (const auto& [unit, event] : showing_) {
    notify(unit, event);
    if (unit != AdUnit::Banner) units_[index(unit)].visible = false;
  }
  showing_.clear();
}

}  // namespace engine
