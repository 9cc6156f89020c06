#pragma once
// LevelScene: builds the scene of one level ("Level_001" … "Level_100").
//
// The common layout of every level is built here in code — the level's managers, the camera, the
// level screen's controls and counters, its menus — and the battlefield comes from the level's
// file, assets/levels/level_NNN.json: the parcel grid drawn with its tiles, the ways, pool sizes and
// decoration. A file that fails its checks builds no level: the message naming the file is logged
// and reported as the scene's build error, so a headless run ends with an error status and the
// window returns to the map.

#include <filesystem>
#include <string>

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace scenes {

class LevelScene {
 public:
  // Registers "Level_001" … "Level_100", and each again with kScrShotSuffix (the names the
  // screenshot switch loads).
  static void registerAll(engine::SceneManager& manager);
  static constexpr const char* kScrShotSuffix = "_scrshot";
  // Builds level index iLevel (0-based) into `scene`.
  static void build(engine::Scene& scene, int iLevel);
  // Every level scene reads this battlefield file instead of its own (tests and designers); the
  // scene name still sets the level index. Empty restores the levels' own files.
  static void setLevelFileOverride(std::filesystem::path file);
  static std::filesystem::path levelFilePath(int iLevel);
};

}  // namespace scenes
