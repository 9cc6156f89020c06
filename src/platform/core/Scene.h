#pragma once
// Scene: one loaded scene and the objects in it.
//
// Owns its objects for as long as it is loaded; unloading calls onDisable() of what is active and
// onDestroy() of every component, then frees them. A scene is built by the builder function
// registered under its name (SceneManager) and starts in the first frame after that: no start()
// runs while a scene is being built.
//
// Game code creates objects while building a scene, or in play through templates (Template.h,
// pools). Game thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class Template;

class Scene {
 public:
  Scene(Engine& engine, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  bool started() const { return started_; }

  // A new active object at the origin, as a root or as the last child of `parent`.
  GameObject* createObject(std::string name, GameObject* parent = nullptr);
  // A copy of a template: its build function runs, then the copy's components awake.
  GameObject* instantiate(const Template& tmpl, GameObject* parent = nullptr);

  // Searches every object of the scene, active or not, in creation order.
  GameObject* find(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  Engine& engine() const { return engine_; }

 private:
  friend class Engine;
  friend class GameObject;
  friend class SceneManager;

  void adopt(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> release(GameObject* object);
  void freeDestroyed();
  void unloadAll();

  Engine& engine_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  bool started_ = false;
  bool hasDestroyed_ = false;
};

}  // namespace engine
