#pragma once
// Way: one fixed path across the battlefield, from its entry (first point) to its exit (last point),
// walked by ground enemies or flown by air enemies.
//
// A component of a scene object tagged "Way"; the level scene owns it and it does not change while
// the level runs. The level scene builder makes one per way of the level file (FromLevelFile). The
// wave manager collects the level's ways once when the level starts and hands them to the wave
// generator, which reads `wayType` (air ways get air shapes) and `fWayMult` (enemy speed on this
// way = shape speed × fWayMult); enemies and way arrows walk `listPoints` (see WayWalker.h).
//
// `fWayMult` is worked out of the way's length when the way awakes, so the scene data only has to
// supply the points: a way of 25 units is walked at the shapes' own speed, shorter ways down to
// 0.85 of it and longer ones up to 1.2 times, so that a long way does not simply mean more time
// for the turrets.

#include <cstddef>
#include <string>
#include <vector>

#include "battlefield/LevelFile.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class Way : public engine::Component {
 public:
  enum class WayTypes { WayGround = 0, WayAir = 1 };

  // The length at which a way's multiplier is 1, and the clamp of the multiplier.
  static constexpr float fWayMultLength = 25.0f;
  static constexpr float fWayMultMin = 0.85f;
  static constexpr float fWayMultMax = 1.2f;

  WayTypes wayType = WayTypes::WayGround;
  // The way points in walking order, in world units; consecutive points are joined by straight
  // segments. A way needs at least two.
  std::vector<engine::Vec2> listPoints;
  // Speed multiplier of enemies on this way; 1 until the way awakes.
  float fWayMult = 1.0f;

  // Total length of the segments, in x and y.
  float GetLength() const {
    float fLength = 0.0f;
    for (std::size_t i = 1; i < listPoints.size(); ++i) fLength += engine::Vec2::distance(listPoints[i - 1], listPoints[i]);
    return fLength;
  }

  // Sets fWayMult from the length: length ÷ 25 clamped to [0.85, 1.2]. Without points, or with
  // less than one unit of way, it logs "Way->CalculateWayMult : invalid listPoins <name>" and
  // fWayMult is 1. Runs at awake; call it again after changing the points during play.
  void CalculateWayMult();

  // The way point i (0 … listPoints.size() − 1) at depth 0.
  engine::Vec3 GetPoint(int i) const { return engine::Vec3{listPoints[static_cast<std::size_t>(i)], 0.0f}; }
  int GetLastIndex() const { return static_cast<int>(listPoints.size()) - 1; }
  // Walkers need a segment: at least two points.
  bool IsWalkable() const { return listPoints.size() >= 2; }

  // Scene building: a new object tagged "Way" named sName (under parent, if given) with a Way of
  // the level file's points. The multiplier follows when the scene's objects awake.
  static Way* FromWayData(engine::Scene& scene, const LevelFile::WayData& wayData, std::string sName,
                          engine::GameObject* parent = nullptr);
  // Every way of the level file, in file order, named "Way0", "Way1", …, under one object "Ways".
  static std::vector<Way*> FromLevelFile(engine::Scene& scene, const LevelFile& levelFile);

 protected:
  void awake() override;
};
