/*
 * Maps scene names to builders, carries out scene changes, and keeps a second scene that loads
 * leave alone. loadScene() only records a known name, and a later request replaces an earlier one.
 * performPendingLoad() then frees the active scene before it builds the next.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>(engine, "DontDestroyOnLoad")) {
  // The scene of survivors is live from the start.
  persistent_->started_ = true;
}

SceneManager::~SceneManager() { unloadAll(); }

void SceneManager::unloadAll() {
  active_.reset();
  if (persistent_) persistent_->unloadAll();
}

void SceneManager::registerScene(std::string name, Builder builder) {
  builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::hasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

std::vector<std::string> SceneManager::sceneNames() const {
  std::vector<std::string> names;
  names.reserve(builders_.size());
  for (const auto& [name, builder] : builders_) names.push_back(name);
  return names;
}

bool SceneManager::loadScene(std::string_view name) {
  if (!hasScene(name)) {
    Log::error("Scenes", "no scene named \"" + std::string(name) + "\"");
    return false;
  }
  pending_ = std::string(name);
  return true;
}

bool SceneManager::loadSceneNow(std::string_view name) {
  if (!loadScene(name)) return false;
  performPendingLoad();
  return true;
}

void SceneManager::performPendingLoad() {
  if (pending_.empty()) return;
  const std::string name = std::move(pending_);
  // Cleared before the builder runs, so a loadScene() call made by the builder stays pending for
  // the next change.
  pending_.clear();
  active_.reset();
  buildError_.clear();
  // Assigned before building, so activeScene() already returns the new scene inside its builder.
  active_ = std::make_unique<Scene>(engine_, name);
  builders_.find(name)->second(*active_);
  engine_.flushAwakes();
}

}  // namespace engine
