#pragma once
// MapButton: a level button or a treasure chest on the world map.
//
// A level button shows the face of the next level to play or its stars in the slot's difficulty;
// a chest shows itself closed or open. The next level to play pulses, and so does every chest the
// player has reached and not opened yet (scale 1 to fScaleMax and back, once a second). The face's
// size is the tap area the map input tests (InputMngrMap). The faces come from MapMngr; the level
// number under a level button is drawn by its children (scene data).
//
// Built by the map scene from assets/map.json, owned by its map parcel's object.

#include "platform/core/Component.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class MapButton : public engine::Component {
 public:
  enum class MapButtonTypes { Level = 0, Treasure = 1 };

  // Level index of a level button; for a chest, the level that must be reached to open it.
  int iLevelNo = 0;
  MapButtonTypes mapButtonType = MapButtonTypes::Level;
  engine::SpriteRenderer* spriteButton = nullptr;  // the face shown; set at creation
  engine::GameObject* goLocked = nullptr;          // shown instead of a level not reached yet
  float fScaleCur = 1.0f;
  float fScaleMax = 1.1f;
  float fAnimTime = 5.0f;
  float fScaleAddMult = 1.0f;
  float fScaleAdd = 1.0f;
  bool bTreasureCollected = false;

  // The chest was opened now: its face turns open and it stops pulsing.
  void SetTreasureCollected();
  static const char* TypeName(MapButtonTypes type);

 protected:
  void awake() override;
  void start() override;
  void update() override;
};
