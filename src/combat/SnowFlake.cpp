/*
 * Moves a flake at a constant velocity that is redrawn on each return to the top. Position lives
 * in fX and fY, so update overwrites any other move of the transform.
 */
#include "combat/SnowFlake.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void SnowFlake::StartGame() {
  const engine::Vec3 vPos = transform().position();
  fX = vPos.x;
  fY = vPos.y;
  NewDrift();
}

void SnowFlake::NewDrift() {
  const float s = fX >= 0.0f ? 1.0f : -1.0f;
  const float r = engine::Random::range(0.05f * fScrWidth, 0.1f * fScrWidth);
  fXat = -s * fScale * r;
  fYa = -0.1f * fScrHeight * std::fabs(fScale);
  fXa = 0.0f;
  fAnimRem = 0.0f;
  fAnimTotal = 0.0f;
}

void SnowFlake::update() {
  const float dt = engine::Time::deltaTime();
  fX += fXat * dt;
  fY += fYa * dt;
  transform().setPosition(engine::Vec3{fX, fY, 0.0f});
  // With a half-height of 10 it leaves below −11 and re-enters at 11, keeping its fX.
  if (fY < -1.1f * fScrHeight) {
    fY = 1.1f * fScrHeight;
    NewDrift();
  }
}
