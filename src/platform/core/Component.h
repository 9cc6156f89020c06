#pragma once
// Component: a piece of behaviour attached to a GameObject. The game's classes derive from it.
//
// The object owns its components; a component lives as long as its object. The engine calls the
// hooks below, all on the game thread, in this order within a frame: trigger enter/leave → start()
// of components that became active → update() → routines resume → UI → draw.
//
//   awake()      once, right after the object (or the template copy) it belongs to is built —
//                every sibling component exists by then, so look them up here and keep the pointer.
//   onEnable()   when it becomes active and enabled (also right after awake() if it already is).
//   onDisable()  when it stops being active and enabled (object deactivated, or setEnabled(false)).
//   start()      once, in the first frame in which it is active and enabled, after its scene has
//                started (never during the scene's building).
//   update()     every frame while active and enabled, after start(). A component that does not
//                override it is taken off the engine's update list the first time it would run
//                (the base version tells the engine so): do not call Component::update() from an
//                override.
//   onDestroy()  when its object is destroyed or its scene unloaded.
//
// Start and Update run in ascending executionOrder(), then creation order. Components that must be
// ready before others (pools filling before the level starts) return a negative order.

#include <cstdint>

#include "platform/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class TriggerArea;

class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject* gameObject() const { return gameObject_; }
  // Defined in GameObject.h (inline: asked by every component every frame).
  inline Transform& transform() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy, and not destroyed. Defined in GameObject.h.
  inline bool isActiveAndEnabled() const;

  virtual int executionOrder() const { return 0; }

  // Starts a routine owned by this component: it runs at once to its first co_await.
  void startRoutine(Routine routine);
  // Stops every routine this component started.
  void stopAllRoutines();

 protected:
  Component() = default;

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}
  virtual void update();
  virtual void onDestroy() {}
  // Trigger areas of this object meeting another area (see physics2d/TriggerArea.h).
  virtual void onTriggerEnter(TriggerArea& /*other*/) {}
  virtual void onTriggerLeave(TriggerArea& /*other*/) {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class TriggerWorld;
  friend class Engine;

  GameObject* gameObject_ = nullptr;
  std::uint64_t serial_ = 0;  // creation order within the engine
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledNotified_ = false;  // onEnable delivered and not yet matched by onDisable
  bool merged_ = false;           // known to the engine's update order
  bool inUpdateList_ = false;     // in the engine's list of components that update
  bool noUpdate_ = false;         // its update() is the empty base one
  int order_ = 0;                 // executionOrder(), read once at registration
  int routineCount_ = 0;          // routines started since the last stop (an upper bound)
};

}  // namespace engine
