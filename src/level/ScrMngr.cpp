/*
 * Fixes the main camera's aspect on start and converts parcel indices to world positions and world
 * positions to canvas positions. The short ParcelToWorld takes the grid size from ParcelMngr and
 * passes it to the long one, which does the sum and lets DepthRule set the depth. The canvas
 * conversion reads screen and camera on each call, so it follows a change of either.
 */
#include "level/ScrMngr.h"

#include "battlefield/ParcelMngr.h"
#include "level/DepthRule.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace {
constexpr float kNativeWidth = 2048.0f;
constexpr float kNativeHeight = 1280.0f;
constexpr float kUnitsToPixels = 128.0f;
}  // namespace

void ScrMngr::awake() { ins = this; }

void ScrMngr::onDestroy() {
  // Another instance may have registered since, and its pointer must stay.
  if (ins == this) ins = nullptr;
}

void ScrMngr::start() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) {
    engine::Log::write("ScrMngr->Start : no main camera");
    return;
  }
  cam->setAspect(fNativeWidth / fNativeHeight);
}

engine::Vec3 ScrMngr::ParcelToWorld(int x, int y) {
  if (!ParcelMngr::ins) {
    engine::Log::write("ScrMngr->ParcelToWorld : no ParcelMngr");
    return ParcelToWorld(x, y, 0, 0);
  }
  return ParcelToWorld(x, y, ParcelMngr::ins->GetColCount(), ParcelMngr::ins->GetRowCount());
}

engine::Vec3 ScrMngr::ParcelToWorld(int x, int y, int iColCount, int iRowCount) {
  // Adding 0.5 gives the parcel's centre: with 10 columns, x 0 lies at -4.5 and x 9 at 4.5.
  const float fX = static_cast<float>(x) + 0.5f - static_cast<float>(iColCount) * 0.5f;
  const float fY = static_cast<float>(y) + 0.5f - static_cast<float>(iRowCount) * 0.5f;
  return DepthRule::GetFixedPosZ(engine::Vec3{fX, fY, 0.0f});
}

engine::Vec3 ScrMngr::WorldPointToUICanvasPoint(engine::Vec3 v) {
  const float fUnits = ins ? ins->fUnitsToPixels : kUnitsToPixels;
  const float fNativeAspect = ins ? ins->fNativeWidth / ins->fNativeHeight : kNativeWidth / kNativeHeight;
  const int iScreenHeight = engine::Input::screenHeight();
  const float fScreenAspect = iScreenHeight > 0
                                  ? static_cast<float>(engine::Input::screenWidth()) / static_cast<float>(iScreenHeight)
                                  : fNativeAspect;
  const engine::Camera* cam = engine::Camera::main();
  const float fCamAspect = cam ? cam->aspect() : fNativeAspect;
  // On a 2:1 screen with the camera at 1.6 and 128 pixels per unit, world (2, 2) becomes canvas
  // (320, 256).
  return engine::Vec3{v.x * fUnits * fScreenAspect / fCamAspect, v.y * fUnits, v.z};
}
