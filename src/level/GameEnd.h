#pragma once
// GameEnd: the scoring screen shown when every wave of a level is beaten.
//
// Started once by the level controller (Level.ChangeLevelState(GameEnd)). It turns the remaining
// lives and the experience earned into points, compares them with three thresholds made from the
// level's starting lives and the experience the level could pay, awards 0 to 3 stars, writes the
// result into the save slot at once (stars per level and difficulty, total stars, experience, the
// next level unlocked and selected), reports to analytics, and then lets its rows slide in one by
// one. The finish button belongs to the level controller.

#include <vector>

#include "level/MenuAnim.h"
#include "platform/core/Component.h"

namespace engine {
class GameObject;
class UiText;
}  // namespace engine

class GameEnd : public engine::Component, public MenuAnimCallBack {
 public:
  int iLife = 0;
  int iExp = 0;
  int iLifeMult = 1000;
  int iExpMult = 2;
  int iStarOnePoint = 0;
  int iStarTwoPoint = 0;
  int iStarThreePoint = 0;
  engine::UiText* txTotal = nullptr;
  engine::UiText* txLife = nullptr;
  engine::UiText* txExp = nullptr;
  engine::UiText* txStarPointOne = nullptr;
  engine::UiText* txStarPointTwo = nullptr;
  engine::UiText* txStarPointThree = nullptr;
  engine::GameObject* goImgOneStar = nullptr;
  engine::GameObject* goImgOneStarDis = nullptr;
  engine::GameObject* goImgTwoStar = nullptr;
  engine::GameObject* goImgTwoStarDis = nullptr;
  engine::GameObject* goImgThreeStar = nullptr;
  engine::GameObject* goImgThreeStarDis = nullptr;
  std::vector<MenuAnim*> listMenuAnim;
  engine::GameObject* goBtnRate = nullptr;
  int iTotalPoint = 0;
  int iAnimNo = -1;

  void StartGame(int iLifeTotal, int iLifeRem, int iExpTotal, int iExpGained);
  int GetTotalPoint(int iL, int iE) const { return iL * iLifeMult + iE * iExpMult; }
  int GetStarCount(int iP) const;
  void MenuAnimFinished() override;

  void BtnRateClick();
  void Share();

 private:
  void UpdateScrTexts();
  engine::Routine SlideInRow(MenuAnim* row, bool bFromTop);
};
