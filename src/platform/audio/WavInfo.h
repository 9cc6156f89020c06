#pragma once
// WavInfo: what the header of a RIFF/WAVE file says about its sound — sample rate, channels,
// sample size and how many frames the data holds — read without decoding a sample.
//
// AudioClip reads it when a clip is first asked for, so that every back end, also the null one
// that only pretends to play, knows how long a clip lasts. Only the chunk headers are read; the
// data chunk is measured, not loaded. A header that cannot be trusted gives ok == false and a
// short reason the caller logs with the file's path.

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

struct WavInfo {
  bool ok = false;
  std::string error;  // why not ok: "no such file", "not a RIFF/WAVE file", ...
  int sampleRate = 0;
  int channels = 0;
  int bitsPerSample = 0;
  std::int64_t frames = 0;
  double seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

// Plain PCM (8 to 32 bits), IEEE float and their extensible variants are accepted; compressed
// encodings are refused, since their length cannot be read from the data size. A data chunk
// longer than the file (a writer that never came back to patch the size) is measured up to the
// end of the file.
WavInfo readWavInfo(const std::filesystem::path& file);

}  // namespace engine
