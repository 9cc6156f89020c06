#pragma once
// TeslaBolt: the drawing of one lightning bolt of a Tesla turret, stretched between two points.
//
// A component on its own child object of the turret (CombatTemplates::AddTeslaBolt builds it),
// with the bolt's sprite on a child object `goBolt`: a picture fBoltWidth world units long at
// scale 1 whose pivot is its left end, pointing along +x. The turret owns the two bolts of a
// Tesla, shows and hides them (activating their objects) and writes vBegin and vEnd every frame
// it fires; it applies the damage itself. The bolt only follows: whenever the end points differ
// from those it last drew, it puts goBolt at vBegin, turns it towards vEnd and stretches it to the
// distance. End points are world positions.
//
// It does not redraw while Level.ins.bPaused (the turret does not move the points then either).

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {
class GameObject;
}

class TeslaBolt : public engine::Component {
 public:
  engine::Vec3 vBegin{0.0f, 0.0f, 0.0f};
  engine::Vec3 vEnd{2.0f, 0.0f, 0.0f};
  // The bolt sprite's object (template data).
  engine::GameObject* goBolt = nullptr;
  // World length of the bolt picture at scale 1 (template data).
  float fBoltWidth = 2.0f;
  // The end points of the last drawing.
  engine::Vec3 vBeginLast{};
  engine::Vec3 vEndLast{};

  // Puts goBolt across the current end points now.
  void Draw();

 protected:
  void start() override;
  void update() override;
};
