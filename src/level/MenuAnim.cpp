/*
 * Slides a panel between the screen centre and a place just outside one edge. StartAnim() fixes
 * both ends and switches the panel on; update() moves it each frame, snaps it to the end, tells
 * the listener and then leaves it visible or hidden according to the direction.
 */
#include "level/MenuAnim.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/UiRect.h"

const char* MenuAnim::TypeName(MenuAnimTypes menuAnimType) {
  switch (menuAnimType) {
    case MenuAnimTypes::None: return "None";
    case MenuAnimTypes::CenterToLeft: return "CenterToLeft";
    case MenuAnimTypes::RightToCenter: return "RightToCenter";
    case MenuAnimTypes::BottomToCenter: return "BottomToCenter";
    case MenuAnimTypes::CenterToTop: return "CenterToTop";
    case MenuAnimTypes::CenterToRight: return "CenterToRight";
    case MenuAnimTypes::LeftToCenter: return "LeftToCenter";
    case MenuAnimTypes::TopToCenter: return "TopToCenter";
    case MenuAnimTypes::CenterToBottom: return "CenterToBottom";
  }
  return "?";
}

engine::UiRect* MenuAnim::Rect() {
  // Looked up on first use and then kept; a panel without a UiRect stays null and SetPos() skips
  // it.
  if (!rectTr) rectTr = gameObject()->getComponent<engine::UiRect>();
  return rectTr;
}

void MenuAnim::StartAnim(MenuAnimTypes menuAnimType, MenuAnimCallBack* callBack, float fAnimTimeTotalNew) {
  fAnimTimeTotal = fAnimTimeTotalNew;
  menuAnimCallBack = callBack;
  gameObject()->setActive(true);
  Rect();
  fAnimTimeRem = fAnimTimeTotal;
  bAnimating = true;

  const float w = static_cast<float>(engine::Input::screenWidth());
  const float h = static_cast<float>(engine::Input::screenHeight());
  float sx = 0, sy = 0, ex = 0, ey = 0;
  // Offsets are measured from the centre, and 1.1 screen sizes carry the panel past the edge. On a
  // screen 1000 wide, RightToCenter starts at 1100 + 500 = 1600 and ends at 500. Slides to the
  // centre leave the panel active, slides away switch it off.
  switch (menuAnimType) {
    case MenuAnimTypes::CenterToLeft: ex = -1.1f * w; bActiveOnAnimEnd = false; break;
    case MenuAnimTypes::RightToCenter: sx = 1.1f * w; bActiveOnAnimEnd = true; break;
    case MenuAnimTypes::BottomToCenter: sy = -1.1f * h; bActiveOnAnimEnd = true; break;
    case MenuAnimTypes::CenterToTop: ey = 1.1f * h; bActiveOnAnimEnd = false; break;
    case MenuAnimTypes::CenterToRight: ex = 1.1f * w; bActiveOnAnimEnd = false; break;
    case MenuAnimTypes::LeftToCenter: sx = -1.1f * w; bActiveOnAnimEnd = true; break;
    case MenuAnimTypes::TopToCenter: sy = 1.1f * h; bActiveOnAnimEnd = true; break;
    case MenuAnimTypes::CenterToBottom: ey = -1.1f * h; bActiveOnAnimEnd = false; break;
    default:
      engine::Log::write(std::string("MenuAnim:StartAnim : mising anim type ") + TypeName(menuAnimType));
      break;
  }
  fAnimStartX = sx + w * 0.5f;
  fAnimStartY = sy + h * 0.5f;
  fAnimEndX = ex + w * 0.5f;
  fAnimEndY = ey + h * 0.5f;
  fAnimX = fAnimStartX;
  fAnimY = fAnimStartY;
  // Placed at once, so the panel is not drawn at its previous position before the first update.
  SetPos(fAnimX, fAnimY);
}

void MenuAnim::SetPos(float fX, float fY) {
  if (engine::UiRect* r = Rect()) r->setScreenPosition(engine::Vec2{fX, fY});
}

void MenuAnim::SetCenterPos() {
  SetPos(static_cast<float>(engine::Input::screenWidth()) * 0.5f,
         static_cast<float>(engine::Input::screenHeight()) * 0.5f);
}

void MenuAnim::update() {
  if (!bAnimating) return;
  fAnimTimeRem -= engine::Time::deltaTime();
  // A whole number of frames that adds up to the duration ends the slide on its last frame, even
  // when the float sum leaves a crumb of time over.
  if (fAnimTimeRem <= 1e-5f) {
    // Cleared before the callback, so that a StartAnim() made by the listener can set it again and
    // be noticed below.
    bAnimating = false;
    fAnimTimeRem = 0.0f;
    fAnimX = fAnimEndX;
    fAnimY = fAnimEndY;
    SetPos(fAnimX, fAnimY);
    if (menuAnimCallBack) menuAnimCallBack->MenuAnimFinished();
    // The listener may have started a new slide on this very panel: then that one decides.
    if (!bAnimating) gameObject()->setActive(bActiveOnAnimEnd);
    return;
  }
  // A duration of zero or less has already ended above, so this never divides by zero.
  const float t = std::clamp((fAnimTimeTotal - fAnimTimeRem) / fAnimTimeTotal, 0.0f, 1.0f);
  // Moves by the share t of the distance still left, not of the whole way, so the panel closes in
  // faster than a linear slide. Over four equal frames from 1600 to 500 it passes 1325, 912.5 and
  // about 603, then snaps to 500.
  fAnimX = fAnimX + (fAnimEndX - fAnimX) * t;
  fAnimY = fAnimY + (fAnimEndY - fAnimY) * t;
  SetPos(fAnimX, fAnimY);
}
