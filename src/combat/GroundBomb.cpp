/*
 * Takes a pooled mine through one use: LayOnParcel fetches and arms it, an enemy's touch leads to
 * Detonate, and update fades the blast circle until the object switches itself off. StartGame sets
 * bActive and parcel together and Detonate clears both, so one arming gives one blast. A positive
 * fDisableTimeRem is what marks the fade as running.
 */
#include "combat/GroundBomb.h"

#include <string>

#include "battlefield/Parcel.h"
#include "enemies/Enemy.h"
#include "level/Level.h"
#include "level/Pooler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics2d/TriggerArea.h"
#include "platform/render/SpriteRenderer.h"

namespace {
constexpr std::size_t kBlastCapacity = 512;  // as many as Level.listEnemyInGame reserves
}

void GroundBomb::awake() {
  if (!srBomb) srBomb = gameObject()->getComponent<engine::SpriteRenderer>();
  listHit_.reserve(kBlastCapacity);
}

void GroundBomb::StartGame(Parcel* parcelNew) {
  bActive = true;
  parcel = parcelNew;
  if (srRadius) {
    // The circle is one unit across at scale 1, so the scale is the diameter: a radius of 3 gives
    // 6. Its alpha stays 0 until the blast.
    srRadius->transform().setLocalScale(engine::Vec2{2.0f * fRadius, 2.0f * fRadius});
    srRadius->setColor(engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
  }
  // A reused mine was hidden by its last Detonate and has to be shown again.
  if (srBomb) {
    srBomb->setColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    srBomb->setVisible(true);
  }
  fDisableTimeRem = 0.0f;
}

void GroundBomb::LayOnParcel(Parcel& parcelToMine, engine::Vec3 vPos) {
  Pooler* pooler = Level::ins ? Level::ins->poolerGroundBomb : nullptr;
  GroundBomb* bomb = nullptr;
  engine::GameObject* go = pooler ? pooler->GetGo() : nullptr;
  if (go) bomb = go->getComponent<GroundBomb>();
  if (!bomb) {
    engine::Log::write("GroundBomb->LayOnParcel : no ground bomb pool");
    parcelToMine.OnGroundBombExplode();
    return;
  }
  // Placed and armed before activation, so the object never goes live at its old spot or without a
  // parcel.
  go->transform().setPosition(vPos);
  bomb->StartGame(&parcelToMine);
  go->setActive(true);
}

void GroundBomb::onTriggerEnter(engine::TriggerArea& other) {
  if (!bActive || !parcel) return;
  engine::GameObject* go = other.gameObject();
  if (go->tag() != "Enemy" || !go->getComponent<Enemy>()) return;
  Detonate();
}

void GroundBomb::Detonate() {
  Enemy::DamageVector listDamage;
  listDamage.fill(fBlastDamage);

  listHit_.clear();
  const engine::Vec2 vMine = transform().position().xy();
  if (Level::ins) {
    for (Enemy* enemy : Level::ins->listEnemyInGame) {
      engine::Log::info("--->" + enemy->gameObject()->name());
      // Measured to the enemy's position, edge included: with a radius of 3, one at 3.0 is hit and
      // one at 3.1 is not.
      if (engine::Vec2::distance(enemy->transform().position().xy(), vMine) <= fRadius) listHit_.push_back(enemy);
    }
  }
  for (Enemy* enemy : listHit_) enemy->Damage(listDamage);
  listHit_.clear();

  bActive = false;
  parcel->OnGroundBombExplode();
  parcel = nullptr;
  if (srBomb) srBomb->setVisible(false);
  if (srRadius) srRadius->setColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
  fDisableTimeRem = fDisableTimeTotal;
}

void GroundBomb::update() {
  if (!(fDisableTimeRem > 0.0f)) return;
  fDisableTimeRem -= engine::Time::deltaTime();
  // With 0.25 s left of 0.5 s the circle is drawn at alpha 0.5.
  const float fAlpha = fDisableTimeTotal > 0.0f ? fDisableTimeRem / fDisableTimeTotal : 0.0f;
  if (srRadius) srRadius->setColor(engine::Color{1.0f, 1.0f, 1.0f, fAlpha > 0.0f ? fAlpha : 0.0f});
  if (fDisableTimeRem < 0.01f) {
    fDisableTimeRem = 0.0f;
    gameObject()->setActive(false);
  }
}
