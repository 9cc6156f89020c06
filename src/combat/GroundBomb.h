#pragma once
// GroundBomb: a ground mine the player lays on a way parcel; the first enemy to touch it sets it
// off, and every enemy in play within fRadius world units takes 1000000 of every damage type.
//
// A component of a pooled object (Level.poolerGroundBomb; template in CombatTemplates.h) with a
// CircleArea, the mine's sprite srBomb, and the blast circle srRadius on a child object (the
// circle is scaled; the mine's own trigger area must not be). Laying goes through the parcel:
// Parcel.SetGroundBomb sets its flag and calls its layGroundBomb hook, which Level points at
// LayOnParcel below while it lives; that takes a mine from the pool, puts it on the parcel, arms it
// with StartGame(parcel) and activates it.
//
// Armed, the mine waits for a collider tagged "Enemy". It then damages every enemy of
// Level.listEnemyInGame whose position lies within fRadius in the plane (resistances still
// apply), clears the parcel's flag, hides the mine and flashes the blast circle, which fades out
// over fDisableTimeTotal seconds; then the mine deactivates itself (back to its pool). A mine that
// has gone off ignores every further touch. The fade runs on frame time and does not stop for
// the level's pause.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {
class SpriteRenderer;
class TriggerArea;
}  // namespace engine

class Enemy;
class Parcel;

class GroundBomb : public engine::Component {
 public:
  // Blast radius in world units; the placement preview draws the same circle.
  static inline float fRadius = 3.0f;
  // Damage of every type dealt to each enemy in the blast.
  static constexpr float fBlastDamage = 1000000.0f;

  // The blast circle, on a child object, drawn 1 world unit across at scale 1 (template data).
  engine::SpriteRenderer* srRadius = nullptr;
  // The mine; the template sets it, else it is looked up at awake.
  engine::SpriteRenderer* srBomb = nullptr;
  // Armed.
  bool bActive = false;
  // The parcel it lies on while armed.
  Parcel* parcel = nullptr;
  // Seconds left of the blast circle's fade, and its length.
  float fDisableTimeRem = 0.0f;
  float fDisableTimeTotal = 0.5f;

  // Arms the mine, already placed at the parcel's position (it may still be inactive).
  void StartGame(Parcel* parcelNew);

  // Parcel.layGroundBomb for the level scenes: a mine from Level.poolerGroundBomb, placed at vPos,
  // armed for the parcel and activated. Without a level or its pool it logs
  // "GroundBomb->LayOnParcel : no ground bomb pool" and gives the parcel back its flag.
  static void LayOnParcel(Parcel& parcelToMine, engine::Vec3 vPos);

 protected:
  void awake() override;
  void update() override;
  void onTriggerEnter(engine::TriggerArea& other) override;

 private:
  void Detonate();

  // The enemies of one blast, collected before any is damaged: a kill takes the enemy out of
  // Level.listEnemyInGame at once.
  std::vector<Enemy*> listHit_;
};
