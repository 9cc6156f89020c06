/*
 * Assembles the sound manager's object in two stages: the audio sources first, then the component
 * that plays them. Two helpers do the building, one adding a single source and the other a group
 * of voices over one clip. Plain pointers are gathered in locals and handed to the component at
 * the end, while the sources themselves stay components of the object. No sound is started here.
 */
#include "sound/SoundMngrTemplate.h"

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "sound/SoundMngr.h"

namespace {

constexpr float kVolumeMachGun = 0.45f;
constexpr float kVolumeTesla = 0.5f;
constexpr float kVolumeSpray = 0.5f;
constexpr float kVolumeRocket = 0.6f;
constexpr float kVolumePlasma = 0.55f;
constexpr float kVolumeExplosion = 0.7f;
constexpr float kVolumeIce = 0.5f;

engine::AudioSource* AddSource(engine::GameObject& go, std::string_view sClip, bool bLoop, float fVolume) {
  return go.addComponent<engine::AudioSource>(engine::AudioClip::load(sClip), bLoop, fVolume);
}

// Voices of one one-shot share their clip; each is its own source, so each can be busy alone.
std::vector<engine::AudioSource*> AddVoices(engine::GameObject& go, std::string_view sClip, int iVoices,
                                            float fVolume) {
  std::vector<engine::AudioSource*> listVoice;
  // The count must not be negative: the cast would turn it into a huge size.
  listVoice.reserve(static_cast<std::size_t>(iVoices));
  for (int i = 0; i < iVoices; ++i) listVoice.push_back(AddSource(go, sClip, false, fVolume));
  return listVoice;
}

}  // namespace

engine::GameObject* SoundMngrTemplate::Create(engine::Scene& scene) {
  engine::GameObject* go = scene.createObject("SoundMngr");

  std::vector<engine::AudioSource*> listMusic;
  // The order of these names is the playlist order, so the menu track is index 0, where iTrackNo
  // starts.
  for (std::string_view sTrack : {"music_menu", "music_battle_1", "music_battle_2"}) {
    engine::AudioSource* track = AddSource(*go, sTrack, false, SoundMngr::fVolumeMenu);
    track->setMusic(true);
    listMusic.push_back(track);
  }
  engine::AudioSource* audioMachGun = AddSource(*go, "machine_gun_loop", true, kVolumeMachGun);
  engine::AudioSource* audioTesla = AddSource(*go, "tesla_loop", true, kVolumeTesla);
  engine::AudioSource* audioSpray = AddSource(*go, "spray_loop", true, kVolumeSpray);
  auto listRocket = AddVoices(*go, "rocket_launch", iRocketVoices, kVolumeRocket);
  auto listPlasma = AddVoices(*go, "plasma_shot", iPlasmaVoices, kVolumePlasma);
  auto listExplosion = AddVoices(*go, "explosion", iExplosionVoices, kVolumeExplosion);
  auto listIce = AddVoices(*go, "ice_shot", iIceVoices, kVolumeIce);

  // Last, so that the sources are all in place when it awakes.
  auto* soundMngr = go->addComponent<SoundMngr>();
  // Filling the fields after addComponent works because the object awakes only when the scene's
  // building is over. Moving a vector hands over its pointers and leaves the sources where they
  // are.
  soundMngr->listMusic = std::move(listMusic);
  soundMngr->audioMachGun = audioMachGun;
  soundMngr->audioTesla = audioTesla;
  soundMngr->audioSpray = audioSpray;
  soundMngr->listRocket = std::move(listRocket);
  soundMngr->listPlasma = std::move(listPlasma);
  soundMngr->listExplosion = std::move(listExplosion);
  soundMngr->listIce = std::move(listIce);
  return go;
}
