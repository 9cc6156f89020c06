/*
 * Rasterises the art's SVGs into the disk cache from worker threads. start() lists the files and
 * fills the shared fields on the calling thread before any worker exists; from then on the workers
 * only read the list, scale and limit, and meet in the atomic counters. Each worker claims an
 * index, works out the picture's key and size, and draws it only when the cache lacks that entry.
 * The list must not change while a worker runs, which is why start() begins with stop().
 */
#include "platform/sdl/SdlArtWarmer.h"

#include <SDL.h>

#include <fstream>
#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/render/ArtWarmUp.h"
#include "platform/render/ImageInfo.h"
#include "platform/render/RasterCache.h"
#include "platform/sdl/SdlRasteriser.h"

namespace engine {
namespace {

constexpr int kWorkers = 2;


}  // namespace

SdlArtWarmer::~SdlArtWarmer() { stop(); }

// Workers look at the flag only between pictures, so the join waits for whatever picture each has
// in hand.
void SdlArtWarmer::stop() {
  stop_ = true;
  for (std::thread& t : workers_) t.join();
  workers_.clear();
  ArtWarmUp::report(0, 0);
}

// Whether the build made the pictures of this scale: its manifest names the scales it made.
bool SdlArtWarmer::builtFor(float scale) {
  const std::filesystem::path& built = RasterCache::builtDirectory();
  if (built.empty()) return false;
  std::ifstream manifest(built / "manifest.txt");
  std::string word;
  std::string size;
  float made = 0.0f;
  while (manifest >> word) {
    // Expects the words "size", a name, "scale" and a number in that order: "size large scale 1.5"
    // matches a scale of 1.5 only, as the floats are compared exactly.
    if (word == "size" && manifest >> size >> word >> made && word == "scale" && made == scale) return true;
  }
  return false;
}

void SdlArtWarmer::start(const std::filesystem::path& root, float scale, int limit) {
  stop();
  if (!RasterCache::enabled() || builtFor(scale)) return;
  files_.clear();
  std::error_code ec;
  const std::filesystem::path built = RasterCache::builtDirectory();
  for (std::filesystem::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (!built.empty() && it->path() == built) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->path().extension() == ".svg" && it->is_regular_file(ec)) files_.push_back(it->path());
  }
  if (files_.empty()) return;
  scale_ = scale;
  limit_ = limit;
  stop_ = false;
  next_ = 0;
  done_ = 0;
  ArtWarmUp::report(0, static_cast<int>(files_.size()));
  started_ = std::chrono::steady_clock::now();
  reported_ = false;
  for (int i = 0; i < kWorkers; ++i) workers_.emplace_back(&SdlArtWarmer::work, this);
}

bool SdlArtWarmer::reportDone() {
  // reported_ starts out true, so nothing is logged before a first start().
  if (reported_ || done_.load() < static_cast<int>(files_.size())) return false;
  reported_ = true;
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_).count();
  Log::info("Render: " + std::to_string(files_.size()) + " pictures ready on disk at scale " + std::to_string(scale_) +
            " in " + std::to_string(ms) + " ms");
  return true;
}

void SdlArtWarmer::work() {
  std::vector<unsigned char> bytes;
  // The atomic increment gives each index to one worker. With 3 files, 0, 1 and 2 are drawn, and
  // claiming 3 or 4 ends a worker.
  for (std::size_t i = next_++; i < files_.size() && !stop_; i = next_++) {
    const std::filesystem::path& file = files_[i];
    const ImageInfo info = readImageInfo(file);
    if (info.ok && SdlRasteriser::readFile(file, bytes)) {
      const std::uint64_t key = SdlRasteriser::cacheKey(bytes.data(), bytes.size(), ImageFormat::Svg);
      const SdlRasteriser::Size size = SdlRasteriser::rasterSize(info.size, scale_, limit_);
      if (!RasterCache::contains(key, size.width, size.height)) {
        std::string why;
        if (SDL_Surface* s = SdlRasteriser::rasterise(bytes.data(), bytes.size(), ImageFormat::Svg, size, why)) {
          if (!SDL_MUSTLOCK(s)) {
            RasterCache::store(key, size.width, size.height, static_cast<const std::uint32_t*>(s->pixels), s->pitch,
                               false);
          }
          SDL_FreeSurface(s);
        }
      }
    }
    // Unreadable and already cached files count too; otherwise done_ would fall short of the total
    // and reportDone() would wait for ever.
    ArtWarmUp::report(++done_, static_cast<int>(files_.size()));
  }
}

}  // namespace engine
