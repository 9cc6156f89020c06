// The analytics queue and its upload against a fake web client: what is queued where, what is sent
// and when an event is deleted, the ring of ids, and stored data that is not what it should be.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/ZarnoAnalytics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/FakeWebClient.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"
#include "progression/US.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineFixture;

constexpr const char* kHost = "http://collector.test:8765";
constexpr const char* kUser = "1111111111222222222233333333334444444444";
// kHost is constexpr, so it is ready before this namespace-scope string is built from it.
const std::string kApi = std::string(kHost) + "/zarnoworks/zarno_analytics/vexo3.php";

// Each test seeds the store first, then calls Start, and then steps simulated time and checks the
// requests asked and the keys left in the store. Anything the component should find as old data
// has to be written before Start.
class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto web = std::make_unique<engine::FakeWebClient>();
    // The raw pointer is taken before the move, because afterwards the services own the client and
    // `web` is empty. It stays usable as long as f_ does.
    web_ = web.get();
    f_.engine().services().setWeb(std::move(web));
    store().setString("analytics.host", kHost);
    // A fixed id makes the sSecret part of every URL predictable, so answers can be registered
    // before the component exists.
    store().setString("ZarnoA_ZarnoA_sIdUser", kUser);
  }

  engine::SettingsStore& store() { return f_.engine().services().settingsStore(); }

  // The scene of the game's first run: save data and the analytics component.
  ZarnoAnalytics& Start() {
    f_.load([](engine::Scene& s) {
      s.createObject("US")->addComponent<US>();
      s.createObject("ZarnoAnalytics")->addComponent<ZarnoAnalytics>();
    });
    // After this step the start events are already in the store, which the tests check right after
    // Start returns.
    f_.step(1);
    return *ZarnoAnalytics::ins;
  }

  // Writes the four fields of one entry but neither iCurrentId nor iLastId. The caller sets those,
  // or leaves them missing or broken on purpose.
  void Queue(int id, const std::string& key, const std::string& type = "int") {
    const std::string p = "ZarnoA_Event_" + std::to_string(id) + "_";
    store().setString(p + "sGroup", "AND_1_0_9");
    store().setString(p + "sKey", key);
    store().setString(p + "sType", type);
    store().setString(p + "sValue", "7");
  }
  // Tests that seed a queue call this before Start. The test that stores level progress without
  // this key expects sending to be off.
  void Enable() { store().setString("ZarnoA_ZarnoA_sAnlVersion", "1_0_9"); }

  // The arguments go in unencoded, so this suits only text that percent-encoding leaves alone. The
  // id is read from the store at the time of the call, so after a fresh installation's Start it is
  // the generated one.
  std::string Url(const std::string& type, const std::string& key, const std::string& value) {
    return kApi + "?sType=" + type + "&sGroup=AND_1_0_9&sKey=" + key + "&sValue=" + value +
           "&sSecret=" + store().getString("ZarnoA_ZarnoA_sIdUser");
  }
  // Every event request's key, in the order asked.
  std::vector<std::string> SentKeys() const {
    std::vector<std::string> keys;
    for (const std::string& url : web_->requestedUrls()) {
      const auto a = url.find("&sKey=");
      if (a == std::string::npos) continue;
      // The 6 is the length of "&sKey=", and the key runs up to the next '&':
      // "&sKey=GameStart&sValue=1" yields "GameStart". An '&' within a key is sent as %26, so it
      // cannot end the key early.
      keys.push_back(url.substr(a + 6, url.find('&', a + 6) - a - 6));
    }
    return keys;
  }
  // The value "1" of AppStartNo fits only a store whose start count was still zero before Start.
  void AnswerStarts() {
    web_->setAnswer(Url("int", "GameStart", "1"), 200, "Ok");
    web_->setAnswer(Url("int", "AppStartNo", "1"), 200, "Ok");
  }
  void AnswerAllOk(int from, int to) {
    // Call this after Queue, as each URL is built from the stored fields. An id in the range with
    // no entry only registers an answer that the tests expect nobody to ask for.
    for (int i = from; i <= to; ++i) web_->setAnswer(UrlOfStored(i), 200, "Ok");
  }
  // Works only while the entry is still stored, since a confirmed event is deleted. It encodes
  // with the component's own PercentEncode, whose output is pinned separately by the encoding
  // test.
  std::string UrlOfStored(int id) {
    const std::string p = "ZarnoA_Event_" + std::to_string(id) + "_";
    auto enc = [&](const char* field) { return ZarnoAnalytics::PercentEncode(store().getString(p + field)); };
    return kApi + "?sType=" + enc("sType") + "&sGroup=" + enc("sGroup") + "&sKey=" + enc("sKey") +
           "&sValue=" + enc("sValue") + "&sSecret=" + kUser;
  }

  EngineFixture f_;
  engine::FakeWebClient* web_ = nullptr;
};

TEST_F(AnalyticsTest, AFreshInstallationQueuesGameStartAndAppStartAndSendsThemInOrderOneRequestEach) {
  // Drops the id that SetUp stored, so that Start has to make one of its own.
  store().deleteKey("ZarnoA_ZarnoA_sIdUser");
  ZarnoAnalytics& za = Start();
  ASSERT_TRUE(za.bEnabled);
  ASSERT_EQ(za.sIdUser.size(), 40u);
  EXPECT_EQ(za.sIdUser.find_first_not_of("0123456789"), std::string::npos);
  EXPECT_EQ(store().getString("ZarnoA_ZarnoA_sIdUser"), za.sIdUser);
  EXPECT_EQ(store().getString("ZarnoA_Event_0_sKey"), "GameStart");
  EXPECT_EQ(store().getString("ZarnoA_Event_1_sKey"), "AppStartNo");
  EXPECT_EQ(store().getInt("iAppStartCount"), 1);

  // Nothing answers: the first event is asked for and stays; nothing else is asked meanwhile.
  f_.stepSeconds(25.0f);
  ASSERT_GE(web_->requestedUrls().size(), 2u);
  EXPECT_EQ(web_->requestedUrls().front(), Url("int", "GameStart", "1"));
  for (const std::string& key : SentKeys()) EXPECT_EQ(key, "GameStart");
  EXPECT_EQ(store().getString("ZarnoA_Event_0_sKey"), "GameStart");

  // Url now picks up the generated id, so this answer matches the request that is being retried.
  web_->setAnswer(Url("int", "GameStart", "1"), 200, "Ok");
  web_->setAnswer(Url("int", "AppStartNo", "1"), 200, "Ok");
  // Long enough for a retry that may be almost 10 s away, and then for the second event.
  f_.stepSeconds(12.0f);
  EXPECT_EQ(SentKeys().back(), "AppStartNo");
  EXPECT_FALSE(store().hasKey("ZarnoA_Event_0_sGroup"));
  EXPECT_FALSE(store().hasKey("ZarnoA_Event_1_sValue"));
  // One past iLastId means that the queue is empty: ids 0 and 1 are sent, and 2 is where the next
  // event would go.
  EXPECT_EQ(store().getInt("ZarnoA_iCurrentId"), 2);
  EXPECT_EQ(store().getInt("ZarnoA_iLastId"), 1);
}

TEST_F(AnalyticsTest, OnlyAnExactOkConfirmsAnEvent) {
  struct Case {
    const char* what;
    long status;
    // A std::string with an explicit length keeps the embedded zero byte of the last case; a C
    // string would end at "O".
    std::string text;
  };
  const std::vector<Case> cases = {
      {"lower case", 200, "ok"},      {"trailing blank", 200, "Ok "}, {"upper case", 200, "OK"},
      {"empty", 200, ""},             {"server error", 500, "Ok"},    {"not found", 404, "Ok"},
      {"bytes", 200, std::string("O\0k", 3)},
  };
  ZarnoAnalytics& za = Start();
  const std::string url = Url("int", "GameStart", "1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    web_->setAnswer(url, c.status, c.text);
    const std::size_t before = web_->requestedUrls().size();
    // Slightly more than the 10 s retry interval, so at least one request meets the answer just
    // set.
    f_.stepSeconds(10.5f);
    EXPECT_GT(web_->requestedUrls().size(), before) << "retried within 10 s";
    EXPECT_EQ(store().getString("ZarnoA_Event_0_sKey"), "GameStart");
    EXPECT_EQ(store().getInt("ZarnoA_iCurrentId"), 0);
  }
  web_->setAnswer(url, 200, "Ok");
  f_.stepSeconds(10.5f);
  EXPECT_FALSE(store().hasKey("ZarnoA_Event_0_sKey"));
  // AppStartNo has no answer registered, so the sender moves to id 1 and stays there.
  EXPECT_EQ(za.GetInt("iCurrentId", -1), 1);
}

TEST_F(AnalyticsTest, QueryValuesArePercentEncodedSoAnyTextArrivesWhole) {
  EXPECT_EQ(ZarnoAnalytics::PercentEncode("a-b_c.d~e"), "a-b_c.d~e");
  // A space becomes %20 rather than '+', and a literal '+' is encoded too, so the two cannot be
  // confused.
  EXPECT_EQ(ZarnoAnalytics::PercentEncode("x&sKey=y z?#%+/"), "x%26sKey%3Dy%20z%3F%23%25%2B%2F");
  // Encoding goes byte by byte: the two UTF-8 bytes of one letter give two escapes, with
  // upper-case hex digits.
  EXPECT_EQ(ZarnoAnalytics::PercentEncode("\xc3\xa9\n"), "%C3%A9%0A");
  Start();
  // The host is read anew for each URL, so the change counts after Start. Its trailing slash must
  // not double the one that begins the path.
  store().setString("analytics.host", std::string(kHost) + "/");
  EXPECT_EQ(ZarnoAnalytics::ins->BuildUrl("string", "G&1", "k", "v"),
            kApi + "?sType=string&sGroup=G%261&sKey=k&sValue=v&sSecret=" + ZarnoAnalytics::ins->sIdUser);
  store().setString("analytics.host", "");
  EXPECT_EQ(ZarnoAnalytics::ins->BuildUrl("int", "g", "k", "1"), "") << "no host, no request";
}

TEST_F(AnalyticsTest, TheRingOfIdsWrapsFromOneHundredThousandToOne) {
  Enable();
  // Both ids at 100000 describe a queue of exactly one waiting event. The next two get ids 1 and
  // 2; id 0 is used only before the first wrap.
  store().setInt("ZarnoA_iLastId", 100000);
  store().setInt("ZarnoA_iCurrentId", 100000);
  Queue(100000, "Last");
  AnswerStarts();
  web_->setAnswer(UrlOfStored(100000), 200, "Ok");
  ZarnoAnalytics& za = Start();
  EXPECT_EQ(store().getString("ZarnoA_Event_1_sKey"), "GameStart");
  EXPECT_EQ(store().getString("ZarnoA_Event_2_sKey"), "AppStartNo");
  EXPECT_FALSE(store().hasKey("ZarnoA_Event_0_sKey"));
  f_.stepSeconds(2.0f);
  EXPECT_EQ(SentKeys(), (std::vector<std::string>{"Last", "GameStart", "AppStartNo"}));
  // The sender wrapped as well, from 100000 to 1, and now waits one past iLastId, which is 2.
  EXPECT_EQ(za.GetInt("iCurrentId", -1), 3);
}

TEST_F(AnalyticsTest, BadStoredQueuesAreRepairedAndEveryEventThatCanBeKeptIsSent) {
  Enable();
  // Events 3, 4 and 6 stored; 5 is a hole; the ids are text; event 4 has a type we do not know.
  Queue(3, "Three");
  Queue(4, "Four", "weird");
  Queue(6, "Six");
  store().setString("ZarnoA_iCurrentId", "three");
  store().setString("ZarnoA_iLastId", "x");
  AnswerAllOk(3, 6);
  AnswerStarts();
  // The capture has to exist before Start, because the repair messages are logged there.
  engine::LogCapture log;
  Start();
  // Sending goes on from the oldest entry, new events go behind the newest.
  EXPECT_EQ(store().getInt("ZarnoA_iCurrentId", -9), 3);
  EXPECT_EQ(store().getString("ZarnoA_Event_6_sKey"), "Six") << "not overwritten";
  EXPECT_EQ(store().getString("ZarnoA_Event_7_sKey"), "GameStart");
  EXPECT_EQ(store().getString("ZarnoA_Event_8_sKey"), "AppStartNo");
  EXPECT_EQ(log.count("ZarnoAnalytics:CheckStoredIds -> iCurrentId unreadable : sending from 3"), 1);
  EXPECT_EQ(log.count("ZarnoAnalytics:CheckStoredIds -> iLastId unreadable : queueing after 6"), 1);
  f_.stepSeconds(3.0f);
  // Id 5 leaves no request behind, and the unknown type does not hold up the events after it.
  EXPECT_EQ(SentKeys(), (std::vector<std::string>{"Three", "Four", "Six", "GameStart", "AppStartNo"}));
  EXPECT_EQ(log.count("ZarnoAnalytics:SendToApi -> event 4 has unknown type \"weird\" : sent as it is"), 1);
}

TEST_F(AnalyticsTest, AHoleInsideTheQueueIsSkippedButAnEmptyQueueIsWaitedOn) {
  Enable();
  Queue(0, "Zero");
  Queue(2, "Two");
  // iCurrentId is left unset, and sending still begins at id 0. The start events take ids 3 and 4
  // behind the stored ones.
  store().setInt("ZarnoA_iLastId", 2);
  AnswerAllOk(0, 2);
  AnswerStarts();
  engine::LogCapture log;
  Start();
  f_.stepSeconds(3.0f);
  EXPECT_EQ(SentKeys(), (std::vector<std::string>{"Zero", "Two", "GameStart", "AppStartNo"}));
  EXPECT_EQ(log.count("ZarnoAnalytics:SendToApi -> event 1 missing : skipped"), 1);
  // Id 1 was skipped because it lies before iLastId. Id 5 lies past it and is waited on; skipping
  // there would run ahead of the next event queued.
  EXPECT_EQ(store().getInt("ZarnoA_iCurrentId"), 5);
  f_.stepSeconds(5.0f);
  EXPECT_EQ(store().getInt("ZarnoA_iCurrentId"), 5) << "nothing queued: the sender waits at the end";
  ZarnoAnalytics::ins->SendEvent("AND_1_0_9", "Later", 1);
  // SendEvent has already stored the event as id 5, so its URL can be built from the store.
  web_->setAnswer(UrlOfStored(5), 200, "Ok");
  f_.stepSeconds(1.5f);
  EXPECT_EQ(SentKeys().back(), "Later");
}

TEST_F(AnalyticsTest, AnInstallationThatPlayedBeforeThisVersionSendsNothingButStillCountsStarts) {
  // Progress in a save slot without a stored analytics version marks the older installation.
  store().setInt("Slot_00_iLevelUserMax", 3);
  ZarnoAnalytics& za = Start();
  EXPECT_FALSE(za.bEnabled);
  za.SendEvent("AND_1_0_9", "Any", 1);
  za.SendTurretInfo(3);
  f_.stepSeconds(20.0f);
  // No iLastId means that nothing was even queued, not merely that nothing was sent.
  EXPECT_FALSE(store().hasKey("ZarnoA_iLastId"));
  EXPECT_TRUE(web_->requestedUrls().empty());
  EXPECT_EQ(store().getInt("iAppStartCount"), 1);
}

TEST_F(AnalyticsTest, TurretInfoHasEightLeadingFieldsAndSixUpgradeFieldsPerTurret) {
  ZarnoAnalytics& za = Start();
  US::ins->iTurretLevelUpg[2][1] = 4;
  US::ins->iTurretRadiusUpg[10] = 2;
  US::ins->iTurretTimeUpg[0] = 3;
  const std::string s = za.BuildTurretInfo(2, 1999, 81);
  std::vector<std::string> fields;
  for (std::size_t a = 0;;) {
    const std::size_t b = s.find("ABC", a);
    // Splits at the three-letter separator "ABC". The last field has no separator behind it, so it
    // takes the rest of the string and ends the loop.
    fields.push_back(s.substr(a, b == std::string::npos ? std::string::npos : b - a));
    if (b == std::string::npos) break;
    a = b + 3;
  }
  // The 66 is 11 turrets times 6 fields: damage types at offsets 0 to 3, radius at 4, effect time
  // at 5. Turret 2's damage type 1 is therefore field 8 + 12 + 1 = 21.
  ASSERT_EQ(fields.size(), 8u + 66u);
  EXPECT_EQ(fields[0], za.sIdUser);
  EXPECT_EQ(fields[1], std::to_string(ZarnoAnalytics::TurretInfoCheck(1999, 81)));
  EXPECT_EQ(fields[2], "1999");
  EXPECT_EQ(fields[3], "81");
  EXPECT_EQ(fields[5], "Casual");
  EXPECT_EQ(fields[6], "2");
  EXPECT_EQ(fields[7], "AND_1_0_9");
  EXPECT_EQ(fields[8 + 2 * 6 + 1], "4") << "turret 2, damage type 1";
  EXPECT_EQ(fields[8 + 10 * 6 + 4], "2") << "turret 10's radius";
  EXPECT_EQ(fields[8 + 0 * 6 + 5], "3") << "turret 0's effect time";
  // The check value must depend on the order of its two arguments, so swapped figures are noticed.
  EXPECT_NE(ZarnoAnalytics::TurretInfoCheck(1999, 81), ZarnoAnalytics::TurretInfoCheck(81, 1999));
}

}  // namespace
