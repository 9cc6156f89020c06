/*
 * Owns a scene's objects in the order they were added and removes them in two stages: they are
 * first marked destroyed, and freeDestroyed() later notifies their components, unlinks them from
 * surviving parents and frees them. createObject() just adds an object, while instantiate() also
 * runs the template and then has the engine flush its awakes. Unloading uses the same removal
 * path.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() { unloadAll(); }

GameObject* Scene::createObject(std::string name, GameObject* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject* go = owned.get();
  objects_.push_back(std::move(owned));
  if (parent) go->setParent(parent, false);
  return go;
}

GameObject* Scene::instantiate(const Template& tmpl, GameObject* parent) {
  GameObject* go = createObject(tmpl.name(), parent);
  tmpl.build(*go);
  engine_.flushAwakes();
  return go;
}

GameObject* Scene::find(std::string_view name) const {
  for (const auto& go : objects_) {
    if (!go->isDestroyed() && go->name() == name) return go.get();
  }
  return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
  for (const auto& go : objects_) {
    if (!go->isDestroyed() && go->tag() == tag) return go.get();
  }
  return nullptr;
}

void Scene::adopt(std::unique_ptr<GameObject> object) { objects_.push_back(std::move(object)); }

std::unique_ptr<GameObject> Scene::release(GameObject* object) {
  auto it = std::find_if(objects_.begin(), objects_.end(),
                         [object](const auto& p) { return p.get() == object; });
  if (it == objects_.end()) return nullptr;
  // Ownership is taken before the erase, which would otherwise delete the object.
  std::unique_ptr<GameObject> owned = std::move(*it);
  objects_.erase(it);
  return owned;
}

void Scene::freeDestroyed() {
  if (!hasDestroyed_) return;
  hasDestroyed_ = false;
  for (const auto& go : objects_) {
    if (!go->isDestroyed()) continue;
    // Every onDestroy() call comes before the first object is freed, so the objects going in this
    // pass still exist while it runs.
    for (const auto& c : go->components()) c->onDestroy();
  }
  for (const auto& go : objects_) {
    // Only the top of a destroyed subtree needs unlinking, as a surviving parent would otherwise
    // keep a pointer to a freed child.
    if (go->isDestroyed() && go->parent() && !go->parent()->isDestroyed()) {
      go->setParent(nullptr, false);
    }
  }
  std::erase_if(objects_, [](const auto& go) { return go->isDestroyed(); });
}

void Scene::unloadAll() {
  for (const auto& go : objects_) {
    if (!go->parent() && !go->isDestroyed()) go->destroy();
  }
  // Set here so that freeDestroyed() cannot return early.
  hasDestroyed_ = true;
  freeDestroyed();
}

}  // namespace engine
