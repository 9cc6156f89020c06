#pragma once
// SceneManager: the scenes the game knows by name, the one loaded now, and the scene of objects
// that survive loads.
//
// Scenes are registered once at start-up with a builder function. loadScene() asks for a change;
// the engine carries it out between two frames: the current scene is unloaded and the new one
// built. Objects moved to the persistent scene (GameObject::dontDestroyOnLoad) live on.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Scene.h"

namespace engine {

class SceneManager {
 public:
  using Builder = std::function<void(Scene& scene)>;

  explicit SceneManager(Engine& engine);
  ~SceneManager();

  void registerScene(std::string name, Builder builder);
  bool hasScene(std::string_view name) const;
  std::vector<std::string> sceneNames() const;

  // Asks for `name` to be loaded between this frame and the next. An unknown name is logged and
  // returns false; the current scene stays.
  bool loadScene(std::string_view name);
  // Unloads the current scene and builds `name` at once: for start-up and tests, never mid-frame.
  bool loadSceneNow(std::string_view name);

  // A builder that cannot build its scene from bad data says so here (after logging the reason);
  // the scene it leaves behind is whatever it managed, and the app decides what follows — a
  // headless run ends with an error status, the window goes back to a safe scene. Cleared by the
  // next load.
  void reportBuildError(std::string message) { buildError_ = std::move(message); }
  const std::string& buildError() const { return buildError_; }

  Scene* activeScene() const { return active_.get(); }
  Scene& persistentScene() { return *persistent_; }
  bool loadPending() const { return !pending_.empty(); }

 private:
  friend class Engine;
  void performPendingLoad();
  void unloadAll();

  Engine& engine_;
  std::map<std::string, Builder, std::less<>> builders_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::string pending_;
  std::string buildError_;
};

}  // namespace engine
