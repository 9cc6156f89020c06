/*
 * Fills a level button from the values passed to SetButtonInf and pulses its scale while its level
 * equals US::iLevelUserMax. SetButtonInf stores the level that update() compares, so one button
 * can be filled again for another level. The pulse swings between 1 and fScaleMax, with the sign
 * of fScaleAdd as its direction.
 */
#include "menus/BtnLevel.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiRect.h"
#include "platform/render/UiText.h"
#include "progression/US.h"

namespace {
void Show(engine::UiImage* img, bool bShow) {
  if (img) img->gameObject()->setActive(bShow);
}
}  // namespace

void BtnLevel::start() { fScaleAdd = fScaleAddMult; }

void BtnLevel::SetButtonInf(int iLevelNew, int iStarCount, bool bLocked) {
  iLevel = iLevelNew;
  if (txLevel) {
    txLevel->setText(std::to_string(iLevel + 1));
    txLevel->gameObject()->setActive(!bLocked);
  }
  Show(imgStar0, !bLocked && iStarCount == 0);
  Show(imgStar1, !bLocked && iStarCount == 1);
  Show(imgStar2, !bLocked && iStarCount == 2);
  Show(imgStar3, !bLocked && iStarCount == 3);
  Show(imgLock, bLocked);
  if (button) button->setInteractable(!bLocked);
}

void BtnLevel::update() {
  if (!US::ins) return;
  engine::UiRect* rect = gameObject()->getComponent<engine::UiRect>();
  if (US::ins->iLevelUserMax != iLevel) {
    // Puts the scale back once when the button stops being the pulsing one; after that nothing is
    // written.
    if (fScaleCur != 1.0f && rect) {
      fScaleCur = 1.0f;
      rect->transform().setLocalScale({1.0f, 1.0f});
    }
    return;
  }
  // With the defaults the scale changes by 0.2 per second, so 1.0 to 1.1 takes half a second and a
  // full pulse one second.
  fScaleCur += fScaleAdd * engine::Time::deltaTime() / fAnimTime;
  if (fScaleAdd > 0.0f && fScaleCur > fScaleMax) {
    fScaleCur = fScaleMax;
    fScaleAdd = -fScaleAddMult;
  } else if (fScaleAdd < 0.0f && fScaleCur < 1.0f) {
    fScaleCur = 1.0f;
    fScaleAdd = fScaleAddMult;
  }
  if (rect) rect->transform().setLocalScale({fScaleCur, fScaleCur});
}
