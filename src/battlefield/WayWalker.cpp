#include "battlefield/WayWalker.h"

#include <cmath>

#include "battlefield/Way.h"
#include "level/Level.h"
#include "platform/core/Transform.h"

WayWalker::Faces WayWalker::GetFace(engine::Vec3 vForward) {
  if (std::fabs(vForward.x) > std::fabs(vForward.y)) return vForward.x > 0.0f ? Faces::Right : Faces::Left;
  return vForward.y > 0.0f ? Faces::Top : Faces::Bottom;
}

engine::Vec3 WayWalker::PlaceOnPoint(engine::Transform& transform, const Way& way, int iPoint) {
  const engine::Vec3 vPoint = way.GetPoint(iPoint);
  transform.setPosition(Level::GetFixedPosZ(vPoint));
  if (iPoint + 1 > way.GetLastIndex()) return engine::Vec3{};
  const engine::Vec2 vDir = (way.listPoints[static_cast<std::size_t>(iPoint) + 1] - vPoint.xy()).normalized();
  return engine::Vec3{vDir, 0.0f};
}

bool WayWalker::Step(engine::Transform& transform, const Way& way, int iPointTarget, engine::Vec3 vForward,
                     float fDistance) {
  if (vForward.x == 0.0f && vForward.y == 0.0f) return true;
  const engine::Vec2 vTarget = way.GetPoint(iPointTarget).xy();
  const engine::Vec3 vPos = transform.position();
  const float fD0 = engine::Vec2::distance(vPos.xy(), vTarget);
  const engine::Vec2 vNew = vPos.xy() + vForward.xy() * fDistance;
  transform.setPosition(engine::Vec3{vNew, vPos.z});
  const float fD1 = engine::Vec2::distance(vNew, vTarget);
  return fD1 > fD0;
}
