/*
 * Builds the complete WAV image by appending to one byte vector, then hands that vector to a file
 * stream. The helpers append at the end and never seek back, so sizes are computed before the
 * header is written and the call order is the file layout.
 */
#include "synth/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace synth {
namespace {

// Shifting fixes the byte order whatever the host's; bits above the low 16 are dropped.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFFu));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFFu));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFFu);
  put16(out, v >> 16);
}

// The array size of 5 counts the literal's terminating null, which is not written.
void putTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Full scale is symmetric: 1.0 gives floor(32767.5) = 32767 and -1.0 gives floor(-32766.5) =
// -32767, so -32768 never occurs.
std::int16_t toPcm(float x) {
  const float clamped = std::clamp(x, -1.0f, 1.0f);
  return static_cast<std::int16_t>(std::floor(clamped * 32767.0f + 0.5f));
}

}  // namespace

std::vector<std::uint8_t> WavWriter::encode(const Buffer& buffer) {
  const auto channels = static_cast<std::uint32_t>(buffer.channels());
  const auto frames = static_cast<std::uint32_t>(buffer.frames());
  const std::uint32_t blockAlign = channels * 2;
  const std::uint32_t dataBytes = frames * blockAlign;

  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // Counts what follows this field: the 44-byte header less the 8 bytes of tag and size.
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, channels);
  put32(out, kSampleRate);
  put32(out, kSampleRate * blockAlign);
  put16(out, blockAlign);
  put16(out, 16);
  putTag(out, "data");
  put32(out, dataBytes);
  for (std::uint32_t i = 0; i < frames; ++i) {
    for (std::uint32_t c = 0; c < channels; ++c) {
      const auto sample = static_cast<std::uint16_t>(toPcm(buffer.channel(static_cast<int>(c))[i]));
      put16(out, sample);
    }
  }
  return out;
}

bool WavWriter::write(const std::filesystem::path& path, const Buffer& buffer, std::string& error) {
  const std::vector<std::uint8_t> bytes = encode(buffer);
  // Without binary mode, Windows would expand each 0x0A byte and corrupt the samples.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    error = "cannot open " + path.string() + " for writing";
    return false;
  }
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) {
    error = "could not write " + path.string();
    return false;
  }
  return true;
}

}  // namespace synth
