#pragma once
// TurretFlash: the muzzle flash of a machine-gun turret (Gun, Mach, Gaus, Laser) — the picture of
// the turret's current level, a different burst each time it lights.
//
// A component on the turret's flash object (Turret.goGunShoot), next to its SpriteRenderer; the
// turret template builds it with the flash frames of each level. The turret blinks the flash by
// activating and deactivating that object while it fires, and places and turns it at the muzzle;
// every time the object lights, this shows the next frame of the level the turret is at, so
// twin and triple barrels flash on every barrel and the blink crackles instead of repeating one
// picture. Nothing here runs per frame.

#include <array>
#include <vector>

#include "combat/TurUpgMngr.h"
#include "platform/core/Component.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

class Turret;

class TurretFlash : public engine::Component {
 public:
  // The turret whose level picks the frames (template data).
  Turret* turret = nullptr;
  // Flash frames of levels 0, 1 and 2 (template data); an empty level uses level 0's.
  std::array<std::vector<const engine::Sprite*>, TurUpgMngr::iTurretLevelCount> listSpriteLevel;
  // The flash's own sprite; the template sets it, else it is looked up at awake.
  engine::SpriteRenderer* spriteRenderer = nullptr;
  // The frame shown last.
  int iFrame = -1;

 protected:
  void awake() override;
  void onEnable() override;
};
