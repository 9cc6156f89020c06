#pragma once
// Where the desktop build keeps the player's files (the settings store today).
//
// Follows the XDG base directory rules: `$XDG_DATA_HOME/brindlemoor` when that variable holds an
// absolute path, else `~/.local/share/brindlemoor`. The directory is not created here; the store
// that writes into it does that. Called once by the app at start-up; a `--data-dir` style override
// belongs to the app's command line, not here.

#include <filesystem>

namespace engine {

std::filesystem::path defaultDataDir();

}  // namespace engine
