#pragma once
// LevelInput: builds the in-level input of a level scene — the weapon bar along the bottom row
// with the three main-target buttons in the left strip above it, the drag preview, the hover
// menus and the turret settings panel, the turret info panel, the help pages and their button —
// and wires them to InputMngr, HoverTurret, HoverMenuMngr, TurretPreInfMngr and HelpMngr.
//
// The bar's buttons are world sprites laid on the bottom row of the battlefield (their centres are
// the hit squares InputMngr tests), so they scale with the battlefield on every screen; their
// coin prices are labels on a canvas carried by the same object, which is Level.goMenuBottom. The
// level scene builder calls build() once, after the interface and the turret pools' sizes are
// known.

namespace engine {
class Scene;
}

class Level;
class LevelFile;

namespace scenes {

class LevelInput {
 public:
  // World y of the bar buttons' centres, and the spacing between them along x.
  static constexpr float fBarY = -4.5f;
  static constexpr float fBarStep = 1.1f;

  static void build(engine::Scene& scene, const LevelFile& lf, Level* level);
};

}  // namespace scenes
