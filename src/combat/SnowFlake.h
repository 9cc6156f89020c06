#pragma once
// SnowFlake: a decorative flake that falls across the screen, drifting sideways towards the other
// side, and comes back in at the top with a new drift once it has fallen below the bottom.
//
// A scene component on its own sprite object; the scenes that snow place as many as they like.
// It starts from wherever the scene put it once the scene has started. It is decoration only and
// runs on frame time whatever the level's pause, like the menus around it.

#include "platform/core/Component.h"

class SnowFlake : public engine::Component {
 public:
  // Scene settings: the flake's size factor (also the drift's direction and strength) and the
  // half-size of the area it falls through, in world units.
  float fScale = 1.0f;
  float fScrWidth = 8.0f;
  float fScrHeight = 10.0f;
  // Current position.
  float fX = 0.0f;
  float fY = 0.0f;
  // Horizontal and vertical speed, world units per second.
  float fXat = 0.0f;
  float fYa = 0.0f;
  // Kept from the original drift bookkeeping; reset with every drift, they do not move the flake.
  float fXa = 0.0f;
  float fAnimRem = 0.0f;
  float fAnimTotal = 0.0f;

  // Takes the current position and chooses the first drift.
  void StartGame();

 protected:
  void start() override { StartGame(); }
  void update() override;

 private:
  // Towards the other side of the screen: −sign(fX) × fScale × r, r drawn in [0.05, 0.1] ×
  // fScrWidth; falling at 0.1 × fScrHeight × |fScale| per second.
  void NewDrift();
};
