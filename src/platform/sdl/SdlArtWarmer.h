#pragma once
// SdlArtWarmer: every SVG of the art rasterised into the RasterCache at one scale, on two worker
// threads, so that a window at a size the build made no pictures for pays for them once, behind a
// loading page (ArtWarmUp reports the progress), and not scene by scene in its first frames.
//
// Owned by SdlRenderBackend when the window asks for it (setWarmUp); start() at each new scale
// stops the warm-up under way and begins again; at a scale the build made pictures for there is
// nothing to do. A picture already on disk (the build's, or an
// earlier run's) is passed over. The workers touch nothing of the game or the scenes: they read the
// art's files and write cache entries, and the atlas, which may meanwhile rasterise a picture it
// needs at once, writes the same entry (entries are renamed into place whole). Failures are left to
// the atlas to report when a scene shows the picture. The destructor stops and joins the workers.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

namespace engine {

class SdlArtWarmer {
 public:
  SdlArtWarmer() = default;
  ~SdlArtWarmer();
  SdlArtWarmer(const SdlArtWarmer&) = delete;
  SdlArtWarmer& operator=(const SdlArtWarmer&) = delete;

  // Rasterises the art under `root` at `scale` (pictures fitted inside `limit` pixels).
  void start(const std::filesystem::path& root, float scale, int limit);
  void stop();
  // Once, on the game thread, after the workers are done: a line in the log with the count and
  // the time taken. True when it wrote it.
  bool reportDone();
  // Whether the build's pictures (RasterCache's built directory) are of `scale`: nothing to do.
  static bool builtFor(float scale);

 private:
  void work();

  std::vector<std::filesystem::path> files_;
  float scale_ = 0.0f;
  int limit_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<std::size_t> next_{0};
  std::atomic<int> done_{0};
  std::vector<std::thread> workers_;
  std::chrono::steady_clock::time_point started_{};
  bool reported_ = true;
};

}  // namespace engine
