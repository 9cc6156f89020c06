#pragma once
// The scenes of the game, registered by name with the engine's scene manager. main() calls this
// once at start-up; tests call it to build the real scenes headless.

#include <string>

namespace engine {
class SceneManager;
}

namespace scenes {

void registerGameScenes(engine::SceneManager& manager);
// The scene the game opens with when no --scene is given.
std::string firstScene();

}  // namespace scenes
