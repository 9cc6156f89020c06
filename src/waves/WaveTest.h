#pragma once
// WaveTest: a development aid for designing wave shapes. Put into a level scene, it replaces every
// wave of the level with one hand-made list of groups on the first way of a chosen kind, started at
// once, and logs that list as a ready-to-paste catalogue line:
//
//   case :lwt.Add(WT(50.0f, 2.00f, 3, 1.0f, 0.0f));lwt.Add(WT(20.0f, 3.20f, 8, 1.0f, 0.0f));break;
//
// (health and spacing and wait with one decimal, speed with two, the count as a whole number; the
// shape's number goes after "case"). A release scene holds none.
//
// A scene component; the scene owns it. It sets `ins` when created and clears it when its scene
// goes. The wave generator (WaveMngrHelper.GetNewWave) asks `ins` for every wave and, while it is
// set, builds the test wave (WaveMngrHelper.CreateTestWave), which also logs the line.

#include <string>
#include <vector>

#include "battlefield/Way.h"
#include "platform/core/Component.h"
#include "waves/WaveTemplate.h"

class WaveTest : public engine::Component {
 public:
  static inline WaveTest* ins = nullptr;

  // Scene data: the kind of way the test wave attacks on, and its groups with their types.
  Way::WayTypes wayType = Way::WayTypes::WayGround;
  std::vector<WaveTemplate> listWaveTemplate;

  // Logs GetDebugText() as one line.
  void WriteDebug() const;
  // The catalogue line of `listWaveTemplate`.
  std::string GetDebugText() const;

  // `f` with exactly `iDigits` decimals, halves rounded away from zero, '.' as decimal point
  // whatever the locale: "0.0" style patterns of the catalogue lines.
  static std::string FormatFixed(float f, int iDigits);

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;
};
