#pragma once
// AdBackend: the one small interface between the game's advertising managers and an advertising
// package.
//
// Four units, shaped like what the two packages offer: the banner, the interstitial and the rewarded
// video of the mobile-ads package, and the video of the video-ad network (its one placement). For
// each unit a manager asks `load()`, asks `isLoaded()`, asks `show()` (false when nothing is loaded:
// nothing is shown and no notification follows) and, for the banner, `hide()`. What the package
// reports comes back as notifications to the unit's one listener:
//
//   Loaded    the unit has content (after load())
//   Failed    a load failed, or a video could not be shown
//   Closed    a full-screen ad left the screen (mobile-ads interstitial and rewarded video)
//   Rewarded  the rewarded video was watched far enough to pay; comes before its Closed
//   Finished  the network's video was watched to the end (its one result; no Closed follows)
//   Skipped   the network's video was left before its end (its one result)
//
// Notifications are never delivered inside a call of the manager: a back end queues them and hands
// them out in `poll()`, which the engine calls once per frame, so a listener may call load() or
// show() again from its handler. Each shown full-screen ad ends in exactly one Closed (mobile-ads)
// or one Finished/Skipped/Failed (network), however often the unit was loaded.
//
// Back ends: NullAdBackend (nothing ever loads), HouseAdBackend (the desktop's own panels for the
// publisher's games), ScriptedAdBackend (tests set each result). An Android back end binds the two
// real packages behind the same calls (docs/android-ads.md). Owned by Services; game thread only.

#include <array>
#include <utility>
#include <vector>

namespace engine {

enum class AdUnit { Banner = 0, Interstitial = 1, Rewarded = 2, Video = 3 };
inline constexpr int kAdUnitCount = 4;

enum class AdEvent { Loaded, Failed, Closed, Rewarded, Finished, Skipped };

const char* adUnitName(AdUnit unit);
const char* adEventName(AdEvent event);

class AdListener {
 public:
  virtual ~AdListener() = default;
  virtual void onAdEvent(AdUnit unit, AdEvent event) = 0;
};

class AdBackend {
 public:
  virtual ~AdBackend() = default;

  // The unit's listener; a later call replaces the earlier one, nullptr removes it. A listener must
  // remove itself before it is destroyed.
  void setListener(AdUnit unit, AdListener* listener) { listeners_[index(unit)] = listener; }
  AdListener* listener(AdUnit unit) const { return listeners_[index(unit)]; }

  virtual void load(AdUnit unit) = 0;
  virtual bool isLoaded(AdUnit unit) const = 0;
  virtual bool show(AdUnit unit) = 0;
  virtual void hide(AdUnit unit) = 0;

  // Once per frame: the back end's own work, then the queued notifications in the order queued.
  void poll(float unscaledSeconds);

 protected:
  virtual void advance(float /*unscaledSeconds*/) {}
  // Queues a notification for the next poll().
  void notify(AdUnit unit, AdEvent event) { pending_.emplace_back(unit, event); }
  static int index(AdUnit unit) { return static_cast<int>(unit); }

 private:
  std::array<AdListener*, kAdUnitCount> listeners_{};
  std::vector<std::pair<AdUnit, AdEvent>> pending_;
  std::vector<std::pair<AdUnit, AdEvent>> delivering_;
};

}  // namespace engine
