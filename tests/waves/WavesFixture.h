#pragma once
// A headless level scene for the wave tests: the balance tables (whose damage unlock levels shape
// the resistance ranges) and a row of ways of given types and speed multipliers, tagged "Way" as a
// level scene has them.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battlefield/Way.h"
#include "combat/TurUpgMngr.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

namespace waves_test {

using WayTypes = Way::WayTypes;

struct WaySpec {
  WayTypes wayType = WayTypes::WayGround;
  float fWayMult = 1.0f;
};

class WavesScene {
 public:
  // `extra` adds further objects while the scene is built, so that they awake with it.
  explicit WavesScene(const std::vector<WaySpec>& listSpec = {{WayTypes::WayGround, 1.0f}}, std::uint32_t seed = 1,
                      const std::function<void(engine::Scene&)>& extra = {})
      : f(seed) {
    f.load([&](engine::Scene& s) {
      s.createObject("TurUpgMngr")->addComponent<TurUpgMngr>();
      if (extra) extra(s);
      for (std::size_t i = 0; i < listSpec.size(); ++i) {
        engine::GameObject* go = s.createObject("Way" + std::to_string(i));
        go->setTag("Way");
        Way* way = go->addComponent<Way>();
        way->wayType = listSpec[i].wayType;
        way->fWayMult = listSpec[i].fWayMult;
        way->listPoints = {{0.0f, 0.0f}, {25.0f * listSpec[i].fWayMult, 0.0f}};
        listWay.push_back(way);
      }
    });
  }

  void Reseed(std::uint32_t seed) { engine::Random::initState(seed); }

  testing_support::EngineFixture f;
  std::vector<Way*> listWay;
};

}  // namespace waves_test
