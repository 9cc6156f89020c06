// The printed wave parameters of a level: the record's own names and the numbers of the level
// table, reals as the decimals they were balanced with.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "waves/LevelWaveInfoJson.h"
#include "waves/WavesFixture.h"

namespace {

// The scene must be alive while Build runs, since the printed resistances come from the balance
// tables it provides.
class LevelWaveInfoJsonTest : public ::testing::Test {
 protected:
  waves_test::WavesScene scene;
};

TEST_F(LevelWaveInfoJsonTest, FirstLevelPrintsExactly) {
  const nlohmann::json expected = nlohmann::json::parse(R"({
    "iLevelStartCoin": 20, "iLevelStartLife": 50, "iCoinToDistribute": 500, "iExpToDistribute": 250,
    "iWaveCount": 15, "iMaxResistCount": 1,
    "listAttackMult": [{"iWaveNo": 0, "fMult": 0.1}, {"iWaveNo": 20, "fMult": 0.5}, {"iWaveNo": 50, "fMult": 3},
                       {"iWaveNo": 80, "fMult": 7}, {"iWaveNo": 99, "fMult": 10}],
    "fCasualHealthMult": 0.75, "fCasualSpeedMult": 0.9, "fNormalHealthMult": 0.85, "fNormalSpeedMult": 1,
    "fVeteranHealthMult": 1, "fVeteranSpeedMult": 1, "fHellHealthMult": 1.15, "fHellSpeedMult": 1.05,
    "listEnemyResistMin": [25, 25, 0, 0], "listEnemyResistMax": [50, 50, 0, 0]})");
  // Key order does not matter in this comparison, and whole numbers equal reals of the same value,
  // so 3 matches 3.0. Extra or missing keys do fail it.
  EXPECT_EQ(LevelWaveInfoJson::Build(0), expected) << LevelWaveInfoJson::Build(0).dump();
  // A float 0.1 widened to double would print as 0.10000000149011612. Finding no such digits shows
  // that reals are written as short decimals.
  EXPECT_EQ(LevelWaveInfoJson::Build(0).dump().find("0.10000000"), std::string::npos);
}

// Every number of `expected` appears under the same name in `actual`; reals to single precision.
void ExpectSameNumbers(const nlohmann::json& actual, const nlohmann::json& expected, const std::string& path) {
  // Walks the expected tree and looks up each part in actual. Keys that only actual has are
  // ignored, so an expectation may list just some of the fields; arrays must match in length.
  if (expected.is_object()) {
    for (const auto& [key, value] : expected.items()) {
      // Fatal, because reading a missing key from a const object is not allowed. It ends only this
      // level of the recursion.
      ASSERT_TRUE(actual.contains(key)) << path << "." << key;
      // The path grows on the way down, so a failure names its place, such as level
      // 4.listAttackMult[1].fMult.
      ExpectSameNumbers(actual[key], value, path + "." + key);
    }
  } else if (expected.is_array()) {
    ASSERT_EQ(actual.size(), expected.size()) << path;
    for (std::size_t i = 0; i < expected.size(); ++i) ExpectSameNumbers(actual[i], expected[i], path + "[" + std::to_string(i) + "]");
  } else if (expected.is_number_integer()) {
    EXPECT_EQ(actual, expected) << path;
  } else {
    // Both sides are narrowed to float first, so an expectation such as 47.555557 needs only
    // single precision digits.
    EXPECT_FLOAT_EQ(actual.get<float>(), expected.get<float>()) << path;
  }
}

TEST_F(LevelWaveInfoJsonTest, LevelsPrintTheirTableNumbers) {
  struct Case {
    int iLevel;
    const char* sExpected;
  };
  // Level 51 lies one ninth into its bracket, so its last three multipliers are 47, 80 and 110
  // plus 5/9. Level 4 has a casual health of 0.75 + 0.23 * 4/50 = 0.7684.
  const Case cases[] = {
      {4, R"({"iLevelStartCoin": 70, "iLevelStartLife": 30, "iCoinToDistribute": 900, "iExpToDistribute": 290,
              "iWaveCount": 20, "iMaxResistCount": 1,
              "listAttackMult": [{"iWaveNo": 0, "fMult": 0.6}, {"iWaveNo": 10, "fMult": 1.2},
                                 {"iWaveNo": 50, "fMult": 7}, {"iWaveNo": 80, "fMult": 18}, {"iWaveNo": 99, "fMult": 30}],
              "fCasualHealthMult": 0.7684, "fHellHealthMult": 1.1388, "fHellSpeedMult": 1.046,
              "listEnemyResistMin": [26, 26, 0, 0], "listEnemyResistMax": [51, 51, 0, 0]})"},
      {51, R"({"iLevelStartCoin": 75, "iLevelStartLife": 20, "iCoinToDistribute": 3500, "iExpToDistribute": 760,
               "iWaveCount": 36, "iMaxResistCount": 2,
               "listAttackMult": [{"iWaveNo": 0, "fMult": 2}, {"iWaveNo": 25, "fMult": 12},
                                  {"iWaveNo": 60, "fMult": 47.555557}, {"iWaveNo": 80, "fMult": 80.555557},
                                  {"iWaveNo": 99, "fMult": 110.55556}],
               "fCasualHealthMult": 1.0118, "fNormalHealthMult": 1.01612, "fVeteranHealthMult": 1.02044,
               "fHellHealthMult": 1.0228, "fCasualSpeedMult": 1, "fHellSpeedMult": 1,
               "listEnemyResistMin": [42, 42, 32, 0], "listEnemyResistMax": [67, 67, 57, 0]})"},
      {99, R"({"iLevelStartCoin": 225, "iLevelStartLife": 15, "iCoinToDistribute": 4400, "iExpToDistribute": 1240,
               "iWaveCount": 52, "iMaxResistCount": 2,
               "listAttackMult": [{"iWaveNo": 0, "fMult": 2.5}, {"iWaveNo": 20, "fMult": 16},
                                  {"iWaveNo": 50, "fMult": 60}, {"iWaveNo": 80, "fMult": 130}, {"iWaveNo": 99, "fMult": 180}],
               "listEnemyResistMin": [50, 50, 48, 33], "listEnemyResistMax": [83, 83, 73, 58]})"},
  };
  for (const Case& c : cases) {
    const nlohmann::json actual = LevelWaveInfoJson::Build(c.iLevel);
    ExpectSameNumbers(actual, nlohmann::json::parse(c.sExpected), "level " + std::to_string(c.iLevel));
    // Complements the comparison above, which lets extra keys pass: six whole numbers, the curve,
    // eight multipliers and two resistance lists make 17.
    EXPECT_EQ(actual.size(), 17u) << "every field of the record, nothing else";
  }
}

TEST(LevelWaveInfoJsonToolTest, ToolSceneSuppliesTheBalanceTables) {
  testing_support::EngineFixture f;
  // The scene is filled by the tool's own function instead of the waves fixture, so this shows
  // that the function alone is enough for Build.
  f.load([](engine::Scene& s) { LevelWaveInfoJson::CreateLevelWaveInfoObject(s); });
  // Capturing starts after loading, so only messages from Build count. Without the tables it would
  // log that they are missing and print zero resistances.
  engine::LogCapture log;
  EXPECT_EQ(LevelWaveInfoJson::Build(75)["listEnemyResistMin"], nlohmann::json::parse("[50, 50, 40, 25]"));
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
