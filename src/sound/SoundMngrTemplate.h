#pragma once
// SoundMngrTemplate: builds the game's one sound manager object with every audio source it plays,
// so that each scene builder (main menu, map, levels) adds it with one call. Whichever scene runs
// first keeps its manager for the whole run; the copies that later scenes build remove themselves
// at creation (see SoundMngr.h), so calling Create in every builder is both safe and required for
// any scene to be a valid first scene (a developer run may start straight in a level).
//
// The object, as built ("SoundMngr"): the sources below, then the SoundMngr component, which keeps
// pointers to them. Clips are the synthesised sounds in <assets>/sound (tools/synth/Recipes.cpp).
//
//   manager's name       clip                source                     voices  volume
//   listMusic, in order  music_menu          music stream, plays once     1     fVolumeMenu
//                        music_battle_1      music stream, plays once     1     fVolumeMenu
//                        music_battle_2      music stream, plays once     1     fVolumeMenu
//   audioMachGun         machine_gun_loop    loop                         1     0.45
//   audioTesla           tesla_loop          loop                         1     0.5
//   audioSpray           spray_loop          loop                         1     0.5
//   listRocket           rocket_launch       one-shot                     4     0.6
//   listPlasma           plasma_shot         one-shot                     3     0.55
//   listExplosion        explosion           one-shot                     4     0.7
//   listIce              ice_shot            one-shot                     3     0.5
//
// Tracks play once each and the manager's playlist moves on, so they are not looped here. The
// numbers of voices follow the sounds' lengths and how often they come: a rocket's whoosh lasts
// 2.2 s and stays with its rocket, an explosion 1.6 s at the rate enemies die in a dense wave, a
// plasma zap only 0.5 s. The loops sit a little below the one-shots, since they run for as long
// as the shooting lasts; the whole mix sits below the menu music.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class SoundMngrTemplate {
 public:
  static constexpr int iRocketVoices = 4;
  static constexpr int iPlasmaVoices = 3;
  static constexpr int iExplosionVoices = 4;
  static constexpr int iIceVoices = 3;

  // Adds the manager's object to `scene` while it is being built and returns it. The object
  // awakes once the scene's building is over: the first one then moves to the persistent scene,
  // a later scene's copy destroys itself, so keep no pointer to what this returns.
  static engine::GameObject* Create(engine::Scene& scene);
};
