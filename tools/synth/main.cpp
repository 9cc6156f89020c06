// bm_synth: writes every sound effect and music track of the game into one folder.
//
//   bm_synth <output-dir> [expected-file ...]
//
// The build runs it (tools/CMakeLists.txt) with the file names CMake expects as outputs; if those
// and the recipe table disagree the build stops here rather than shipping a stale or missing file.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <set>
#include <string>
#include <thread>

#include "synth/SoundBank.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bm_synth <output-dir> [expected-file ...]\n");
    return 2;
  }
  if (argc > 2) {
    std::set<std::string> expected(argv + 2, argv + argc);
    std::set<std::string> made;
    for (const synth::Recipe& r : synth::recipes()) made.emplace(r.file);
    bool same = true;
    for (const std::string& f : expected) {
      if (!made.contains(f)) {
        std::fprintf(stderr, "bm_synth: the build expects %s but no recipe makes it\n", f.c_str());
        same = false;
      }
    }
    for (const std::string& f : made) {
      if (!expected.contains(f)) {
        std::fprintf(stderr, "bm_synth: recipe %s is not listed in tools/CMakeLists.txt\n", f.c_str());
        same = false;
      }
    }
    if (!same) return 1;
  }

  const auto start = std::chrono::steady_clock::now();
  try {
    const auto sounds = synth::SoundBank::renderAll(std::max(1u, std::thread::hardware_concurrency()));
    std::string error;
    if (!synth::SoundBank::writeAll(argv[1], sounds, error)) {
      std::fprintf(stderr, "bm_synth: %s\n", error.c_str());
      return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double audio = 0.0;
    for (const auto& s : sounds) audio += s.buffer.seconds();
    std::printf("bm_synth: %zu sounds (%.0f s of audio) in %.2f s\n", sounds.size(), audio, seconds);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bm_synth: recipe error: %s\n", e.what());
    return 1;
  }
  return 0;
}
