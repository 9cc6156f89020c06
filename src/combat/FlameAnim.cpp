#include "combat/FlameAnim.h"

#include <algorithm>

#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics2d/TriggerArea.h"
#include "platform/render/SpriteRenderer.h"
#include "sound/SoundMngr.h"

void FlameAnim::awake() {
  if (!spriteRenderer) spriteRenderer = gameObject()->getComponent<engine::SpriteRenderer>();
  if (spriteRenderer) colorSprite = spriteRenderer->color();
  // A rate of 0 (or no frames) would give a spray that never ends and never gives back its sound
  // share; it keeps the 1 s default frame instead.
  if (fFps > 0.0f && !listSprite.empty()) fSpriteChangeTime = static_cast<float>(listSprite.size()) / fFps;
  listDamagePerSec.fill(0.0f);
  listEnemy.reserve(iEnemyCapacity);
}

// ---- Launch ---------------------------------------------------------------------------------------

void FlameAnim::Launch(TurUpgMngr::TurretTypes type, engine::Vec3 vForwardNew,
                       std::span<const float> listDamagePerSecNew) {
  turretType = type;
  listDamagePerSec.fill(0.0f);
  std::copy_n(listDamagePerSecNew.begin(), std::min(listDamagePerSecNew.size(), listDamagePerSec.size()),
              listDamagePerSec.begin());
  const float fLength = vForwardNew.length();
  vForward = fLength > 1e-6f ? vForwardNew * (1.0f / fLength) : engine::Vec3{};
  iSprite = 0;
  fSpriteTime = 0.0f;
  // The first picture at once: a pooled spray would otherwise open with the last picture of its
  // previous run.
  ShowFrame(engine::Color{1.0f, 1.0f, 1.0f, fAlphaMult});
  listEnemy.clear();
  if (SoundMngr::ins) SoundMngr::ins->StartSpray();
}

void FlameAnim::StartGameFlame(engine::Vec3 vForwardNew, std::span<const float> listDamagePerSecNew) {
  Launch(TurUpgMngr::TurretTypes::Flame, vForwardNew, listDamagePerSecNew);
}

void FlameAnim::StartGameAcid(engine::Vec3 vForwardNew, std::span<const float> listDamagePerSecNew,
                              float fAcidEffectTimeNew) {
  fAcidEffectTime = fAcidEffectTimeNew;
  Launch(TurUpgMngr::TurretTypes::Acid, vForwardNew, listDamagePerSecNew);
}

// ---- Each frame -------------------------------------------------------------------------------------

void FlameAnim::update() {
  if (Level::ins && Level::ins->bPaused) return;
  const float dt = engine::Time::deltaTime();

  fSpriteTime += dt;
  bool bAdvanced = false;
  while (fSpriteTime > fSpriteChangeTime) {
    fSpriteTime -= fSpriteChangeTime;
    iSprite += 1;
    bAdvanced = true;
    if (iSprite >= static_cast<int>(listSprite.size())) {
      iSprite = 0;
      gameObject()->setActive(false);
      if (SoundMngr::ins) SoundMngr::ins->StopSpray();
      listEnemy.clear();
      return;
    }
  }
  if (bAdvanced) ShowFrame(colorSprite);

  transform().translate(vForward.xy() * (fSpeed * dt));

  // By index: a burn may kill an enemy, but it leaves this list only through a trigger leave,
  // which comes in a later frame.
  const bool bAcid = turretType == TurUpgMngr::TurretTypes::Acid;
  for (std::size_t i = 0; i < listEnemy.size(); ++i) {
    Enemy* enemy = listEnemy[i];
    if (!enemy->gameObject()->activeInHierarchy() || !(enemy->fHealth > 0.0f)) continue;
    enemy->DamageWithMult(listDamagePerSec, dt, turretType);
    if (bAcid) enemy->Acid(listDamagePerSec, fAcidEffectTime);
  }
}

void FlameAnim::ShowFrame(engine::Color color) {
  if (!spriteRenderer) return;
  if (static_cast<std::size_t>(iSprite) < listSprite.size()) {
    spriteRenderer->setSprite(listSprite[static_cast<std::size_t>(iSprite)]);
  }
  spriteRenderer->setColor(color);
}

// ---- Trigger area -------------------------------------------------------------------------------------

void FlameAnim::onTriggerEnter(engine::TriggerArea& other) {
  engine::GameObject* go = other.gameObject();
  if (go->tag() != "Enemy") return;
  if (Enemy* enemy = go->getComponent<Enemy>()) listEnemy.push_back(enemy);
}

void FlameAnim::onTriggerLeave(engine::TriggerArea& other) {
  engine::GameObject* go = other.gameObject();
  if (go->tag() != "Enemy") return;
  Enemy* enemy = go->getComponent<Enemy>();
  if (!enemy) return;
  auto it = std::find(listEnemy.begin(), listEnemy.end(), enemy);
  if (it != listEnemy.end()) listEnemy.erase(it);
}
