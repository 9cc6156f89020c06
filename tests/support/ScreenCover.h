#pragma once
// The map of parcels the level screen covers during play (tools/levelgen/screen_cover.json), as the
// level generator reads it: one string per row, top row first, '.' for a parcel left in sight.
// Tests of the level files and of the level screen's layout share it.

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

inline std::string ScreenCoverPath() { return std::string(BM_SOURCE_DIR) + "/tools/levelgen/screen_cover.json"; }

// The rows of the map for a grid of iCols × iRows, or an empty list when the file has none.
inline std::vector<std::string> LoadScreenCover(int iCols, int iRows) {
  std::ifstream in(ScreenCoverPath());
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.contains("grids")) return {};
  for (const nlohmann::json& grid : doc["grids"]) {
    if (grid.value("cols", 0) != iCols || grid.value("rows", 0) != iRows) continue;
    std::vector<std::string> listRow = grid.value("cells", std::vector<std::string>{});
    if (static_cast<int>(listRow.size()) != iRows) return {};
    for (const std::string& sRow : listRow) {
      if (static_cast<int>(sRow.size()) != iCols) return {};
    }
    return listRow;
  }
  return {};
}

// Whether parcel (x, y) (row 0 at the bottom) is covered on the map.
inline bool IsCovered(const std::vector<std::string>& listRow, int x, int y) {
  const int iRows = static_cast<int>(listRow.size());
  return listRow[static_cast<std::size_t>(iRows - 1 - y)][static_cast<std::size_t>(x)] != '.';
}

}  // namespace testing_support
