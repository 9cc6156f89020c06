// trigger_trace: plays a defended level headless from its first frame to its end, the way
// bench_levels' BM_DefendedLastLevel does, and prints what an engine change must leave exactly as
// it is: the level's summary line and every trigger enter and leave as the game's components heard
// it, in order. Run it before and after a change to the trigger space, the transforms or the frame
// loop, and compare the output:
//
//   build/release/bench/trigger_trace Level_100 tests/data/defended_100.json > after.txt
//
// Each event is one line: frame, enter or leave, and the two areas as "name#n", where n numbers the
// areas in the order they first appear in the trace (pointers would differ from run to run). The
// last line gives the count and a hash of all lines, for a quick comparison.

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "app/ButtonScript.h"
#include "app/LevelAutostart.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RunReport.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics2d/TriggerArea.h"
#include "platform/physics2d/TriggerWorld.h"
#include "platform/render/Assets.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelRunReport.h"
#include "scenes/LevelScene.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SCENE LEVEL_FILE   (e.g. Level_100 tests/data/defended_100.json)\n", argv[0]);
    return 2;
  }
  const std::string scene = argv[1];
  scenes::LevelScene::setLevelFileOverride(argv[2]);
  engine::Engine eng(1);
  engine::Assets::setRoot(BM_ASSET_DIR);
  engine::Log::setQuiet(true);
  scenes::registerGameScenes(eng.scenes());

  std::unordered_map<const engine::TriggerArea*, int> numbers;
  std::int64_t frame = 0;
  std::uint64_t hash = 1469598103934665603ull;  // FNV-1a over every line
  long long events = 0;
  auto label = [&numbers](const engine::TriggerArea& area) {
    const auto [at, added] = numbers.try_emplace(&area, static_cast<int>(numbers.size()));
    return area.gameObject()->name() + "#" + std::to_string(at->second);
  };
  eng.triggers().setObserver([&](const engine::TriggerArea& a, const engine::TriggerArea& b, bool enter) {
    const std::string line =
        std::to_string(frame) + (enter ? " enter " : " leave ") + label(a) + " " + label(b) + "\n";
    for (const char c : line) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    ++events;
    std::fputs(line.c_str(), stdout);
  });

  engine::GameObject* goScript = eng.scenes().persistentScene().createObject("ButtonScript");
  goScript->addComponent<app::LevelAutostart>(goScript->addComponent<app::ButtonScript>());
  eng.flushAwakes();
  eng.scenes().loadSceneNow(scene);
  for (; frame < 7200 * 60 && !scenes::LevelRunReport::levelOver(); ++frame) eng.runFrame(1.0f / 60.0f);

  engine::RunReport summary;
  scenes::LevelRunReport::addTo(summary);
  summary.set("frames", static_cast<long long>(frame));
  std::printf("summary %s\n", summary.line().c_str());
  std::printf("events=%lld hash=%016llx\n", events, static_cast<unsigned long long>(hash));
  scenes::LevelScene::setLevelFileOverride({});
  return 0;
}
