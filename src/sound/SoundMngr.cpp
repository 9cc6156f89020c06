#include "sound/SoundMngr.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "level/Level.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "progression/US.h"

namespace {

// A playing track is looked at every 2 × kTrackCheckSec; an ended one is replaced within that.
constexpr float kTrackCheckSec = 3.0f;

// Stores one switch through the scene's save data. A scene without US can't store anything; the
// change then lasts only as long as the caller's own state.
void StoreSwitch(bool US::*pSwitch, bool bOn, std::string_view sOperation) {
  US* us = US::ins;
  if (!us) {
    engine::Log::write("SoundMngr:" + std::string(sOperation) + " -> US missing : switch not stored");
    return;
  }
  us->*pSwitch = bOn;
  us->SaveSettings();
}

}  // namespace

// ---- creation -------------------------------------------------------------------------------

void SoundMngr::awake() {
  if (ins != nullptr && ins != this) {
    // The first scene's manager goes on playing; this scene's copy leaves before it sounds.
    gameObject()->destroy();
    return;
  }
  ins = this;
  gameObject()->dontDestroyOnLoad();
}

void SoundMngr::onDestroy() {
  if (ins == this) ins = nullptr;
}

void SoundMngr::start() {
  for (engine::AudioSource* track : listMusic) {
    if (track) track->setEnabled(false);
  }
  iTrackNo = 0;
  if ((US::ins ? US::ins->bMusic : true) && !listMusic.empty()) {
    StartMusic();
    SetMusicVolume(fVolumeMenu);
  }
}

// ---- music ----------------------------------------------------------------------------------

bool SoundMngr::IsSoundEnabled() {
  if (!ins) return false;
  return US::ins ? US::ins->bMusic : true;
}

void SoundMngr::StartMusic() {
  if (!ins) return;
  StoreSwitch(&US::bMusic, true, "StartMusic");
  // One step back, so that the routine's first step starts the same track again.
  ins->iTrackNo -= 1;
  // A second start must not leave two playlists running side by side.
  ins->stopAllRoutines();
  ins->startRoutine(ins->MusicRoutine());
}

void SoundMngr::StopMusic() {
  if (!ins) return;
  StoreSwitch(&US::bMusic, false, "StopMusic");
  ins->stopAllRoutines();
  if (engine::AudioSource* track = ins->CurrentTrack()) {
    track->stop();
    track->setEnabled(false);
  }
}

engine::AudioSource* SoundMngr::CurrentTrack() const {
  if (iTrackNo < 0 || static_cast<std::size_t>(iTrackNo) >= listMusic.size()) return nullptr;
  return listMusic[static_cast<std::size_t>(iTrackNo)];
}

engine::Routine SoundMngr::MusicRoutine() {
  bool bChangeMusic = true;
  while (true) {
    if (iTrackNo >= 0) {
      engine::AudioSource* track = CurrentTrack();
      if (track && track->isPlaying()) {
        bChangeMusic = false;
        co_await engine::WaitSeconds(kTrackCheckSec);
        co_await engine::WaitSeconds(kTrackCheckSec);
        continue;
      }
      // Ended (or never started): make room for the next one.
      bChangeMusic = true;
      if (track) {
        track->stop();
        track->setEnabled(false);
      }
    }
    if (bChangeMusic && !listMusic.empty()) {
      iTrackNo += 1;
      if (static_cast<std::size_t>(iTrackNo) >= listMusic.size()) iTrackNo = 0;
      if (engine::AudioSource* next = CurrentTrack()) {
        next->setEnabled(true);
        next->play();
      }
      bChangeMusic = false;
    }
    co_await engine::WaitSeconds(kTrackCheckSec);
  }
}

void SoundMngr::SetMusicVolume(float fVolume) {
  if (!ins) return;
  if (engine::AudioSource* track = ins->CurrentTrack()) track->setVolume(fVolume);
}

// ---- sound effects switch -------------------------------------------------------------------

bool SoundMngr::SoundEffectOn() { return US::ins ? US::ins->bSoundEffect : true; }

void SoundMngr::StartSoundEffects() { StoreSwitch(&US::bSoundEffect, true, "StartSoundEffects"); }

void SoundMngr::StopSoundEffects() {
  if (!ins) return;
  StoreSwitch(&US::bSoundEffect, false, "StopSoundEffects");
}

// ---- looping weapon sounds ------------------------------------------------------------------

void SoundMngr::CheckLoop(engine::AudioSource* audio, int& iCount) {
  if (iCount <= 0) {
    iCount = 0;
    if (audio) audio->stop();
  } else if (audio && SoundEffectOn() && !audio->isPlaying()) {
    audio->play();
  }
}

void SoundMngr::StartLoop(engine::AudioSource* audio, int& iCount) {
  iCount += 1;
  if (audio && SoundEffectOn() && !audio->isPlaying()) CheckLoop(audio, iCount);
}

void SoundMngr::StopLoop(engine::AudioSource* audio, int& iCount) {
  iCount -= 1;
  CheckLoop(audio, iCount);
}

void SoundMngr::StopAllLoops() {
  for (engine::AudioSource* audio : {ins->audioMachGun, ins->audioTesla, ins->audioSpray}) {
    if (audio) audio->stop();
  }
}

void SoundMngr::StartMachineGun() {
  if (ins) StartLoop(ins->audioMachGun, ins->iMachGunCount);
}
void SoundMngr::StopMachineGun() {
  if (ins) StopLoop(ins->audioMachGun, ins->iMachGunCount);
}
void SoundMngr::StartTesla() {
  if (ins) StartLoop(ins->audioTesla, ins->iTeslaCount);
}
void SoundMngr::StopTesla() {
  if (ins) StopLoop(ins->audioTesla, ins->iTeslaCount);
}
void SoundMngr::StartSpray() {
  if (ins) StartLoop(ins->audioSpray, ins->iSprayCount);
}
void SoundMngr::StopSpray() {
  if (ins) StopLoop(ins->audioSpray, ins->iSprayCount);
}

void SoundMngr::StartGame() {
  if (!ins) return;
  ins->iMachGunCount = ins->iTeslaCount = ins->iSprayCount = 0;
  StopAllLoops();
}

void SoundMngr::update() {
  const Level* level = Level::ins;
  if (!level) return;
  if (level->bPaused || level->levelState != Level::LevelStates::Game) {
    StopAllLoops();
    return;
  }
  // Also what brings a loop back after a pause: the shares were kept, only the sound stopped.
  CheckLoop(audioMachGun, iMachGunCount);
  CheckLoop(audioTesla, iTeslaCount);
  CheckLoop(audioSpray, iSprayCount);
}

// ---- one-shot sounds ------------------------------------------------------------------------

engine::AudioSource* SoundMngr::PlayNext(const std::vector<engine::AudioSource*>& listVoice, int& iLast) {
  if (!SoundEffectOn() || listVoice.empty()) return nullptr;
  iLast += 1;
  if (iLast < 0 || static_cast<std::size_t>(iLast) >= listVoice.size()) iLast = 0;
  engine::AudioSource* voice = listVoice[static_cast<std::size_t>(iLast)];
  if (!voice || voice->isPlaying()) return nullptr;
  voice->play();
  return voice;
}

engine::AudioSource* SoundMngr::PlayRocket() { return ins ? PlayNext(ins->listRocket, ins->iLastRocket) : nullptr; }

engine::AudioSource* SoundMngr::PlayPlasma() { return ins ? PlayNext(ins->listPlasma, ins->iLastPlasma) : nullptr; }

void SoundMngr::PlayExplosion() {
  if (ins) PlayNext(ins->listExplosion, ins->iLastExplosion);
}

void SoundMngr::PlayIce() {
  if (ins) PlayNext(ins->listIce, ins->iLastIce);
}
