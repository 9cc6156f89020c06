#pragma once
// GameObject: a named thing in a scene — a transform, a parent and children, and components.
//
// The scene owns its objects (Scene::createObject); objects are never freed during play. Pools
// deactivate their copies instead, so a pointer to an object stays valid as long as its scene.
// Whether an object is in play is asked of it (activeInHierarchy()).
//
// Activation: an object is active in the hierarchy when it and all its parents are active.
// Changing that calls onEnable()/onDisable() of the components concerned, stops their routines on
// deactivation, and makes its trigger areas report leave to whatever they overlapped.
//
// destroy() takes an object (and its children) out of play at once — no further hook but
// onDisable() and onDestroy() — and frees it at the end of the frame. Only cross-scene singletons
// use it, for a later copy that finds the original already there.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace engine {

class Scene;

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  GameObject* parent() const { return parent_; }
  // Re-parents; keeps the world position when keepWorld is set. nullptr makes it a root object.
  void setParent(GameObject* parent, bool keepWorld = true);
  const std::vector<GameObject*>& children() const { return children_; }
  // The first direct child with that name, or a path of names separated by '/'.
  GameObject* findChild(std::string_view path) const;

  Scene* scene() const { return scene_; }
  bool isDestroyed() const { return destroyed_; }
  void destroy();
  // Moves this root object (with its children) to the scene that survives scene loads.
  void dontDestroyOnLoad();

  // Adds a component. awake() runs once the object's building is finished (see Component.h); for an
  // object created during play that is before the next frame phase.
  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto owned = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    T* raw = owned.get();
    attach(std::move(owned));
    return raw;
  }

  // Look-ups walk the components: do them once, at creation, and keep the pointer. The answer of
  // the last look-up is kept (components are only ever added, which forgets it), so an object that
  // is asked for the same kind again and again (an enemy, by every range and shot it meets) walks
  // its components once.
  template <class T>
  T* getComponent() const {
    if (lastLookup_ == &typeid(T)) return static_cast<T*>(lastFound_);
    T* found = nullptr;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) {
        found = t;
        break;
      }
    }
    lastLookup_ = &typeid(T);
    lastFound_ = found;
    return found;
  }
  template <class T>
  T* getComponentInChildren() const {
    if (T* t = getComponent<T>()) return t;
    for (GameObject* child : children_) {
      if (T* t = child->getComponentInChildren<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (GameObject* child : children_) child->getComponentsInChildren(out);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  GameObject(Scene& scene, std::string name);

  void attach(std::unique_ptr<Component> component);
  void refreshActive(bool parentActive);
  void markDestroyed();

  Scene* scene_;
  std::string name_;
  std::string tag_;
  Transform transform_{*this};
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable const std::type_info* lastLookup_ = nullptr;  // getComponent's last kind, and its answer
  mutable void* lastFound_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
};

inline Transform& Component::transform() const { return gameObject_->transform(); }

inline bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

}  // namespace engine
