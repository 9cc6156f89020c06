/*
 * Creates Way components from level file data and derives each way's speed multiplier from its
 * length. The points are filled in while the scene is being built, and the multiplier follows at
 * awake, which reads them.
 */
#include "battlefield/Way.h"

#include <algorithm>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

void Way::awake() { CalculateWayMult(); }

void Way::CalculateWayMult() {
  // Reset first, so both early returns leave the neutral value even on a repeated call.
  fWayMult = 1.0f;
  if (listPoints.empty()) {
    engine::Log::write("Way->CalculateWayMult : invalid listPoins " + gameObject()->name());
    return;
  }
  const float fLength = GetLength();
  // This also catches a way with a single point, whose length is 0.
  if (fLength < 1.0f) {
    engine::Log::write("Way->CalculateWayMult : invalid listPoins " + gameObject()->name());
    return;
  }
  // 22.5 units give 0.9; 20 units give 0.8, which is raised to 0.85.
  fWayMult = std::clamp(fLength / fWayMultLength, fWayMultMin, fWayMultMax);
}

Way* Way::FromWayData(engine::Scene& scene, const LevelFile::WayData& wayData, std::string sName,
                      engine::GameObject* parent) {
  engine::GameObject* go = scene.createObject(std::move(sName), parent);
  go->setTag("Way");
  Way* way = go->addComponent<Way>();
  way->wayType = wayData.bAir ? WayTypes::WayAir : WayTypes::WayGround;
  way->listPoints = wayData.listPoints;
  return way;
}

std::vector<Way*> Way::FromLevelFile(engine::Scene& scene, const LevelFile& levelFile) {
  engine::GameObject* root = scene.createObject("Ways");
  std::vector<Way*> listWay;
  listWay.reserve(levelFile.listWay.size());
  for (std::size_t i = 0; i < levelFile.listWay.size(); ++i) {
    listWay.push_back(FromWayData(scene, levelFile.listWay[i], "Way" + std::to_string(i), root));
  }
  return listWay;
}
