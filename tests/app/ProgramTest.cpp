// The program as a script meets it: help, bad arguments, and repeatable headless runs.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"

namespace {

using testing_support::runGame;

// Wipes what an earlier test run left and returns the path without creating the directory; the
// program makes it when it runs. Each call deletes again, so a test whose runs share one store
// must call this once and keep the string.
std::string dataDir(const std::string& name) {
  const std::string dir = std::string(BM_BINARY_DIR) + "/test-data-" + name;
  std::filesystem::remove_all(dir);
  return dir;
}

TEST(ProgramTest, HelpExitsZeroAndBadArgumentsExitTwoWithTheUsage) {
  const auto help = runGame("--help", "help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("usage: brindlemoor"), std::string::npos);

  // A bad argument puts the usage on standard error, while --help prints it on standard output, so
  // a script reading the output never takes the usage for a result.
  const auto bad = runGame("--no-such-flag", "bad");
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("unknown argument \"--no-such-flag\""), std::string::npos);
  EXPECT_NE(bad.err.find("usage: brindlemoor"), std::string::npos);

  const auto scene = runGame("--headless --scene Nowhere --data-dir '" + dataDir("noscene") + "'", "noscene");
  EXPECT_EQ(scene.exitCode, 2);
  EXPECT_NE(scene.err.find("no scene named \"Nowhere\""), std::string::npos);

  // A name with a line break and a huge one are quoted escaped and short.
  const auto odd = runGame("--headless --scene \"$(printf 'Level_001\\nfake: line')\" --data-dir '" +
                               dataDir("oddscene") + "'",
                           "oddscene");
  // The shell expands printf inside the double quotes, so the program receives a real line break
  // in the name. The message must show it as a backslash and an n, or the name could forge a
  // second line of output.
  EXPECT_EQ(odd.exitCode, 2);
  EXPECT_NE(odd.err.find("no scene named \"Level_001\\nfake: line\""), std::string::npos) << odd.err;
  const auto huge = runGame("--headless --scene " + std::string(100000, 'L') + " --data-dir '" + dataDir("hugescene") + "'",
                            "hugescene");
  EXPECT_EQ(huge.exitCode, 2);
  // The bound leaves room for other messages but is far below the 100000 bytes of the name, so
  // quoting the name whole fails here.
  EXPECT_LT(huge.err.size(), 4000u);

  // A button that no scene of the run has is a bad --press, found by playing.
  const auto press = runGame("--headless --scene Demo --seconds 30 --press NoSuchButton --data-dir '" +
                                 dataDir("nopress") + "'",
                             "nopress");
  EXPECT_EQ(press.exitCode, 2);
  EXPECT_NE(press.err.find("--press: no button named \"NoSuchButton\""), std::string::npos) << press.err;
}

// The summary line as key → value, without the wall-clock time (the one figure that may differ).
std::map<std::string, std::string> summary(const std::string& line) {
  std::map<std::string, std::string> kv;
  std::istringstream in(line);
  std::string pair;
  // Pairs are split at white space, so a value with a space in it would lose its tail. Words
  // without an equals sign are dropped.
  while (in >> pair) {
    const auto eq = pair.find('=');
    // Splits at the first equals sign, so "frames=3600" is stored as 3600 under frames. Leaving
    // wall_ms out here is what lets the tests compare whole maps of two runs.
    if (eq != std::string::npos && pair.substr(0, eq) != "wall_ms") kv[pair.substr(0, eq)] = pair.substr(eq + 1);
  }
  return kv;
}

TEST(ProgramTest, UndefendedLevelsEndLostWithEveryExitCostingOneLifeAndRepeat) {
  for (const char* scene : {"Level_001", "Level_050", "Level_100"}) {
    // Both runs of a scene share this directory, so the second starts from whatever the first one
    // stored and must still give the same figures.
    const std::string dir = dataDir(std::string("undefended-") + scene);
    const std::string args = std::string("--headless --scene ") + scene + " --seconds 3000 --seed 1 --data-dir '" + dir + "'";
    const auto a = runGame(args, "lvl-a");
    const auto b = runGame(args, "lvl-b");
    ASSERT_EQ(a.exitCode, 0) << a.err;
    const auto ka = summary(a.out);
    SCOPED_TRACE(a.out);
    EXPECT_EQ(ka.at("scene"), scene);
    EXPECT_TRUE(ka.at("state") == "GameFailed" || ka.at("state") == "GameEnd");
    // Ties two separately printed figures together: if 20 lives fell to 5, exactly 15 enemies must
    // have exited. An enemy that cost two lives, or none, would break the equality.
    EXPECT_EQ(std::stoi(ka.at("exited")), std::stoi(ka.at("lives_total")) - std::stoi(ka.at("lives")));
    EXPECT_EQ(ka.at("killed"), "0") << "nobody defends";
    EXPECT_GT(std::stoi(ka.at("spawned")), 0);
    // Counting the key reports a missing figure by name and goes on, where at() would throw and
    // end the test.
    for (const char* key : {"wave", "waves", "coins", "exp", "game_seconds"}) EXPECT_EQ(ka.count(key), 1u) << key;
    EXPECT_EQ(ka, summary(b.out)) << "the same seed gives the same run";
  }
}

TEST(ProgramTest, TheDefendedTestBattlefieldWinsTheFirstLevelTheSameWayEachTime) {
  const std::string file = std::string(BM_SOURCE_DIR) + "/tests/data/defended_001.json";
  // The text ends inside an open quote; each call below adds its own directory and the closing
  // quote. Unlike the undefended runs, these two get separate fresh directories, so neither sees
  // the other's saved progress.
  const std::string args = "--headless --scene Level_001 --level-file '" + file + "' --seed 1 --data-dir '";
  const auto a = runGame(args + dataDir("defended-a") + "'", "def-a");
  const auto b = runGame(args + dataDir("defended-b") + "'", "def-b");
  ASSERT_EQ(a.exitCode, 0) << a.err;
  const auto ka = summary(a.out);
  SCOPED_TRACE(a.out);
  EXPECT_EQ(ka.at("state"), "GameEnd");
  // Must hold as well as the equality below, which a run with nothing spawned would also meet as 0
  // = 0.
  EXPECT_GT(std::stoi(ka.at("killed")), 0);
  EXPECT_EQ(ka.at("killed"), ka.at("spawned")) << "nothing got through";
  EXPECT_EQ(ka, summary(b.out));
}

TEST(ProgramTest, SameSeedPrintsTheSameSummaryLine) {
  const std::string dir = dataDir("repeat");
  const auto a = runGame("--headless --scene Demo --seconds 60 --seed 1 --data-dir '" + dir + "'", "a");
  const auto b = runGame("--headless --scene Demo --seconds 60 --seed 1 --data-dir '" + dir + "'", "b");
  const auto c = runGame("--headless --scene Demo --seconds 60 --seed 2 --data-dir '" + dir + "'", "c");
  ASSERT_EQ(a.exitCode, 0) << a.err;
  EXPECT_NE(a.out.find("scene=Demo "), std::string::npos) << a.out;
  // Headless time advances by a fixed step: 60 seconds at 60 frames each make 3600 frames, however
  // long the run really takes.
  EXPECT_NE(a.out.find(" frames=3600 game_seconds=60.00 wall_ms="), std::string::npos) << a.out;
  EXPECT_EQ(summary(a.out), summary(b.out));
  // Guards the comparison above: if the seed were ignored, equal summaries would prove nothing
  // about repeatability.
  EXPECT_NE(summary(a.out), summary(c.out)) << "the seed must matter";
  EXPECT_TRUE(std::filesystem::exists(dir + "/settings.sqlite3")) << "the run keeps its store in --data-dir";
}

TEST(ProgramTest, InformationalLinesGoToTheLogFileAndOnlyWithVerboseToStandardError) {
  for (const bool verbose : {false, true}) {
    SCOPED_TRACE(verbose ? "--verbose" : "quiet");
    // Each pass has its own directory, so the log read below holds only the lines of this run.
    const std::string dir = dataDir(verbose ? "log-verbose" : "log-quiet");
    const auto run = runGame("--headless --scene Level_001 --seconds 1" + std::string(verbose ? " --verbose" : "") +
                                 " --data-dir '" + dir + "'",
                             "log");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string file = testing_support::readWhole(dir + "/brindlemoor.log");
    for (const char* line : {"Level : 1\n", "iWaveNo : "}) {
      EXPECT_NE(file.find(line), std::string::npos) << line;
      // Compares presence with the flag, so one line checks both passes: the text must be on
      // standard error with --verbose and must be absent without it.
      EXPECT_EQ(run.err.find(line) != std::string::npos, verbose) << line << " on stderr: " << run.err;
    }
  }
  // Warnings still reach standard error (and the file).
  const std::string dir = dataDir("log-warning");
  const auto run = runGame("--headless --scene Demo --seconds 1 --press NoSuchButton --data-dir '" + dir + "'", "logw");
  EXPECT_NE(run.err.find("NoSuchButton"), std::string::npos) << run.err;
}

TEST(ProgramTest, PrintBalanceGivesTheTablesOfAFreshSlotAsJson) {
  const auto run = runGame("--print balance --data-dir '" + dataDir("balance") + "'", "balance");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Parses the whole standard output, so a stray log line printed around the JSON would make this
  // throw and fail the test.
  const nlohmann::json j = nlohmann::json::parse(run.out);
  const nlohmann::json& gun = j["turrets"]["Gun"];
  // Both sides are compared as parsed JSON, so spacing and line breaks in the printed tables do
  // not matter. The figures are the balance itself: a deliberate change to the gun's prices or
  // damage has to be made here too.
  EXPECT_EQ(gun["GetBuyPrice"], nlohmann::json::parse("[10, 9, 8]"));
  EXPECT_EQ(gun["GetDestroyPrice"], nlohmann::json::parse("[5, 10, 14]"));
  EXPECT_EQ(gun["GetBaseValuePerSec"]["Physical"], nlohmann::json::parse("[30, 55.5, 87]"));
  EXPECT_EQ(gun["GetUpgradeDamageExp"]["Physical"], 50);
  EXPECT_EQ(gun["IsTurretUnlocked"], true);
  EXPECT_EQ(j["damage"]["Physical"]["IsDamageTypeAvailable"], true);
  // Adding or removing a turret type in the printed tables means changing this count.
  EXPECT_EQ(j["turrets"].size(), 11u);

  const auto bad = runGame("--print nonsense", "badprint");
  EXPECT_EQ(bad.exitCode, 2);
  // An unknown developer switch is treated like any other bad argument: status 2 and its name in
  // the message.
  const auto badSwitch = runGame("--dev-switch bNope --headless --seconds 1", "badswitch");
  EXPECT_EQ(badSwitch.exitCode, 2);
  EXPECT_NE(badSwitch.err.find("unknown developer switch \"bNope\""), std::string::npos);
}

}  // namespace

// A first scene whose file cannot be read stops a window or screenshot run as it stops a headless
// one: the reason, exit 3, no frame played and no picture written.
TEST(ProgramTest, AFirstSceneThatCannotBeBuiltEndsEveryKindOfRunWithExitThree) {
  // dataDir has just removed this directory, so a picture found at the end could only come from
  // this run.
  const std::string png = dataDir("nobuild-shot") + "/shot.png";
  // Ends in an open quote that each case closes after its own directory. The scene name itself is
  // valid, and only the level file is unreadable, which is why the status is 3 and not the 2 of an
  // unknown scene.
  const std::string level = " --scene Level_001 --level-file /nonexistent/level.json --data-dir '";
  struct Case {
    const char* name;
    std::string args;
  };
  // The kind of run follows from the flags: --headless, --screenshot, or neither for a window.
  // Each also has a frame or time limit, so a run that wrongly started would still end.
  const Case cases[] = {{"headless", "--headless --seconds 1" + level + dataDir("nobuild-h") + "'"},
                        {"window", "--frames 20" + level + dataDir("nobuild-w") + "'"},
                        {"screenshot", "--screenshot '" + png + "' --seconds 1" + level + dataDir("nobuild-s") + "'"}};
  for (const Case& c : cases) {
    const auto run = runGame(c.args, std::string("nobuild-") + c.name);
    EXPECT_EQ(run.exitCode, 3) << c.name << ": " << run.err;
    EXPECT_NE(run.err.find("scene \"Level_001\" not started"), std::string::npos) << c.name << ": " << run.err;
    EXPECT_EQ(run.out.find("scene="), std::string::npos) << c.name << ": no summary of a run that never began";
  }
  EXPECT_FALSE(std::filesystem::exists(png));
}

TEST(ProgramTest, AWindowRunGivenFramesEndsWithTheSummaryLine) {
  const std::string dir = dataDir("window");
  const auto run = runGame("--scene Level_001 --frames 20 --data-dir '" + dir + "'", "window");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The space after Game matters: without it "state=GameEnd" or "state=GameFailed" would match
  // too. The run must stop on its frame count with the level still in play.
  EXPECT_NE(run.out.find("scene=Level_001 state=Game "), std::string::npos) << run.out;
  // The spaces on both sides keep a longer number such as 200, or a key that merely ends in
  // "frames", from matching.
  EXPECT_NE(run.out.find(" frames=20 "), std::string::npos) << run.out;
}
