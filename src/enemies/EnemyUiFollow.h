#pragma once
// EnemyUiFollow: keeps an enemy's resistance badges over the enemy on screen.
//
// The badges are text and icons of the user interface, which is laid out in canvas pixels, while
// the enemy walks in world units. So every enemy carries a small canvas of its own (drawn below the
// level's interface) on an object placed where the badges belong over the enemy, and this
// component puts the badge row's rectangle at that object's spot on screen each frame — after the
// enemy has moved (a late execution order). Part of the enemy template (EnemyTemplates.h), next
// to the Canvas; it needs a camera tagged "MainCamera" and does nothing without one.

#include "platform/core/Component.h"

namespace engine {
class Camera;
class Canvas;
class UiRect;
}  // namespace engine

class EnemyUiFollow : public engine::Component {
 public:
  // The canvas on this object (looked up at awake when not set) and the row it places.
  engine::Canvas* canvas = nullptr;
  engine::UiRect* rect = nullptr;

  int executionOrder() const override { return 50; }

  // Puts the row over this object's position now.
  void Follow();

 protected:
  void awake() override;
  void onEnable() override;
  void update() override { Follow(); }

 private:
  engine::Camera* camera_ = nullptr;
};
