/*
 * Keeps rasterised pictures on disk, one file per key and size, each a header followed by packed
 * 32-bit pixels. Lookups try the built directory first and then the writable one; store() and
 * trim() touch the writable one alone. The checksum is seeded with the key and computed by Hasher,
 * whose result does not depend on how the data is cut into pieces, so store() can hash a picture
 * at once and loadEntry() strip by strip. Directories and the write-failure flag are shared by the
 * whole process.
 */
#include "platform/render/RasterCache.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"

namespace engine {
namespace {

constexpr std::array<char, 8> kMagic{'B', 'M', 'R', 'A', 'S', 'T', '0', '2'};

// Written and read as raw bytes, so the field order and sizes are the file format, in the
// machine's own byte order. 8 + 4 + 4 + 8 + 8 = 32 leaves no padding; the assertion below catches
// a change to that size.
struct Header {
  std::array<char, 8> magic;
  std::uint32_t width;
  std::uint32_t height;
  std::uint64_t key;
  std::uint64_t checksum;
};
static_assert(sizeof(Header) == 32);

// A static inside a function is built at its first use, so code running during static
// initialisation can call this too.
std::filesystem::path& dir() {
  static std::filesystem::path d;
  return d;
}
std::filesystem::path& builtDir() {
  static std::filesystem::path d;
  return d;
}
// Atomic because store() may run on several threads.
std::atomic<bool>& writeFailed() {
  static std::atomic<bool> failed{false};
  return failed;
}

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;

// r must lie between 1 and 63: at 0 the right shift would be by 64, which is undefined.
std::uint64_t rotl(std::uint64_t v, int r) { return (v << r) | (v >> (64 - r)); }
std::uint64_t round(std::uint64_t acc, std::uint64_t word) { return rotl(acc + word * kPrime2, 31) * kPrime1; }
std::uint64_t avalanche(std::uint64_t h) {
  h ^= h >> 33;
  h *= kPrime2;
  h ^= h >> 29;
  h *= kPrime1;
  return h ^ (h >> 32);
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

constexpr std::size_t kStripWords = 64 * 1024;  // 256 KiB of pixels read at a time

// Rows reach the sink before the checksum is known, so on false the sink may already hold some or
// all of a bad picture, and the caller must discard it.
bool loadEntry(const std::filesystem::path& file, std::uint64_t key, int width, int height,
               RasterCache::RowSink& sink) {
  File f(std::fopen(file.c_str(), "rb"));
  if (!f) return false;
  Header h{};
  if (std::fread(&h, sizeof h, 1, f.get()) != 1) return false;
  if (h.magic != kMagic || h.width != static_cast<std::uint32_t>(width) ||
      h.height != static_cast<std::uint32_t>(height) || h.key != key) {
    return false;
  }
  static std::vector<std::uint32_t> strip;  // game thread only; kept from picture to picture
  const auto w = static_cast<std::size_t>(width);
  // A width of 1000 gives 65536 / 1000 = 65 rows a strip; a row wider than a whole strip still
  // gets one.
  const int stripRows = static_cast<int>(std::max<std::size_t>(1, kStripWords / w));
  if (strip.size() < w * static_cast<std::size_t>(std::min(stripRows, height))) {
    strip.resize(w * static_cast<std::size_t>(std::min(stripRows, height)));
  }
  RasterCache::Hasher hasher(key);
  for (int first = 0; first < height; first += stripRows) {
    const int rows = std::min(stripRows, height - first);
    const std::size_t count = w * static_cast<std::size_t>(rows);
    if (std::fread(strip.data(), sizeof(std::uint32_t), count, f.get()) != count) return false;
    hasher.update(strip.data(), count * sizeof(std::uint32_t));
    sink.rows(first, rows, strip.data());
  }
  if (std::fgetc(f.get()) != EOF) return false;  // longer than its header says
  return hasher.finish() == h.checksum;
}

// Packs the rows into one picture.
struct IntoPixels final : RasterCache::RowSink {
  explicit IntoPixels(std::uint32_t* p, int w) : pixels(p), width(static_cast<std::size_t>(w)) {}
  void rows(int first, int count, const std::uint32_t* from) override {
    std::memcpy(pixels + static_cast<std::size_t>(first) * width, from,
                static_cast<std::size_t>(count) * width * sizeof(std::uint32_t));
  }
  std::uint32_t* pixels;
  std::size_t width;
};

}  // namespace

void RasterCache::setDirectory(std::filesystem::path d) {
  dir() = std::move(d);
  // A new directory gets its own chance: without this reset, one earlier failure would keep
  // store() off for good.
  writeFailed() = false;
}

const std::filesystem::path& RasterCache::directory() { return dir(); }

void RasterCache::setBuiltDirectory(std::filesystem::path d) { builtDir() = std::move(d); }

const std::filesystem::path& RasterCache::builtDirectory() { return builtDir(); }

RasterCache::Hasher::Hasher(std::uint64_t seed)
    : lane_{seed + kPrime1 + kPrime2, seed + kPrime2, seed, seed - kPrime1}, pending_{} {}

void RasterCache::Hasher::block(const unsigned char* p) {
  for (int l = 0; l < 4; ++l) {
    std::uint64_t w;
    std::memcpy(&w, p + 8 * l, 8);
    lane_[l] = (lane_[l] ^ w) * kPrime1;  // one multiply per word: bijective, so every bit counts
  }
}

void RasterCache::Hasher::update(const void* data, std::size_t size) {
  // Four independent lanes over 32-byte blocks (the pixels of a large picture go by at a few
  // instructions per block); what is left of a block waits for the next piece.
  const auto* p = static_cast<const unsigned char*>(data);
  total_ += size;
  // Fill up the block left over from the last call first. After 40 bytes, 8 are waiting; 30 more
  // give 24 to complete that block and leave 6 waiting.
  if (pendingSize_ > 0) {
    const std::size_t take = std::min(size, sizeof pending_ - pendingSize_);
    std::memcpy(pending_ + pendingSize_, p, take);
    pendingSize_ += take;
    p += take;
    size -= take;
    if (pendingSize_ < sizeof pending_) return;
    block(pending_);
    pendingSize_ = 0;
  }
  for (; size >= 32; p += 32, size -= 32) block(p);
  std::memcpy(pending_, p, size);
  pendingSize_ = size;
}

std::uint64_t RasterCache::Hasher::finish() const {
  // The lanes, then the tail word by word and byte by byte.
  std::uint64_t h = rotl(lane_[0], 1) + rotl(lane_[1], 7) + rotl(lane_[2], 12) + rotl(lane_[3], 18);
  h += total_;
  std::size_t i = 0;
  // A tail of 13 bytes goes in as one word and five single bytes. Nothing is changed here, so
  // update() may go on afterwards.
  for (; i + 8 <= pendingSize_; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, pending_ + i, 8);
    h = rotl(h ^ round(0, w), 27) * kPrime1 + kPrime2;
  }
  for (; i < pendingSize_; ++i) h = rotl(h ^ (pending_[i] * kPrime1), 11) * kPrime2;
  return avalanche(h);
}

std::uint64_t RasterCache::hash(const void* data, std::size_t size, std::uint64_t seed) {
  Hasher hasher(seed);
  hasher.update(data, size);
  return hasher.finish();
}

std::string RasterCache::entryName(std::uint64_t key, int width, int height) {
  char name[64];
  // Key 0x2a at 640 × 480 gives "000000000000002a-640x480.px". The zero padding keeps the key at
  // 16 digits.
  std::snprintf(name, sizeof name, "%016llx-%dx%d.px", static_cast<unsigned long long>(key), width, height);
  return name;
}

std::filesystem::path RasterCache::entryPath(std::uint64_t key, int width, int height,
                                             const std::filesystem::path* in) {
  return (in ? *in : dir()) / entryName(key, width, height);
}

bool RasterCache::contains(std::uint64_t key, int width, int height) {
  if (!enabled() || width <= 0 || height <= 0) return false;
  const std::string name = entryName(key, width, height);
  // Only presence and read permission are checked, so load() can still fail on an entry found
  // here.
  if (!builtDir().empty() && ::access((builtDir() / name).c_str(), R_OK) == 0) return true;
  return ::access((dir() / name).c_str(), R_OK) == 0;
}

bool RasterCache::load(std::uint64_t key, int width, int height, std::uint32_t* pixels) {
  // The caller's buffer must hold width × height pixels, without gaps between rows.
  IntoPixels sink(pixels, width);
  return load(key, width, height, sink);
}

bool RasterCache::load(std::uint64_t key, int width, int height, RowSink& sink) {
  if (!enabled() || width <= 0 || height <= 0) return false;
  const std::string name = entryName(key, width, height);
  // A damaged entry of the build's is passed over for the writable one, which a run stores after
  // such a miss.
  if (!builtDir().empty() && loadEntry(builtDir() / name, key, width, height, sink)) return true;
  return loadEntry(dir() / name, key, width, height, sink);
}

bool RasterCache::store(std::uint64_t key, int width, int height, const std::uint32_t* pixels, int pitch,
                        bool report) {
  if (!enabled() || writeFailed() || width <= 0 || height <= 0) return false;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
  const auto* bytes = reinterpret_cast<const unsigned char*>(pixels);
  Header h{kMagic, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), key, 0};
  // The pitch is in bytes: at a width of 100 a packed row is 400, and with a pitch of 512 the
  // other 112 must stay out of both hash and file.
  if (static_cast<std::size_t>(pitch) == rowBytes) {
    h.checksum = hash(pixels, rowBytes * static_cast<std::size_t>(height), key);
  } else {
    // Rows with gaps between them: the checksum is over the packed rows, as load() reads them.
    std::string packed;
    packed.reserve(rowBytes * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
      packed.append(reinterpret_cast<const char*>(bytes + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch)),
                    rowBytes);
    }
    h.checksum = hash(packed.data(), packed.size(), key);
  }

  const std::filesystem::path target = entryPath(key, width, height);
  static std::atomic<int> serial{0};  // the prerender tool stores from several threads
  // The process id and the serial number keep writers off each other's temporary file. It sits
  // beside the target, so the rename stays within one file system and readers never find a
  // half-written entry under the final name.
  std::filesystem::path temp = target;
  temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
  std::error_code ec;
  // An error here is not looked at: if the directory is not there, the open below fails and takes
  // the same path.
  std::filesystem::create_directories(dir(), ec);
  bool ok = false;
  {
    // The inner scope closes the file before it is renamed or removed.
    File f(std::fopen(temp.c_str(), "wb"));
    if (f) {
      ok = std::fwrite(&h, sizeof h, 1, f.get()) == 1;
      for (int y = 0; ok && y < height; ++y) {
        ok = std::fwrite(bytes + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch), 1, rowBytes,
                         f.get()) == rowBytes;
      }
      // FileCloser drops the result of fclose, so flushing here is what brings a late write error
      // to light, such as a full disk.
      ok = std::fflush(f.get()) == 0 && ok;
    }
  }
  if (ok) {
    std::filesystem::rename(temp, target, ec);
    ok = !ec;
  }
  if (!ok) {
    std::filesystem::remove(temp, ec);
    // A worker's failure stops nobody: the game thread finds out for itself and says so once.
    if (report && !writeFailed().exchange(true)) {
      // exchange() returns the old value, so of several reporting threads just one logs. From then
      // on store() returns at once until setDirectory() is called.
      Log::error("RasterCache", "cannot write " + target.string() + "; pictures of this run are not kept");
    }
  }
  return ok;
}

// Nothing is evicted up to maxBytes; beyond it, the oldest entries go until half is left. With a
// limit of 100 MB, 120 MB shrinks to 50 MB or less, so the next few stores do not trigger another
// eviction.
void RasterCache::trim(std::uintmax_t maxBytes) {
  if (!enabled()) return;
  struct Entry {
    std::filesystem::path path;
    std::filesystem::file_time_type written;
    std::uintmax_t bytes;
  };
  std::vector<Entry> entries;
  std::uintmax_t total = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir(), ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::filesystem::path& path = it->path();
    const std::string name = path.filename().string();
    // store()'s temporary files go whatever the total is. This has to precede the extension test,
    // which would skip them, as their extension is not ".px".
    if (name.find(".px.tmp") != std::string::npos) {
      std::filesystem::remove(path, ec);
      continue;
    }
    if (path.extension() != ".px") continue;  // not ours: left alone
    Entry e{path, it->last_write_time(ec), it->file_size(ec)};
    if (ec) continue;
    total += e.bytes;
    entries.push_back(std::move(e));
  }
  if (total <= maxBytes) return;
  // Age is the time of writing; load() does not renew it, so an entry in frequent use can go as
  // well.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.written < b.written; });
  for (const Entry& e : entries) {
    if (total <= maxBytes / 2) break;
    // Only a file really removed lowers the total, so a failed removal makes the loop go on to
    // newer entries.
    if (std::filesystem::remove(e.path, ec)) total -= e.bytes;
  }
}

}  // namespace engine
