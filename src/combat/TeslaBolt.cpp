#include "combat/TeslaBolt.h"

#include <cmath>

#include "level/Level.h"
#include "platform/core/GameObject.h"

void TeslaBolt::start() {
  vBeginLast = vBegin;
  vEndLast = vEnd;
  Draw();
}

void TeslaBolt::update() {
  if (Level::ins && Level::ins->bPaused) return;
  if (vBegin == vBeginLast && vEnd == vEndLast) return;
  vBeginLast = vBegin;
  vEndLast = vEnd;
  Draw();
}

void TeslaBolt::Draw() {
  if (!goBolt) return;
  const float dx = vEnd.x - vBegin.x;
  const float dy = vEnd.y - vBegin.y;
  // In the plane: the ends sit at different depths (the depth rule), and depth is no length.
  const float fDistance = std::sqrt(dx * dx + dy * dy);
  float fAngle = std::atan2(dy, dx) * engine::kRadToDeg;
  if (fAngle < 0.0f) fAngle += 360.0f;
  engine::Transform& t = goBolt->transform();
  t.setLocalScale(engine::Vec2{fBoltWidth > 0.0f ? fDistance / fBoltWidth : 0.0f, 1.0f});
  t.setPosition(vBegin);
  t.setRotation(fAngle);
}
