/*
 * Renders the recipe table on a pool of threads, then writes the results as WAV files with a
 * manifest. renderAll fills one slot per table row, and writeAll and manifest read the row pointer
 * and buffer from each slot, so the output follows table order whichever thread finished first.
 */
#include "synth/SoundBank.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <fstream>
#include <mutex>
#include <thread>

#include "synth/WavWriter.h"

namespace synth {

std::vector<RenderedSound> SoundBank::renderAll(unsigned threads) {
  const std::span<const Recipe> table = recipes();
  std::vector<RenderedSound> sounds(table.size());
  // Longest first (music, then loops), so no thread is left with a track at the end.
  std::vector<std::size_t> order(table.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Relies on SoundKind being declared from shortest to longest. Equal kinds keep their table
  // order.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return static_cast<int>(table[a].kind) > static_cast<int>(table[b].kind);
  });

  // Hands each job index to exactly one thread; whichever is free takes the next.
  std::atomic<std::size_t> next{0};
  std::mutex failureMutex;
  std::exception_ptr failure;
  const auto work = [&] {
    for (std::size_t job = next++; job < order.size(); job = next++) {
      const std::size_t i = order[job];
      try {
        // Each job writes its own slot and the vector is not resized, so no lock is needed here.
        sounds[i] = {&table[i], table[i].render()};
      } catch (...) {
        // An exception leaving a thread's function would end the program, so it is kept for the
        // caller. The worker goes on with the remaining jobs.
        const std::lock_guard lock(failureMutex);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  std::vector<std::thread> pool;
  const unsigned count = std::clamp(threads, 1u, static_cast<unsigned>(table.size()));
  // Starts at 1 because the calling thread works too: a count of 4 starts 3 threads.
  for (unsigned t = 1; t < count; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  // Comes after the joins, since the workers use this function's locals by reference.
  if (failure) std::rethrow_exception(failure);
  return sounds;
}

std::string SoundBank::manifest(const std::vector<RenderedSound>& sounds) {
  std::string text = "# file kind seconds channels\n";
  char line[160];
  for (const RenderedSound& s : sounds) {
    // The names are string views with no promised terminator, so their lengths are passed
    // explicitly.
    std::snprintf(line, sizeof line, "%.*s %.*s %.3f %d\n", static_cast<int>(s.recipe->file.size()),
                  s.recipe->file.data(), static_cast<int>(kindName(s.recipe->kind).size()),
                  kindName(s.recipe->kind).data(), s.buffer.seconds(), s.buffer.channels());
    text += line;
  }
  return text;
}

bool SoundBank::writeAll(const std::filesystem::path& directory, const std::vector<RenderedSound>& sounds,
                         std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  if (ec) {
    error = "cannot create " + directory.string() + ": " + ec.message();
    return false;
  }
  for (const RenderedSound& s : sounds) {
    // Stops at the first failure. Files already written stay, and the manifest, which comes last,
    // is not touched.
    if (!WavWriter::write(directory / s.recipe->file, s.buffer, error)) return false;
  }
  std::ofstream file(directory / "manifest.txt", std::ios::trunc);
  file << manifest(sounds);
  if (!file) {
    error = "could not write " + (directory / "manifest.txt").string();
    return false;
  }
  return true;
}

}  // namespace synth
