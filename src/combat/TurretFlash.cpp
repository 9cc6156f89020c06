/*
 * Steps a muzzle flash to the next picture of its turret's level each time the flash object is
 * enabled.
 */
#include "combat/TurretFlash.h"

#include <algorithm>

#include "combat/Turret.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

void TurretFlash::awake() {
  if (!spriteRenderer) spriteRenderer = gameObject()->getComponent<engine::SpriteRenderer>();
}

void TurretFlash::onEnable() {
  if (!spriteRenderer) return;
  const int iLevel = turret ? std::clamp(turret->iLevel, 0, TurUpgMngr::iTurretLevelCount - 1) : 0;
  const auto* list = &listSpriteLevel[static_cast<std::size_t>(iLevel)];
  if (list->empty()) list = &listSpriteLevel[0];
  if (list->empty()) return;
  // One index runs on across level changes, so a list shorter than before simply wraps to 0.
  iFrame = iFrame + 1 >= static_cast<int>(list->size()) ? 0 : iFrame + 1;
  spriteRenderer->setSprite((*list)[static_cast<std::size_t>(iFrame)]);
}
