#pragma once
// DepthRule: the one draw-order rule of the battlefield, z = 0.1 × y − 0.0001 × x.
//
// Lower objects are drawn in front of higher ones (smaller z is nearer), and at equal height the
// one further right wins. The x term is a thousandth of the y term so that it only breaks ties:
// across the whole 16-unit width it never outweighs one tenth of a row. `Level.GetFixedPosZ` is this
// rule; the grid conversions (ScrMngr) use it directly so they need no running level.

#include "platform/core/Math.h"

struct DepthRule {
  // v with its z replaced by the depth of its x and y.
  static constexpr engine::Vec3 GetFixedPosZ(engine::Vec3 v) { return {v.x, v.y, 0.1f * v.y - 0.0001f * v.x}; }
};
