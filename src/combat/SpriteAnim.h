#pragma once
// SpriteAnim: a sprite that plays a list of frames on its own, once or in a loop — the explosions
// of destroyed enemies and of exploding projectiles.
//
// A component of a pooled effect object, next to its SpriteRenderer. Whoever needs an explosion
// takes an object from the effect's pool, places it, activates it and calls StartGame(true); the
// animation plays once and deactivates its object, which returns it to its pool. StartGame(false)
// loops until someone deactivates the object. Frames advance on game time and hold while the level
// is paused.
//
// Each frame is shown for fSpriteChangeTime = (number of frames) ÷ fFps seconds — not 1 ÷ fFps —
// so a 7-frame explosion meant to show each frame for 1/20 s has fFps = 140. At most one frame is
// advanced per update, so a long frame never skips a picture.

#include <vector>

#include "platform/core/Component.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

class SpriteAnim : public engine::Component {
 public:
  // Rate setting (template data): see above for how it makes the frame time.
  float fFps = 30.0f;
  // The frames (template data).
  std::vector<const engine::Sprite*> listSprite;
  // The animation's own sprite; the template sets it, else it is looked up at awake.
  engine::SpriteRenderer* spriteRenderer = nullptr;
  // Current frame.
  int iSprite = 0;
  // Seconds per frame; worked out at awake (1 before).
  float fSpriteChangeTime = 1.0f;
  // Seconds spent in the current frame.
  float fSpriteTime = 0.0f;
  // Play once, then deactivate.
  bool bOneTime = false;

  // Starts from the first frame, which is shown at once (a pooled animation would otherwise open
  // with the last picture of its previous run).
  void StartGame(bool bOneTimeNew);

 protected:
  void awake() override;
  void update() override;

 private:
  void ShowFrame();
};
