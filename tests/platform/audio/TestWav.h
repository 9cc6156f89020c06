#pragma once
// Tiny WAV files written by the tests themselves, in the shapes real writers produce: plain PCM,
// float, the extensible header, extra chunks before the data, sizes never patched.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace testing_support {

struct WavSpec {
  int sampleRate = 8000;
  int channels = 1;
  int bitsPerSample = 16;
  std::int64_t frames = 800;
  std::uint16_t encoding = 1;  // 1 PCM, 3 float, others refused
  bool extensible = false;     // 0xFFFE header with the encoding in the sub-format
  bool chunksBeforeFmt = false;  // a LIST chunk (odd size, padded) ahead of everything
  bool dataBeforeFmt = false;
  bool noData = false;
  std::int64_t declaredDataSize = -1;  // -1: the true size
  int blockAlignOverride = -1;
};

inline void put16(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

inline void put32(std::string& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

inline std::string wavBytes(const WavSpec& spec) {
  const int blockAlign = spec.blockAlignOverride >= 0 ? spec.blockAlignOverride : spec.channels * spec.bitsPerSample / 8;
  std::string fmt;
  put16(fmt, spec.extensible ? 0xFFFE : spec.encoding);
  put16(fmt, static_cast<std::uint32_t>(spec.channels));
  put32(fmt, static_cast<std::uint32_t>(spec.sampleRate));
  put32(fmt, static_cast<std::uint32_t>(spec.sampleRate * blockAlign));
  put16(fmt, static_cast<std::uint32_t>(blockAlign));
  put16(fmt, static_cast<std::uint32_t>(spec.bitsPerSample));
  if (spec.extensible) {
    put16(fmt, 22);
    put16(fmt, static_cast<std::uint32_t>(spec.bitsPerSample));
    put32(fmt, 0);  // channel mask
    put16(fmt, spec.encoding);
    fmt += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  }

  // A quiet 440 Hz tone, so that a mixer that decodes it has real samples to chew on.
  std::string data;
  for (std::int64_t i = 0; i < spec.frames; ++i) {
    const double v = 0.1 * std::sin(2.0 * 3.14159265358979 * 440.0 * static_cast<double>(i) / spec.sampleRate);
    const auto s16 = static_cast<std::uint32_t>(static_cast<std::int32_t>(v * 32767.0));
    for (int c = 0; c < spec.channels; ++c) {
      if (spec.encoding == 3) {
        const float f = static_cast<float>(v);
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        put32(data, bits);
      } else if (spec.bitsPerSample == 8) {
        data.push_back(static_cast<char>(((s16 >> 8) + 128) & 0xFF));
      } else {
        data.append(static_cast<std::size_t>(spec.bitsPerSample / 8 - 2), '\0');  // low bytes of 24/32 bit
        put16(data, s16 & 0xFFFF);
      }
    }
  }

  std::string chunks;
  auto chunk = [&chunks](const char* tag, const std::string& body, std::int64_t declared = -1) {
    chunks += std::string(tag, 4);
    put32(chunks, static_cast<std::uint32_t>(declared >= 0 ? declared : static_cast<std::int64_t>(body.size())));
    chunks += body;
    if (body.size() % 2 == 1) chunks.push_back('\0');
  };
  if (spec.chunksBeforeFmt) chunk("LIST", "INFOISFT\x05\x00\x00\x00synth");  // 21 bytes: padded
  if (spec.dataBeforeFmt) chunk("data", data);
  chunk("fmt ", fmt);
  if (!spec.noData && !spec.dataBeforeFmt) chunk("data", data, spec.declaredDataSize);

  std::string out = "RIFF";
  put32(out, static_cast<std::uint32_t>(4 + chunks.size()));
  out += "WAVE";
  return out + chunks;
}

inline void writeFile(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// A fresh directory under the system's temporary one, removed again with the object.
class TempDir {
 public:
  explicit TempDir(const std::string& tag)
      : path_(std::filesystem::temp_directory_path() / ("bm-" + tag + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
