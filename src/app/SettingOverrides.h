#pragma once
// SettingOverrides: the `--setting KEY=VALUE` options, written into the settings store before the
// first scene loads, so that a user or a test can point the game at a server or change any stored
// value for a run (and the runs after it: the values stay stored).
//
// The store is typed and a value read with another type reads as its default, so the type is
// chosen with care: a key that already holds a value keeps that value's type (a value that does not
// fit it is refused with a message and nothing is written); a new key takes an integer for a whole
// number, a real for a number with a fraction and text for anything else.

#include <string>
#include <utility>
#include <vector>

namespace engine {
class SettingsStore;
}

namespace app {

// Returns an empty string, or the message for the first value that could not be stored (the values
// before it are stored).
std::string applySettingOverrides(engine::SettingsStore& store,
                                  const std::vector<std::pair<std::string, std::string>>& settings);

}  // namespace app
