#pragma once
// RasterCache: rasterised sprite pictures kept on disk, so that a scene's first frame reads the
// pixels it made on an earlier run instead of rasterising every SVG again.
//
// An entry is one picture at one pixel size, named by its source file's content key and the size
// ("<key>-<w>x<h>.px" in the cache directory): an edited file or a new scale simply misses. The
// entry holds a header (magic, size, key) and the ARGB pixels with their checksum; load() checks
// all of them and the file's length, so a damaged, truncated or foreign entry is a miss and the
// caller rasterises and stores it again. Entries are written to a private temporary name and
// renamed into place, so processes sharing a directory never read half an entry.
//
// The directory is set once at start-up (the app: `<data dir>/raster-cache`; the benchmarks: the
// build tree); none set, the cache is off. It is created on the first store.
//
// A second, read-only directory holds the pictures the build made (tools/prerender: every SVG of
// the art at the window sizes it was given, in the same entry format, with a manifest.txt naming
// each entry's file and size): `<asset root>/raster`. load() and contains() look there first and
// then in the writable directory; nothing is ever stored or trimmed there. So a player's first
// start at one of those sizes rasterises nothing. A store that fails
// is logged once ("RasterCache: cannot write …") and the run carries on without storing.
// Nothing is removed while a run uses the directory; trim() at start-up keeps it bounded. Called by
// SdlSpriteAtlas on the game thread.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

class RasterCache {
 public:
  static void setDirectory(std::filesystem::path dir);
  static const std::filesystem::path& directory();
  static bool enabled() { return !directory().empty(); }
  // The build's pictures; empty: none. Only used while the cache is enabled.
  static void setBuiltDirectory(std::filesystem::path dir);
  static const std::filesystem::path& builtDirectory();

  // A 64-bit key of bytes (a source file's content, a picture's pixels).
  static std::uint64_t hash(const void* data, std::size_t size, std::uint64_t seed = 0);
  // hash() over bytes that come in pieces: the same value as one call over them all.
  class Hasher {
   public:
    explicit Hasher(std::uint64_t seed);
    void update(const void* data, std::size_t size);
    std::uint64_t finish() const;

   private:
    void block(const unsigned char* p);
    std::uint64_t lane_[4];
    unsigned char pending_[32];
    std::size_t pendingSize_ = 0;
    std::uint64_t total_ = 0;
  };

  // Fills `pixels` (width × height ARGB words, rows packed) from the entry of `key` at that size;
  // false when there is none or it does not check out (then `pixels` holds nothing useful).
  static bool load(std::uint64_t key, int width, int height, std::uint32_t* pixels);
  // Where load() hands a picture's rows as it reads them, a strip of about 256 KiB at a time, so a
  // large picture goes straight to its page without a copy of it all in memory.
  class RowSink {
   public:
    // Rows `first` … first + count − 1, packed (width words each); valid during the call.
    virtual void rows(int first, int count, const std::uint32_t* pixels) = 0;

   protected:
    ~RowSink() = default;
  };
  // The same, strip by strip into `sink`. The checksum is known only at the end: on false the
  // sink may have had rows of a damaged entry, which the caller then overwrites.
  static bool load(std::uint64_t key, int width, int height, RowSink& sink);
  // Whether an entry of that name is there (its contents are checked only by load()).
  static bool contains(std::uint64_t key, int width, int height);
  // Keeps the picture for later runs; rows `pitch` bytes apart. False when it was not kept (the
  // cache is off, or writing failed). `report`: a failure is logged (once); worker threads, which
  // must not log, pass false. Safe from several threads once the directories are set.
  static bool store(std::uint64_t key, int width, int height, const std::uint32_t* pixels, int pitch,
                    bool report = true);

  // The entry's file in the writable directory, or in `in` when given.
  static std::filesystem::path entryPath(std::uint64_t key, int width, int height,
                                         const std::filesystem::path* in = nullptr);
  // The entry's file name ("<key>-<w>x<h>.px").
  static std::string entryName(std::uint64_t key, int width, int height);

  // Keeps the directory under `maxBytes`: when its entries take more, the ones written longest ago
  // (other window sizes, art since changed) go until half of it is left. Leftover temporary files
  // of a run that stopped mid-write go too. The app calls it once at start-up.
  static void trim(std::uintmax_t maxBytes);
  static constexpr std::uintmax_t kDefaultMaxBytes = std::uintmax_t{512} << 20;
};

}  // namespace engine
