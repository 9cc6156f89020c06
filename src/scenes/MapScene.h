#pragma once
// MapScene: the scene "Map" — for now a plain list of the 100 levels, two pages of 50, until the
// world map replaces it. Locked levels come from the save data and cannot be chosen; choosing an
// open one sets US.iLevel, saves, and loads its scene.

namespace engine {
class Scene;
}

namespace scenes {

class MapScene {
 public:
  static constexpr const char* kName = "Map";
  static void build(engine::Scene& scene);
};

}  // namespace scenes
