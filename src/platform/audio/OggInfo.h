#pragma once
// OggInfo: what an Ogg Vorbis file says about its sound — sample rate, channels and how many
// frames it holds — read without decoding a sample.
//
// The browser build ships its sounds as Ogg Vorbis where the desktop has WAV; AudioClip reads this
// when such a clip is first asked for, so that every back end knows how long it lasts. The rate
// and channels come from the Vorbis identification header at the start of the first page; the
// frame count is the granule position of the stream's last page, found by searching back from the
// end of the file. The result is a WavInfo (bitsPerSample 0: the file is compressed); a file that
// cannot be trusted gives ok == false and a short reason the caller logs with the file's path.

#include <filesystem>

#include "platform/audio/WavInfo.h"

namespace engine {

WavInfo readOggInfo(const std::filesystem::path& file);

}  // namespace engine
