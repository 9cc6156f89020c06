// The rewarded-video flow and the ad managers with a scripted advertising back end (and the house
// back end for the desktop's own panels): which network serves a request, what a finished, skipped
// or missing video does, the way back to the map, and the interstitial's pacing.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/AdmobInterMngr.h"
#include "ads/AdmobRewardedMngr.h"
#include "ads/ReelAdsMngr.h"
#include "analytics/ZarnoAnalytics.h"
#include "platform/ads/HouseAdBackend.h"
#include "platform/ads/ScriptedAdBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/UiText.h"
#include "platform/services/Clock.h"
#include "platform/services/FakeWebClient.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"
#include "progression/US.h"
#include "scenes/ServiceMngrs.h"
#include "support/EngineFixture.h"

namespace {

using engine::AdEvent;
using engine::AdUnit;
// The fake clock's starting time in seconds. Stepping frames does not move it: the finished-video
// test still expects this value after Share has run 61 seconds of frames. Only clock_->advance
// does.
constexpr std::int64_t kNow = 1'700'000'000;

// Runs the ad managers in a small scene on replaced services. The services own the back end, clock
// and web client, so ads_, clock_ and web_ only observe them and are valid as long as those
// objects stay installed. Each test must call Open before it uses any of the pointers.
class AdsTest : public ::testing::Test {
 protected:
  // Installs the services and stored values first and loads the scene last, so the managers find
  // them in place when they are created. Without a backend argument a scripted one is made and
  // kept in ads_. With one, ads_ stays null and the test must hold its own pointer.
  void Open(int iLevelUserMax, std::unique_ptr<engine::AdBackend> backend = nullptr) {
    auto& services = f_.engine().services();
    if (!backend) {
      auto scripted = std::make_unique<engine::ScriptedAdBackend>();
      ads_ = scripted.get();
      backend = std::move(scripted);
    }
    services.setAds(std::move(backend));
    auto clock = std::make_unique<engine::FakeClock>(engine::DateTime{kNow, 0});
    clock_ = clock.get();
    services.setClock(std::move(clock));
    auto web = std::make_unique<engine::FakeWebClient>();
    web_ = web.get();
    services.setWeb(std::move(web));
    services.settingsStore().setString("ads.share_host", "http://share.test");
    services.settingsStore().setString("ZarnoA_ZarnoA_sAnlVersion", "1_0_9");
    services.settingsStore().setInt("Slot_00_iLevelUserMax", iLevelUserMax);
    // The map is stood in for by a scene with nothing but a US, which is enough for OnMap to
    // recognise it by name.
    f_.engine().scenes().registerScene("Map", [](engine::Scene& s) { s.createObject("US")->addComponent<US>(); });
    f_.load([](engine::Scene& s) {
      s.createObject("US")->addComponent<US>();
      scenes::ServiceMngrs::Create(s);
    });
    f_.step(2);
    reel_ = ReelAdsMngr::ins;
  }
  // Sets the server's answer and runs 61 seconds of frames, long enough for the manager to ask
  // again, so a test can call this repeatedly and see each new value. The address must start with
  // the share host stored in Open.
  void Share(const std::string& text) {
    web_->setAnswer("http://share.test/zarnoworks/zarno_analytics/vexo3_google_per.php", 200, text);
    f_.stepSeconds(61.0f);
  }
  // Scans the stored event queue from 0 to the last id. An empty queue has no last id, and the
  // default of -1 then skips the loop. The key must match exactly, but an event queued earlier in
  // the same test counts as well.
  bool Queued(const std::string& key) const {
    const engine::SettingsStore& s = engine::Services::settings();
    for (int i = 0; i <= s.getInt("ZarnoA_iLastId", -1); ++i) {
      if (s.getString("ZarnoA_Event_" + std::to_string(i) + "_sKey") == key) return true;
    }
    return false;
  }
  bool Active(const MenuAnim* anim) const { return anim->gameObject()->activeInHierarchy(); }
  bool OnMap() { return f_.engine().scenes().activeScene()->name() == "Map"; }

  testing_support::EngineFixture f_;
  engine::ScriptedAdBackend* ads_ = nullptr;
  engine::FakeClock* clock_ = nullptr;
  engine::FakeWebClient* web_ = nullptr;
  ReelAdsMngr* reel_ = nullptr;
};

TEST(ReelAdsShareTest, TheShareAnswerIsADecimalClampedToPercentAndAnythingElseIsFifty) {
  // Space around the number is accepted, but any other trailing character makes the whole answer
  // invalid, so "12x" gives 50 and not 12. A number too large for an integer still counts as a
  // number and is clamped to 100.
  const std::pair<const char*, int> cases[] = {{"0", 0},   {"100", 100}, {"250", 100}, {"abc", 50},
                                               {"", 50},   {" 30\n", 30}, {"-5", 0},   {"12x", 50},
                                               {"+7", 7},  {"99999999999999999999", 100}};
  for (const auto& [text, want] : cases) EXPECT_EQ(ReelAdsMngr::ParsePercentage(text), want) << text;
}

// Both networks are ready here, so only the percentage can decide between them. At 0 no draw
// favours the mobile-ads network, which makes the first half exact. At 100 one draw in a hundred
// still goes to the video, so the second half must accept either.
TEST_F(AdsTest, TheSharePercentageDecidesWhichReadyNetworkIsAskedFirst) {
  Open(5);
  ads_->setLoaded(AdUnit::Video, true);
  ads_->setLoaded(AdUnit::Rewarded, true);
  Share("0");
  ASSERT_EQ(reel_->iGoogleRewardedPercentage, 0);
  reel_->ShowAds();
  EXPECT_EQ(ads_->showCount(AdUnit::Video), 1);
  EXPECT_EQ(ads_->showCount(AdUnit::Rewarded), 0);
  Share("100");
  ASSERT_EQ(reel_->iGoogleRewardedPercentage, 100);
  // The first show used the video up, so it is loaded again to give both networks an ad for the
  // second request.
  ads_->setLoaded(AdUnit::Video, true);
  reel_->ShowAds();  // r = 1..99 goes to the mobile-ads network first; r = 100 stays with the video
  // One show from the first request plus one from the second, whichever network served it.
  EXPECT_EQ(ads_->showCount(AdUnit::Rewarded) + ads_->showCount(AdUnit::Video), 2);
  Share("abc");
  EXPECT_EQ(reel_->iGoogleRewardedPercentage, 50);
}

TEST_F(AdsTest, AFinishedVideoPaysTheRewardAndASkippedOrMissingOneShowsTheFailedPanel) {
  Open(5);
  US::ins->iExpAdReward = 350;
  const int iExp = US::ins->iExp;
  ads_->setLoaded(AdUnit::Video, true);
  ads_->setShowResult(AdUnit::Video, {AdEvent::Finished});
  // A share of 0 sends the request to the video network, the one whose result is scripted here.
  Share("0");
  reel_->ShowAds();
  f_.step(2);
  EXPECT_EQ(US::ins->iExp, iExp + 350);
  EXPECT_EQ(engine::Services::settings().getInt("Slot_00_iExp"), iExp + 350) << "stored at once";
  EXPECT_EQ(US::ins->iVideoWatchCount, 1);
  EXPECT_EQ(US::ins->iLastVideoFinishSec, kNow);
  EXPECT_TRUE(Active(reel_->menuAnimFinished));
  EXPECT_EQ(reel_->txReward->text(), "350");
  EXPECT_TRUE(Queued("onRewarded"));

  ads_->setLoaded(AdUnit::Video, true);
  ads_->setShowResult(AdUnit::Video, {AdEvent::Skipped});
  reel_->ShowAds();
  f_.step(2);
  EXPECT_EQ(US::ins->iExp, iExp + 350) << "no experience for a skipped video";
  EXPECT_TRUE(Active(reel_->menuAnimFailed));
  EXPECT_EQ(reel_->txFailedHeader->text(), "Video Reward");
  EXPECT_EQ(reel_->txFailedInfo->text(), "To get your reward please finish video");
  EXPECT_TRUE(Queued("onRewardSkipped"));

  // Both units have to be empty, or the other network would serve the request. Switching off the
  // fill as well keeps a new load from succeeding.
  for (AdUnit unit : {AdUnit::Video, AdUnit::Rewarded}) {
    ads_->setFill(unit, false);
    ads_->setLoaded(unit, false);
  }
  reel_->ShowAds();
  // No frame is stepped before this check: with no video at all, the failed panel gets its text
  // within ShowAds itself.
  EXPECT_EQ(reel_->txFailedHeader->text(), "Failed To Load Video");
  EXPECT_EQ(reel_->txFailedInfo->text(), "Please check your internet connection or try again later.");
  EXPECT_TRUE(Queued("onRewardFailed"));
}

TEST_F(AdsTest, TheWayBackToTheMapOffersAVideoOnlyToPlayersPastLevelTwoAndWaitsForThePanel) {
  Open(2);
  ads_->setLoaded(AdUnit::Video, true);
  EXPECT_FALSE(reel_->IsCheckVideoAndLoadMainScreenReady());
  reel_->CheckVideoAndLoadMainScreen(true);
  f_.step(1);
  EXPECT_TRUE(OnMap()) << "no video offered: the map loads at once";
  EXPECT_EQ(ads_->showCount(AdUnit::Video), 0);

  // Leaves the map for a second pass. The scenes create their own US, so its fields are set after
  // the load, while reel_ is used on as it is and relies on the manager outliving the scene
  // change.
  f_.engine().scenes().loadScene("Test");
  f_.step(1);
  US::ins->iLevelUserMax = 5;
  // The limit itself still blocks: a video finished exactly 600 seconds ago is too recent, and one
  // finished 601 seconds ago is not.
  US::ins->iLastVideoFinishSec = kNow - 600;
  EXPECT_FALSE(reel_->IsCheckVideoAndLoadMainScreenReady()) << "a video within the last 600 s";
  US::ins->iLastVideoFinishSec = kNow - 601;
  ASSERT_TRUE(reel_->IsCheckVideoAndLoadMainScreenReady());
  ads_->setShowResult(AdUnit::Video, {AdEvent::Skipped});
  reel_->CheckVideoAndLoadMainScreen(true);
  f_.step(3);
  EXPECT_FALSE(OnMap()) << "the map waits for the panel to close";
  reel_->BtnFailedCloseClick();
  f_.step(1);
  EXPECT_TRUE(OnMap());
}

TEST_F(AdsTest, AnInterstitialClosedAtTIsNotReadyAgainUntilThreeHundredSecondsHavePassed) {
  Open(5);
  ads_->setLoaded(AdUnit::Interstitial, true);
  ads_->setShowResult(AdUnit::Interstitial, {AdEvent::Closed});
  ASSERT_TRUE(AdmobInterMngr::ins->IsAdReady());
  EXPECT_FALSE(AdmobInterMngr::ins->ShowAd(nullptr, 101)) << "on screen: the caller waits";
  f_.step(2);  // closed at kNow; the manager loads the next one
  // Makes sure that the next ad is there, so the refusal below can only come from the pacing and
  // not from a missing ad.
  ASSERT_TRUE(ads_->isLoaded(AdUnit::Interstitial));
  // The wait must be longer than 300 seconds: at exactly 300 the manager still refuses, and the
  // one second added below makes it ready.
  clock_->advance(300);
  EXPECT_FALSE(AdmobInterMngr::ins->IsAdReady());
  clock_->advance(1);
  EXPECT_TRUE(AdmobInterMngr::ins->IsAdReady());
  US::ins->iLevelUserMax = 1;
  EXPECT_FALSE(AdmobInterMngr::ins->IsAdReady()) << "never for a player at level 0 or 1";
  EXPECT_FALSE(AdmobRewardedMngr::ins->IsAdReady());
}

TEST_F(AdsTest, TheHouseRewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  auto house = std::make_unique<engine::HouseAdBackend>();
  engine::HouseAdBackend* h = house.get();
  Open(5, std::move(house));
  US::ins->iExpAdReward = 200;
  const int iExp = US::ins->iExp;
  Share("100");
  f_.stepSeconds(1.0f);  // every unit has loaded
  ASSERT_TRUE(AdmobRewardedMngr::ins->IsAdReady());
  engine::Services::settings().setString("ads.share_host", "");

  // Skipped half way: closed without the reward.
  reel_->iGoogleRewardedPercentage = 101;  // always the mobile-ads network first
  reel_->ShowAds();
  ASSERT_TRUE(h->isPanelShowing());
  // Two seconds is short of the countdown's end, so the button press counts as a skip. The 5.5
  // seconds used further down are past it.
  f_.stepSeconds(2.0f);
  h->pressPanelButton();
  f_.step(2);
  EXPECT_EQ(US::ins->iExp, iExp);
  EXPECT_TRUE(Active(reel_->menuAnimFailed));
  reel_->BtnFailedCloseClick();

  // Watched: the countdown ends, "Close" closes, the reward is paid once.
  f_.stepSeconds(1.0f);
  reel_->ShowAds();
  ASSERT_TRUE(h->isPanelShowing());
  f_.stepSeconds(5.5f);
  EXPECT_EQ(US::ins->iExp, iExp) << "paid on close, not before";
  h->pressPanelButton();
  f_.step(2);
  // Measured from the value before the skipped video, so the total also shows that the skip added
  // nothing and that the reward was paid once.
  EXPECT_EQ(US::ins->iExp, iExp + 200);
  EXPECT_TRUE(Active(reel_->menuAnimFinished));
  EXPECT_FALSE(h->isPanelShowing());
}

TEST_F(AdsTest, TheHouseVideoNetworkReportsSkippedBeforeTheCountdownsEndAndFinishedAfterIt) {
  auto house = std::make_unique<engine::HouseAdBackend>();
  engine::HouseAdBackend* h = house.get();
  Open(5, std::move(house));
  US::ins->iExpAdReward = 150;
  const int iExp = US::ins->iExp;
  // With this share the requests go to the video network, whereas the test above forces the
  // mobile-ads network.
  Share("0");  // the video network first
  f_.stepSeconds(1.0f);
  ASSERT_TRUE(engine::Services::ads().isLoaded(AdUnit::Video));

  struct Case {
    float fWatchSec;
    int iExpGain;
    bool bFinishedPanel;
    const char* sEvent;
  };
  // The watching times lie on either side of the countdown's end. The skipped case comes first, so
  // its failed panel must be gone again by the time the second case checks for the finished one.
  const Case cases[] = {{2.0f, 0, false, "onRewardSkipped"}, {5.5f, 150, true, "onRewarded"}};
  // Sums the gains over the cases, since the experience is not reset between them: the expected
  // total is iExp + 0 after the first and iExp + 150 after the second.
  int iPaid = 0;
  for (const Case& c : cases) {
    reel_->ShowAds();
    // Asks for the video unit by name, which tells this network's panel from that of the rewarded
    // unit.
    ASSERT_NE(h->shownGame(AdUnit::Video), 0) << "the video network's panel is up";
    f_.stepSeconds(c.fWatchSec);
    h->pressPanelButton();
    f_.step(2);
    iPaid += c.iExpGain;
    EXPECT_EQ(US::ins->iExp, iExp + iPaid) << c.sEvent;
    EXPECT_EQ(Active(reel_->menuAnimFinished), c.bFinishedPanel) << c.sEvent;
    EXPECT_EQ(Active(reel_->menuAnimFailed), !c.bFinishedPanel) << c.sEvent;
    EXPECT_TRUE(Queued(c.sEvent));
    (c.bFinishedPanel ? reel_->BtnFinishedCloseClick() : reel_->BtnFailedCloseClick());
    f_.stepSeconds(1.0f);  // the panel slides away, the next video loads
  }
  EXPECT_EQ(reel_->txReward->text(), "150");
}

}  // namespace
