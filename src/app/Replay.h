#pragma once
// Replay: a run's inputs in a file, to play the same game again.
//
// The file is JSON, one object (version 2):
//   {"format": "brindlemoor-replay", "version": 2,
//    "seed": 1, "scene": "Level_001", "autostart": true, "frames": 6043,
//    "clock": {"unix": 1798200000, "utc_offset": 3600}, "screen": {"width": 2048, "height": 1280},
//    "store": {"iSlotNo": 0, "Slot_00_iExp": 450, "Slot_00_iTurretLevelUpg_0_0": 2, ...},
//    "events": [[frame, "kind", x, y, finger, button, key, wheel], ...]}
// `frames` is how many frames the run lasted (a replay runs exactly as many). `clock` is the wall
// clock's reading when the run began; during the run the game's wall clock (the daily reward, the
// pacing of adverts) is that moment plus the frames' time, in the recording as in the replay.
// `screen` is the size in pixels of the screen the inputs were made on: a headless replay plays on
// a screen of that size, a window replay opens its window in that shape (the layout of the menus
// and the battlefield follows the screen's shape, so an input lands on the same button only on a
// screen of the same shape).
// `store` holds the saved game the run started from: every stored value of the four save slots
// (keys "Slot_0…"), the global keys iSlotNo, bMusic, bSoundEffect and iAppStartCount, and the
// advertising settings ("ads.…", with ads.backend the back end the run used); whole numbers are
// stored integers, numbers with a fraction stored reals, strings stored texts.
// In an event `frame` counts the frames of the run from 0 (the frame the event arrives in), `kind`
// is one of MouseDown MouseMove MouseUp TouchDown TouchMove TouchUp TouchCancel Key Back Pause
// Wheel, x and y are the position as a fraction of the screen's width and height (origin
// bottom-left; a window recording replays on any screen of the same shape), `button` 0..2, `key`
// the key's character code and `wheel` the notches a Wheel event turned (positive up). Frames run
// at the fixed step of 1/60 s and the engine's random numbers follow the seed, so the same events
// play the same game. Recorded are the events a back end delivers (the window's, the built-in
// player's queue); the opening screens' buttons that a headless level run presses by itself
// (autostart) are pressed again by the replay, not stored.
//
// Version 1 files (a "slot" object with iSlotNo, iExp and iLevelUserMax instead of "store" and
// "clock" and "screen", events without `wheel`) still load; their clock is the replay's own start
// and their screen 2048 × 1280.
//
// load() checks everything (format, version, types and ranges, store keys, events in frame order)
// and refuses a broken or foreign file with a message; nothing is stored or changed then. A replay
// plays against a store of its own in memory, filled from `store`: the player's saved games are
// neither read nor written by it.
//
// A recorded and a replayed run both play offline, on a clock that follows the frames (ReplayClock),
// and print a per-frame digest of the level (StateDigest) in their summary; docs/balance/README.md
// ("What makes a run repeatable") lists everything that keeps the two runs the same game.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/headless/InputQueue.h"
#include "platform/services/Clock.h"
#include "platform/services/SettingsStore.h"

namespace app {

struct ReplayData {
  static constexpr int iVersion = 2;
  std::uint32_t seed = 0;
  std::string scene;
  bool autostart = true;
  std::int64_t frames = 0;
  // Absent in a version 1 file.
  std::optional<engine::DateTime> clockStart;
  int iScreenWidth = 2048;
  int iScreenHeight = 1280;
  // The saved game at the start, key by key in key order.
  std::vector<std::pair<std::string, engine::SettingValue>> listStoreValue;
  struct Event {
    std::int64_t frame = 0;
    engine::InputEvent event;  // position: fractions of the screen
  };
  std::vector<Event> events;

  // The keys a recording copies from the store (see the overview).
  static bool IsRecordedKey(std::string_view key);
  // Copies the recorded keys of `store` into listStoreValue, with "ads.backend" set to the back end
  // the run uses.
  void CopyStore(const engine::SettingsStore& store, std::string_view adsBackend);
  // Writes listStoreValue into `store`.
  void FillStore(engine::SettingsStore& store) const;
  // The recorded value of `key`, if any.
  const engine::SettingValue* StoreValue(std::string_view key) const;

  std::string toJson() const;
  // The data, or nothing with `error` set.
  static std::optional<ReplayData> fromJson(const std::string& text, std::string& error);
  static std::optional<ReplayData> load(const std::string& file, std::string& error);
  bool save(const std::string& file, std::string& error) const;
};

}  // namespace app
