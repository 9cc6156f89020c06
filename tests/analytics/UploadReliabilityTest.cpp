// The analytics upload over the real web client against tools/collector, a real HTTP server that
// misbehaves on request: refused connections, server errors, silence past the timeouts, bodies cut
// short and replies that are not the confirmation. Every event must arrive once, in order, and none
// may be deleted before the server confirmed it — also when the game is killed mid-upload — and a
// run that ends on its own lets its last events out first.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "analytics/ZarnoAnalytics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/CurlWebClient.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/SqliteSettingsStore.h"
#include "support/EngineFixture.h"
#include "support/RunProgram.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A child process, killed (SIGKILL) when the handle goes.
class Child {
 public:
  explicit Child(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
  }
  ~Child() { kill(); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  bool running() const { return pid_ > 0; }
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

std::string TempDir(const std::string& tag) {
  const fs::path dir = fs::path(BM_BINARY_DIR) / ("test-upload-" + tag + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

// Waits (polling) until `ready` holds, for at most `seconds`; the bound only keeps a broken run from
// hanging the suite.
template <class F>
bool WaitFor(F ready, double seconds) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (!ready()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// tools/collector on a free port, writing confirmed events to <dir>/events.jsonl.
class Collector {
 public:
  Collector(const std::string& dir, std::vector<std::string> extra) : dir_(dir) {
    std::vector<std::string> args = {"/usr/bin/env", "python3", std::string(BM_SOURCE_DIR) + "/tools/collector",
                                     "--port", "0", "--port-file", dir + "/port", "--out", out()};
    args.insert(args.end(), extra.begin(), extra.end());
    child_ = std::make_unique<Child>(args);
    WaitFor([&] { return fs::exists(dir + "/port"); }, 20.0);
    std::ifstream in(dir + "/port");
    in >> port_;
  }
  std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string out() const { return dir_ + "/events.jsonl"; }
  int port() const { return port_; }
  std::vector<nlohmann::json> Events() const {
    std::vector<nlohmann::json> events;
    std::ifstream in(out());
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty()) events.push_back(nlohmann::json::parse(line));
    }
    return events;
  }
  std::size_t Count() const {
    std::ifstream in(out());
    std::size_t n = 0;
    std::string line;
    while (std::getline(in, line)) n += line.empty() ? 0 : 1;
    return n;
  }

 private:
  std::string dir_;
  std::unique_ptr<Child> child_;
  int port_ = 0;
};

// Values that a sloppy query would break: separators, escapes, non-ASCII text.
std::string ValueOf(int i) { return "v" + std::to_string(i) + (i % 3 == 0 ? "&sKey=x %25 \xc3\xa9" : ""); }

void QueueEvents(engine::SettingsStore& store, int iCount) {
  store.setString("ZarnoA_ZarnoA_sAnlVersion", "1_0_9");
  store.setString("ZarnoA_ZarnoA_sIdUser", "1234567890123456789012345678901234567890");
  for (int i = 0; i < iCount; ++i) {
    const std::string p = "ZarnoA_Event_" + std::to_string(i) + "_";
    store.setString(p + "sGroup", "AND_1_0_9");
    store.setString(p + "sKey", "E" + std::to_string(i));
    store.setString(p + "sType", "string");
    store.setString(p + "sValue", ValueOf(i));
  }
  store.setInt("ZarnoA_iLastId", iCount - 1);
  store.setInt("ZarnoA_iCurrentId", 0);
}

TEST(UploadReliabilityTest, FiveHundredEventsArriveOnceAndInOrderThroughEveryKindOfServerFailure) {
  constexpr int kEvents = 500;
  const std::string dir = TempDir("faults");
  Collector collector(dir, {"--faults", "ok*40,refuse,ok*40,500*2,ok*40,hang,ok*40,short*2,ok*40,bad*6", "--cycle",
                            "--hang-seconds", "4", "--refuse-ms", "150"});
  ASSERT_GT(collector.port(), 0);

  testing_support::EngineFixture f;
  engine::WebTimeouts timeouts;
  timeouts.connectSeconds = 2.0f;  // the hang needs the total bound; keep it short so the test is too
  timeouts.totalSeconds = 2.0f;
  timeouts.stallSeconds = 2.0f;
  f.engine().services().setWeb(std::make_unique<engine::CurlWebClient>(timeouts));
  engine::SettingsStore& store = f.engine().services().settingsStore();
  QueueEvents(store, kEvents);
  store.setString("analytics.host", collector.host());

  engine::LogCapture log;
  f.load([](engine::Scene& s) { s.createObject("ZarnoAnalytics")->addComponent<ZarnoAnalytics>(); });
  ASSERT_NE(ZarnoAnalytics::ins, nullptr);

  // Frames until every queued event (and the start's GameStart) is confirmed; after every frame in
  // which an event was deleted, the server must already hold it.
  double fLongestFrameMs = 0.0;
  int iDeleted = 0;
  const auto end = Clock::now() + std::chrono::seconds(50);
  while (store.getInt("ZarnoA_iCurrentId") < kEvents + 1 && Clock::now() < end) {
    const auto t0 = Clock::now();
    f.step(1);
    fLongestFrameMs = std::max(fLongestFrameMs, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    const int iCurrent = store.getInt("ZarnoA_iCurrentId");
    if (iCurrent != iDeleted) {
      iDeleted = iCurrent;
      ASSERT_GE(static_cast<int>(collector.Count()), iDeleted) << "an event was deleted before it was confirmed";
      ASSERT_FALSE(store.hasKey("ZarnoA_Event_" + std::to_string(iDeleted - 1) + "_sGroup"));
    }
  }
  std::printf("longest frame while the server misbehaved: %.2f ms\n", fLongestFrameMs);
  ::testing::Test::RecordProperty("longest_frame_ms", std::to_string(fLongestFrameMs));

  const std::vector<nlohmann::json> events = collector.Events();
  ASSERT_EQ(events.size(), static_cast<std::size_t>(kEvents + 1));
  for (int i = 0; i < kEvents; ++i) {
    const nlohmann::json& e = events[static_cast<std::size_t>(i)];
    ASSERT_EQ(e["sKey"], "E" + std::to_string(i)) << "in order, each once";
    EXPECT_EQ(e["sValue"], ValueOf(i));
    EXPECT_EQ(e["sType"], "string");
    EXPECT_EQ(e["sSecret"], "1234567890123456789012345678901234567890");
  }
  EXPECT_EQ(events.back()["sKey"], "GameStart");
  // Every kind of failure was met on the way.
  EXPECT_TRUE(log.contains("(HTTP status 500)"));
  EXPECT_TRUE(log.contains("(reply \"ok\" (2 bytes))"));
  EXPECT_TRUE(log.contains("(reply \"Ok \" (3 bytes))"));
  EXPECT_TRUE(log.contains("Couldn't connect") || log.contains("onnection refused"));
  EXPECT_TRUE(log.contains("imeout") || log.contains("timed out"));
  EXPECT_TRUE(log.contains("network error"));
  fs::remove_all(dir);
}

TEST(UploadReliabilityTest, AHeadlessRunThatWinsALevelSendsItsResultsBeforeItEnds) {
  const std::string dir = TempDir("win");
  Collector collector(dir, {});
  ASSERT_GT(collector.port(), 0);
  const auto run = testing_support::runGame("--headless --scene Level_001 --seed 1 --level-file '" +
                                                std::string(BM_SOURCE_DIR) + "/tests/data/defended_001.json' --data-dir '" +
                                                dir + "/data' --setting analytics.host=" + collector.host(),
                                            "win");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_NE(run.out.find("state=GameEnd"), std::string::npos) << run.out;
  std::vector<std::string> keys;
  for (const nlohmann::json& e : collector.Events()) keys.push_back(e["sKey"]);
  const std::vector<std::string> expected = {"GameStart", "AppStartNo", "TurretInfo", "Life_Rem_Percent_Casual_l_001"};
  EXPECT_EQ(keys, expected);
  fs::remove_all(dir);
}

// The game binary, headless on the map, uploading to the collector.
std::unique_ptr<Child> RunGame(const std::string& dataDir, const std::string& host) {
  return std::make_unique<Child>(std::vector<std::string>{BM_GAME_BINARY, "--headless", "--scene", "Map", "--seconds",
                                                          "1000000", "--data-dir", dataDir, "--setting",
                                                          "analytics.host=" + host});
}

TEST(UploadReliabilityTest, AGameKilledMidUploadLosesNothingAndRepeatsAtMostTheEventInFlight) {
  constexpr int kEvents = 300;
  const std::string dir = TempDir("kill");
  const std::string dataDir = dir + "/data";
  {
    auto store = engine::SqliteSettingsStore::open(dataDir);
    ASSERT_TRUE(store);
    QueueEvents(*store, kEvents);
    ASSERT_TRUE(store->flush());
  }
  Collector collector(dir, {"--delay-ms", "10"});
  ASSERT_GT(collector.port(), 0);

  auto first = RunGame(dataDir, collector.host());
  ASSERT_TRUE(WaitFor([&] { return collector.Count() >= 100; }, 40.0)) << "the first run uploads";
  first->kill();
  const std::size_t iBeforeRestart = collector.Count();
  ASSERT_LT(iBeforeRestart, static_cast<std::size_t>(kEvents)) << "killed in the middle of the upload";

  auto second = RunGame(dataDir, collector.host());
  auto secondStartSent = [&] {
    for (const nlohmann::json& e : collector.Events()) {
      if (e["sKey"] == "AppStartNo" && e["sValue"] == "2") return true;
    }
    return false;
  };
  ASSERT_TRUE(WaitFor(secondStartSent, 40.0)) << "the second run uploads the rest";
  second->kill();

  // Expected: the queue, then each run's start events; one event may come twice, right where the
  // first run was killed (confirmed by the server, its deletion not yet on disk).
  std::vector<std::string> expected;
  for (int i = 0; i < kEvents; ++i) expected.push_back("E" + std::to_string(i));
  for (const char* key : {"GameStart", "AppStartNo", "GameStart", "AppStartNo"}) expected.emplace_back(key);
  std::vector<std::string> got;
  int iRepeats = 0;
  std::size_t iRepeatAt = 0;
  const std::vector<nlohmann::json> events = collector.Events();
  for (std::size_t n = 0; n < events.size(); ++n) {
    const std::string key = events[n]["sKey"];
    if (!got.empty() && got.back() == key && key[0] == 'E') {
      ++iRepeats;
      iRepeatAt = n;
      continue;
    }
    got.push_back(key);
  }
  EXPECT_EQ(got, expected);
  EXPECT_LE(iRepeats, 1);
  if (iRepeats == 1) {
    // The collector may still record the request it was answering when the game died, after the
    // count above was read: the repeat then sits one place later.
    EXPECT_GE(iRepeatAt, iBeforeRestart) << "the repeat is the event in flight at the kill";
    EXPECT_LE(iRepeatAt, iBeforeRestart + 1) << "the repeat is the event in flight at the kill";
  }
  fs::remove_all(dir);
}

}  // namespace
