#pragma once
// Template: a recipe for an object (a "prefab"). A template is a named build function; each copy
// (Scene::instantiate) is a fresh object that the function fills with children and components.
// Pools keep a template and make their copies from it. Templates are plain values: copy them freely.

#include <functional>
#include <string>
#include <utility>

namespace engine {

class GameObject;

class Template {
 public:
  using Build = std::function<void(GameObject& copy)>;

  Template() = default;
  Template(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}

  const std::string& name() const { return name_; }
  bool valid() const { return static_cast<bool>(build_); }
  void build(GameObject& copy) const {
    if (build_) build_(copy);
  }

 private:
  std::string name_;
  Build build_;
};

}  // namespace engine
