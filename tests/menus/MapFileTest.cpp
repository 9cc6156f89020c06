// The world map file: the committed one holds every level once on the strip the camera covers;
// broken files are refused with a message naming the file and the fault.

#include <gtest/gtest.h>

#include <string>

#include "menus/MapFile.h"

namespace {

TEST(MapFileTest, TheCommittedMapHoldsEveryLevelWithinTheCameraBounds) {
  const MapFile::Result r = MapFile::Load(std::string(BM_SOURCE_DIR) + "/assets/map.json");
  ASSERT_TRUE(r.bOk) << r.sMessage;
  EXPECT_FLOAT_EQ(r.map.fCameraXmin, 3.5f);
  EXPECT_FLOAT_EQ(r.map.fCameraXmax, 143.5f);
  // With a half-height of 5 this is 8 units, so a button may lie from 3.5 - 8 + 0.5 = -4 to 143.5
  // + 8 - 0.5 = 151.
  const float fHalfWidth = r.map.fCameraHalfHeight * 16.0f / 10.0f;
  int iLevels = 0;
  for (const MapFile::ParcelData& p : r.map.listParcel) {
    // Has to stop the test on failure, since back() on an empty button list below would be
    // undefined.
    ASSERT_FALSE(p.listButton.empty());
    for (const MapFile::ButtonData& b : p.listButton) {
      // Button positions are relative to their parcel, so the parcel's x is added before comparing
      // with the camera's bounds.
      const float x = p.fX + b.vPos.x;
      EXPECT_GE(x, r.map.fCameraXmin - fHalfWidth + 0.5f) << b.iLevelNo;
      EXPECT_LE(x, r.map.fCameraXmax + fHalfWidth - 0.5f) << b.iLevelNo;
      EXPECT_LT(std::abs(b.vPos.y), r.map.fCameraHalfHeight - 1.0f) << "clear of the screen's edges";
      // Treasure buttons must meet the same bounds but do not count towards the hundred levels.
      if (b.mapButtonType == MapButton::MapButtonTypes::Level) ++iLevels;
    }
  }
  EXPECT_EQ(iLevels, 100);
  // The map input starts the camera from the last button of the last parcel: it is the last level.
  const MapFile::ButtonData& last = r.map.listParcel.back().listButton.back();
  EXPECT_EQ(last.mapButtonType, MapButton::MapButtonTypes::Level);
  EXPECT_EQ(last.iLevelNo, 99);
}

// Builds a map with levels 0 to 98 in place, leaving 99 for `sButtons` to supply or to get wrong.
// `sExtra` lands inside the parcel, after its button list, and so has to bring its own leading
// comma.
std::string MapWith(const std::string& sButtons, const std::string& sExtra = "") {
  std::string s = R"({"format":1,"camera":{"halfHeight":5,"xMin":3.5,"xMax":143.5},"parcels":[{"x":0,"buttons":[)";
  // Each entry ends in a comma, so the text is valid JSON only if `sButtons` is not empty.
  for (int L = 0; L < 99; ++L) s += R"({"type":"Level","level":)" + std::to_string(L) + R"(,"pos":[0,0]},)";
  return s + sButtons + "]" + sExtra + "}]}";
}

TEST(MapFileTest, BrokenMapsAreRefusedNamingTheFault) {
  struct Case {
    std::string sText;
    const char* sPart;  // empty: the file is fine
  };
  // The second case both repeats 98 and lacks 99, and the repeat is what must be reported. In the
  // third the chest is well formed; the fault is that it does not stand in for a Level button.
  const Case cases[] = {
      {MapWith(R"({"type":"Level","level":99,"pos":[1,0]})"), ""},
      {MapWith(R"({"type":"Level","level":98,"pos":[1,0]})"), "level 98 has a button already"},
      {MapWith(R"({"type":"Treasure","level":5,"pos":[1,0]})"), "level 99 has no button"},
      {MapWith(R"({"type":"Level","level":100,"pos":[1,0]})"), "must lie in 0..99, not 100"},
      {MapWith(R"({"type":"Shop","level":99,"pos":[1,0]})"), "must be \"Level\" or \"Treasure\""},
      {MapWith(R"({"type":"Level","level":99,"pos":[1,0],"colour":3})"), "unknown field \"colour\""},
      {MapWith(R"({"type":"Level","level":99,"pos":[1]})"), "must be a pair [x, y]"},
      {MapWith(R"({"type":"Level","level":99,"pos":[1,0]})", R"(,"ground":"../../etc/x")"), "must be a name under assets/"},
      {R"({"format":2,"camera":{},"parcels":[]})", "\"format\" must be 1"},
      {"{ \"format\": 1, ", "not valid JSON"},
  };
  for (const Case& c : cases) {
    const MapFile::Result r = MapFile::Parse(c.sText, "map.json");
    // Handled apart because find("") succeeds in any string and would prove nothing.
    if (std::string(c.sPart).empty()) {
      EXPECT_TRUE(r.bOk) << r.sMessage;
      continue;
    }
    EXPECT_FALSE(r.bOk) << c.sPart;
    // rfind limited to position 0 tests for a prefix: the message must begin with the name passed
    // to Parse.
    EXPECT_EQ(r.sMessage.rfind("map.json: ", 0), 0u) << r.sMessage;
    EXPECT_NE(r.sMessage.find(c.sPart), std::string::npos) << r.sMessage;
  }
}

}  // namespace
