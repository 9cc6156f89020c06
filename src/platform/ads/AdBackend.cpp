/*
 * Turns units and events into text and delivers queued notifications: poll() runs the back end's
 * advance() first, so what that queues still goes out in the same call.
 */
#include "platform/ads/AdBackend.h"

namespace engine {

const char* adUnitName(AdUnit unit) {
  switch (unit) {
    case AdUnit::Banner: return "banner";
    case AdUnit::Interstitial: return "interstitial";
    case AdUnit::Rewarded: return "rewarded";
    case AdUnit::Video: return "video";
  }
  return "?";
}

const char* adEventName(AdEvent event) {
  switch (event) {
    case AdEvent::Loaded: return "loaded";
    case AdEvent::Failed: return "failed";
    case AdEvent::Closed: return "closed";
    case AdEvent::Rewarded: return "rewarded";
    case AdEvent::Finished: return "finished";
    case AdEvent::Skipped: return "skipped";
  }
  return "?";
}

void AdBackend::poll(float unscaledSeconds) {
  advance(unscaledSeconds);
  if (pending_.empty()) return;
  // Handlers may queue more (a close starts the next load): those wait for the next frame.
  delivering_.swap(pending_);
  for (const auto& [unit, event] : delivering_) {
    // Looked up per event, so a handler that changes a listener affects the rest of the batch;
    // without a listener the event is dropped.
    if (AdListener* l = listeners_[index(unit)]) l->onAdEvent(unit, event);
  }
  delivering_.clear();
}

}  // namespace engine
