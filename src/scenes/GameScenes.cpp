/*
 * Ties scene names to the functions that build them, and picks the main menu as the scene to open
 * first.
 */
#include "scenes/GameScenes.h"

#include "platform/core/SceneManager.h"
#include "scenes/CombatShowcase.h"
#include "scenes/DemoScene.h"
#include "scenes/LevelScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/MapScene.h"

namespace scenes {

void registerGameScenes(engine::SceneManager& manager) {
  // The demo's name is a string_view, which does not turn into a std::string implicitly.
  manager.registerScene(std::string(DemoScene::kName), &DemoScene::build);
  manager.registerScene(MainMenuScene::kName, &MainMenuScene::build);
  manager.registerScene(MapScene::kName, &MapScene::build);
  manager.registerScene(CombatShowcase::kName, &CombatShowcase::build);
  LevelScene::registerAll(manager);
}

std::string firstScene() { return MainMenuScene::kName; }

}  // namespace scenes
