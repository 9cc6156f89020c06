// Pictures kept on disk between runs: what was stored comes back, and an entry that does not check
// out (damaged, cut short, grown, of another picture) is a miss that a new store mends.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/RasterCache.h"

namespace {

using engine::RasterCache;
namespace fs = std::filesystem;

// The cache directory is static state of RasterCache, so each test points it at a folder of its
// own, named after the test, and resets it afterwards.
class RasterCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("bm_raster_cache_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier run that was cut off may have left entries here, and a leftover would turn an
    // expected miss into a hit.
    fs::remove_all(dir_);
    RasterCache::setDirectory(dir_);
    // Gives the pixels varied values with the top byte set, so that shifted or swapped data would
    // show: pixel 0 is 0xFF000000, pixel 1 is 0xFF3779B1.
    for (std::size_t i = 0; i < picture_.size(); ++i) picture_[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u);
  }
  void TearDown() override {
    RasterCache::setDirectory({});
    fs::remove_all(dir_);
  }
  // Width and height differ on purpose, since a mix-up of the two would go unnoticed with a square
  // picture.
  static constexpr int kW = 7;
  static constexpr int kH = 5;
  static constexpr std::uint64_t kKey = 0x1234abcd5678ef00ull;
  fs::path dir_;
  std::vector<std::uint32_t> picture_ = std::vector<std::uint32_t>(kW * kH);
};

TEST_F(RasterCacheTest, WhatWasStoredComesBackOnlyForItsKeyAndSize) {
  std::vector<std::uint32_t> out(kW * kH, 0);
  EXPECT_FALSE(RasterCache::load(kKey, kW, kH, out.data()));
  // The last argument is the distance between rows in bytes, here 7 * 4 = 28, so the rows follow
  // each other without a gap.
  RasterCache::store(kKey, kW, kH, picture_.data(), kW * 4);
  ASSERT_TRUE(RasterCache::load(kKey, kW, kH, out.data()));
  EXPECT_EQ(out, picture_);
  EXPECT_FALSE(RasterCache::load(kKey + 1, kW, kH, out.data()));
  std::vector<std::uint32_t> other(kH * kW);
  // 5 x 7 has the same 35 pixels as 7 x 5, so the amount of data alone could not tell the two
  // apart.
  EXPECT_FALSE(RasterCache::load(kKey, kH, kW, other.data()));
}

TEST_F(RasterCacheTest, RowsWithGapsAreStoredPacked) {
  // Rows are 10 words apart but hold 7 pixels; the 3 spare words keep the fill value, which would
  // turn up in the loaded picture if the gaps were stored.
  constexpr int kPitchWords = kW + 3;
  std::vector<std::uint32_t> wide(kPitchWords * kH, 0xDEADBEEFu);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) wide[y * kPitchWords + x] = picture_[y * kW + x];
  }
  RasterCache::store(kKey, kW, kH, wide.data(), kPitchWords * 4);
  std::vector<std::uint32_t> out(kW * kH, 0);
  ASSERT_TRUE(RasterCache::load(kKey, kW, kH, out.data()));
  EXPECT_EQ(out, picture_);
}

TEST_F(RasterCacheTest, AnEntryThatDoesNotCheckOutIsAMissAndIsRebuilt) {
  engine::Log::setQuiet(true);
  const fs::path entry = RasterCache::entryPath(kKey, kW, kH);
  auto edit = [&entry](const std::function<void(std::string&)>& change) {
    std::string bytes;
    {
      // The inner block closes the reading stream before the same file is opened for writing.
      std::ifstream in(entry, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    change(bytes);
    // The unnamed stream is destroyed at the end of this statement, so the bytes are in the file
    // before the next load. Truncating matters for the shortened cases, which would otherwise keep
    // their old tail.
    std::ofstream(entry, std::ios::binary | std::ios::trunc) << bytes;
  };
  // An intact entry is a 32-byte header and 7 * 5 * 4 = 140 bytes of pixels, 172 in all. Byte size
  // - 9 = 163 therefore lies among the pixels, while offsets 0, 8, 16 and 24 hit the magic, width,
  // key and checksum.
  const struct {
    const char* what;
    std::function<void(std::string&)> change;
  } damage[] = {
      {"a pixel changed", [](std::string& b) { b[b.size() - 9] ^= 0x01; }},
      {"cut short", [](std::string& b) { b.resize(b.size() - 4); }},
      {"a byte more", [](std::string& b) { b.push_back('x'); }},
      {"header only", [](std::string& b) { b.resize(32); }},
      {"empty", [](std::string& b) { b.clear(); }},
      {"another magic", [](std::string& b) { b[0] = 'X'; }},
      {"another width in the header", [](std::string& b) { b[8] = static_cast<char>(kW + 1); }},
      {"another key in the header", [](std::string& b) { b[16] ^= 0x40; }},
      {"the checksum changed", [](std::string& b) { b[24] ^= 0x02; }},
  };
  for (const auto& d : damage) {
    SCOPED_TRACE(d.what);
    RasterCache::store(kKey, kW, kH, picture_.data(), kW * 4);
    edit(d.change);
    std::vector<std::uint32_t> out(kW * kH, 0);
    EXPECT_FALSE(RasterCache::load(kKey, kW, kH, out.data()));
    // Storing under the same key must replace the damaged file; the load after it proves that the
    // entry is usable again.
    RasterCache::store(kKey, kW, kH, picture_.data(), kW * 4);
    ASSERT_TRUE(RasterCache::load(kKey, kW, kH, out.data()));
    EXPECT_EQ(out, picture_);
  }
  // Nothing but the entry is left behind (no temporary files).
  int files = 0;
  for (const auto& f : fs::directory_iterator(dir_)) files += f.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1);
}

TEST_F(RasterCacheTest, TrimKeepsTheNewestEntriesAndOnlyTouchesItsOwnFiles) {
  // 32 + 140 = 172 bytes for each entry, the unit in which the limits below are given.
  const std::uintmax_t entryBytes = 32 + kW * kH * 4;
  const auto now = fs::file_time_type::clock::now();
  for (int i = 0; i < 6; ++i) {
    RasterCache::store(kKey + static_cast<std::uint64_t>(i), kW, kH, picture_.data(), kW * 4);
    // Written an hour apart, entry 0 the oldest.
    fs::last_write_time(RasterCache::entryPath(kKey + static_cast<std::uint64_t>(i), kW, kH),
                        now - std::chrono::hours(6 - i));
  }
  // The first limit equals the six entries exactly, 6 * 172 = 1032, so they survive only if the
  // bytes of this foreign file do not count.
  std::ofstream(dir_ / "notes.txt") << "kept";
  std::ofstream(dir_ / "0123-7x5.px.tmp99-1") << "half written";

  RasterCache::trim(6 * entryBytes);  // within the limit: only the leftover temporary file goes
  EXPECT_FALSE(fs::exists(dir_ / "0123-7x5.px.tmp99-1"));
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(fs::exists(RasterCache::entryPath(kKey + i, kW, kH))) << i;

  RasterCache::trim(5 * entryBytes);  // over it: down to half, the oldest first
  std::vector<std::uint32_t> out(kW * kH);
  for (int i = 0; i < 6; ++i) {
    // The limit of 860 is exceeded by 1032, so trimming goes down to 430 or less. Three entries
    // would take 516, two take 344, which leaves the newest two, 4 and 5.
    EXPECT_EQ(RasterCache::load(kKey + static_cast<std::uint64_t>(i), kW, kH, out.data()), i >= 4) << i;
  }
  EXPECT_TRUE(fs::exists(dir_ / "notes.txt"));
}

TEST(RasterCacheHash, EveryByteAndTheLengthCount) {
  std::vector<unsigned char> bytes(100);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 1);
  const std::uint64_t base = RasterCache::hash(bytes.data(), bytes.size());
  // A change in a 32-byte block, in the word tail, in the byte tail, and the seed all give another key.
  for (std::size_t at : {0u, 31u, 64u, 95u, 99u}) {
    auto changed = bytes;
    changed[at] ^= 0x10;
    EXPECT_NE(RasterCache::hash(changed.data(), changed.size()), base) << "byte " << at;
  }
  EXPECT_NE(RasterCache::hash(bytes.data(), bytes.size() - 1), base);
  EXPECT_NE(RasterCache::hash(bytes.data(), bytes.size(), 1), base);
  EXPECT_EQ(RasterCache::hash(bytes.data(), bytes.size()), base);
}

TEST(RasterCacheHash, BytesInPiecesHashAsInOneGo) {
  std::vector<unsigned char> bytes(1000);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>((i * 131u) ^ (i >> 3));
  const std::size_t lengths[] = {0, 1, 7, 31, 32, 33, 64, 100, 999, 1000};
  const std::size_t pieces[] = {1, 5, 32, 33, 250};
  // The lengths lie on and around multiples of 32, and pieces such as 5 or 33 end off those
  // borders, so the hasher must carry unfinished data from one update to the next.
  for (const std::size_t length : lengths) {
    const std::uint64_t whole = RasterCache::hash(bytes.data(), length, 42);
    for (const std::size_t piece : pieces) {
      RasterCache::Hasher hasher(42);
      // The last piece is cut to what remains: 100 bytes in pieces of 33 are 33, 33, 33 and 1. For
      // length 0 there is no update at all, and finish() must still match the hash of no bytes.
      for (std::size_t at = 0; at < length; at += piece) hasher.update(bytes.data() + at, std::min(piece, length - at));
      EXPECT_EQ(hasher.finish(), whole) << length << " bytes in pieces of " << piece;
    }
  }
  EXPECT_NE(RasterCache::hash(bytes.data(), 1000, 42), RasterCache::hash(bytes.data(), 1000, 43));
}

}  // namespace
