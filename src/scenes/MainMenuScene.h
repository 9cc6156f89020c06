#pragma once
// MainMenuScene: the scene "MainMenu", where the game starts — the welcome page with its play and
// sound buttons, the save slot page with the four slots and their difficulties, and the loading
// page that leads to the world map.

namespace engine {
class Scene;
}

namespace scenes {

class MainMenuScene {
 public:
  static constexpr const char* kName = "MainMenu";
  static void build(engine::Scene& scene);
};

}  // namespace scenes
