// brindlemoor: the game's entry point. Parses the command line, sets up the engine and its device
// services, registers the scenes and hands over to a back end: the window, or the headless runner.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ButtonScript.h"
#include "app/LevelAutostart.h"
#include "app/SpeedHold.h"
#include "app/SettingOverrides.h"
#include "app/CommandLine.h"
#include "app/WindowRun.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/ads/HouseAdBackend.h"
#include "platform/ads/NullAdBackend.h"
#include "platform/services/Clock.h"
#include "platform/services/CurlWebClient.h"
#include "platform/services/DataDir.h"
#include "platform/services/Services.h"
#include "platform/services/SqliteSettingsStore.h"
#include "platform/services/WebTimeouts.h"
#include "combat/BalanceReport.h"
#include "waves/LevelWaveInfoJson.h"
#include "platform/core/GameObject.h"
#include "progression/US.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelRunReport.h"
#include "scenes/LevelScene.h"

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitBadSceneData = 3;

// A scene that could not be built from its data has logged why; the run ends here.
bool sceneBuildFailed(engine::Engine& eng) {
  const std::string& error = eng.scenes().buildError();
  if (error.empty()) return false;
  std::fprintf(stderr, "brindlemoor: scene \"%s\" not started: %s\n",
               eng.scenes().activeScene() ? eng.scenes().activeScene()->name().c_str() : "?", error.c_str());
  return true;
}

// --print: the designers' view of the built-in tables, as JSON on standard output.
int runPrint(engine::Engine& eng, const app::Options& options) {
  if (options.print == "balance") {
    eng.scenes().registerScene("PrintBalance", [](engine::Scene& s) { BalanceReport::CreateBalanceObject(s); });
    eng.scenes().loadSceneNow("PrintBalance");
    std::printf("%s\n", BalanceReport::Build().dump(2).c_str());
    return 0;
  }
  eng.scenes().registerScene("PrintLevel", [](engine::Scene& s) { LevelWaveInfoJson::CreateLevelWaveInfoObject(s); });
  eng.scenes().loadSceneNow("PrintLevel");
  std::printf("%s\n", LevelWaveInfoJson::Build(options.printLevel).dump(2).c_str());
  return 0;
}

std::uint32_t clockSeed() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return static_cast<std::uint32_t>(now ^ (now >> 32));
}

// False when a --setting could not be stored (the message is printed).
bool installServices(engine::Engine& eng, const app::Options& options) {
  const std::filesystem::path dataDir =
      options.dataDir.empty() ? engine::defaultDataDir() : std::filesystem::path(options.dataDir);
  if (auto store = engine::SqliteSettingsStore::open(dataDir)) {
    eng.services().setSettings(std::move(store));
  } else {
    engine::Log::error("Settings", "no store could be opened in " + dataDir.string() +
                                       "; this run keeps its settings in memory only");
  }
  // Before anything reads the store, so that a --setting counts from the first read on.
  if (const std::string bad = app::applySettingOverrides(eng.services().settingsStore(), options.settings);
      !bad.empty()) {
    std::fprintf(stderr, "brindlemoor: %s\n", bad.c_str());
    return false;
  }
  eng.services().settingsStore().flush();
  const engine::WebTimeouts timeouts = engine::WebTimeouts::fromSettings(eng.services().settingsStore());
  eng.services().setWeb(std::make_unique<engine::CurlWebClient>(timeouts));
  eng.services().setClock(std::make_unique<engine::SystemClock>());
  // Advertising: "house" (our own panels, the default with pictures) or "null" (none, the default
  // of headless runs).
  const std::string ads = eng.services().settingsStore().getString("ads.backend");
  if (ads == "null" || (ads.empty() && options.headless)) {
    eng.services().setAds(std::make_unique<engine::NullAdBackend>());
  } else {
    if (!ads.empty() && ads != "house") {
      engine::Log::error("Ads", "setting ads.backend is \"" + ads + "\", not \"house\" or \"null\"; using house");
    }
    eng.services().setAds(std::make_unique<engine::HouseAdBackend>());
  }
  return true;
}

int runHeadless(engine::Engine& eng, const app::Options& options, const std::string& scene) {
  engine::HeadlessOptions run;
  run.seconds = options.seconds.value_or(0.0);
  run.frames = options.frames.value_or(0);
  // Without a limit a level plays to its end (capped at two hours of simulated time); any other
  // scene runs ten seconds.
  if (run.seconds <= 0.0 && run.frames <= 0) run.seconds = scenes::LevelRunReport::levelIndex(scene) >= 0 ? 7200.0 : 10.0;
  // A level run ends as soon as the level is won or lost.
  run.stopWhen = [] { return scenes::LevelRunReport::levelOver(); };
  eng.scenes().loadSceneNow(scene);
  if (sceneBuildFailed(eng)) return kExitBadSceneData;
  const engine::HeadlessResult result = engine::HeadlessRunner::run(eng, run);
  eng.services().settingsStore().flush();

  // One line: the scene, the level's figures when it is a level, the scene's own report, the times.
  engine::RunReport summary;
  summary.set("scene", eng.scenes().activeScene() ? eng.scenes().activeScene()->name() : scene);
  scenes::LevelRunReport::addTo(summary);
  for (const auto& [key, value] : eng.report().entries()) summary.set(key, value);
  summary.set("frames", static_cast<long long>(result.frames));
  summary.setReal("game_seconds", result.gameSeconds);
  summary.set("wall_ms", static_cast<long long>(result.wallMilliseconds + 0.5));
  std::printf("%s\n", summary.line().c_str());
  std::fprintf(stderr, "headless: %lld frames in %.1f ms\n", static_cast<long long>(result.frames),
               result.wallMilliseconds);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::parseCommandLine(args);
  if (!parsed.ok()) {
    std::fprintf(stderr, "brindlemoor: %s\n\n%s", parsed.error.c_str(), app::usageText().c_str());
    return kExitUsage;
  }
  const app::Options& options = parsed.options;
  if (options.help) {
    std::printf("%s", app::usageText().c_str());
    return 0;
  }

  for (const std::string& name : options.devSwitches) {
    if (!US::SetDevSwitch(name)) {
      std::fprintf(stderr, "brindlemoor: unknown developer switch \"%s\" (known: bLevelTest, bYoda, bScrShot)\n\n%s",
                   name.c_str(), app::usageText().c_str());
      return kExitUsage;
    }
  }
  if (!options.levelFile.empty()) scenes::LevelScene::setLevelFileOverride(options.levelFile);

  engine::Engine eng(options.seed.value_or(clockSeed()));
  scenes::registerGameScenes(eng.scenes());
  const std::string scene = options.scene.empty() ? scenes::firstScene() : options.scene;
  if (!eng.scenes().hasScene(scene)) {
    std::string known;
    for (const auto& name : eng.scenes().sceneNames()) {
      if (name.rfind("Level_", 0) != 0) known += " " + name;
    }
    known += " Level_001 ... Level_100";
    std::fprintf(stderr, "brindlemoor: no scene named \"%s\"; known scenes:%s\n", scene.c_str(), known.c_str());
    return kExitUsage;
  }
  if (!installServices(eng, options)) return kExitUsage;
  if (!options.print.empty()) return runPrint(eng, options);
  // Scripted presses (--press), and in a headless level run the opening screens' buttons, pressed
  // through the input and the UI as a player would.
  const bool autostart = options.headless && !options.noAutostart && scenes::LevelRunReport::levelIndex(scene) >= 0;
  if (autostart || !options.presses.empty()) {
    engine::GameObject* goScript = eng.scenes().persistentScene().createObject("ButtonScript");
    auto* script = goScript->addComponent<app::ButtonScript>(options.presses);
    if (autostart) goScript->addComponent<app::LevelAutostart>(script);
  }
  if (options.speed > 0.0) {
    engine::GameObject* hold = eng.scenes().persistentScene().createObject("SpeedHold");
    hold->addComponent<app::SpeedHold>(static_cast<float>(options.speed));
  }
  eng.flushAwakes();

  if (options.headless) return runHeadless(eng, options, scene);
  if (!options.screenshot.empty()) {
    app::ScreenshotOptions shot;
    shot.file = options.screenshot;
    shot.scene = scene;
    if (options.seconds) shot.seconds = *options.seconds;
    if (options.width > 0) shot.width = options.width;
    if (options.height > 0) shot.height = options.height;
    return app::runScreenshot(eng, shot);
  }
  app::WindowRunOptions window;
  window.scene = scene;
  if (options.width > 0) window.width = options.width;
  if (options.height > 0) window.height = options.height;
  window.fpsCap = options.fpsCap;
  window.seconds = options.seconds.value_or(0.0);
  window.frames = options.frames.value_or(0);
  return app::runWindowed(eng, window);
}
