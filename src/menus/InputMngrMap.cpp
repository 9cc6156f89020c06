/*
 * Turns touches, mouse and wheel into scrolling of the map camera and taps on map buttons.
 * update() picks the pointer source and feeds MapTouchBegin, MapTouchMove and MapTouchEnd, which
 * share the press point, the camera position at the press and bMapMoved, the flag that tells a
 * drag from a tap. A drag leaves its speed in fFlingSpeed, and Fling spends it in later updates
 * while no press is held. Camera moves are clamped to the bounds and reported to MapMngr through
 * OnCameraMoved.
 */
#include "menus/InputMngrMap.h"

#include <algorithm>
#include <cmath>

#include "menus/MapButton.h"
#include "menus/MapMngr.h"
#include "menus/MapParcel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Ui.h"
#include "platform/render/UiText.h"
#include "platform/services/Services.h"
#include "progression/US.h"

namespace {
constexpr float kMinFlingSpeed = 0.05f;  // world units per second

int RoundToUnit(float v) { return static_cast<int>(std::ceil(v - 0.5f)); }
}  // namespace

void InputMngrMap::awake() { ins = this; }

void InputMngrMap::onDestroy() {
  if (ins == this) ins = nullptr;
}

// Finds the x of the player's next level, moves the camera there and clears what an earlier press
// left behind. The search relies on level numbers rising from parcel to parcel.
void InputMngrMap::StartGame() {
  const int iUserMax = US::ins ? US::ins->iLevelUserMax : 0;
  const MapMngr* map = MapMngr::ins;
  bool bFound = false;
  float fTargetX = fCameraXmin;
  if (map && !map->listMapParcel.empty() && !map->listMapParcel.back()->listMapButtons.empty()) {
    const MapButton* lastButton = map->listMapParcel.back()->listMapButtons.back();
    // The very last button lies below the player's level, so no button further on can match; the
    // camera goes to the end of the map.
    if (lastButton->iLevelNo < iUserMax) {
      fTargetX = lastButton->transform().position().x;
      bFound = true;
    }
  }
  if (map && !bFound) {
    for (const MapParcel* parcel : map->listMapParcel) {
      const MapButton* lastLevel = nullptr;
      for (auto it = parcel->listMapButtons.rbegin(); it != parcel->listMapButtons.rend(); ++it) {
        if ((*it)->mapButtonType == MapButton::MapButtonTypes::Level) {
          lastLevel = *it;
          break;
        }
      }
      // With iUserMax 12, a parcel whose last level is 9 is skipped and one ending at 19 is
      // searched. Treasure buttons carry a level number too, so the type is tested as well.
      if (!lastLevel || lastLevel->iLevelNo < iUserMax) continue;
      for (const MapButton* button : parcel->listMapButtons) {
        if (button->mapButtonType == MapButton::MapButtonTypes::Level && button->iLevelNo == iUserMax) {
          fTargetX = button->transform().position().x;
        }
      }
      // Later parcels hold higher levels. If this one has no exact match, the target stays at
      // fCameraXmin.
      break;
    }
  }
  MoveCameraTo(fTargetX);

  bTouchScreen = engine::Services::platform() == engine::Platform::Android ||
                 engine::Services::platform() == engine::Platform::IPhone;
  iMapTouchX = iMapTouchY = -1;
  fStartX = fStartY = -1.0f;
  fDeltaX = fDeltaY = 0.0f;
  bMapMoved = false;
  bPressed_ = false;
  fFlingSpeed = 0.0f;
}

void InputMngrMap::MoveCameraTo(float fX) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  const engine::Vec3 p = cam->transform().position();
  // Callers may pass an x beyond the bounds; only x changes here, height and depth are kept.
  cam->transform().setPosition(engine::Vec3{std::clamp(fX, fCameraXmin, fCameraXmax), p.y, p.z});
  if (MapMngr::ins) MapMngr::ins->OnCameraMoved();
}

void InputMngrMap::update() {
  const float fDt = engine::Time::unscaledDeltaTime();
  // Panels own the input while they are open; the map rests behind them.
  const bool bMapOpen = !MapMngr::ins || MapMngr::ins->mapState == MapMngr::MapStates::Map;
  // Dropping the press and the speed here keeps a drag from resuming, or the map from gliding on,
  // when the panel closes.
  if (!bMapOpen) {
    bPressed_ = false;
    fFlingSpeed = 0.0f;
    return;
  }
  // A press whose release fell on the user interface is over once nothing holds the map.
  // It neither taps nor flings.
  // A desktop with a touch screen sends fingers as touches, not as the mouse: they are read too.
  const bool bTouch = bTouchScreen || engine::Input::touchCount() > 0 || bPressedByTouch_;
  // In the frame of a mouse release the button is no longer held but getMouseButtonUp() is true.
  // That frame must not count as lost, or MapTouchEnd would find no press and the tap would
  // vanish.
  const bool bLost = bTouch ? engine::Input::touchCount() == 0
                                  : !engine::Input::getMouseButton() && !engine::Input::getMouseButtonUp();
  if (bPressed_ && bLost) {
    bPressed_ = false;
    fFlingSpeed = 0.0f;
  }
  // Runs before the user interface test, so the map keeps gliding while the pointer rests on an
  // element.
  if (!bPressed_) Fling(fDt);

  const bool bOverUi = bTouch && engine::Input::touchCount() > 0
                           ? engine::Ui::isPointerOverUi(engine::Input::getTouch(0).fingerId)
                           : engine::Ui::isPointerOverUi();
  // A release over the interface never reaches MapTouchEnd; a later update finds nothing held and
  // ends the press through bLost.
  if (bOverUi) return;

  if (const float fWheel = engine::Input::mouseWheelDelta(); fWheel != 0.0f && !bTouch) MapWheel(fWheel);

  if (bTouch) {
    if (engine::Input::touchCount() < 1) return;
    bPressedByTouch_ = engine::Input::getTouch(0).phase != engine::TouchPhase::Ended &&
                       engine::Input::getTouch(0).phase != engine::TouchPhase::Canceled;
    const engine::Touch& touch = engine::Input::getTouch(0);
    switch (touch.phase) {
      case engine::TouchPhase::Began: MapTouchBegin(touch.position.x, touch.position.y); break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled: MapTouchEnd(touch.position.x, touch.position.y); break;
      case engine::TouchPhase::Moved:
      case engine::TouchPhase::Stationary: MapTouchMove(touch.position.x, touch.position.y); break;
    }
    return;
  }
  const engine::Vec2 m = engine::Input::mousePosition();
  // The order matters when press and release are reported in one update: the press must be
  // recorded before MapTouchEnd looks for it.
  if (engine::Input::getMouseButtonDown()) MapTouchBegin(m.x, m.y);
  if (engine::Input::getMouseButton()) MapTouchMove(m.x, m.y);
  if (engine::Input::getMouseButtonUp()) MapTouchEnd(m.x, m.y);
}

void InputMngrMap::MapTouchBegin(float fX, float fY) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  fStartX = fX;
  fStartY = fY;
  // Drags are measured from this position and the press point, not from the previous frame, so
  // rounding errors don't add up.
  vMapCamStartPos = cam->transform().position();
  fLastCamX_ = vMapCamStartPos.x;
  const engine::Vec3 w = cam->screenToWorld({fX, fY});
  iMapTouchX = RoundToUnit(w.x);
  iMapTouchY = RoundToUnit(w.y);
  bMapMoved = false;
  bPressed_ = true;
  fFlingSpeed = 0.0f;
}

void InputMngrMap::MapTouchMove(float fX, float fY) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam || !bPressed_) return;
  const float fViewHeight = cam->viewport().height > 0.0f ? cam->viewport().height
                                                           : static_cast<float>(engine::Input::screenHeight());
  // Pixels per world unit: a view 1280 pixels high with orthographic size 5 shows 10 units, so p
  // is 128 and a drag of 64 pixels is 0.5 units.
  const float p = fViewHeight / (2.0f * cam->orthographicSize());
  fDeltaX = (fX - fStartX) / p;
  fDeltaY = (fY - fStartY) / p;
  // Once set, the flag stays until the next press, so dragging away and back is no tap. Vertical
  // movement counts too, although it does not scroll the map. At 128 pixels per unit the threshold
  // is 6.4 pixels.
  if (std::fabs(fDeltaX) > fDragThreshold || std::fabs(fDeltaY) > fDragThreshold) bMapMoved = true;
  const float fX0 = cam->transform().position().x;
  // The camera moves against the finger, so the map follows it. Past a bound the finger has to
  // come back the same way first: from x 4 with the minimum at 3.5, a drag of 2 units right stops
  // after 0.5, and the camera leaves the bound only when the drag is under 0.5 again.
  cam->transform().setPosition(
      engine::Vec3{std::clamp(vMapCamStartPos.x - fDeltaX, fCameraXmin, fCameraXmax), 0.0f, vMapCamStartPos.z});
  if (MapMngr::ins) MapMngr::ins->OnCameraMoved();

  // The release speed: the camera's speed over the last frames, smoothed.
  const float fDt = engine::Time::unscaledDeltaTime();
  if (fDt > 0.0f) {
    // Uses the position after clamping, so pushing against a bound measures 0 and lets the fling
    // speed die away.
    const float fNow = (cam->transform().position().x - fX0) / fDt;
    // Each update halves the old value's share: a steady 8 units per second gives 4, 6, 7, 7.5,
    // and a finger held still halves the speed per update, so a pause before release weakens the
    // fling.
    fFlingSpeed = 0.5f * fFlingSpeed + 0.5f * fNow;
  }
  fLastCamX_ = cam->transform().position().x;
}

void InputMngrMap::MapTouchEnd(float fX, float fY) {
  if (!bPressed_) return;  // the press began over the user interface
  bPressed_ = false;
  if (bMapMoved) {
    // Any speed left is taken up by Fling in the next update.
    if (std::fabs(fFlingSpeed) < kMinFlingSpeed) fFlingSpeed = 0.0f;
    return;
  }
  fFlingSpeed = 0.0f;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  const engine::Vec3 w = cam->screenToWorld({fX, fY});
  // A second test beside bMapMoved: a pointer that jumped without a move being handled still has
  // to end on the rounded point where it began.
  if (RoundToUnit(w.x) != iMapTouchX || RoundToUnit(w.y) != iMapTouchY) return;
  bMapMoved = false;

  MapButton* button = ButtonAt(w.xy());
  MapMngr* map = MapMngr::ins;
  if (!button || !map) return;
  US* us = US::ins;
  switch (button->mapButtonType) {
    case MapButton::MapButtonTypes::Level:
      map->iLevelSelected = button->iLevelNo;
      map->ChangeMapState(MapMngr::MapStates::LevelStart);
      return;
    case MapButton::MapButtonTypes::Treasure:
      if (!us) return;
      // A chest with level number 10 stays locked while iLevelUserMax is 9 and can be opened from
      // 10 on.
      if (us->iLevelUserMax < button->iLevelNo) {
        if (map->txInfoText) map->txInfoText->setText("Clear more level(s) to unlock treasures.");
        map->ChangeMapState(MapMngr::MapStates::Info);
      } else if (!button->bTreasureCollected) {
        // Adds in 64 bits and caps at the largest int, so 2147483600 plus 100 gives 2147483647
        // instead of overflowing.
        us->iExp = static_cast<int>(std::min<long long>(static_cast<long long>(us->iExp) + us->iExpAdReward, 2147483647LL));
        us->SetTreasureCollected(button->iLevelNo);
        button->SetTreasureCollected();
        us->SaveSettings();
        if (map->txRewardInfoExp) map->txRewardInfoExp->setText(std::to_string(us->iExpAdReward));
        map->ChangeMapState(MapMngr::MapStates::RewardInfo);
      } else {
        if (map->txInfoText) map->txInfoText->setText("You already opened this treasure chest.");
        map->ChangeMapState(MapMngr::MapStates::Info);
      }
      return;
  }
  engine::Log::write(std::string("InputMngrMap:MapTouchEnd -> Invalid mapButtonType : ") +
                     MapButton::TypeName(button->mapButtonType));
}

void InputMngrMap::MapWheel(float fNotches) {
  engine::Camera* cam = engine::Camera::main();
  // During a press MapTouchMove sets the camera from the press position and would undo a wheel
  // step.
  if (!cam || bPressed_) return;
  fFlingSpeed = 0.0f;
  // Two notches down are -2, which moves the camera 3 units to the right at the default step.
  MoveCameraTo(cam->transform().position().x - fNotches * fWheelStep);
}

void InputMngrMap::Fling(float fDt) {
  if (fFlingSpeed == 0.0f || fDt <= 0.0f) return;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  const float fX = cam->transform().position().x + fFlingSpeed * fDt;
  // The exponential makes the slowdown independent of frame rate: at damping 4, about 37% of the
  // speed is left after a quarter of a second. A fling of 8 units per second travels roughly 2
  // units and stops after about 1.3 seconds.
  fFlingSpeed *= std::exp(-fFlingDamping * fDt);
  // Without the cut-off the speed would shrink for a long time without reaching 0. MoveCameraTo
  // clamps an overshoot of the bound.
  if (fX <= fCameraXmin || fX >= fCameraXmax || std::fabs(fFlingSpeed) < kMinFlingSpeed) fFlingSpeed = 0.0f;
  MoveCameraTo(fX);
}

MapButton* InputMngrMap::ButtonAt(engine::Vec2 vWorld) {
  if (!MapMngr::ins) return nullptr;
  for (MapParcel* parcel : MapMngr::ins->listMapParcel) {
    if (!parcel->gameObject()->activeInHierarchy()) continue;
    for (MapButton* button : parcel->listMapButtons) {
      if (!button->gameObject()->activeInHierarchy() || !button->spriteButton || !button->spriteButton->sprite()) continue;
      const engine::Vec2 size = button->spriteButton->sprite()->worldSize();
      const engine::Vec3 c = button->transform().position();
      // A face 1 unit wide is hit up to 0.85 units from its centre. Where the margins of two
      // buttons overlap, the one listed first wins.
      if (std::fabs(vWorld.x - c.x) <= size.x * 0.5f + fTapMargin && std::fabs(vWorld.y - c.y) <= size.y * 0.5f + fTapMargin) {
        return button;
      }
    }
  }
  return nullptr;
}
