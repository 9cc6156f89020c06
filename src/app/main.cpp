// brindlemoor: the game's entry point. Parses the command line, sets up the engine and its device
// services, registers the scenes and hands over to a back end: the window, or the headless runner.

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "analytics/ZarnoAnalytics.h"
#include "app/AutoPlayer.h"
#include "app/ButtonScript.h"
#include "app/Campaign.h"
#include "app/Replay.h"
#include "app/ReplayClock.h"
#include "app/StateDigest.h"
#include "app/LevelAutostart.h"
#include "app/SpeedHold.h"
#include "app/SettingOverrides.h"
#include "app/CommandLine.h"
#include "app/WindowRun.h"
#include "platform/core/Engine.h"
#include "platform/core/Excerpt.h"
#include "platform/core/Log.h"
#include "platform/render/Assets.h"
#include "platform/render/RasterCache.h"
#include "platform/core/SceneManager.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/InputQueue.h"
#include "platform/ads/HouseAdBackend.h"
#include "platform/ads/NullAdBackend.h"
#include "platform/services/Clock.h"
#if defined(__EMSCRIPTEN__)
#include "platform/render/Assets.h"
#include "platform/web/FetchWebClient.h"
#include "platform/web/WebSettingsStore.h"
#else
#include "platform/services/CurlWebClient.h"
#endif
#include "platform/services/DataDir.h"
#include "platform/services/FakeWebClient.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/SqliteSettingsStore.h"
#include "platform/services/WebTimeouts.h"
#include "combat/BalanceReport.h"
#include "waves/LevelWaveInfoJson.h"
#include "platform/core/GameObject.h"
#include "menus/MapMngr.h"
#include "progression/US.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelRunReport.h"
#include "scenes/LevelScene.h"

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitBadSceneData = 3;
constexpr const char* kLogFileName = "brindlemoor.log";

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

// False when a --setting could not be stored (the message is printed). A replay plays on a store in
// memory filled from its file; `adsBackend` is set to the advertising back end chosen.
bool installServices(engine::Engine& eng, const app::Options& options, const app::ReplayData* replay,
                     std::string& adsBackend) {
  const std::filesystem::path dataDir =
      options.dataDir.empty() ? engine::defaultDataDir() : std::filesystem::path(options.dataDir);
  // Sprite pictures rasterised by a window run are kept here for the next one.
#if defined(__EMSCRIPTEN__)
  // The page: assets come packed with it, and its persistent folder keeps the store only (the
  // rasterised pictures would be written back to the browser's storage after every level).
  engine::Assets::setRoot("/assets");
  engine::RasterCache::setDirectory("/tmp/raster-cache");
#else
  engine::RasterCache::setDirectory(dataDir / "raster-cache");
#endif
  engine::RasterCache::trim(engine::RasterCache::kDefaultMaxBytes);
  // Beside the art: the pictures the build made for the usual window sizes.
  engine::RasterCache::setBuiltDirectory(engine::Assets::root() / "raster");
  if (replay) {
    // The recorded saved game, in memory: the player's own store is neither read nor written.
    auto store = std::make_unique<engine::MemorySettingsStore>();
    replay->FillStore(*store);
    eng.services().setSettings(std::move(store));
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    engine::Log::openFile((dataDir / kLogFileName).string());
  } else if (auto store = engine::SqliteSettingsStore::open(dataDir)) {
    // A store that cannot be opened has said why in the log; the run keeps the in-memory store.
#if defined(__EMSCRIPTEN__)
    eng.services().setSettings(std::make_unique<engine::WebSettingsStore>(std::move(store)));
#else
    eng.services().setSettings(std::move(store));
#endif
    // Beside the store: informational lines of this run (the previous run's are replaced).
    engine::Log::openFile((dataDir / kLogFileName).string());
  }
  // Before anything reads the store, so that a --setting counts from the first read on.
  if (const std::string bad = app::applySettingOverrides(eng.services().settingsStore(), options.settings);
      !bad.empty()) {
    std::fprintf(stderr, "brindlemoor: %s\n", bad.c_str());
    return false;
  }
  eng.services().settingsStore().flush();
  const engine::WebTimeouts timeouts = engine::WebTimeouts::fromSettings(eng.services().settingsStore());
#if defined(__EMSCRIPTEN__)
  eng.services().setWeb(std::make_unique<engine::FetchWebClient>(timeouts));
#else
  eng.services().setWeb(std::make_unique<engine::CurlWebClient>(timeouts));
#endif
  eng.services().setClock(std::make_unique<engine::SystemClock>());
  // Advertising: "house" (our own panels, the default with pictures) or "null" (none, the default
  // of headless runs).
  const std::string ads = eng.services().settingsStore().getString("ads.backend");
  adsBackend = ads == "null" || (ads.empty() && options.headless) ? "null" : "house";
  if (adsBackend == "null") {
    eng.services().setAds(std::make_unique<engine::NullAdBackend>());
  } else {
    if (!ads.empty() && ads != "house") {
      engine::Log::error("Ads", "setting ads.backend is \"" + ads + "\", not \"house\" or \"null\"; using house");
    }
    eng.services().setAds(std::make_unique<engine::HouseAdBackend>());
  }
  return true;
}

// A headless run races through its frames while the analytics upload goes at the network's pace,
// so the events of its last moments (a level's results) would wait for the next run. With a host
// set they get a few seconds of real time to go out; what is left stays queued.
void sendQueuedEvents(engine::Engine& eng) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (ZarnoAnalytics::ins && ZarnoAnalytics::ins->HasEventsToSend() && !eng.quitRequested() &&
         std::chrono::steady_clock::now() < end) {
    eng.runFrame(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// One line: the scene, the level's figures when it is a level, the map's state, the presses, the
// scene's own report, the times.
void printSummary(engine::Engine& eng, const std::string& scene, const app::ButtonScript* script, bool bPresses,
                  std::int64_t frames, double gameSeconds, double wallMs) {
  engine::RunReport summary;
  summary.set("scene", eng.scenes().activeScene() ? eng.scenes().activeScene()->name() : scene);
  scenes::LevelRunReport::addTo(summary);
  if (MapMngr::ins) summary.set("map_state", std::string(MapMngr::StateName(MapMngr::ins->mapState)));
  if (script && bPresses) {
    summary.set("pressed", static_cast<long long>(script->pressedCount()));
    summary.set("presses", static_cast<long long>(script->queuedCount()));
  }
  for (const auto& [key, value] : eng.report().entries()) summary.set(key, value);
  if (app::StateDigest::ins) summary.set("digest", app::StateDigest::ins->text());
  summary.set("frames", static_cast<long long>(frames));
  summary.setReal("game_seconds", gameSeconds);
  summary.set("wall_ms", static_cast<long long>(wallMs + 0.5));
  std::printf("%s\n", summary.line().c_str());
  std::fflush(stdout);
}

int runHeadless(engine::Engine& eng, const app::Options& options, const std::string& scene,
                app::ButtonScript* script, engine::InputQueue* queue,
                std::int64_t replayFrames) {
  engine::HeadlessOptions run;
  run.input = queue;
  run.seconds = options.seconds.value_or(0.0);
  run.frames = options.frames.value_or(0);
  const bool bLevelScene = scenes::LevelRunReport::levelIndex(scene) >= 0;
  // Without a limit a level plays to its end, and so does a walk of presses through the menus
  // (capped at two hours of simulated time); any other scene runs ten seconds.
  if (run.seconds <= 0.0 && run.frames <= 0) run.seconds = bLevelScene || !options.presses.empty() ? 7200.0 : 10.0;
  // A level run ends as soon as the level is won or lost, once the presses are all done; a walk
  // through the menus ends a second after its last press, unless that press started play: then
  // the level plays to its end.
  int iFramesAfterPresses = 0;
  const bool bWalk = !bLevelScene && !options.presses.empty();
  run.stopWhen = [script, bWalk, &iFramesAfterPresses] {
    const bool bDone = !script || script->done();
    if (scenes::LevelRunReport::levelOver()) return bDone;
    if (!bWalk || !bDone || scenes::LevelRunReport::levelInGame()) return false;
    return ++iFramesAfterPresses > 60;
  };
  // A replay lasts exactly as long as the run it recorded.
  if (replayFrames > 0) {
    run.frames = replayFrames;
    run.seconds = 0.0;
    run.stopWhen = nullptr;
  }
  eng.scenes().loadSceneNow(scene);
  if (sceneBuildFailed(eng)) return kExitBadSceneData;
  const engine::HeadlessResult result = engine::HeadlessRunner::run(eng, run);
  eng.services().settingsStore().flush();
  printSummary(eng, scene, script, !options.presses.empty(), result.frames, result.gameSeconds,
               result.wallMilliseconds);
  engine::Log::info("headless: " + std::to_string(result.frames) + " frames in " +
                    std::to_string(static_cast<long long>(result.wallMilliseconds + 0.5)) + " ms");
  sendQueuedEvents(eng);
  eng.services().settingsStore().flush();
  return 0;
}

// --campaign: one slot from the main menu on, level after level, until the last level or a lost one.
// Exit 1 when the campaign got stuck on its way or its report could not be written.
int runCampaign(engine::Engine& eng, const app::Options& options, engine::InputQueue* queue) {
  engine::GameObject* go = eng.scenes().persistentScene().createObject("Campaign");
  auto* script = go->addComponent<app::ButtonScript>();
  script->holdWhile([] { return scenes::LevelRunReport::levelPlayed(); });
  auto* campaign = go->addComponent<app::Campaign>(script, options.campaign, options.campaignFrom,
                                                   options.campaignTo, options.reportFile);
  engine::GameObject* goAuto = eng.scenes().persistentScene().createObject("AutoPlayer");
  goAuto->addComponent<app::AutoPlayer>(queue, false);
  if (options.speed > 0.0) go->addComponent<app::SpeedHold>(static_cast<float>(options.speed));
  eng.flushAwakes();

  engine::HeadlessOptions run;
  run.input = queue;
  // The campaign gives a level two hours of game time; this leaves room for the menus around it.
  run.seconds = 9000.0 * (options.campaignTo - options.campaignFrom + 1);
  run.stopWhen = [campaign] { return campaign->done(); };
  eng.scenes().loadSceneNow("MainMenu");
  if (sceneBuildFailed(eng)) return kExitBadSceneData;
  const engine::HeadlessResult result = engine::HeadlessRunner::run(eng, run);
  eng.services().settingsStore().flush();
  int iWon = 0;
  for (const app::Campaign::Result& r : campaign->results()) iWon += r.bWon ? 1 : 0;
  std::printf("campaign=%s played=%d won=%d game_seconds=%.2f wall_ms=%lld\n",
              app::Campaign::DifficultyName(options.campaign), static_cast<int>(campaign->results().size()), iWon,
              result.gameSeconds, static_cast<long long>(result.wallMilliseconds + 0.5));
  std::fflush(stdout);
  if (!campaign->done()) {
    std::fprintf(stderr, "brindlemoor: --campaign: the run ended before the campaign did\n");
    return 1;
  }
  if (!options.reportFile.empty() && !std::filesystem::exists(options.reportFile)) {
    std::fprintf(stderr, "brindlemoor: --report: could not write %s\n", engine::Excerpt(options.reportFile).c_str());
    return 1;
  }
  return campaign->failed() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::parseCommandLine(args);
  if (!parsed.ok()) {
    std::fprintf(stderr, "brindlemoor: %s\n\n%s", parsed.error.c_str(), app::usageText().c_str());
    return kExitUsage;
  }
  app::Options options = parsed.options;
  // A campaign is a headless run.
  if (options.campaign >= 0) options.headless = true;
  // --replay: the recorded seed, scene and opening presses; a broken or foreign file ends the run
  // before anything is opened or stored.
  std::optional<app::ReplayData> replay;
  if (!options.replayFile.empty()) {
    std::string error;
    replay = app::ReplayData::load(options.replayFile, error);
    if (!replay) {
      std::fprintf(stderr, "brindlemoor: --replay %s: %s\n", engine::Excerpt(options.replayFile).c_str(), error.c_str());
      return kExitBadSceneData;
    }
    if (options.autoplay) {
      std::fprintf(stderr, "brindlemoor: --replay plays the recorded inputs; it takes no --autoplay\n");
      return kExitUsage;
    }
    options.seed = replay->seed;
    options.scene = replay->scene;
    options.noAutostart = !replay->autostart;
  }
  if (options.help) {
    std::printf("%s", app::usageText().c_str());
    return 0;
  }
  engine::Log::setVerbose(options.verbose);

  for (const std::string& name : options.devSwitches) {
    if (!US::SetDevSwitch(name)) {
      std::fprintf(stderr, "brindlemoor: unknown developer switch %s (known: %s)\n\n%s",
                   engine::Excerpt(name).c_str(), US::DevSwitchNames().c_str(), app::usageText().c_str());
      return kExitUsage;
    }
  }
  if (!options.levelFile.empty()) scenes::LevelScene::setLevelFileOverride(options.levelFile);

  // Scripted input (the built-in player's gestures) goes through this queue like a player's.
  engine::InputQueue queue;
  engine::Engine eng(options.seed.value_or(clockSeed()));
  scenes::registerGameScenes(eng.scenes());
  const std::string scene = options.scene.empty() ? scenes::firstScene() : options.scene;
  if (!eng.scenes().hasScene(scene)) {
    std::string known;
    for (const auto& name : eng.scenes().sceneNames()) {
      if (name.rfind("Level_", 0) != 0) known += " " + name;
    }
    known += " Level_001 ... Level_100";
    std::fprintf(stderr, "brindlemoor: no scene named %s; known scenes:%s\n", engine::Excerpt(scene).c_str(),
                 known.c_str());
    return kExitUsage;
  }
  std::string adsBackend;
  if (!installServices(eng, options, replay ? &*replay : nullptr, adsBackend)) return kExitUsage;
  if (!options.print.empty()) return runPrint(eng, options);
  if (options.campaign >= 0) return runCampaign(eng, options, &queue);
  // What a recording stores of the start: the saved game, the wall clock, the advertising back end.
  app::ReplayData record;
  if (replay || !options.recordFile.empty()) {
    // Both play offline on a clock that follows the frames: what the network answers and when the
    // day changes would otherwise differ between the recording and its replays.
    const engine::DateTime start =
        replay && replay->clockStart ? *replay->clockStart : eng.services().wallClock().localNow();
    eng.services().setClock(std::make_unique<app::ReplayClock>(start));
    eng.services().setWeb(std::make_unique<engine::FakeWebClient>());
    eng.scenes().persistentScene().createObject("StateDigest")->addComponent<app::StateDigest>();
    record.clockStart = start;
  }
  if (replay) {
    eng.input().setScreenSize(replay->iScreenWidth, replay->iScreenHeight);
    queue.setPositionsAsFractions(true);
    for (const app::ReplayData::Event& e : replay->events) queue.push(e.event, static_cast<int>(e.frame));
  }
  if (!options.recordFile.empty()) {
    record.seed = eng.random().seed();
    record.scene = scene;
    record.autostart = options.headless && !options.noAutostart;
    record.CopyStore(eng.services().settingsStore(), adsBackend);
    eng.input().setRecorder([&record, &queue, &eng](const engine::InputEvent& event) {
      engine::InputEvent e = event;
      const engine::InputState& input = eng.input();
      e.position = {e.position.x / static_cast<float>(std::max(1, input.screenWidth())),
                    e.position.y / static_cast<float>(std::max(1, input.screenHeight()))};
      // The screen the inputs are made on: the one of the first.
      if (record.events.empty()) {
        record.iScreenWidth = input.screenWidth();
        record.iScreenHeight = input.screenHeight();
      }
      // The queue counts the frames of the run (it is read once in every frame's input phase).
      record.events.push_back({queue.frame(), e});
    });
  }
  auto saveRecord = [&](int status) {
    if (options.recordFile.empty()) return status;
    eng.input().setRecorder(nullptr);
    record.frames = std::max<std::int64_t>(1, queue.frame());
    if (record.events.empty()) {
      record.iScreenWidth = eng.input().screenWidth();
      record.iScreenHeight = eng.input().screenHeight();
    }
    std::string error;
    if (!record.save(options.recordFile, error)) {
      std::fprintf(stderr, "brindlemoor: --record: %s\n", error.c_str());
      return status == 0 ? 1 : status;
    }
    return status;
  };
  // Scripted presses (--press), and in a headless level run the opening screens' buttons, pressed
  // through the input and the UI as a player would.
  const bool autostart = options.headless && !options.noAutostart && scenes::LevelRunReport::levelIndex(scene) >= 0;
  app::ButtonScript* script = nullptr;
  if (autostart || !options.presses.empty()) {
    engine::GameObject* goScript = eng.scenes().persistentScene().createObject("ButtonScript");
    script = goScript->addComponent<app::ButtonScript>(options.presses);
    // A press waiting for a screen after the level (its scoring screen, the map) waits while it is played.
    script->holdWhile([] { return scenes::LevelRunReport::levelPlayed(); });
    if (autostart) goScript->addComponent<app::LevelAutostart>(script);
    // A headless walk from the menus into a level closes the notices that pop up on its way.
    if (!autostart && options.headless && !options.noAutostart) goScript->addComponent<app::LevelAutostart>(script, true);
  }
  // A --press name that never turned up in any scene is a bad option, found only by playing.
  auto pressesFound = [&](int status) {
    if (!script || script->Missing().empty()) return status;
    for (const std::string& name : script->Missing()) {
      std::fprintf(stderr, "brindlemoor: --press: no button named %s in the scenes this run played\n",
                   engine::Excerpt(name).c_str());
    }
    return status == 0 ? kExitUsage : status;
  };
  if (options.speed > 0.0) {
    engine::GameObject* hold = eng.scenes().persistentScene().createObject("SpeedHold");
    hold->addComponent<app::SpeedHold>(static_cast<float>(options.speed));
  }
  if (options.autoplay) {
    engine::GameObject* goAuto = eng.scenes().persistentScene().createObject("AutoPlayer");
    goAuto->addComponent<app::AutoPlayer>(&queue, !autostart);
  }
  eng.flushAwakes();

  if (options.headless) return saveRecord(pressesFound(runHeadless(eng, options, scene, script, &queue, replay ? replay->frames : 0)));
  if (!options.screenshot.empty()) {
    app::ScreenshotOptions shot;
    shot.file = options.screenshot;
    shot.scene = scene;
    if (options.seconds) shot.seconds = *options.seconds;
    if (options.width > 0) shot.width = options.width;
    if (options.height > 0) shot.height = options.height;
    shot.input = &queue;
    const int status = app::runScreenshot(eng, shot);
    if (status == app::kSceneNotBuilt && sceneBuildFailed(eng)) return kExitBadSceneData;
    return pressesFound(status);
  }
  app::WindowRunOptions window;
  window.scene = scene;
  if (replay && options.width <= 0 && options.height <= 0) {
    // The recorded screen's shape, as large as the usual window.
    const double fScale = std::min(static_cast<double>(window.width) / replay->iScreenWidth,
                                   static_cast<double>(window.height) / replay->iScreenHeight);
    window.width = std::max(16, static_cast<int>(replay->iScreenWidth * fScale + 0.5));
    window.height = std::max(16, static_cast<int>(replay->iScreenHeight * fScale + 0.5));
  }
  if (options.width > 0) window.width = options.width;
  if (options.height > 0) window.height = options.height;
  window.fpsCap = options.fpsCap;
  window.seconds = options.seconds.value_or(0.0);
  window.frames = replay ? replay->frames : options.frames.value_or(0);
  window.input = &queue;
  // The built-in player plays at the headless step, so a viewer sees the game a headless run plays.
  if (options.autoplay || replay || !options.recordFile.empty()) window.fixedSeconds = 1.0f / 60.0f;
  // A replay is driven by its recorded events alone; the viewer can still close the window.
  window.viewerInput = !replay;
  auto finish = [&](const app::WindowRunResult& ran, int status) {
    // A scripted window run (limited by frames or seconds) reports like a headless one.
    if (status == 0 && (options.frames || options.seconds || !options.recordFile.empty() || replay)) {
      printSummary(eng, scene, script, !options.presses.empty(), ran.frames, ran.gameSeconds, ran.wallMilliseconds);
    }
    return saveRecord(pressesFound(status));
  };
  window.finishInPage = finish;
  app::WindowRunResult ran;
  const int status = app::runWindowed(eng, window, &ran);
  if (status == app::kSceneNotBuilt && sceneBuildFailed(eng)) return kExitBadSceneData;
  return finish(ran, status);
}
