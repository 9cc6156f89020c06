#include "scenes/GameScenes.h"

#include "platform/core/SceneManager.h"
#include "scenes/DemoScene.h"

namespace scenes {

void registerGameScenes(engine::SceneManager& manager) {
  manager.registerScene(std::string(DemoScene::kName), &DemoScene::build);
}

std::string firstScene() { return std::string(DemoScene::kName); }

}  // namespace scenes
