// A headless campaign as a player plays one: the Normal slot from the main menu, levels 1 to 3
// through the map, the start panel, the upgrade screen, the level and the scoring screen; then the
// same slot goes on from level 4.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

#include "platform/services/SqliteSettingsStore.h"
#include "support/RunProgram.h"

namespace {

using Line = std::map<std::string, std::string>;

// The level lines of a campaign's output, each as its key=value pairs.
std::vector<Line> levelLines(const std::string& out) {
  std::vector<Line> lines;
  std::istringstream in(out);
  std::string text;
  while (std::getline(in, text)) {
    // rfind with position 0 can match only at the very start, so this is a prefix test that drops
    // all other output.
    if (text.rfind("level=", 0) != 0) continue;
    Line kv;
    std::istringstream words(text);
    std::string pair;
    // Words are split at whitespace, so a value cannot contain a blank. "level=1 result=won" gives
    // two entries, and a word without '=' is ignored.
    while (words >> pair) {
      const auto eq = pair.find('=');
      if (eq != std::string::npos) kv[pair.substr(0, eq)] = pair.substr(eq + 1);
    }
    lines.push_back(kv);
  }
  return lines;
}

TEST(CampaignTest, NormalLevelsOneToThreeThroughEveryScreenThenOnFromFour) {
  const std::string dir = std::string(BM_BINARY_DIR) + "/test-data-campaign";
  const std::string report = dir + "/report.json";
  // Data left by an earlier run would give the slot progress and upgrades, and the checks on level
  // 1 and on bought upgrades would no longer mean anything.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto run = testing_support::runGame(
      "--campaign Normal --to 3 --seed 1 --data-dir '" + dir + "' --report '" + report + "'", "campaign");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  SCOPED_TRACE(run.out);
  const std::vector<Line> lines = levelLines(run.out);
  // An ASSERT, because the code below indexes lines[0] to lines[2].
  ASSERT_EQ(lines.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lines[i].at("level"), std::to_string(i + 1));
    EXPECT_EQ(lines[i].at("result"), "won");
    EXPECT_GE(std::stoi(lines[i].at("stars")), 1);
    EXPECT_GT(std::stoi(lines[i].at("lives")), 0);
    EXPECT_EQ(lines[i].at("wave"), lines[i].at("waves")) << "every wave played";
    EXPECT_GT(std::stod(lines[i].at("game_seconds")), 10.0);
  }
  EXPECT_EQ(lines[0].at("upgrades"), "0") << "level 1 has no upgrade screen";
  EXPECT_GT(std::stoi(lines[1].at("upgrades")) + std::stoi(lines[2].at("upgrades")), 0)
      << "the experience of level 1 buys upgrades before level 2 or 3";

  // The report holds the same figures; the slot stored what the scoring screens wrote.
  const nlohmann::json j = nlohmann::json::parse(testing_support::readWhole(report));
  EXPECT_EQ(j.at("difficulty"), "Normal");
  EXPECT_EQ(j.at("won"), 3);
  EXPECT_EQ(j.at("complete"), true);
  ASSERT_EQ(j.at("levels").size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const nlohmann::json& l = j.at("levels")[i];
    EXPECT_EQ(l.at("level"), i + 1);
    // The report holds numbers and the output holds text, so the figures are compared as text.
    EXPECT_EQ(std::to_string(l.at("stars").get<int>()), lines[i].at("stars"));
    EXPECT_EQ(std::to_string(l.at("lives").get<int>()), lines[i].at("lives"));
    EXPECT_EQ(std::to_string(l.at("coins").get<int>()), lines[i].at("coins"));
    EXPECT_EQ(std::to_string(l.at("exp").get<int>()), lines[i].at("exp"));
  }
  {
    // The block closes the store before the next game run opens the same directory.
    auto store = engine::SqliteSettingsStore::open(dir);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt("iSlotNo", -1), 1) << "Normal is slot 1";
    // The stored figure counts from zero, so 3 stands for level 4. The star keys do the same:
    // "l_0" belongs to the line with level=1.
    EXPECT_EQ(store->getInt("Slot_01_iLevelUserMax", 0), 3) << "level 4 unlocked";
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(store->getInt("Slot_01_l_" + std::to_string(i) + "_Normal_iStarCount", 0), std::stoi(lines[i].at("stars")));
    }
    // Experience is one running balance for the slot, so it matches the last level's line and not
    // a sum over the three.
    EXPECT_EQ(std::to_string(store->getInt("Slot_01_iExp", -1)), lines[2].at("exp"));
    // Adds up radius and damage upgrades over 11 turrets and 4 damage types. Only a total above
    // zero is required, so the test does not depend on which rows were chosen.
    int iLevelsBought = 0;
    for (int t = 0; t < 11; ++t) {
      iLevelsBought += store->getInt("Slot_01_iTurretRadiusUpg_" + std::to_string(t), 0);
      for (int d = 0; d < 4; ++d) {
        iLevelsBought += store->getInt("Slot_01_iTurretLevelUpg_" + std::to_string(t) + "_" + std::to_string(d), 0);
      }
    }
    EXPECT_GT(iLevelsBought, 0) << "the upgrade screen's presses bought upgrades";
  }

  // The slot goes on where it stopped; a level it has not reached is refused.
  const auto more = testing_support::runGame("--campaign Normal --from 4 --to 4 --seed 1 --data-dir '" + dir + "'",
                                             "campaign-more");
  // This run reuses the directory without clearing it, and level 4 is open only because the first
  // run won level 3.
  ASSERT_EQ(more.exitCode, 0) << more.err;
  const std::vector<Line> moreLines = levelLines(more.out);
  ASSERT_EQ(moreLines.size(), 1u) << more.out;
  EXPECT_EQ(moreLines[0].at("level"), "4");
  const auto ahead = testing_support::runGame("--campaign Normal --from 7 --data-dir '" + dir + "'", "campaign-ahead");
  // Refusing an unreached level exits with 1, unlike malformed arguments, which exit with 2. With
  // level 4 the last one played, level 7 is still out of reach.
  EXPECT_EQ(ahead.exitCode, 1);
  EXPECT_NE(ahead.err.find("has not reached level 7"), std::string::npos) << ahead.err;
  // The refusal comes before any level is played, so no level line may appear.
  EXPECT_TRUE(levelLines(ahead.out).empty());
}

TEST(CampaignTest, BadArgumentsExitTwoWithAMessage) {
  // The bounds are tried just outside the range of 1 to 100, with 0 and 101. Other rows combine
  // options that are each valid alone but do not go together.
  const struct {
    const char* args;
    const char* message;
  } cases[] = {
      {"--campaign Easy", "--campaign takes Casual, Normal, Veteran or Hell"},
      {"--campaign Normal --from 0", "--from needs a level from 1 to 100"},
      {"--campaign Normal --to 101", "--to needs a level from 1 to 100"},
      {"--campaign Normal --from 5 --to 3", "--from 5 lies after --to 3"},
      {"--campaign Hell --scene Level_001", "takes no --scene"},
      {"--headless --report /tmp/r.json", "belong to --campaign"},
  };
  for (const auto& c : cases) {
    const auto run = testing_support::runGame(c.args, "campaign-bad");
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the arguments in
    // the message tell which row it was.
    EXPECT_EQ(run.exitCode, 2) << c.args;
    // Only a part of the error output has to match, so text around the message may change freely.
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << "\n" << run.err;
  }
}

}  // namespace
