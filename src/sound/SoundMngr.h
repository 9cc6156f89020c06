#pragma once
// SoundMngr: music playlist and weapon sounds, surviving scene loads (static `ins`).
//
// So far only the face the level controller calls; the manager itself comes with the sound
// subsystem. Until then no scene creates one, `ins` stays null and callers skip it.

#include "platform/core/Component.h"

class SoundMngr : public engine::Component {
 public:
  static inline SoundMngr* ins = nullptr;
  static inline float fVolumeMenu = 0.8f;  // music volume outside play
  static inline float fVolumeGame = 0.4f;  // music volume during play

  void StartGame() {}
  bool IsSoundEnabled() const { return true; }
  void StopMusic() {}
  void StopSoundEffects() {}
  void StartMusic() {}
  void StartSoundEffects() {}
  void SetMusicVolume(float /*fVolume*/) {}
};
