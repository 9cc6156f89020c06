/*
 * Turns the argument list into Options through one table: a row of specs() holds an option's name,
 * its value's name, its help text and the handler that checks and stores the value.
 * parseCommandLine() finds the row for an argument, takes the value from behind an equals sign or
 * from the next argument, and runs the handler; the first error ends the parse. Rules that span
 * several options are checked after the loop, so the order of the arguments does not matter to
 * them. usageText() prints the same table, so a new row shows up in the help by itself.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>

#include "platform/core/CharConv.h"
#include "platform/core/Excerpt.h"
#include "progression/US.h"

namespace app {
namespace {

// The longest run the options ask for: ten million seconds of simulated time (a run meant to be
// stopped from outside), or as many frames at 60 a second.
constexpr double kMaxSeconds = 1.0e7;
constexpr std::int64_t kMaxFrames = 600'000'000;

// One row per option: its name, the name of its value (empty for a flag), the help text, and what
// it does with the value. A handler returns an error text, or empty.
struct OptionSpec {
  std::string_view name;
  // Also steers the parsing: an option with a value name must get a value, and one without must
  // not.
  std::string_view valueName;
  std::string_view help;
  // A flag's handler gets an empty string. The returned text becomes ParseResult::error, so an
  // empty one lets the parse go on.
  std::function<std::string(Options&, const std::string&)> apply;
};

// The whole text must be used up: the conversion has to stop exactly at the end, so "60s" fails
// although it starts with a number.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  auto [ptr, ec] = engine::FromChars(first, last, out);
  return ec == std::errc() && ptr == last;
}

// "WxH", both between 16 and 16384 pixels.
bool parseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  int w = 0;
  int h = 0;
  // The second part runs to the end of the text, so "1280x800x2" fails: "800x2" is not a number.
  if (!parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h)) return false;
  if (w < 16 || h < 16 || w > 16384 || h > 16384) return false;
  // Written only after both sides have passed, so a refused size leaves the caller's values as
  // they were.
  width = w;
  height = h;
  return true;
}

// Outside input in a message: quoted, escaped, cut short.
std::string Q(const std::string& value) { return engine::Excerpt(value); }

const std::vector<OptionSpec>& specs() {
  // Built on first use and kept for the rest of the run, which lets parseCommandLine() hold a
  // pointer to a row. The names and help texts are literals, so the string views stay valid.
  static const std::vector<OptionSpec> table = {
      {"--help", "", "print this help and exit",
       [](Options& o, const std::string&) {
         o.help = true;
         return std::string();
       }},
      {"--headless", "", "run without window or sound, at a fixed step, and print a summary",
       [](Options& o, const std::string&) {
         o.headless = true;
         return std::string();
       }},
      {"--scene", "NAME", "start in the scene NAME",
       [](Options& o, const std::string& v) {
         // The handler has to refuse an empty value itself, since "--scene=" reaches it as one.
         // The explicit std::string gives both returns the same type, which the lambda's deduced
         // return type needs.
         if (v.empty()) return std::string("--scene needs a scene name");
         o.scene = v;
         return std::string();
       }},
      {"--seconds", "S", "run for S simulated seconds (more than 0, at most 10000000), then quit (headless default: a level to its end, any other scene 10 s)",
       [](Options& o, const std::string& v) {
         double s = 0;
         // Written as a negated range so that NaN, for which both comparisons are false, is
         // refused as well; the upper bound keeps out infinity.
         if (!parseNumber(v, s) || !(s > 0 && s <= kMaxSeconds)) {
           return "--seconds needs a number of seconds above 0 and at most 10000000, not " + Q(v);
         }
         o.seconds = s;
         return std::string();
       }},
      {"--frames", "N", "run for N frames (1 to 600000000), then quit",
       [](Options& o, const std::string& v) {
         std::int64_t n = 0;
         if (!parseNumber(v, n) || n < 1 || n > kMaxFrames) {
           return "--frames needs a whole number from 1 to 600000000, not " + Q(v);
         }
         o.frames = n;
         return std::string();
       }},
      {"--seed", "N", "seed the random generator with N (0 to 4294967295) for a repeatable run",
       [](Options& o, const std::string& v) {
         std::uint32_t n = 0;
         if (!parseNumber(v, n)) return "--seed needs a whole number from 0 to 4294967295, not " + Q(v);
         o.seed = n;
         return std::string();
       }},
      {"--dev-switch", "NAME", "turn on a developer switch of the save data (listed below); repeatable",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--dev-switch needs a switch name");
         o.devSwitches.push_back(v);
         return std::string();
       }},
      {"--setting", "KEY=VALUE", "store VALUE under KEY in the settings store before the run starts (repeatable; a whole number is stored as an integer, a real as a real, anything else as text, unless KEY already holds a value of another type)",
       [](Options& o, const std::string& v) {
         // The first equals sign splits, so "a=b=c" stores "b=c" under "a", and "a=" stores an
         // empty text. A sign at position 0 would mean an empty key and is refused.
         const std::size_t eq = v.find('=');
         if (eq == std::string::npos || eq == 0) return "--setting needs KEY=VALUE, not " + Q(v);
         o.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
         return std::string();
       }},
      {"--print", "WHAT", "print as JSON and exit: \"balance\" (the turret tables for the current slot) or \"level N\" (level index N's wave parameters)",
       [](Options& o, const std::string& v) {
         // Only the first word arrives here; the number after "level" is read by
         // parseCommandLine(), which can reach the next argument.
         if (v != "balance" && v != "level") return "--print takes \"balance\" or \"level N\", not " + Q(v);
         o.print = v;
         return std::string();
       }},
      {"--level-file", "FILE", "play every level scene on the battlefield of FILE (the scene name still sets the level)",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--level-file needs a file");
         o.levelFile = v;
         return std::string();
       }},
      {"--press", "NAME", "press the button object NAME once it can be pressed (repeatable, in order)",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--press needs a button name");
         o.presses.push_back(v);
         return std::string();
       }},
      {"--no-autostart", "", "headless level runs: do not press the opening screens' buttons",
       [](Options& o, const std::string&) {
         o.noAutostart = true;
         return std::string();
       }},
      {"--campaign", "DIFFICULTY", "headless: play one save slot level by level through the map, the start panel, the upgrade screen, the level (the built-in player) and the scoring screen; DIFFICULTY is Casual, Normal, Veteran or Hell",
       [](Options& o, const std::string& v) {
         static const char* const names[] = {"Casual", "Normal", "Veteran", "Hell"};
         // The index is the value stored, so this order must stay in step with
         // Campaign::DifficultyName() and with the slot button number that Campaign builds from
         // it. The match is exact, capitals included.
         for (int i = 0; i < 4; ++i) {
           if (v == names[i]) {
             o.campaign = i;
             return std::string();
           }
         }
         return "--campaign takes Casual, Normal, Veteran or Hell, not " + Q(v);
       }},
      {"--from", "N", "--campaign: the first level to play (1 to 100; the slot must have reached it)",
       [](Options& o, const std::string& v) {
         int n = 0;
         if (!parseNumber(v, n) || n < 1 || n > 100) return "--from needs a level from 1 to 100, not " + Q(v);
         o.campaignFrom = n;
         return std::string();
       }},
      {"--to", "M", "--campaign: the last level to play (1 to 100)",
       [](Options& o, const std::string& v) {
         int n = 0;
         if (!parseNumber(v, n) || n < 1 || n > 100) return "--to needs a level from 1 to 100, not " + Q(v);
         o.campaignTo = n;
         return std::string();
       }},
      {"--report", "FILE", "--campaign: write the campaign's results as JSON to FILE",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--report needs a file");
         o.reportFile = v;
         return std::string();
       }},
      {"--autoplay", "", "let the built-in player play every level of the run through the input (headless or in a window)",
       [](Options& o, const std::string&) {
         o.autoplay = true;
         return std::string();
       }},
      {"--record", "FILE", "write the run's seed, scene, the saved game it starts from and every input event to FILE (a replay; the run plays offline)",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--record needs a file");
         o.recordFile = v;
         return std::string();
       }},
      {"--replay", "FILE", "play back the replay FILE: its seed, scene, saved game and inputs replace --seed and --scene; it plays on a copy in memory and leaves the stored games alone (no --autoplay with it)",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--replay needs a file");
         o.replayFile = v;
         return std::string();
       }},
      {"--speed", "N", "run a level in play at time scale N (0.25 to 16; 2 is the game's fast-forward)",
       [](Options& o, const std::string& v) {
         double n = 0;
         // As with --seconds, the negated range also turns NaN away.
         if (!parseNumber(v, n) || !(n >= 0.25 && n <= 16.0)) return "--speed needs a number from 0.25 to 16, not " + Q(v);
         o.speed = n;
         return std::string();
       }},
      {"--verbose", "", "write informational log lines to standard error as well (they always go to brindlemoor.log in the data directory)",
       [](Options& o, const std::string&) {
         o.verbose = true;
         return std::string();
       }},
      {"--data-dir", "DIR", "keep the settings store in DIR instead of the player's data directory",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--data-dir needs a directory");
         o.dataDir = v;
         return std::string();
       }},
      {"--screenshot", "FILE", "render the scene off-screen (no display needed) and write its last frame to FILE as PNG",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--screenshot needs a file name");
         o.screenshot = v;
         return std::string();
       }},
      {"--size", "WxH", "window or screenshot size in pixels, e.g. 1280x800 (16 to 16384 each)",
       [](Options& o, const std::string& v) {
         // The option fields can be passed directly because parseSize() writes both or neither.
         if (!parseSize(v, o.width, o.height)) return "--size needs WIDTHxHEIGHT, e.g. 1280x800, not " + Q(v);
         return std::string();
       }},
      {"--fps", "N", "draw at most N frames per second (1 to 1000)",
       [](Options& o, const std::string& v) {
         int n = 0;
         if (!parseNumber(v, n) || n < 1 || n > 1000) return "--fps needs a whole number from 1 to 1000, not " + Q(v);
         o.fpsCap = n;
         return std::string();
       }},
  };
  return table;
}

}  // namespace

// On an error the options read so far stay in the result, so a caller has to ask ok() before using
// them.
ParseResult parseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string inlineValue;
    bool hasInline = false;
    // Only arguments that begin with two dashes are split, at the first equals sign:
    // "--setting=a=1" gives the name "--setting" and the value "a=1". The value is copied before
    // arg is cut, as the cut drops it.
    if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasInline = true;
    }
    const OptionSpec* spec = nullptr;
    for (const auto& s : specs()) {
      if (s.name == arg) spec = &s;
    }
    if (!spec) {
      result.error = "unknown argument " + Q(args[i]);
      return result;
    }
    std::string value;
    if (!spec->valueName.empty()) {
      // The flag decides, not the text, so "--scene=" counts as having a value, an empty one, and
      // does not take the next argument.
      if (hasInline) {
        value = inlineValue;
      } else if (i + 1 < args.size()) {
        // Moving i on consumes the value, so the loop does not take it for an option next.
        value = args[++i];
      } else {
        result.error = std::string(spec->name) + " needs a value (" + std::string(spec->valueName) + ")";
        return result;
      }
    } else if (hasInline) {
      result.error = std::string(spec->name) + " takes no value";
      return result;
    }
    result.error = spec->apply(result.options, value);
    if (!result.ok()) return result;
    // For "--print level 12", i stands on "level" here, so the number is at i + 1. It goes into
    // printLevel, and the extra step of i keeps "12" from being parsed as an argument of its own.
    // The size test comes first and guards the access.
    if (spec->name == "--print" && result.options.print == "level") {
      int n = -1;
      if (i + 1 >= args.size() || !parseNumber(args[i + 1], n) || n < 0 || n > 99) {
        result.error = "--print level needs a level index from 0 to 99";
        return result;
      }
      result.options.printLevel = n;
      ++i;
    }
  }
  const Options& o = result.options;
  // Without --campaign, its companion options count as given when they differ from their defaults
  // of 1, 100 and empty.
  if (o.campaign < 0 && (o.campaignFrom != 1 || o.campaignTo != 100 || !o.reportFile.empty())) {
    result.error = "--from, --to and --report belong to --campaign";
  } else if (o.campaign >= 0 && (!o.scene.empty() || !o.presses.empty() || !o.recordFile.empty() ||
                                  !o.replayFile.empty() || !o.screenshot.empty() || !o.print.empty())) {
    result.error = "--campaign starts from the main menu and plays by itself; it takes no --scene, --press, --record, --replay, --screenshot or --print";
  } else if (o.campaign >= 0 && o.campaignFrom > o.campaignTo) {
    result.error = "--from " + std::to_string(o.campaignFrom) + " lies after --to " + std::to_string(o.campaignTo);
  }
  return result;
}

std::string usageText() {
  std::string out = "usage: brindlemoor";
  for (const auto& s : specs()) {
    out += " [" + std::string(s.name);
    if (!s.valueName.empty()) out += " " + std::string(s.valueName);
    out += "]";
  }
  out += "\n\noptions:\n";
  for (const auto& s : specs()) {
    std::string left = "  " + std::string(s.name);
    if (!s.valueName.empty()) left += " " + std::string(s.valueName);
    // Help texts start at column 20, or two blanks after a longer name: "  --fps N" has 9
    // characters and is padded to 20, while "  --campaign DIFFICULTY" has 23 and grows to 25.
    left.resize(std::max<std::size_t>(left.size() + 2, 20), ' ');
    out += left + std::string(s.help) + "\n";
  }
  out += "\ndeveloper switches: " + US::DevSwitchNames() + "\n";
  return out;
}

}  // namespace app
