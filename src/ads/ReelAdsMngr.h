#pragma once
// ReelAdsMngr: the rewarded-video flow, surviving scene loads (static `ins`).
//
// The player watches a video for experience (US.iExpAdReward). Videos come from two networks: the
// video-ad network (the back end's video unit, placement sVideoZone) and the mobile-ads network's
// rewarded videos (AdmobRewardedMngr). Each request draws which network is asked first, using
// iGoogleRewardedPercentage, which the routine UpdateGoogleRewardedPercentage fetches every minute
// (game time) from the setting "ads.share_host" + kSharePath: a decimal integer clamped to 0..100,
// 50 whenever the fetch fails, the host is empty or the answer is not a number. A finished video
// pays (always, also without a level or an upgrade screen) and shows the "finished" panel; a
// skipped, failed or missing one shows the "failed" panel. The level's exits use
// CheckVideoAndLoadMainScreen to offer a video on the way to the map, which then loads once the
// result panel is closed.
//
// The panels belong to this object (built by ServiceMngrs) and slide with their MenuAnims. The
// first scene's copy becomes `ins`; a later scene's copy destroys itself at creation.

#include <optional>
#include <string>
#include <string_view>

#include "ads/AdmobRewardedMngr.h"
#include "level/MenuAnim.h"
#include "platform/ads/AdBackend.h"
#include "platform/core/Component.h"

namespace engine {
class UiText;
}

class ReelAdsMngr : public engine::Component,
                    public AdmobRewardedMngrCallback,
                    public MenuAnimCallBack,
                    public engine::AdListener {
 public:
  static inline ReelAdsMngr* ins = nullptr;
  static inline std::string sVideoZone = "rewardedVideo";
  static constexpr std::string_view kSharePath = "/zarnoworks/zarno_analytics/vexo3_google_per.php";
  static constexpr std::string_view kSettingShareHost = "ads.share_host";
  static constexpr float fShareRefreshSec = 60.0f;
  static constexpr int iVideoGapSec = 600;

  enum class ShowResults { Failed, Skipped, Finished };

  MenuAnim* menuAnimFailed = nullptr;
  MenuAnim* menuAnimFinished = nullptr;
  engine::UiText* txReward = nullptr;
  engine::UiText* txFailedHeader = nullptr;
  engine::UiText* txFailedInfo = nullptr;
  float fTimeToNextAds = 0.0f;
  bool bLoadMainScrAfterVideo = false;
  int iGoogleRewardedPercentage = 50;

  void ShowAds();
  bool IsCheckVideoAndLoadMainScreenReady() const;
  void CheckVideoAndLoadMainScreen(bool bLoadMainScrAfterAds);
  bool isAdReady() const;
  void GoogleRewardedClosed(int iTag, bool bRewardUser) override;
  void MenuAnimFinished() override;
  void BtnFailedCloseClick();
  void BtnFinishedCloseClick();
  void ShowUpgradeScr();
  void HideUpgradeScr();

  // The percentage an answer of the share endpoint gives (50 for anything that is not a number).
  static int ParsePercentage(std::string_view sText);
  // The same, or nothing when the answer is not a decimal integer (blanks around it are allowed).
  static std::optional<int> ReadPercentage(std::string_view sText);
  void HandleShowResult(ShowResults result);
  void onAdEvent(engine::AdUnit unit, engine::AdEvent event) override;

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void InitReelAds();
  bool IsReelVideoReady() const;
  void ShowReelVideo();
  void Fail();
  void RewardUser();
  void ShowFinishedScr();
  void ShowFailedScr(bool bFailedToLoad);
  void LoadMainScr();
  engine::Routine UpdateGoogleRewardedPercentage();
};
