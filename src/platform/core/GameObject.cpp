/*
 * Keeps an object's place in the tree, its activation and its components in step with the Engine's
 * queues. setActive(), setParent() and destroy() lead to refreshActive(), which tells this
 * object's components first, then goes down to the children, and stops where nothing changes.
 * Component hooks run in the middle of that walk, so its flags are set before a hook is called and
 * its loops go by index.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

// The Engine's queues hold plain pointers, so each component is taken out of them here, before
// components_ frees it.
GameObject::~GameObject() {
  Engine& engine = scene_->engine();
  for (auto& c : components_) {
    c->stopAllRoutines();
    engine.forgetComponent(c.get());
  }
}

void GameObject::attach(std::unique_ptr<Component> component) {
  BM_ASSERT(!destroyed_ && "components cannot be added to a destroyed object");
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  // A remembered miss would otherwise hide the new component from getComponent().
  lastLookup_ = nullptr;
  scene_->engine().registerComponent(c);
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_ && !destroyed_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Engine& engine = scene_->engine();
  // Hooks may change this object's activation again; stop as soon as they do, the nested call has
  // brought everything below up to date.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (activeInHierarchy_ != now) return;
    Component* c = components_[i].get();
    // A component that has not awoken is left to Engine::flushAwakes(), which calls onEnable() if
    // it is active by then.
    if (!c->awoken_ || !c->enabled_) continue;
    if (now && !c->enabledNotified_) {
      // Set before the hook: if onEnable() deactivates the object, the nested call sees the flag
      // and sends the matching onDisable().
      c->enabledNotified_ = true;
      engine.noteActive(c);
      c->onEnable();
      engine.queueStart(c);
    } else if (!now) {
      c->stopAllRoutines();
      if (c->enabledNotified_) {
        c->enabledNotified_ = false;
        engine.noteActive(c);
        c->onDisable();
      }
    }
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (activeInHierarchy_ != now) return;
    children_[i]->refreshActive(now);
  }
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
  BM_ASSERT((parent == nullptr || parent->scene_ == scene_) && "parent must be in the same scene");
  if (parent == parent_) return;
  // Read while the old parent still applies; with keepWorld they are set again under the new one.
  const Vec3 worldPos = transform_.position();
  const float worldRot = transform_.rotation();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  transform_.parent_ = parent ? &parent->transform_ : nullptr;
  if (parent_) parent_->children_.push_back(this);
  transform_.markStale();
  if (keepWorld) {
    transform_.setPosition(worldPos);
    transform_.setRotation(worldRot);
  }
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::findChild(std::string_view path) const {
  // For "a/b" head is "a" and the rest is "b"; live children named "a" are tried in turn until one
  // holds "b".
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (GameObject* child : children_) {
    if (child->destroyed_ || child->name_ != head) continue;
    if (slash == std::string_view::npos) return child;
    if (GameObject* found = child->findChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void GameObject::markDestroyed() {
  destroyed_ = true;
  for (GameObject* child : children_) child->markDestroyed();
}

void GameObject::destroy() {
  if (destroyed_) return;
  // Marked first, so a setActive(true) from an onDisable() hook cannot bring the object back:
  // refreshActive() counts a destroyed object as inactive.
  markDestroyed();
  // Leaving play: the same hooks as a deactivation, then onDestroy when the frame ends.
  refreshActive(false);
  scene_->hasDestroyed_ = true;
}

void GameObject::dontDestroyOnLoad() {
  GameObject* root = this;
  while (root->parent_) root = root->parent_;
  Scene& target = scene_->engine().scenes().persistentScene();
  if (root->scene_ == &target) return;
  Scene& from = *root->scene_;
  // Move the whole subtree, keeping creation order.
  std::vector<GameObject*> subtree{root};
  // By index, because the vector grows as it is walked; parents land before their children.
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    for (GameObject* child : subtree[i]->children_) subtree.push_back(child);
  }
  for (GameObject* go : subtree) {
    target.adopt(from.release(go));
    go->scene_ = &target;
  }
}

}  // namespace engine
