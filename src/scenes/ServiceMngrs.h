#pragma once
// ServiceMngrs: builds the managers that live around the game for the whole run — the analytics
// queue (ZarnoAnalytics), the banner, interstitial and rewarded-video managers (AdmobMngr,
// AdmobInterMngr, AdmobRewardedMngr), the rewarded-video flow with its "finished" and "failed"
// panels (ReelAdsMngr) and the "Copied" notice (ShareNotice).
//
// Every scene builder that can be the first scene calls Create once. The first scene's managers
// move to the persistent scene when they awake; the copies later scenes build destroy themselves
// at creation, so keep no pointer to what this builds.

namespace engine {
class Scene;
}

namespace scenes {

class ServiceMngrs {
 public:
  static void Create(engine::Scene& scene);
};

}  // namespace scenes
