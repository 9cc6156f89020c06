#pragma once
// DemoScene: a small scene that shows the engine at work until the game's own scenes exist.
//
// Runners cross a 16 × 10 field back and forth at speeds drawn from the seeded generator; gates
// (circle trigger areas) count the runners passing through them; a director's routine pulses every
// two seconds, parks one runner and wakes another (activation changes feed the trigger areas'
// leave events), and keeps a small tally in the settings store. At the end of a run the counts go
// to the run report, so a headless run prints them.

#include <string_view>

namespace engine {
class Scene;
}

namespace scenes {

class DemoScene {
 public:
  static constexpr std::string_view kName = "Demo";
  static void build(engine::Scene& scene);
};

}  // namespace scenes
