#pragma once
// CommandLine: the options of the brindlemoor program, parsed strictly. Anything unknown or
// malformed is an error with a message naming the argument; main() prints it with the usage and
// exits with status 2.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool headless = false;
  std::string scene;                  // empty: the game's first scene
  std::optional<double> seconds;      // simulated seconds to run
  std::optional<std::int64_t> frames;
  std::optional<std::uint32_t> seed;  // none: seeded from the clock
  std::string dataDir;                // empty: the player's data directory
  std::string screenshot;             // non-empty: render off-screen and write this PNG
  int width = 0;                      // --size: window or screenshot size; 0: the default
  int height = 0;
  int fpsCap = 0;                     // 0: no cap beyond vsync
  std::vector<std::string> devSwitches;  // --dev-switch: developer switches of the save data to turn on
  std::string print;                  // --print: "balance" or "level"; empty: play
  int printLevel = 0;                 // --print level N: the level index N (0..99)
  std::string levelFile;              // --level-file: the battlefield every level scene reads
  std::vector<std::string> presses;   // --press: buttons to press, by object name, in order
  bool noAutostart = false;           // --no-autostart: a headless level run stays on its opening screens
  double speed = 0.0;                 // --speed: time scale while the level is in play; 0: the game's own
  bool autoplay = false;               // --autoplay: the built-in player plays through the input
  std::string recordFile;             // --record: write a replay of this run
  std::string replayFile;             // --replay: play a replay back
  int campaign = -1;                  // --campaign: the difficulty (0 Casual .. 3 Hell) of a campaign run; -1: none
  int campaignFrom = 1;               // --from, --to: the campaign's first and last level (1..100)
  int campaignTo = 100;
  std::string reportFile;             // --report: the campaign's JSON report
  bool verbose = false;               // --verbose: informational log lines on standard error too
  std::vector<std::pair<std::string, std::string>> settings;  // --setting KEY=VALUE, in order
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the arguments were fine
  bool ok() const { return error.empty(); }
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
// The usage text printed by --help and after an error.
std::string usageText();

}  // namespace app
