#include "platform/audio/OggInfo.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// An Ogg page header: "OggS", version, type, granule position (8), serial (4), sequence (4),
// checksum (4), segment count, then the segment table.
constexpr std::size_t kPageHeader = 27;
// Vorbis identification packet: type 1, "vorbis", version (4), channels (1), rate (4), ...
constexpr std::size_t kIdentification = 30;
// A page is at most 27 + 255 + 255 * 255 bytes.
constexpr std::int64_t kMaxPage = 65307;

std::uint64_t le(const unsigned char* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

WavInfo failure(std::string error) {
  WavInfo info;
  info.error = std::move(error);
  return info;
}

bool isPage(const unsigned char* p) {
  return std::string_view(reinterpret_cast<const char*>(p), 4) == "OggS" && p[4] == 0;
}

}  // namespace

WavInfo readOggInfo(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return failure("no such file");
  const auto fileSize = static_cast<std::int64_t>(std::filesystem::file_size(file, ec));
  std::ifstream in(file, std::ios::binary);
  if (ec || !in) return failure("cannot read");

  std::vector<unsigned char> head(static_cast<std::size_t>(std::min<std::int64_t>(fileSize, kMaxPage)));
  if (!in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size())) ||
      head.size() < kPageHeader || !isPage(head.data())) {
    return failure("not an Ogg file");
  }
  const std::size_t segments = head[26];
  const std::size_t packet = kPageHeader + segments;
  if (head.size() < packet + kIdentification || head[packet] != 1 ||
      std::string_view(reinterpret_cast<const char*>(&head[packet + 1]), 6) != "vorbis") {
    return failure("not an Ogg Vorbis file");
  }
  WavInfo info;
  info.channels = head[packet + 11];
  info.sampleRate = static_cast<int>(le(&head[packet + 12], 4));
  if (info.channels <= 0 || info.sampleRate <= 0) return failure("bad Vorbis header");

  // Walk the pages by their segment tables to the last one; a page's granule position counts the
  // frames decoded by the end of the last packet that ends on it (-1: none ends there).
  std::int64_t at = 0;
  std::uint64_t granule = ~std::uint64_t{0};
  unsigned char page[kPageHeader + 255];
  while (at < fileSize) {
    in.seekg(at);
    if (fileSize - at < static_cast<std::int64_t>(kPageHeader) ||
        !in.read(reinterpret_cast<char*>(page), kPageHeader) || !isPage(page)) {
      return failure("broken Ogg page");
    }
    const std::size_t count = page[26];
    if (!in.read(reinterpret_cast<char*>(page + kPageHeader), static_cast<std::streamsize>(count))) {
      return failure("broken Ogg page");
    }
    std::int64_t body = 0;
    for (std::size_t i = 0; i < count; ++i) body += page[kPageHeader + i];
    at += static_cast<std::int64_t>(kPageHeader + count) + body;
    if (at > fileSize) return failure("broken Ogg page");
    const std::uint64_t pageGranule = le(page + 6, 8);
    if (pageGranule != ~std::uint64_t{0}) granule = pageGranule;
  }
  if (granule == ~std::uint64_t{0} || granule == 0) return failure("no audio");
  info.frames = static_cast<std::int64_t>(granule);
  info.ok = true;
  return info;
}

}  // namespace engine
