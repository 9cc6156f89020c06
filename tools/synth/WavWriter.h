#pragma once
// WavWriter: turns a finished Buffer into a 16-bit PCM RIFF/WAVE file.
//
// Called by the sound bank once per sound. Samples are clamped to [-1, 1] and rounded to the
// nearest step; there is no dither, so equal buffers give equal bytes.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "synth/Buffer.h"

namespace synth {

class WavWriter {
 public:
  // The whole file in memory: a 44-byte header followed by interleaved little-endian samples.
  static std::vector<std::uint8_t> encode(const Buffer& buffer);
  // Writes `encode(buffer)` to `path`; on failure returns false and says why in `error`.
  static bool write(const std::filesystem::path& path, const Buffer& buffer, std::string& error);
};

}  // namespace synth
