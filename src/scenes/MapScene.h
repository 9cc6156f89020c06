#pragma once
// MapScene: the scene "Map" — the world map strip of assets/map.json with its level buttons and
// treasure chests, the map's controls (main screen, daily reward, stored experience) and its panels:
// the level start panel, the daily reward, the reward and message panels, the turret unlock notice
// and the loading panel. A map file that fails its checks builds no map: the message naming the
// file is logged and reported as the scene's build error.

#include <filesystem>

namespace engine {
class Scene;
}

namespace scenes {

class MapScene {
 public:
  static constexpr const char* kName = "Map";
  static void build(engine::Scene& scene);
  static std::filesystem::path mapFilePath();
};

}  // namespace scenes
