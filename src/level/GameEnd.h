#pragma once
// GameEnd: the scoring screen shown when every wave of a level is beaten.
//
// Started once by the level controller (Level.ChangeLevelState(GameEnd)). It turns the remaining
// lives and the experience earned into points, compares them with three thresholds made from the
// level's starting lives and the experience the level could pay, awards 0 to 3 stars, writes the
// result into the save slot at once (stars per level and difficulty, total stars, experience, the
// next level unlocked and selected), reports to analytics, and then lets its rows slide in one by
// one. The finish button belongs to the level controller.

#include <array>
#include <vector>

#include "level/LevelStats.h"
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
  // The run report page and its table: one row per turret type at most (unused rows stay hidden),
  // then the leak list, one row per enemy type that got through.
  struct ReportRow {
    engine::GameObject* goRow = nullptr;
    std::array<engine::UiText*, 5> listTx{};  // name, damage, kills, spent, refunded
  };
  struct LeakRow {
    engine::GameObject* goRow = nullptr;
    engine::UiText* txName = nullptr;
    engine::UiText* txCount = nullptr;
  };
  engine::GameObject* goReport = nullptr;
  std::vector<ReportRow> listReportRow;
  std::vector<LeakRow> listLeakRow;
  engine::UiText* txLeakNone = nullptr;
  engine::GameObject* goBtnRate = nullptr;
  int iTotalPoint = 0;
  int iAnimNo = -1;

  void StartGame(int iLifeTotal, int iLifeRem, int iExpTotal, int iExpGained);
  int GetTotalPoint(int iL, int iE) const { return iL * iLifeMult + iE * iExpMult; }
  int GetStarCount(int iP) const;
  void MenuAnimFinished() override;

  void BtnReportClick();
  void BtnReportBackClick();
  bool IsReportShown() const;
  // Writes the figures into the report page's rows; StartGame calls it with the level's.
  void FillReport(const LevelStats& stats);

  void BtnRateClick();
  void Share();

 private:
  void UpdateScrTexts();
  engine::Routine SlideInRow(MenuAnim* row, bool bFromTop);
};
