// bm_prerender: every SVG of the art rasterised at the given window sizes, at build time, into the
// read-only half of the RasterCache (see src/platform/render/RasterCache.h), so that a player's
// first start at one of those sizes draws no SVG at all.
//
//   bm_prerender ASSET_ROOT OUT_DIR WIDTHxHEIGHT...
//
// A picture's pixel size is its nominal size times the window's scale, worked out as the atlas
// does (min(width ÷ 2048, height ÷ 1280)); the pictures and their keys come from the same code as
// the game's (SdlRasteriser), so an entry made here is the entry the game would store. Work is
// shared by a few threads. OUT_DIR/manifest.txt lists what was made, for other back ends too:
//
//   brindlemoor-raster 1
//   size 1280x800 scale 0.625
//   <file below ASSET_ROOT> <w>x<h> <entry file name>
//   …
//
// Entries whose name is already there are kept (the name holds the file's content key and the
// size); entries no longer listed are removed. Exit status 1 when a file cannot be read or drawn.

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/Canvas.h"
#include "platform/render/ImageInfo.h"
#include "platform/render/RasterCache.h"
#include "platform/sdl/SdlRasteriser.h"

namespace {

namespace fs = std::filesystem;
using engine::SdlRasteriser;

struct WindowSize {
  int width;
  int height;
  float scale;
};

struct Job {
  fs::path file;
  std::string relative;
  std::vector<unsigned char> bytes;
  std::uint64_t key = 0;
  engine::Vec2 nominal{};
  std::vector<std::string> lines;  // manifest lines, by window size
  std::string error;
};


// The limit the software renderer gives the atlas (it reports none, so the atlas takes 16384).
constexpr int kLimit = 16384 - 2 * 2;

void work(std::vector<Job>& jobs, const std::vector<WindowSize>& sizes, const fs::path& out,
          std::atomic<std::size_t>& next) {
  for (std::size_t i = next++; i < jobs.size(); i = next++) {
    Job& job = jobs[i];
    for (const WindowSize& ws : sizes) {
      const SdlRasteriser::Size size = SdlRasteriser::rasterSize(job.nominal, ws.scale, kLimit);
      const std::string name = engine::RasterCache::entryName(job.key, size.width, size.height);
      job.lines.push_back(job.relative + " " + std::to_string(size.width) + "x" + std::to_string(size.height) + " " +
                          name);
      std::error_code ec;
      if (fs::exists(out / name, ec)) continue;
      std::string why;
      SDL_Surface* s = SdlRasteriser::rasterise(job.bytes.data(), job.bytes.size(), engine::ImageFormat::Svg, size, why);
      if (!s) {
        job.error = "cannot rasterise " + job.file.string() + ": " + why;
        break;
      }
      engine::RasterCache::store(job.key, size.width, size.height, static_cast<const std::uint32_t*>(s->pixels),
                                 s->pitch);
      SDL_FreeSurface(s);
    }
    std::vector<unsigned char>().swap(job.bytes);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: bm_prerender ASSET_ROOT OUT_DIR WIDTHxHEIGHT...\n";
    return 2;
  }
  const fs::path root = argv[1];
  const fs::path out = argv[2];
  std::vector<WindowSize> sizes;
  for (int i = 3; i < argc; ++i) {
    int w = 0;
    int h = 0;
    char tail = 0;
    if (std::sscanf(argv[i], "%dx%d%c", &w, &h, &tail) != 2 || w <= 0 || h <= 0) {
      std::cerr << "bm_prerender: not a window size: " << argv[i] << "\n";
      return 2;
    }
    const engine::Vec2 ref = engine::Canvas::kReferenceResolution;
    sizes.push_back({w, h, std::min(static_cast<float>(w) / ref.x, static_cast<float>(h) / ref.y)});
  }

  std::vector<Job> jobs;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".svg") continue;
    const fs::path relative = it->path().lexically_relative(root);
    if (*relative.begin() == out.filename()) continue;
    Job job;
    job.file = it->path();
    job.relative = relative.generic_string();
    jobs.push_back(std::move(job));
  }
  std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.relative < b.relative; });
  int failed = 0;
  for (Job& job : jobs) {
    const engine::ImageInfo info = engine::readImageInfo(job.file);
    if (!info.ok || !SdlRasteriser::readFile(job.file, job.bytes)) {
      std::cerr << "bm_prerender: cannot read " << job.file.string() << ": " << info.error << "\n";
      ++failed;
      continue;
    }
    job.nominal = info.size;
    job.key = SdlRasteriser::cacheKey(job.bytes.data(), job.bytes.size(), engine::ImageFormat::Svg);
  }

  fs::create_directories(out, ec);
  engine::RasterCache::setDirectory(out);
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 3u);
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work, std::ref(jobs), std::cref(sizes), out, std::ref(next));
  for (std::thread& t : pool) t.join();

  std::set<std::string> listed;
  std::ofstream manifest(out / "manifest.txt.tmp");
  manifest << "brindlemoor-raster 1\n";
  for (std::size_t s = 0; s < sizes.size(); ++s) {
    manifest << "size " << sizes[s].width << "x" << sizes[s].height << " scale " << sizes[s].scale << "\n";
    for (const Job& job : jobs) {
      if (job.lines.size() <= s) continue;
      manifest << job.lines[s] << "\n";
      listed.insert(job.lines[s].substr(job.lines[s].rfind(' ') + 1));
    }
  }
  for (const Job& job : jobs) {
    if (!job.error.empty()) {
      std::cerr << "bm_prerender: " << job.error << "\n";
      ++failed;
    }
  }
  manifest.close();
  // Entries of art since changed or removed, and of sizes no longer made.
  for (fs::directory_iterator it(out, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".px" && listed.count(it->path().filename().string()) == 0) fs::remove(it->path(), ec);
  }
  if (failed > 0 || !manifest) return 1;
  fs::rename(out / "manifest.txt.tmp", out / "manifest.txt", ec);
  std::cout << "bm_prerender: " << listed.size() << " pictures of " << jobs.size() << " files at " << sizes.size()
            << " window sizes in " << out.string() << "\n";
  return ec ? 1 : 0;
}
