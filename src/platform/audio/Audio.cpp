/*
 * Holds the process's one sound back end together with its generation number, both created on
 * first use; setBackend() changes the two together.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/AudioBackend.h"
#include "platform/audio/NullAudioBackend.h"

namespace engine {
namespace {

struct Installed {
  std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
  std::uint64_t generation = 1;
};

Installed& installed() {
  static Installed s;
  return s;
}

}  // namespace

AudioBackend& Audio::backend() { return *installed().backend; }

std::unique_ptr<AudioBackend> Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
  Installed& s = installed();
  // Substituted first, since backend() dereferences the pointer unchecked.
  if (!backend) backend = std::make_unique<NullAudioBackend>();
  std::unique_ptr<AudioBackend> previous = std::move(s.backend);
  s.backend = std::move(backend);
  // Raised for a nullptr install too.
  ++s.generation;
  return previous;
}

std::uint64_t Audio::generation() { return installed().generation; }

}  // namespace engine
