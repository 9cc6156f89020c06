/*
 * Picks the face for a walking direction and snaps a walker to a way point, returning its heading
 * for the next segment.
 */
#include "battlefield/WayWalker.h"

#include <cmath>

#include "battlefield/Way.h"
#include "level/Level.h"
#include "platform/core/Transform.h"

WayWalker::Faces WayWalker::GetFace(engine::Vec3 vForward) {
  // (3, -2) gives Right and (-2, 2) gives Top; a zero direction falls through to Bottom.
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
