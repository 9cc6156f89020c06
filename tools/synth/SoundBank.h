#pragma once
// SoundBank: renders every recipe of the table and writes the game's sound folder.
//
// bm_synth calls it once per build; the tests call it to inspect what the build would write.
// Recipes are independent, so they render on several threads; the results come back in table
// order and do not depend on the thread count. The folder gets one WAV per recipe and a
// manifest.txt with one line per file: name, kind, seconds, channels.

#include <filesystem>
#include <string>
#include <vector>

#include "synth/Buffer.h"
#include "synth/Recipes.h"

namespace synth {

struct RenderedSound {
  const Recipe* recipe;
  Buffer buffer;
};

class SoundBank {
 public:
  // Renders the whole table on up to `threads` threads (at least one). A recipe that throws makes
  // this rethrow the first such error after all threads have stopped.
  static std::vector<RenderedSound> renderAll(unsigned threads);

  static std::string manifest(const std::vector<RenderedSound>& sounds);

  // Writes every sound and the manifest into `directory` (created if missing). On failure returns
  // false and says why in `error`.
  static bool writeAll(const std::filesystem::path& directory, const std::vector<RenderedSound>& sounds,
                       std::string& error);
};

}  // namespace synth
