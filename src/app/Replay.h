#pragma once
// Replay: a run's inputs in a file, to play the same game again.
//
// The file is JSON, one object:
//   {"format": "brindlemoor-replay", "version": 1,
//    "seed": 1, "scene": "Level_001", "autostart": true, "frames": 6043,
//    "slot": {"iSlotNo": 0, "iExp": 0, "iLevelUserMax": 0},
//    "events": [[frame, "kind", x, y, finger, button, key], ...]}
// `frames` is how many frames the run lasted (a replay runs exactly as many). `frame` counts the
// frames of the run from 0 (the frame the event arrives in), `kind` is one of MouseDown MouseMove
// MouseUp TouchDown TouchMove TouchUp TouchCancel Key Back Pause, x and y are the position as a
// fraction of the screen's width and height (origin bottom-left; a window recording replays on
// any screen of the same shape), `button` 0..2 and `key` the key's character code. Frames run
// at the fixed step of 1/60 s and the engine's random numbers follow the seed, so the same events
// play the same game. Recorded are the events a back end delivers (the window's, the built-in
// player's queue); the opening screens' buttons that a headless level run presses by itself
// (autostart) are pressed again by the replay, not stored.
//
// load() checks everything (format, version, types and ranges, events in frame order) and refuses
// a broken or foreign file with a message; nothing is stored or changed then. A replay restores the
// recorded slot values into the settings store before it plays (as --setting does).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/InputQueue.h"

namespace app {

struct ReplayData {
  static constexpr int iVersion = 1;
  std::uint32_t seed = 0;
  std::string scene;
  bool autostart = true;
  std::int64_t frames = 0;
  int iSlotNo = 0;
  int iExp = 0;
  int iLevelUserMax = 0;
  struct Event {
    std::int64_t frame = 0;
    engine::InputEvent event;  // position: fractions of the screen
  };
  std::vector<Event> events;

  std::string toJson() const;
  // The data, or nothing with `error` set.
  static std::optional<ReplayData> fromJson(const std::string& text, std::string& error);
  static std::optional<ReplayData> load(const std::string& file, std::string& error);
  bool save(const std::string& file, std::string& error) const;
};

}  // namespace app
