/*
 * Pairs each output file name with its kind, description and render function, and turns a kind
 * into the word the manifest prints. Nothing is rendered here: SoundBank::renderAll takes the
 * span, calls the render pointers from its worker threads and keeps pointers to the rows, which
 * writeAll and manifest later read for names and kinds.
 */
#include "synth/Recipes.h"

#include <array>

namespace synth {

// The views point at string literals, so they stay valid for the whole run. These words end up in
// manifest.txt, so changing one changes that file.
std::string_view kindName(SoundKind kind) {
  switch (kind) {
    case SoundKind::OneShot:
      return "oneshot";
    case SoundKind::Loop:
      return "loop";
    case SoundKind::Music:
      return "music";
  }
  // Reached just for a value outside the enumerators, such as a cast integer.
  return "?";
}

std::span<const Recipe> recipes() {
  using K = SoundKind;
  // Static because the returned span, and the Recipe pointers kept in RenderedSound, refer to
  // these rows after the call ends. The array size is deduced from the rows, so adding one needs
  // no count. Row order is also the order of the rendered results and of the manifest lines.
  static const std::array table = {
      Recipe{"explosion.wav", K::OneShot, "enemy destroyed: blast, falling boom, debris", recipe::explosion},
      Recipe{"rocket_launch.wav", K::OneShot, "rocket ignition and flight whoosh", recipe::rocketLaunch},
      Recipe{"plasma_shot.wav", K::OneShot, "plasma bolt: falling resonant zap", recipe::plasmaShot},
      Recipe{"ice_shot.wav", K::OneShot, "ice shot: glassy chimes and frost", recipe::iceShot},
      Recipe{"canon_shot.wav", K::OneShot, "cannon report with a metallic ring", recipe::canonShot},
      Recipe{"bomb_explosion.wav", K::OneShot, "the bomb weapon: big blast and rumble", recipe::bombExplosion},
      Recipe{"mine_explosion.wav", K::OneShot, "ground mine: trigger clank, sharp blast", recipe::mineExplosion},
      Recipe{"gas_release.wav", K::OneShot, "slowing gas: pressurised hiss", recipe::gasRelease},
      Recipe{"ui_click.wav", K::OneShot, "button press: short soft tick", recipe::uiClick},
      Recipe{"coin.wav", K::OneShot, "coins or reward: two-note chime", recipe::coin},
      Recipe{"star.wav", K::OneShot, "star earned: rising sparkle", recipe::star},
      Recipe{"turret_build.wav", K::OneShot, "turret placed: clunk, ratchet, clunk", recipe::turretBuild},
      Recipe{"turret_upgrade.wav", K::OneShot, "turret raised: rising whirr and ding", recipe::turretUpgrade},
      Recipe{"turret_sell.wav", K::OneShot, "turret sold: whoosh and coin cascade", recipe::turretSell},
      Recipe{"wave_start.wav", K::OneShot, "wave incoming: bugle call and snare ruff", recipe::waveStart},
      Recipe{"victory.wav", K::OneShot, "level won: brass fanfare", recipe::victory},
      Recipe{"defeat.wav", K::OneShot, "level lost: drooping brass", recipe::defeat},
      Recipe{"machine_gun_loop.wav", K::Loop, "machine-gun fire, 750 rounds a minute", recipe::machineGunLoop},
      Recipe{"tesla_loop.wav", K::Loop, "tesla arc: mains hum, crackle, zaps", recipe::teslaLoop},
      Recipe{"spray_loop.wav", K::Loop, "flame and acid spray: roaring hiss", recipe::sprayLoop},
      Recipe{"music_menu.wav", K::Music, "menu and map theme: calm, F major, 90 bpm", recipe::musicMenu},
      Recipe{"music_battle_1.wav", K::Music, "battle theme: tense, E minor, 126 bpm", recipe::musicBattle1},
      Recipe{"music_battle_2.wav", K::Music, "battle theme: sci-fi march, D minor, 140 bpm", recipe::musicBattle2},
  };
  return table;
}

}  // namespace synth
