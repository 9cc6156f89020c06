#pragma once
// MapFile: the world map as stored in assets/map.json, checked in full when it is read.
//
// The map scene lays itself out from it: the camera's height and bounds, and the map parcels from
// left to right, each with its ground picture, the dots of the path, its decoration and its
// buttons. The art tool (tools/uiart/menus.py) writes the file together with the map's pictures. A
// file that fails gives no map, only a message naming the file and the first thing wrong, which
// the scene reports as its build error. Read once while the scene is built.
//
//   {
//     "format": 1,
//     "camera": { "halfHeight": 5, "xMin": 3.5, "xMax": 143.5 },   // world units
//     "parcels": [                          // left to right, at least one
//       { "x": 3.3,                         // the parcel's centre on the strip
//         "ground": "map/ground_01",        // optional: art name under assets/
//         "path": [[-6.2, -1.5], ...],      // optional: dots of the path, parcel-relative
//         "decoration": [ { "sprite": "map/deco_pine", "pos": [1.0, 3.2] } ],   // optional
//         "buttons": [ { "type": "Level", "level": 0, "pos": [-5.4, -1.2] },
//                      { "type": "Treasure", "level": 5, "pos": [2.0, 2.5] } ] }
//     ]
//   }
//
// A level button's "level" is its index 0..99, and every index appears exactly once; a chest's is
// the level index that must be reached to open it (1..100). Button positions are parcel-relative.
// Unknown fields are refused, so a typo never passes silently.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "menus/MapButton.h"
#include "platform/core/Math.h"

class MapFile {
 public:
  static constexpr int iFormat = 1;

  struct ButtonData {
    MapButton::MapButtonTypes mapButtonType = MapButton::MapButtonTypes::Level;
    int iLevelNo = 0;
    engine::Vec2 vPos{};
  };
  struct DecorationData {
    std::string sSprite;
    engine::Vec2 vPos{};
  };
  struct ParcelData {
    float fX = 0.0f;
    std::string sGround;
    std::vector<engine::Vec2> listPath;
    std::vector<DecorationData> listDecoration;
    std::vector<ButtonData> listButton;
  };

  float fCameraHalfHeight = 5.0f;
  float fCameraXmin = 3.5f;
  float fCameraXmax = 143.5f;
  std::vector<ParcelData> listParcel;

  struct Result;
  static Result Load(const std::filesystem::path& path);
  static Result Parse(std::string_view sText, const std::string& sFileName);
};

struct MapFile::Result {
  bool bOk = false;
  std::string sMessage;  // when not ok: "<file>: <what is wrong>"
  MapFile map;
};
