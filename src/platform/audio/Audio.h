#pragma once
// Audio: where the audio sources find the back end of this run.
//
// One back end serves the whole process. It starts as a NullAudioBackend; the window run installs
// the SDL mixer back end before the first scene loads and puts the null one back when it ends.
// Every installation starts a new generation: a source still holding a voice of an earlier back
// end sees that and forgets the voice instead of handing a stale id to the new one. Game thread
// only.

#include <cstdint>
#include <memory>

namespace engine {

class AudioBackend;

class Audio {
 public:
  // Never null.
  static AudioBackend& backend();
  // Installs `backend` (nullptr: a fresh null back end) and returns the previous one, which the
  // caller may destroy once nothing plays on it any more.
  static std::unique_ptr<AudioBackend> setBackend(std::unique_ptr<AudioBackend> backend);
  static std::uint64_t generation();
};

}  // namespace engine
