// The outward links of the save data: the rate page, the seven other games and sharing, through a
// recording address opener — what is opened, that only web addresses ever are, that each click is
// counted before its page opens, and the exact text handed to sharing with its "Copied" notice.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analytics/ZarnoAnalytics.h"
#include "platform/core/GameObject.h"
#include "platform/render/UiText.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/StoreLinks.h"
#include "progression/ShareNotice.h"
#include "progression/US.h"
#include "support/EngineFixture.h"

namespace {

// Records every address and shared text; notes how many analytics events were queued at the moment
// an address was opened, so a test can tell the click was counted first.
class RecordingUrlOpener final : public engine::UrlOpener {
 public:
  struct Opened {
    // The address is copied into a string because openUrl receives only a view, which may not
    // outlive the call.
    std::string sUrl;
    // The last event id plus one. A missing id reads as -1, so this is 0 while nothing has been
    // queued.
    int iEventsQueued;
  };
  std::vector<Opened> listOpened;
  std::vector<std::pair<std::string, std::string>> listShared;
  // The answer shareText gives. It starts as Copied, the one outcome after which the tests expect
  // a notice.
  engine::ShareOutcome outcome = engine::ShareOutcome::Copied;

  bool openUrl(std::string_view url) override {
    // The id is read inside the call. If US queued its event only after opening the page, the
    // number kept here would be one lower than the one the test reads afterwards.
    listOpened.push_back({std::string(url), engine::Services::settings().getInt("ZarnoA_iLastId", -1) + 1});
    return true;
  }
  engine::ShareOutcome shareText(std::string_view subject, std::string_view text) override {
    listShared.emplace_back(std::string(subject), std::string(text));
    return outcome;
  }
};

class USLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opener = std::make_unique<RecordingUrlOpener>();
    // The raw pointer is taken before the move: from then on the services own the opener and the
    // local unique_ptr is empty.
    opener_ = opener.get();
    f_.engine().services().setUrlOpener(std::move(opener));
    f_.load([this](engine::Scene& s) {
      s.createObject("US")->addComponent<US>();
      s.createObject("ZarnoAnalytics")->addComponent<ZarnoAnalytics>();
      engine::GameObject* go = s.createObject("ShareNotice");
      txNotice_ = s.createObject("txNotice", go)->addComponent<engine::UiText>();
      go->addComponent<ShareNotice>()->txNotice = txNotice_;
    });
    f_.step(1);  // a fresh player: analytics on, GameStart and AppStartNo queued
  }
  engine::SettingsStore& Store() { return engine::Services::settings(); }
  // The key of the newest queued event.
  std::string LastEventKey() {
    // The id sits in the middle of the key, so with a last id of 4 this reads ZarnoA_Event_4_sKey.
    return Store().getString("ZarnoA_Event_" + std::to_string(Store().getInt("ZarnoA_iLastId", -1)) + "_sKey");
  }

  testing_support::EngineFixture f_;
  RecordingUrlOpener* opener_ = nullptr;
  engine::UiText* txNotice_ = nullptr;
};

TEST_F(USLinksTest, EachStoreActionCountsItsOwnKeyAndThenOpensItsPage) {
  ASSERT_TRUE(ZarnoAnalytics::ins->bEnabled);
  // Two links come from the settings, while games 1 and 7 stay at what StoreLinks gives by itself,
  // so the table covers both sources.
  Store().setString("links.rate_android", "https://store.test/brindlemoor");
  Store().setString("links.other_game_3", "https://store.test/third");
  struct Case {
    void (US::*action)();
    const char* sKey;
    std::string sUrl;
  };
  const Case cases[] = {
      {&US::OpenRatePage, "Rate", "https://store.test/brindlemoor"},
      {&US::DownloadOtherGame1, "DownloadOtherGame1", engine::StoreLinks::otherGame(1)},
      {&US::DownloadOtherGame3, "DownloadOtherGame3", "https://store.test/third"},
      {&US::DownloadOtherGame7, "DownloadOtherGame7", engine::StoreLinks::otherGame(7)},
  };
  for (const Case& c : cases) {
    const std::size_t iBefore = opener_->listOpened.size();
    (US::ins->*c.action)();
    // ASSERT stops the test here, because back() must not be called on an empty list.
    ASSERT_EQ(opener_->listOpened.size(), iBefore + 1) << c.sKey;
    EXPECT_EQ(opener_->listOpened.back().sUrl, c.sUrl);
    EXPECT_EQ(LastEventKey(), c.sKey);
    // With a last id of 2 after the click, both sides are 3. An event queued after the opening
    // would leave 2 on the left.
    EXPECT_EQ(opener_->listOpened.back().iEventsQueued, Store().getInt("ZarnoA_iLastId", -1) + 1)
        << c.sKey << ": counted before the page opened";
  }
  // If these two were equal, the table could not notice one game's action opening the other's
  // page.
  EXPECT_NE(engine::StoreLinks::otherGame(1), engine::StoreLinks::otherGame(7)) << "every game has its own page";
}

TEST_F(USLinksTest, OnlyWebAddressesAreOpenedButTheClickIsCountedEitherWay) {
  const std::pair<const char*, bool> cases[] = {
      {"https://store.test/a", true},     {"HTTP://store.test/b", true},  {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},     {"intent://scan/#Intent", false}, {"http://", false},
      {" https://store.test/c", false},   {"ftp://store.test/d", false},
  };
  for (const auto& [sUrl, bOpens] : cases) {
    Store().setString("links.rate_android", sUrl);
    const std::size_t iBefore = opener_->listOpened.size();
    // Read afresh for each address, since the start-up events and the earlier clicks have already
    // moved the id.
    const int iEvents = Store().getInt("ZarnoA_iLastId", -1);
    US::ins->OpenRatePage();
    EXPECT_EQ(opener_->listOpened.size(), iBefore + (bOpens ? 1 : 0)) << sUrl;
    EXPECT_EQ(Store().getInt("ZarnoA_iLastId", -1), iEvents + 1) << sUrl << ": counted";
  }
}

TEST_F(USLinksTest, ShareHandsTheExactTextToTheSystemAndSaysCopiedWhenItLandsOnTheClipboard) {
  // Three different addresses, so a link placed under the wrong heading changes the text.
  Store().setString("links.rate_android", "https://a.test/x");
  Store().setString("links.rate_ios", "https://i.test/y");
  Store().setString("links.social", "https://s.test/z");
  const std::string sLinks = "\n\nAndroid\nhttps://a.test/x\n\niOS\nhttps://i.test/y\n\nFacebook\nhttps://s.test/z";
  struct Case {
    int iScore, iLevel;
    std::string sText;
  };
  // The score sentence needs a score above zero. Level 4 with score 0 gets the plain invitation,
  // just like -1 and -1.
  const Case cases[] = {
      {12345, 4, "I have scored 12345 at level 4 Can you beat me?" + sLinks},
      {0, 4, "Check this awesome game." + sLinks},
      {-1, -1, "Check this awesome game." + sLinks},
  };
  for (const Case& c : cases) {
    US::ins->Share(c.iScore, c.iLevel);
    ASSERT_FALSE(opener_->listShared.empty());
    EXPECT_EQ(opener_->listShared.back().first, "Brindlemoor");
    EXPECT_EQ(opener_->listShared.back().second, c.sText);
  }
  EXPECT_TRUE(ShareNotice::ins->IsShowing());
  EXPECT_EQ(txNotice_->text(), "Copied");
  // A tenth of a second beyond the showing time keeps the check away from the very frame in which
  // the notice ends.
  f_.stepSeconds(ShareNotice::fShowSec + 0.1f);
  EXPECT_FALSE(ShareNotice::ins->IsShowing()) << "the notice goes by itself";

  // A platform with a share dialog (or a failed copy) shows no notice.
  for (engine::ShareOutcome outcome : {engine::ShareOutcome::Shown, engine::ShareOutcome::Failed}) {
    // The earlier notice has gone by now, so one seen here could only come from this ShareGame.
    opener_->outcome = outcome;
    US::ins->ShareGame();
    EXPECT_FALSE(ShareNotice::ins->IsShowing());
  }
  EXPECT_TRUE(opener_->listOpened.empty()) << "sharing opens no address";
}

}  // namespace
