/*
 * Offers a video for experience points from two sources, the back end's Video unit and
 * AdmobRewardedMngr, and follows it to a result panel. ShowAds draws the source; results arrive
 * through onAdEvent or GoogleRewardedClosed and end in RewardUser or ShowFailedScr. A coroutine
 * begun in start() keeps refreshing the share that weighs the draw. On a level's exit,
 * CheckVideoAndLoadMainScreen records in bLoadMainScrAfterVideo that the map must follow, and the
 * panels' close buttons act on it.
 */
#include "ads/ReelAdsMngr.h"

#include <cctype>
#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "analytics/ZarnoAnalytics.h"
#include "level/Level.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/UiText.h"
#include "platform/services/Clock.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/WebClient.h"
#include "progression/MenuUpgMngr.h"
#include "progression/US.h"

namespace {

constexpr float kPanelSlideSec = 0.4f;

void Show(engine::GameObject* go, bool bShow) {
  if (go) go->setActive(bShow);
}

void SendMainEvent(const std::string& sKey) {
  if (ZarnoAnalytics::ins) ZarnoAnalytics::ins->SendEvent(ZarnoAnalytics::GetMainGroupName(), sKey, 1);
}

}  // namespace

// ---- creation -------------------------------------------------------------------------------

void ReelAdsMngr::awake() {
  if (ins != nullptr && ins != this) {
    gameObject()->destroy();
    return;
  }
  ins = this;
  gameObject()->dontDestroyOnLoad();
  if (menuAnimFailed) Show(menuAnimFailed->gameObject(), false);
  if (menuAnimFinished) Show(menuAnimFinished->gameObject(), false);
  bLoadMainScrAfterVideo = false;
}

void ReelAdsMngr::onDestroy() {
  if (ins != this) return;
  ins = nullptr;
  engine::AdBackend& ads = engine::Services::ads();
  if (ads.listener(engine::AdUnit::Video) == this) ads.setListener(engine::AdUnit::Video, nullptr);
}

void ReelAdsMngr::start() {
  fTimeToNextAds = 0.0f;
  InitReelAds();
  startRoutine(UpdateGoogleRewardedPercentage());
}

void ReelAdsMngr::update() {
  // Makes the menu refresh happen once per countdown: with 0.01 left and a step of 0.02 the timer
  // falls to -0.01 and UpdateScr runs, and the next frame returns here.
  if (fTimeToNextAds <= 0.0f) return;
  fTimeToNextAds -= engine::Time::deltaTime();
  if (fTimeToNextAds <= 0.0f && MenuUpgMngr::ins) MenuUpgMngr::ins->UpdateScr(false);
}

// ---- the share of the two networks ----------------------------------------------------------

std::optional<int> ReelAdsMngr::ReadPercentage(std::string_view sText) {
  // Blanks at both ends are dropped and the rest must be one whole number, clamped to 0..100: "
  // +42 " gives 42, "250" gives 100, "-5" gives 0 and "12abc" gives nothing. The cast is needed
  // because isspace is undefined for negative char values.
  auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!sText.empty() && isBlank(sText.front())) sText.remove_prefix(1);
  while (!sText.empty() && isBlank(sText.back())) sText.remove_suffix(1);
  if (sText.empty()) return std::nullopt;
  const char* begin = sText.data();
  const char* end = begin + sText.size();
  // from_chars accepts a minus but no plus, so a plus is stepped over; a lone "+" then leaves
  // begin == end and is rejected below.
  if (*begin == '+') ++begin;
  long long v = 0;
  auto [p, ec] = std::from_chars(begin, end, v);
  if (p != end || begin == end) return std::nullopt;
  // A number too large for long long still has all its digits consumed, so it passes the test
  // above with v left at 0; the sign alone picks the bound.
  if (ec == std::errc::result_out_of_range) return *sText.data() == '-' ? 0 : 100;
  if (ec != std::errc()) return std::nullopt;
  return v < 0 ? 0 : (v > 100 ? 100 : static_cast<int>(v));
}

int ReelAdsMngr::ParsePercentage(std::string_view sText) { return ReadPercentage(sText).value_or(50); }

engine::Routine ReelAdsMngr::UpdateGoogleRewardedPercentage() {
  // Kept across rounds so that a lasting problem is logged once; a round without one empties it,
  // and the same problem is then logged anew.
  std::string sLastProblem;
  while (true) {
    std::string sHost = engine::Services::settings().getString(kSettingShareHost);
    while (!sHost.empty() && sHost.back() == '/') sHost.pop_back();
    std::string sProblem;
    // Each round starts from 50, so a failed request, an unreadable or empty answer, or no host at
    // all replaces an earlier share instead of keeping it.
    int iPercentage = 50;
    if (!sHost.empty()) {
      // This shared_ptr lives in the coroutine's frame across the co_await and keeps alive the
      // request whose result is read below.
      const std::shared_ptr<engine::WebRequest> request =
          engine::Services::web().get(sHost + std::string(kSharePath));
      co_await *request;
      const engine::WebResult& result = request->result();
      if (result.isNetworkError || result.isHttpError) {
        sProblem = result.isNetworkError ? "network error" : "HTTP status " + std::to_string(result.status);
      } else if (!result.text.empty()) {
        const std::optional<int> read = ReadPercentage(result.text);
        if (read) {
          iPercentage = *read;
        } else {
          sProblem = "answer is not a number";
        }
      }
    }
    iGoogleRewardedPercentage = iPercentage;
    if (!sProblem.empty() && sProblem != sLastProblem) {
      engine::Log::write("ReelAdsMngr:UpdateGoogleRewardedPercentage -> " + sProblem + " : using 50");
    }
    sLastProblem = sProblem;
    co_await engine::WaitSeconds(fShareRefreshSec);
  }
}

// ---- showing --------------------------------------------------------------------------------

void ReelAdsMngr::InitReelAds() {
  engine::AdBackend& ads = engine::Services::ads();
  ads.setListener(engine::AdUnit::Video, this);
  ads.load(engine::AdUnit::Video);
}

bool ReelAdsMngr::IsReelVideoReady() const { return engine::Services::ads().isLoaded(engine::AdUnit::Video); }

bool ReelAdsMngr::isAdReady() const {
  return IsReelVideoReady() || (AdmobRewardedMngr::ins && AdmobRewardedMngr::ins->IsAdReady());
}

void ReelAdsMngr::ShowReelVideo() {
  if (!engine::Services::ads().show(engine::AdUnit::Video)) HandleShowResult(ShowResults::Failed);
}

// Reached when neither source has a video; unlike a refused show, it also sends onRewardFailed.
void ReelAdsMngr::Fail() {
  SendMainEvent("onRewardFailed");
  InitReelAds();
  ShowFailedScr(true);
}

void ReelAdsMngr::ShowAds() {
  const int r = engine::Random::range(1, 101);
  const bool bGoogleReady = AdmobRewardedMngr::ins && AdmobRewardedMngr::ins->IsAdReady();
  // The draw decides which source is tried first; the other is the fallback. With a share of 30, a
  // draw of 12 tries AdmobRewardedMngr first and a draw of 80 the Video unit. A share of 0 never
  // puts AdmobRewardedMngr first, as draws start at 1.
  if (r < iGoogleRewardedPercentage) {
    if (bGoogleReady) {
      AdmobRewardedMngr::ins->ShowAd(this, -1);
    } else if (!IsReelVideoReady()) {
      Fail();
    } else {
      ShowReelVideo();
    }
    return;
  }
  if (IsReelVideoReady()) {
    ShowReelVideo();
  } else if (bGoogleReady) {
    AdmobRewardedMngr::ins->ShowAd(this, -1);
  } else {
    Fail();
  }
}

void ReelAdsMngr::onAdEvent(engine::AdUnit unit, engine::AdEvent event) {
  if (unit != engine::AdUnit::Video) return;
  switch (event) {
    case engine::AdEvent::Finished: HandleShowResult(ShowResults::Finished); break;
    case engine::AdEvent::Skipped: HandleShowResult(ShowResults::Skipped); break;
    case engine::AdEvent::Failed: break;  // a failed load: the next request finds no video
    default: break;
  }
  // The network caches its next video after every one shown.
  if (event == engine::AdEvent::Finished || event == engine::AdEvent::Skipped) InitReelAds();
}

// Failed is passed by ShowReelVideo, not by onAdEvent, so that case has to start the next load
// itself.
void ReelAdsMngr::HandleShowResult(ShowResults result) {
  switch (result) {
    case ShowResults::Failed:
      ShowFailedScr(true);
      InitReelAds();
      break;
    case ShowResults::Skipped:
      SendMainEvent("onRewardSkipped");
      ShowFailedScr(false);
      break;
    case ShowResults::Finished:
      SendMainEvent("onRewarded");
      RewardUser();
      break;
  }
}

// The tag can be ignored because ShowAds passes -1 in both places.
void ReelAdsMngr::GoogleRewardedClosed(int /*iTag*/, bool bRewardUser) {
  if (bRewardUser) {
    RewardUser();
  } else {
    ShowFailedScr(false);
  }
}

// Common end for both sources. The new total is saved before the upgrade menu and the level are
// told: 200 points and a reward of 50 store 250, and the level gets SetExp(250). Without US, the
// storing and the level's update are skipped, but the finished panel still opens, with a reward of
// 0.
void ReelAdsMngr::RewardUser() {
  US* us = US::ins;
  if (!us) {
    engine::Log::write("ReelAdsMngr:RewardUser -> US missing : reward not stored");
  } else {
    // Restarts the gap that IsCheckVideoAndLoadMainScreenReady measures.
    us->iLastVideoFinishSec = US::GetDateInSec(engine::Services::clock().localNow());
    us->iExp += us->iExpAdReward;
    us->iVideoWatchCount += 1;
    us->SaveSettings();
  }
  fTimeToNextAds = 0.0f;
  if (MenuUpgMngr::ins) MenuUpgMngr::ins->UserRewarded();
  if (Level::ins && us) Level::ins->SetExp(us->iExp);
  ShowFinishedScr();
}

// ---- panels ---------------------------------------------------------------------------------

void ReelAdsMngr::ShowFinishedScr() {
  if (Level::ins) Show(Level::ins->goMenuLoading, false);
  if (!menuAnimFinished) return;
  Show(menuAnimFinished->gameObject(), true);
  if (txReward) txReward->setText(std::to_string(US::ins ? US::ins->iExpAdReward : 0));
  menuAnimFinished->StartAnim(MenuAnim::MenuAnimTypes::BottomToCenter, nullptr, kPanelSlideSec);
}

void ReelAdsMngr::ShowFailedScr(bool bFailedToLoad) {
  if (Level::ins) Show(Level::ins->goMenuLoading, false);
  if (!menuAnimFailed) return;
  Show(menuAnimFailed->gameObject(), true);
  if (txFailedHeader) txFailedHeader->setText(bFailedToLoad ? "Failed To Load Video" : "Video Reward");
  if (txFailedInfo) {
    txFailedInfo->setText(bFailedToLoad ? "Please check your internet connection or try again later."
                                        : "To get your reward please finish video");
  }
  menuAnimFailed->StartAnim(MenuAnim::MenuAnimTypes::BottomToCenter, nullptr, kPanelSlideSec);
}

// A level's exit that was held back for the video goes on here, once the player dismisses the
// panel.
void ReelAdsMngr::BtnFailedCloseClick() {
  if (menuAnimFailed) menuAnimFailed->StartAnim(MenuAnim::MenuAnimTypes::CenterToTop, nullptr, kPanelSlideSec);
  if (bLoadMainScrAfterVideo) LoadMainScr();
}

void ReelAdsMngr::BtnFinishedCloseClick() {
  if (!bLoadMainScrAfterVideo) {
    if (menuAnimFinished) menuAnimFinished->StartAnim(MenuAnim::MenuAnimTypes::CenterToTop, nullptr, kPanelSlideSec);
    return;
  }
  if (menuAnimFinished) menuAnimFinished->StartAnim(MenuAnim::MenuAnimTypes::CenterToTop, this, kPanelSlideSec);
  LoadMainScr();
}

// LoadMainScr clears the flag, so a call that comes after BtnFinishedCloseClick has already asked
// for the map does not load it again.
void ReelAdsMngr::MenuAnimFinished() {
  if (bLoadMainScrAfterVideo) LoadMainScr();
}

void ReelAdsMngr::LoadMainScr() {
  if (Level::ins) Show(Level::ins->goMenuLoading, true);
  // Cleared so that closing the panel of a later video, watched without leaving a level, does not
  // load the map.
  bLoadMainScrAfterVideo = false;
  engine::Engine::current().scenes().loadScene("Map");
}

void ReelAdsMngr::ShowUpgradeScr() {
  Level* level = Level::ins;
  if (!level) return;
  Show(level->goMenuUpgrade, true);
  if (level->menuAnimUpgrage) {
    Show(level->menuAnimUpgrage->gameObject(), true);
    level->menuAnimUpgrage->StartAnim(MenuAnim::MenuAnimTypes::BottomToCenter, nullptr, kPanelSlideSec);
  }
}

void ReelAdsMngr::HideUpgradeScr() {
  Level* level = Level::ins;
  if (!level) return;
  Show(level->goMenuUpgrade, true);
  if (level->menuAnimUpgrage) {
    Show(level->menuAnimUpgrage->gameObject(), true);
    level->menuAnimUpgrage->StartAnim(MenuAnim::MenuAnimTypes::CenterToTop, nullptr, kPanelSlideSec);
  }
}

// ---- the level's exits ----------------------------------------------------------------------

bool ReelAdsMngr::IsCheckVideoAndLoadMainScreenReady() const {
  // Besides answering, this starts a load whenever AdmobRewardedMngr is not ready. The answer
  // itself rests on the Video unit alone, a highest level of at least 3, and strictly more than
  // iVideoGapSec seconds since the last stored reward.
  if (AdmobRewardedMngr::ins && !AdmobRewardedMngr::ins->IsAdReady()) AdmobRewardedMngr::ins->InitGoogleRewarded();
  US* us = US::ins;
  if (!us || !IsReelVideoReady() || us->iLevelUserMax <= 2) return false;
  const std::int64_t iNow = US::GetDateInSec(engine::Services::clock().localNow());
  return iNow - us->iLastVideoFinishSec > iVideoGapSec;
}

void ReelAdsMngr::CheckVideoAndLoadMainScreen(bool bLoadMainScrAfterAds) {
  if (IsCheckVideoAndLoadMainScreenReady()) {
    // Set before ShowAds, which can open the failed panel at once; that panel's close button reads
    // the flag.
    bLoadMainScrAfterVideo = bLoadMainScrAfterAds;
    ShowAds();
  } else if (bLoadMainScrAfterAds) {
    LoadMainScr();
  }
}
