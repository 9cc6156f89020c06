/*
 * Steps from chunk to chunk through a RIFF/WAVE file until it meets the data chunk, whose size
 * divided by the block size gives the frame count. The fmt chunk must come before it, as it
 * supplies that block size. ok becomes true only once the data is measured; the other exits go
 * through failure(), with a reason. Numbers are put together byte by byte, so the host's byte
 * order does not matter.
 */
#include "platform/audio/WavInfo.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint32_t le32(const unsigned char* p) {
  // Widening before the shift keeps a top byte of 0x80 or more out of an int's sign bit.
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t le16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

bool tagIs(const unsigned char* p, std::string_view tag) {
  return std::string_view(reinterpret_cast<const char*>(p), 4) == tag;
}

WavInfo failure(std::string error) {
  WavInfo info;
  info.error = std::move(error);
  return info;
}

}  // namespace

WavInfo readWavInfo(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return failure("no such file");
  const auto fileSize = static_cast<std::int64_t>(std::filesystem::file_size(file, ec));
  std::ifstream in(file, std::ios::binary);
  if (ec || !in) return failure("cannot read");

  std::array<unsigned char, 12> riff{};
  if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) || !tagIs(riff.data(), "RIFF") ||
      !tagIs(riff.data() + 8, "WAVE")) {
    return failure("not a RIFF/WAVE file");
  }

  WavInfo info;
  bool haveFormat = false;
  int blockAlign = 0;
  // The first chunk follows the 12 bytes of "RIFF", size and "WAVE".
  std::int64_t at = 12;
  // Chunks in any order; LIST, fact and the like are stepped over. Sizes are padded to even.
  while (at + 8 <= fileSize) {
    std::array<unsigned char, 8> head{};
    // Seeking to an absolute position makes it irrelevant how much of the previous chunk was read.
    in.seekg(at);
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) break;
    const std::int64_t size = le32(head.data() + 4);
    const std::int64_t body = at + 8;
    if (tagIs(head.data(), "fmt ")) {
      std::array<unsigned char, 40> fmt{};
      if (size < 16) return failure("fmt chunk too short");
      // A 16-byte chunk leaves the rest of fmt zero; one longer than 40 bytes is read only that
      // far.
      const auto want = static_cast<std::streamsize>(std::min<std::int64_t>(size, fmt.size()));
      if (!in.read(reinterpret_cast<char*>(fmt.data()), want)) return failure("truncated fmt chunk");
      std::uint16_t format = le16(fmt.data());
      // The sub-format's first two bytes, at offset 24, hold the real code, hence the minimum of
      // 26. A shorter chunk keeps 0xFFFE and is refused below.
      if (format == kFormatExtensible && size >= 26) format = le16(fmt.data() + 24);  // sub-format GUID
      info.channels = le16(fmt.data() + 2);
      info.sampleRate = static_cast<int>(le32(fmt.data() + 4));
      blockAlign = le16(fmt.data() + 12);
      info.bitsPerSample = le16(fmt.data() + 14);
      if (format != kFormatPcm && format != kFormatFloat) {
        return failure("unsupported WAV encoding " + std::to_string(format));
      }
      if (info.channels <= 0 || info.sampleRate <= 0 || blockAlign <= 0 || info.bitsPerSample <= 0) {
        return failure("bad fmt chunk");
      }
      haveFormat = true;
    } else if (tagIs(head.data(), "data")) {
      if (!haveFormat) return failure("data chunk before the fmt chunk");
      // With 1000 bytes left in the file and a block of 4, a claimed size of 5000 still gives 250
      // frames. A partial last frame is dropped by the division.
      const std::int64_t available = std::min(size, fileSize - body);
      info.frames = available / blockAlign;
      info.ok = true;
      return info;
    }
    // A size of 5 advances 8 + 6 bytes. Even an empty chunk advances 8, so the loop ends.
    at = body + size + (size & 1);
  }
  return failure(haveFormat ? "no data chunk" : "no fmt chunk");
}

}  // namespace engine
