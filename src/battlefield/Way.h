#pragma once
// Way: one fixed path across the battlefield, from its entry (first point) to its exit (last point),
// walked by ground enemies or flown by air enemies.
//
// A component of a scene object tagged "Way"; the level scene owns it and it does not change while
// the level runs. The wave manager collects the level's ways once when the level starts and hands
// them to the wave generator, which reads `wayType` (air ways get air shapes) and `fWayMult` (enemy
// speed on this way = shape speed × fWayMult); enemies and way arrows walk `listPoints`.
//
// This is the face the wave generator needs. Working the multiplier out of the way's length when
// the way is created, and the check that a way has at least two points, belong with the battlefield
// and come with the level layout; until then `fWayMult` stays 1 unless the scene sets it.

#include <cstddef>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Way : public engine::Component {
 public:
  enum class WayTypes { WayGround = 0, WayAir = 1 };

  WayTypes wayType = WayTypes::WayGround;
  // The way points in walking order, in world units; consecutive points are joined by straight
  // segments.
  std::vector<engine::Vec2> listPoints;
  // Speed multiplier of enemies on this way.
  float fWayMult = 1.0f;

  // Total length of the segments, in x and y.
  float GetLength() const {
    float fLength = 0.0f;
    for (std::size_t i = 1; i < listPoints.size(); ++i) fLength += engine::Vec2::distance(listPoints[i - 1], listPoints[i]);
    return fLength;
  }
};
