#pragma once
// MapParcel: one stretch of the world map with the level buttons and treasure chests on it.
//
// The map manager switches parcels on and off as the camera moves (only those near the view are
// active) and calls StartGame() whenever a parcel comes on: its chests are always shown, its level
// buttons only as far as the player has come (US.iLevelUserMax); a hidden level shows its lock mark
// instead. Built by the map scene from assets/map.json; owned by its scene object.

#include <vector>

#include "platform/core/Component.h"

class MapButton;

class MapParcel : public engine::Component {
 public:
  std::vector<MapButton*> listMapButtons;  // scene references, in the file's order

  void StartGame();
};
