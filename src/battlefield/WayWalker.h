#pragma once
// WayWalker: the one rule by which things walk a Way — enemies (Enemy) and the way arrows that
// announce a wave (WayArrow).
//
// A walker stands on way point i facing point i + 1 and walks towards its target point at its own
// speed. It notices that it has passed the target when a step takes it farther from the target
// than it was before the step; it is then put back exactly on the point (the overshoot is dropped)
// and turned towards the next one. Passing at the end of a step rather than at the exact moment
// keeps the rule to two distances a frame and makes a walker's route independent of its speed.
//
// Stateless helpers over the walker's own fields (`vForward`, `iPointTarget`), which the walkers
// keep under the game's names. Game thread only.

#include "battlefield/Way.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

struct WayWalker {
  // The four faces a walker shows, by the direction it walks.
  enum class Faces { Right = 0, Left = 1, Top = 2, Bottom = 3 };

  // |x| > |y|: right or left by the sign of x; otherwise (a diagonal counts as vertical) top or
  // bottom by the sign of y.
  static Faces GetFace(engine::Vec3 vForward);

  // Puts the walker on point iPoint of the way at its depth (z = 0.1 y − 0.0001 x) and returns the
  // unit direction to point iPoint + 1, z = 0 (zero when there is no next point or it lies on the
  // same spot).
  static engine::Vec3 PlaceOnPoint(engine::Transform& transform, const Way& way, int iPoint);

  // Moves the walker by vForward × fDistance in x and y (its z stays) and answers whether it has
  // passed point iPointTarget: whether it is now farther from it than before the step. A walker
  // without a direction (a segment of zero length) has passed at once, so it can never stall.
  // Every walker takes this step every frame: it is inline.
  static bool Step(engine::Transform& transform, const Way& way, int iPointTarget, engine::Vec3 vForward,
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
};
