#pragma once
// ScrMngr: the game's native screen (2048 × 1280 canvas pixels, 128 per world unit) and the
// conversions between parcels, world positions and canvas positions.
//
// One per level scene (static `ins`, set at creation, cleared when its scene goes). Once the scene
// has started it fixes the main camera's aspect to the native 1.6, whatever the device's screen, so
// the battlefield shows the same on every phone and the letterbox takes up the difference. The build
// menu places turrets with ParcelToWorld; the in-level input puts markers over parcels with
// WorldPointToUICanvasPoint.
//
// The conversions are static and may be called at any time of the scene's life. Without a ScrMngr
// in the scene they use the native values above; without a main camera, the native aspect.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class ScrMngr : public engine::Component {
 public:
  static inline ScrMngr* ins = nullptr;

  float fNativeWidth = 2048.0f;
  float fNativeHeight = 1280.0f;
  // Canvas pixels per world unit.
  float fUnitsToPixels = 128.0f;

  // World position of the centre of parcel (x, y) of the grid of ParcelMngr.ins, with its depth.
  // The grid is centred on the origin, one unit per parcel, row 0 at the bottom. Logs and treats the
  // grid as empty when the scene has no ParcelMngr.
  static engine::Vec3 ParcelToWorld(int x, int y);
  // The same for a grid of iColCount × iRowCount parcels.
  static engine::Vec3 ParcelToWorld(int x, int y, int iColCount, int iRowCount);

  // The canvas position over world position v (z unchanged). The canvas keeps its reference height,
  // so x is stretched by how much wider the screen is than the camera's fixed aspect.
  static engine::Vec3 WorldPointToUICanvasPoint(engine::Vec3 v);

  int executionOrder() const override { return -90; }

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;
};
