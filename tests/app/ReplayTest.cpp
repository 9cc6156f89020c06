// Recorded runs played back by the program: the same summary, and files that are not replays refused.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "app/Replay.h"
#include "support/RunProgram.h"

namespace {

using testing_support::runGame;
namespace fs = std::filesystem;

std::string withoutWallTime(const std::string& line) { return std::regex_replace(line, std::regex(" wall_ms=[0-9]+"), ""); }

fs::path freshDir(const std::string& name) {
  const fs::path dir = fs::path(BM_BINARY_DIR) / ("test-replay-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

void write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

TEST(ReplayTest, ARecordedAutoplayReplaysToTheSameSummaryAndAnotherSeedDiffers) {
  const fs::path dir = freshDir("same");
  const fs::path file = dir / "run.json";
  const auto recorded = runGame("--headless --autoplay --scene Level_001 --seed 1 --data-dir '" + (dir / "a").string() +
                                "' --record '" + file.string() + "'", "rec");
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  ASSERT_NE(recorded.out.find("state=GameEnd"), std::string::npos) << recorded.out;
  // Played back in another data directory: the recorded slot is restored there.
  const auto replayed = runGame("--headless --replay '" + file.string() + "' --data-dir '" + (dir / "b").string() + "'", "rep");
  ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
  EXPECT_EQ(withoutWallTime(replayed.out), withoutWallTime(recorded.out));

  // The same inputs on another seed's waves: another game.
  std::string error;
  auto data = app::ReplayData::load(file.string(), error);
  ASSERT_TRUE(data) << error;
  data->seed = 2;
  ASSERT_TRUE(data->save((dir / "seed2.json").string(), error)) << error;
  const auto other = runGame("--headless --replay '" + (dir / "seed2.json").string() + "' --data-dir '" + (dir / "c").string() + "'", "rep2");
  ASSERT_EQ(other.exitCode, 0) << other.err;
  EXPECT_NE(withoutWallTime(other.out), withoutWallTime(recorded.out));

  // Without its inputs the same seed builds nothing: the result came from the events.
  data->seed = 1;
  data->events.clear();
  ASSERT_TRUE(data->save((dir / "empty.json").string(), error)) << error;
  const auto idle = runGame("--headless --replay '" + (dir / "empty.json").string() + "' --data-dir '" + (dir / "d").string() + "'", "rep3");
  ASSERT_EQ(idle.exitCode, 0) << idle.err;
  EXPECT_NE(idle.out.find(" turrets=0 "), std::string::npos) << idle.out;
}

TEST(ReplayTest, BrokenOrForeignFilesAreRefusedWithStatus3AndNothingStored) {
  const fs::path dir = freshDir("bad");
  const std::string good =
      R"({"format":"brindlemoor-replay","version":1,"seed":1,"scene":"Level_001","autostart":true,"frames":60,)"
      R"("slot":{"iSlotNo":0,"iExp":0,"iLevelUserMax":0},"events":[[5,"MouseDown",0.5,0.5,0,0,0],[6,"MouseUp",0.5,0.5,0,0,0]]})";
  std::string error;
  ASSERT_TRUE(app::ReplayData::fromJson(good, error)) << error;
  struct Case {
    std::string text;
    std::string message;
  };
  auto edit = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  const Case cases[] = {
      {"not json at all", "not a replay"},
      {R"({"format":"other-game","version":1})", "not a replay"},
      {edit(R"("version":1)", R"("version":2)"), "version"},
      {edit(R"("seed":1)", R"("seed":-4)"), "seed"},
      {edit(R"("iSlotNo":0)", R"("iSlotNo":7)"), "slot"},
      {edit(R"([6,"MouseUp")", R"([4,"MouseUp")"), "event 1"},
      {edit(R"("MouseUp")", R"("Explode")"), "unknown kind"},
      {edit(R"(0.5,0.5,0,0,0]])", R"(1e30,0.5,0,0,0]])"), "position"},
      {edit(R"("frames":60)", R"("frames":0)"), "frames"},
      {good.substr(0, good.size() - 9), "not a replay"},
  };
  for (const Case& c : cases) {
    const fs::path file = dir / "bad.json";
    write(file, c.text);
    const fs::path data = dir / "data";
    const auto run = runGame("--headless --replay '" + file.string() + "' --data-dir '" + data.string() + "'", "bad");
    EXPECT_EQ(run.exitCode, 3) << c.text;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.text << " -> " << run.err;
    EXPECT_FALSE(fs::exists(data)) << "nothing opened or stored for " << c.text;
  }
}

}  // namespace
