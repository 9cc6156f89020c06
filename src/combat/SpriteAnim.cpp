#include "combat/SpriteAnim.h"

#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

void SpriteAnim::awake() {
  if (!spriteRenderer) spriteRenderer = gameObject()->getComponent<engine::SpriteRenderer>();
  // A rate of 0 would make the frame time infinite and a one-shot effect would never return to
  // its pool; such an animation keeps the 1 s default instead.
  if (fFps > 0.0f) fSpriteChangeTime = static_cast<float>(listSprite.size()) / fFps;
}

void SpriteAnim::StartGame(bool bOneTimeNew) {
  iSprite = 0;
  bOneTime = bOneTimeNew;
  fSpriteTime = 0.0f;
  ShowFrame();
}

void SpriteAnim::update() {
  if (Level::ins && Level::ins->bPaused) return;
  fSpriteTime += engine::Time::deltaTime();
  if (fSpriteTime <= fSpriteChangeTime) return;
  fSpriteTime -= fSpriteChangeTime;
  iSprite += 1;
  if (iSprite >= static_cast<int>(listSprite.size())) {
    iSprite = 0;
    if (bOneTime) {
      gameObject()->setActive(false);
      return;
    }
  }
  ShowFrame();
}

void SpriteAnim::ShowFrame() {
  if (!spriteRenderer || listSprite.empty()) return;
  spriteRenderer->setSprite(listSprite[static_cast<std::size_t>(iSprite)]);
}
