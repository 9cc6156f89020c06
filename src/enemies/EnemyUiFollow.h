#pragma once
// EnemyUiFollow: keeps an enemy's row of resistance badges over the enemy on screen.
//
// The badges are text and icons of the user interface, laid out in canvas pixels, while the enemy
// walks in world units. Every enemy's row lives on the level's one badge canvas
// (EnemyTemplates::BadgeCanvas, drawn below the level's interface) rather than on a canvas of its
// own, which would make the interface's layout work grow with the square of the enemies on the
// field; so the row is not a child of its enemy, and this component, on the row, puts it each
// frame at the screen spot of an anchor object on the enemy — after the enemy has moved (a late
// execution order). The enemy shows and hides the row itself. Built by the enemy templates; it
// needs a camera tagged "MainCamera" and does nothing without one.

#include "platform/core/Component.h"

namespace engine {
class Camera;
class Canvas;
class Transform;
class UiRect;
}  // namespace engine

class EnemyUiFollow : public engine::Component {
 public:
  // Where over the enemy the row belongs (an object on the enemy), the canvas the row is on, and
  // the row's rectangle (on this object).
  engine::Transform* anchor = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::UiRect* rect = nullptr;

  int executionOrder() const override { return 50; }

  // Puts the row over the anchor now.
  void Follow();

 protected:
  void onEnable() override;
  void update() override { Follow(); }

 private:
  engine::Camera* camera_ = nullptr;
};
