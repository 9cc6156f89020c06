// The level file loader: what a good file gives, and for each kind of fault in a file, the message
// that names the file and the fault (and no level).

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "battlefield/LevelFile.h"

namespace {

using json = nlohmann::json;
using ParcelStates = LevelFile::ParcelStates;

// An 8 × 6 field: a ground way enters at the left on row 2, climbs at column 5 to row 4 and leaves at
// the right; an air way crosses it; one blocked parcel with a rock tile and a tree; one turret.
const char* const kGood = R"({
  "format": 1,
  "level": 1,
  "grid": { "cols": 8, "rows": 6 },
  "waySpriteSet": "stone",
  "parcels": [
    "#.......",
    ".....===",
    ".....=..",
    "======..",
    "........",
    "########"
  ],
  "ways": [
    { "type": "ground", "points": [[-4.5, -0.5], [1.5, -0.5], [1.5, 1.5], [4.5, 1.5]] },
    { "type": "air", "points": [[-5, 2], [5.5, -1]] }
  ],
  "pools": { "poolerEnemy": 20, "poolerEnemyAir": 4, "poolerBulletIce": 5, "poolerRocket": 6, "poolerPlasma": 7,
             "poolerFlame": 8, "poolerAcid": 9, "poolerGroundBomb": 3, "poolerWayArrow": 2, "poolerTurret": 10 },
  "decoration": [
    { "kind": "blocked_rocks", "pos": [-3.5, 2.5] },
    { "kind": "deco_tree_pine", "pos": [-3.3, 2.7], "rot": 30 }
  ],
  "turrets": [ { "type": "Laser", "parcel": [2, 3], "level": 1, "bAutoActivate": true } ]
})";

// Parse is handed the text directly, so this name need not exist on disk; it shows up at the front
// of messages. It has no level number in it, which lets kGood with its level 1 pass under this
// name, whereas a name such as level_002.json is compared with the level field.
const char* const kName = "levels/test_level.json";

// The text lists parcels from the top down, so with 6 rows the string at index i is row 5 - i. The
// string ".....===" at index 1 is therefore row 4, and the last one, "########", is row 0.
TEST(LevelFileTest, AGoodFileGivesItsLevelWithRowZeroAtTheBottom) {
  const LevelFile::Result r = LevelFile::Parse(kGood, kName);
  ASSERT_TRUE(r.bOk) << r.sMessage;
  const LevelFile& l = r.level;
  EXPECT_EQ(l.iLevelNo, 1);
  EXPECT_EQ(l.iColCount, 8);
  EXPECT_EQ(l.iRowCount, 6);
  EXPECT_EQ(l.iWaySpriteSetNo, 1);
  // 8 columns times 6 rows, one state per parcel.
  ASSERT_EQ(l.listParcelState.size(), 48u);
  EXPECT_EQ(l.GetState(0, 0), ParcelStates::Disable);
  EXPECT_EQ(l.GetState(0, 1), ParcelStates::Empty);
  EXPECT_EQ(l.GetState(0, 2), ParcelStates::Way);
  EXPECT_EQ(l.GetState(7, 4), ParcelStates::Way);
  EXPECT_EQ(l.GetState(0, 5), ParcelStates::Disable);
  // Columns run from 0 to 7, so 8 is off the grid. GetState answers None there rather than reading
  // the neighbouring row's entry.
  EXPECT_EQ(l.GetState(8, 0), ParcelStates::None);
  // The index is row * columns + column: row 2, column 5 gives 21, the corner where the ground way
  // turns upwards.
  EXPECT_EQ(l.listParcelState[2 * 8 + 5], ParcelStates::Way);  // BuildGrid's order: row by row from the bottom

  ASSERT_EQ(l.listWay.size(), 2u);
  EXPECT_FALSE(l.listWay[0].bAir);
  ASSERT_EQ(l.listWay[0].listPoints.size(), 4u);
  // Points are in field units with the origin in the middle of the grid, so a parcel centre is
  // column + 0.5 - 4 and row + 0.5 - 3. The point (1.5, 1.5) is thus column 5, row 4.
  EXPECT_EQ(l.listWay[0].listPoints[2], (engine::Vec2{1.5f, 1.5f}));
  // The three segments run from x -4.5 to 1.5, from y -0.5 to 1.5 and from x 1.5 to 4.5. The
  // length counts from the first point to the last, including the parts beyond the left and right
  // edges.
  EXPECT_FLOAT_EQ(l.listWay[0].GetLength(), 6.0f + 2.0f + 3.0f);
  EXPECT_TRUE(l.listWay[1].bAir);

  // Every pool in kGood has a different size, so two pools mixed up in the loader would show here.
  EXPECT_EQ(l.pools.iEnemy, 20);
  EXPECT_EQ(l.pools.iEnemyAir, 4);
  EXPECT_EQ(l.pools.iBulletIce, 5);
  EXPECT_EQ(l.pools.iRocket, 6);
  EXPECT_EQ(l.pools.iPlasma, 7);
  EXPECT_EQ(l.pools.iFlame, 8);
  EXPECT_EQ(l.pools.iAcid, 9);
  EXPECT_EQ(l.pools.iGroundBomb, 3);
  EXPECT_EQ(l.pools.iWayArrow, 2);
  EXPECT_EQ(l.pools.iTurret, 10);

  ASSERT_EQ(l.listDecoration.size(), 2u);
  EXPECT_EQ(l.listDecoration[1].sKind, "deco_tree_pine");
  EXPECT_FLOAT_EQ(l.listDecoration[1].fRot, 30.0f);
  // The rocks entry has no "rot" in the text, so this is the default for an omitted rotation.
  EXPECT_FLOAT_EQ(l.listDecoration[0].fRot, 0.0f);

  ASSERT_EQ(l.listTurret.size(), 1u);
  EXPECT_EQ(l.listTurret[0].turretType, LevelFile::TurretTypes::Laser);
  // The parcel pair is column first, then row counted from the bottom: [2, 3] is the third
  // character of the string at index 2, a free parcel as a turret needs.
  EXPECT_EQ(l.listTurret[0].iParcelX, 2);
  EXPECT_EQ(l.listTurret[0].iParcelY, 3);
  EXPECT_EQ(l.listTurret[0].iLevel, 1);
  EXPECT_TRUE(l.listTurret[0].bAutoActivate);
}

TEST(LevelFileTest, DecorationAndTurretsMayBeLeftOut) {
  // Editing the parsed JSON and writing it out again keeps the text well formed, so the loader's
  // own rules are what is tested. The written keys come out sorted by name, which means that the
  // loader must also accept fields in another order than kGood's.
  json j = json::parse(kGood);
  j.erase("decoration");
  j.erase("turrets");
  const LevelFile::Result r = LevelFile::Parse(j.dump(), kName);
  ASSERT_TRUE(r.bOk) << r.sMessage;
  EXPECT_TRUE(r.level.listDecoration.empty());
  EXPECT_TRUE(r.level.listTurret.empty());
}

// One fault: a label for the test trace, an edit to a good level, and the expected text. That text
// is looked for as a part of the message, so it may stop early where the rest is not worth
// pinning, as for the entry beyond a corner.
struct BrokenCase {
  const char* sFault;
  std::function<void(json&)> change;
  const char* sMessage;  // what the message says after "<file>: "
};

// The line index counts from the top as in the file, while messages also give the row from the
// bottom: index 4 is row 1 in the 6-row grid.
void SetRow(json& j, int iLineFromTop, const char* sRow) { j["parcels"][static_cast<std::size_t>(iLineFromTop)] = sRow; }

// Builds a list of [x, y] pairs. The values pass through float, which is exact for the halves used
// here; a value such as 1.4 would pick up extra digits and change the message, so that case writes
// its doubles straight into the JSON.
json Points(std::initializer_list<std::pair<float, float>> list) {
  json points = json::array();
  for (const auto& [x, y] : list) points.push_back({x, y});
  return points;
}

TEST(LevelFileTest, EachFaultIsNamedWithTheFile) {
  // An edit can upset more than its label says, and the expected text then fixes which fault must
  // be reported. With 7 columns the 8-character rows no longer fit either, yet the message must be
  // about the odd grid. Pushing a fifth point onto the ground way turns its old last point, (4.5,
  // 1.5), into a middle one, so points[3] is named and not the new point. An entry at x -5.5 is
  // column -2, one further out than the allowed column -1.
  const BrokenCase cases[] = {
      // Fields.
      {"missing field", [](json& j) { j.erase("pools"); }, "missing field \"pools\""},
      {"missing nested field", [](json& j) { j["grid"].erase("rows"); }, "missing field \"grid.rows\""},
      {"text for a number", [](json& j) { j["grid"]["cols"] = "8"; }, "field \"grid.cols\" must be an integer, not string"},
      {"real for an integer", [](json& j) { j["grid"]["cols"] = 8.0; }, "field \"grid.cols\" must be an integer, not a number"},
      {"object for a list", [](json& j) { j["ways"] = json::object(); }, "field \"ways\" must be an array, not object"},
      {"misspelt field", [](json& j) { j["wayz"] = json::array(); }, "unknown field \"wayz\""},
      {"misspelt nested field", [](json& j) { j["ways"][0]["typ"] = "ground"; }, "unknown field \"ways[0].typ\""},
      {"unsupported format", [](json& j) { j["format"] = 2; }, "format 2 is not supported"},
      {"level out of range", [](json& j) { j["level"] = 101; }, "field \"level\" is 101, expected 1..100"},
      {"unknown way art", [](json& j) { j["waySpriteSet"] = "gravel"; }, "unknown waySpriteSet \"gravel\""},
      // Grid and parcels.
      {"odd grid", [](json& j) { j["grid"]["cols"] = 7; }, "grid is 7 x 6: columns and rows must be even"},
      {"grid too large for the view", [](json& j) { j["grid"]["rows"] = 12; }, "field \"grid.rows\" is 12, expected 2..10"},
      {"row missing", [](json& j) { j["parcels"].erase(0); }, "parcels has 5 rows, grid.rows is 6"},
      {"row too short", [](json& j) { SetRow(j, 4, "......."); }, "parcels[4] (row 1) has 7 characters, grid.cols is 8"},
      {"unknown parcel character", [](json& j) { SetRow(j, 4, "...x...."); },
       "parcels[4] (row 1): unknown parcel character \"x\" at column 3"},
      {"way parcel off every way", [](json& j) { SetRow(j, 4, "=......."); },
       "parcel (0, 1) is a Way parcel that no ground way crosses"},
      // Ways.
      {"no way", [](json& j) { j["ways"] = json::array(); }, "ways is empty"},
      {"unknown way type", [](json& j) { j["ways"][0]["type"] = "sea"; }, "ways[0].type is \"sea\", expected \"ground\" or \"air\""},
      {"one point", [](json& j) { j["ways"][1]["points"] = Points({{0, 0}}); }, "ways[1] has 1 point(s): a way needs at least two"},
      {"repeated point",
       [](json& j) { j["ways"][0]["points"] = Points({{-4.5, -0.5}, {-4.5, -0.5}, {1.5, -0.5}, {1.5, 1.5}, {4.5, 1.5}}); },
       "ways[0] segment 0 has zero length"},
      {"point not a pair", [](json& j) { j["ways"][0]["points"][1] = {1.5}; }, "field \"ways[0].points[1]\" must be a pair [x, y]"},
      {"ground point off a parcel centre", [](json& j) { j["ways"][0]["points"][1] = {1.4, -0.5}; },
       "ways[0].points[1] (1.4, -0.5) is not on a parcel centre"},
      {"ground point on an Empty parcel",
       [](json& j) { j["ways"][0]["points"] = Points({{-4.5, -0.5}, {1.5, -0.5}, {1.5, 2.5}}); },
       "ways[0].points[2] (1.5, 2.5) lies on parcel (5, 5), which is not a Way parcel"},
      {"diagonal segment",
       [](json& j) { j["ways"][0]["points"] = Points({{-4.5, -0.5}, {1.5, -0.5}, {3.5, 1.5}, {4.5, 1.5}}); },
       "ways[0] segment 1 from (1.5, -0.5) to (3.5, 1.5) is not straight (axis-aligned)"},
      {"segment over a parcel that is no way", [](json& j) { SetRow(j, 2, "........"); },
       "ways[0] segment 1 from (1.5, -0.5) to (1.5, 1.5) crosses parcel (5, 3), which is not a Way parcel"},
      {"entry two parcels beyond the edge", [](json& j) { j["ways"][0]["points"][0] = {-5.5, -0.5}; },
       "ways[0].points[0] (-5.5, -0.5) lies outside the grid: only the first and the last point may, one parcel beyond an edge"},
      {"entry beyond a corner", [](json& j) { j["ways"][0]["points"][0] = {-4.5, -3.5}; },
       "ways[0].points[0] (-4.5, -3.5) lies outside the grid"},
      {"middle point beyond the edge",
       [](json& j) { j["ways"][0]["points"].push_back({4.5, 2.5}); },
       "ways[0].points[3] (4.5, 1.5) lies outside the grid: only the first and the last point may"},
      {"segment along the outside",
       [](json& j) { j["ways"][0]["points"] = Points({{-4.5, -0.5}, {-4.5, 1.5}}); },
       "ways[0] segment 0 from (-4.5, -0.5) to (-4.5, 1.5) runs outside the grid at (-1, 3)"},
      {"air point far outside", [](json& j) { j["ways"][1]["points"][1] = {30, 0}; },
       "ways[1].points[1] (30, 0) is more than 2 units outside the field"},
      // Pools, decoration, turrets.
      {"empty pool", [](json& j) { j["pools"]["poolerEnemy"] = 0; }, "field \"pools.poolerEnemy\" is 0, expected 1..1000"},
      {"unknown pool", [](json& j) { j["pools"]["poolerBoat"] = 3; }, "unknown field \"pools.poolerBoat\""},
      {"unknown decoration", [](json& j) { j["decoration"][0]["kind"] = "deco_ufo"; }, "decoration[0]: unknown kind \"deco_ufo\""},
      {"decoration on a free parcel", [](json& j) { j["decoration"][1]["pos"] = {-2.3, 2.7}; },
       "decoration[1] (deco_tree_pine at (-2.3, 2.7)) is not on a Disable parcel"},
      {"decoration off the field", [](json& j) { j["decoration"][1]["pos"] = {-4.3, 2.7}; },
       "decoration[1] (deco_tree_pine at (-4.3, 2.7)) is not on a Disable parcel"},
      {"parcel tile off its centre", [](json& j) { j["decoration"][0]["pos"] = {-3.4, 2.5}; },
       "decoration[0] (blocked_rocks) covers a parcel and must sit on its centre"},
      {"unknown turret", [](json& j) { j["turrets"][0]["type"] = "Catapult"; }, "turrets[0]: unknown turret type \"Catapult\""},
      {"turret on a way", [](json& j) { j["turrets"][0]["parcel"] = {0, 2}; }, "turrets[0]: parcel (0, 2) is not an Empty parcel"},
      {"turret off the grid", [](json& j) { j["turrets"][0]["parcel"] = {8, 2}; }, "turrets[0]: parcel (8, 2) is outside the grid"},
      {"turret level too high", [](json& j) { j["turrets"][0]["level"] = 3; }, "field \"turrets[0].level\" is 3, expected 0..2"},
      {"turret without its flag", [](json& j) { j["turrets"][0].erase("bAutoActivate"); }, "missing field \"turrets[0].bAutoActivate\""},
      {"flag as a number", [](json& j) { j["turrets"][0]["bAutoActivate"] = 1; },
       "field \"turrets[0].bAutoActivate\" must be true or false, not an integer"},
      {"two turrets on one parcel", [](json& j) { j["turrets"].push_back(j["turrets"][0]); },
       "turrets[1]: parcel (2, 3) already has a turret"},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.sFault);
    // Parsed anew for each case so that one edit does not carry over into the next.
    json j = json::parse(kGood);
    c.change(j);
    // The edit goes through text again, and number kinds survive that: 8.0 is written as 8.0 and
    // not 8, so the loader still sees a real where it wants an integer.
    const LevelFile::Result r = LevelFile::Parse(j.dump(), kName);
    EXPECT_FALSE(r.bOk);
    // rfind with start position 0 can match only at the very beginning, so this checks that the
    // message starts with the file name.
    EXPECT_EQ(r.sMessage.rfind(std::string(kName) + ": ", 0), 0u) << r.sMessage;
    EXPECT_NE(r.sMessage.find(c.sMessage), std::string::npos) << r.sMessage;
    // A failed result must hold no ways, even when the ways in the text were good and the fault
    // lay elsewhere, such as in a turret.
    EXPECT_TRUE(r.level.listWay.empty());
  }
}

// Hostile text in place of one piece of a good file: each is a broken file with a short message
// that names the file, never an escaping exception, and quotes the input escaped and cut short.
TEST(LevelFileTest, HostileTextIsABrokenFileWithAShortMessage) {
  // 1 << 20 is 1,048,576 characters.
  const std::string sHuge(1 << 20, 'x');
  struct Case {
    const char* sWhat;
    std::string sFrom, sTo;
  };
  // These are edits of the raw text, because a JSON value could not carry them: 1e400 is beyond
  // the range of a double, and a bad token is no JSON at all. In the last case the doubled
  // backslash leaves an escaped newline in the JSON, which becomes a real newline once parsed and
  // has to be escaped again in the message.
  const Case cases[] = {
      {"1e400 as an integer", "\"cols\": 8", "\"cols\": 1e400"},
      {"-1e400 as a real", "[-4.5, -0.5]", "[-1e400, -0.5]"},
      {"1e309 as a rotation", "\"rot\": 30", "\"rot\": 1e309"},
      {"1e400 as the level", "\"level\": 1,", "\"level\": 1e400,"},
      {"a huge integer", "\"rows\": 6", "\"rows\": 99999999999999999999999999"},
      {"a 1 MB field name", "\"format\": 1,", "\"format\": 1, \"" + sHuge + "\": 1,"},
      {"a 1 MB sprite set", "\"stone\"", "\"" + sHuge + "\""},
      {"a 1 MB number", "\"cols\": 8", "\"cols\": 1" + std::string(1 << 20, '0')},
      {"a 1 MB bad token", "\"cols\": 8", "\"cols\": " + sHuge},
      {"a newline in a name", "\"stone\"", "\"st\\none\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    std::string sText = kGood;
    // The first match is the one replaced. This matters for "level": 1, which occurs again in the
    // turret; the level's own field comes earlier in kGood.
    const std::size_t at = sText.find(c.sFrom);
    // Stops the test if kGood no longer contains the piece, since replace would throw when given
    // npos.
    ASSERT_NE(at, std::string::npos);
    sText.replace(at, c.sFrom.size(), c.sTo);
    // Declared outside the macro, whose statement has a scope of its own, so that the checks below
    // can read the result.
    LevelFile::Result r;
    ASSERT_NO_THROW(r = LevelFile::Parse(sText, kName));
    EXPECT_FALSE(r.bOk);
    EXPECT_EQ(r.sMessage.rfind(std::string(kName) + ": ", 0), 0u) << r.sMessage;
    // The limit covers the whole message, file name included. On failure the output is cut as
    // well, so that a megabyte of input does not flood the log.
    EXPECT_LT(r.sMessage.size(), 300u) << r.sMessage.substr(0, 300);
    EXPECT_EQ(r.sMessage.find('\n'), std::string::npos) << r.sMessage;
  }
}

TEST(LevelFileTest, SyntaxErrorsMissingFilesAndMisnamedFiles) {
  const std::string sGood = kGood;
  {
    // Half of the text ends inside the object. Only the start of the message is compared, leaving
    // the JSON parser's own wording and position free to differ.
    const LevelFile::Result r = LevelFile::Parse(sGood.substr(0, sGood.size() / 2), kName);
    EXPECT_FALSE(r.bOk);
    EXPECT_EQ(r.sMessage.rfind("levels/test_level.json: JSON syntax error: ", 0), 0u) << r.sMessage;
  }
  {
    // This is valid JSON, so it gets past the syntax check and fails on the kind of its outermost
    // value.
    const LevelFile::Result r = LevelFile::Parse("[1, 2]", kName);
    EXPECT_EQ(r.sMessage, "levels/test_level.json: the file must hold one JSON object, not array");
  }
  {
    // A file that cannot be opened comes back as a failed result in the same form as a parse
    // fault, with the path in front.
    const LevelFile::Result r = LevelFile::Load("/nonexistent/level_001.json");
    EXPECT_FALSE(r.bOk);
    EXPECT_EQ(r.sMessage, "/nonexistent/level_001.json: cannot open the file");
  }
  {
    // The text is good, but the 002 in the name disagrees with its level 1. The message starts
    // with the full path and then repeats just the file name; the same text under level_001.json
    // loads.
    const LevelFile::Result r = LevelFile::Parse(kGood, "assets/levels/level_002.json");
    EXPECT_FALSE(r.bOk);
    EXPECT_EQ(r.sMessage, "assets/levels/level_002.json: level is 1 but the file is level_002.json");
    EXPECT_TRUE(LevelFile::Parse(kGood, "assets/levels/level_001.json").bOk);
  }
  // Numbers are padded with zeros to three digits, so 7 becomes 007 and 100 stays as it is.
  EXPECT_EQ(LevelFile::FileName(7), "level_007.json");
  EXPECT_EQ(LevelFile::FileName(100), "level_100.json");
}

}  // namespace
