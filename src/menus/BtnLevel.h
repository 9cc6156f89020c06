#pragma once
// BtnLevel: one level button of the level start panel's stage view (MenuLevel).
//
// Shows the level's number and its stars in the current difficulty, or a lock; a locked button
// takes no presses. The player's next level pulses like the map's. Built by the scene that holds
// the panel, which binds the button's press.

#include "platform/core/Component.h"

namespace engine {
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

class BtnLevel : public engine::Component {
 public:
  engine::UiButton* button = nullptr;
  engine::UiText* txLevel = nullptr;
  engine::UiImage* imgStar0 = nullptr;
  engine::UiImage* imgStar1 = nullptr;
  engine::UiImage* imgStar2 = nullptr;
  engine::UiImage* imgStar3 = nullptr;
  engine::UiImage* imgLock = nullptr;
  engine::UiImage* imgSelected = nullptr;  // the frame round the level the panel is opened for
  int iLevel = -1;
  float fScaleCur = 1.0f;
  float fScaleMax = 1.1f;
  float fAnimTime = 5.0f;
  float fScaleAddMult = 1.0f;
  float fScaleAdd = 1.0f;

  void SetButtonInf(int iLevelNew, int iStarCount, bool bLocked);

 protected:
  void start() override;
  void update() override;
};
