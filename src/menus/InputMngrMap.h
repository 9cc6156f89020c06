#pragma once
// InputMngrMap: touches and the mouse on the world map (static `ins`).
//
// A press followed by a drag scrolls the map camera sideways between fCameraXmin and fCameraXmax
// (the map follows the finger and never moves vertically); a press released without having moved
// more than 0.05 world units, on the same rounded world point, is a tap: on a level button it opens
// the level start panel, on a treasure chest it opens the chest or says why it cannot. Input over an
// element of the user interface is ignored, and so is input while a panel is open.
//
// A drag released while moving flings the map on: it keeps the release speed and slows down
// (fFlingDamping per second, exponentially) until it stops or meets a bound; a new press catches
// it. The mouse wheel scrolls the map by fWheelStep world units a notch (down moves on to later
// levels).
//
// Fingers are read on a touch device (bTouchScreen), and on any other as soon as a touch arrives;
// the mouse otherwise.
//
// At the start of the map scene StartGame() puts the camera on the player's next level. Created by
// the map scene; the map manager calls StartGame() once the scene has started.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class MapButton;

class InputMngrMap : public engine::Component {
 public:
  static inline InputMngrMap* ins = nullptr;
  static constexpr float fDragThreshold = 0.05f;  // world units
  static constexpr float fTapMargin = 0.35f;      // world units around a button's face

  bool bTouchScreen = false;
  engine::Vec3 vMapCamStartPos{};
  int iMapTouchX = -1;
  int iMapTouchY = -1;
  bool bMapMoved = false;
  float fStartX = -1.0f;
  float fStartY = -1.0f;
  float fDeltaX = 0.0f;
  float fDeltaY = 0.0f;
  float fCameraXmin = 3.5f;
  float fCameraXmax = 143.5f;
  float fFlingDamping = 4.0f;  // per second
  float fFlingSpeed = 0.0f;    // world units per second, 0 when the map rests
  float fWheelStep = 1.5f;     // world units per wheel notch

  void StartGame();
  float GetCameraMinX() const { return fCameraXmin; }
  float GetCameraMaxX() const { return fCameraXmax; }

  // Screen positions in pixels (origin bottom-left).
  void MapTouchBegin(float fX, float fY);
  void MapTouchMove(float fX, float fY);
  void MapTouchEnd(float fX, float fY);
  // Turns the wheel by `fNotches` (positive up).
  void MapWheel(float fNotches);

  // The first active button whose face, grown by fTapMargin, holds the world point; null if none.
  static MapButton* ButtonAt(engine::Vec2 vWorld);

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void MoveCameraTo(float fX);
  void Fling(float fDt);

  bool bPressed_ = false;   // a press that began on the map is going on
  bool bPressedByTouch_ = false;  // that press is a finger's
  float fLastCamX_ = 0.0f;  // camera x at the previous move, for the release speed
};
