/*
 * Settles a won level and drives its result screen. StartGame derives the star thresholds, rates
 * the result, records it in US, moves on to the next level, then fills the report and texts and
 * starts the row animation. The order matters: thresholds must exist before any rating, and the
 * won level must be saved before iLevel moves. MenuAnimFinished and SlideInRow bring the rows in
 * one after another, with iAnimNo as the shared position.
 */
#include "level/GameEnd.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "analytics/ZarnoAnalytics.h"
#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/render/UiText.h"
#include "progression/LevelSaveObj.h"
#include "progression/US.h"

namespace {
void Show(engine::GameObject* go, bool bShow) {
  if (go) go->setActive(bShow);
}
void SetText(engine::UiText* tx, const std::string& s) {
  if (tx) tx->setText(s);
}
}  // namespace

// Tests from the highest threshold down, so equal thresholds give the better rating.
int GameEnd::GetStarCount(int iP) const {
  if (iP >= iStarThreePoint) return 3;
  if (iP >= iStarTwoPoint) return 2;
  if (iP >= iStarOnePoint) return 1;
  return 0;
}

void GameEnd::StartGame(int iLifeTotal, int iLifeRem, int iExpTotal, int iExpGained) {
  US* us = US::ins;
  // iLevel still counts from zero here, so the button first appears after the fourth level.
  Show(goBtnRate, us && us->iLevel > 2);
  iLife = iLifeRem;
  iExp = iExpGained;

  // One step is a fifth of the lives, and at least 1 so that the thresholds stay apart on short
  // life totals. With 20 lives a is 4, so one, two and three stars ask for the points of 8, 12 and
  // 16 lives plus their share of the experience; with 3 lives a is 1, giving 0, 1 and 2.
  const int a = iLifeTotal < 5 ? 1 : iLifeTotal / 5;
  const int e = iExpTotal * iExpMult;
  iStarOnePoint = e * 5 / 10 + iLifeMult * (iLifeTotal - 3 * a);
  iStarTwoPoint = e * 9 / 10 + iLifeMult * (iLifeTotal - 2 * a);
  iStarThreePoint = e * 9 / 10 + iLifeMult * (iLifeTotal - a);
  const bool bSingleLife = us && us->gameType == US::GameTypes::SingleLife;
  if (bSingleLife) {
    // Zero thresholds give three stars for any total that is not negative. They must be set before
    // GetStarCount runs below and again in UpdateScrTexts.
    iStarOnePoint = iStarTwoPoint = iStarThreePoint = 0;
    SetText(txStarPointOne, "");
    SetText(txStarPointTwo, "");
    SetText(txStarPointThree, "");
  } else {
    SetText(txStarPointOne, std::to_string(iStarOnePoint));
    SetText(txStarPointTwo, std::to_string(iStarTwoPoint));
    SetText(txStarPointThree, std::to_string(iStarThreePoint));
  }

  iTotalPoint = GetTotalPoint(iLifeRem, iExpGained);
  const int iStars = GetStarCount(iTotalPoint);

  if (us) {
    us->bLevelOutsideProgress = false;  // a won level records as a win, however it was started
    // Taken before iLevel is raised, because the second analytics block below still needs the
    // answer for the level just won.
    const bool bFrontier = us->iLevel == us->iLevelUserMax;
    if (bFrontier && ZarnoAnalytics::ins) ZarnoAnalytics::ins->SendTurretInfo(iStars);

    LevelSaveObj lso = us->GetLeveSaveObjCurrentLevel();
    const int iDif = static_cast<int>(us->levelDifficulty);
    if (iDif >= 0 && iDif < 4) {
      // Only the improvement over the stored best is added, so replays don't count stars twice: a
      // best of 2 followed by 3 adds 1, followed by 1 adds 0. This must run before lso.iStarCount
      // is overwritten.
      us->iTotalStarCount[iDif] = US::AddSaturated(us->iTotalStarCount[iDif],
                                                   std::max(lso.iStarCount, iStars) - lso.iStarCount,
                                                   US::iTotalStarCountMax);
    }
    us->iExp = US::AddSaturated(us->iExp, iExpGained, US::iExpMax);
    // Rounds down to a multiple of 50 and keeps the highest value so far: 130 gained counts as 100
    // and never lowers a larger reward.
    if (iExpGained / 50 * 50 > us->iExpAdReward) us->iExpAdReward = iExpGained / 50 * 50;
    lso.iStarCount = std::max(lso.iStarCount, iStars);
    us->SaveLevelSaveObj(lso);

    if (bFrontier && ZarnoAnalytics::ins) {
      // Integer division would turn 1 life of 200 into 0, so the result is raised to at least 1; a
      // life total of zero skips the division.
      const int iPercent = iLifeTotal > 0 ? std::max(1, iLifeRem * 100 / iLifeTotal) : 1;
      ZarnoAnalytics::ins->SendEvent("AND_1_0_9",
                                     "Life_Rem_Percent_" + US::LevelDifficultyName(us->levelDifficulty) + "_" +
                                         US::GetLevelStringForAnalytics(us->iLevel),
                                     iPercent);
    }

    // From here on the current level is the next one, so this fetch and save unlock it.
    // SaveSettings follows once all changes to us are made.
    us->iLevel += 1;
    LevelSaveObj next = us->GetLeveSaveObjCurrentLevel();
    next.bLocked = false;
    us->SaveLevelSaveObj(next);
    us->SaveSettings();
  }

  if (Level::ins) FillReport(Level::ins->stats);
  Show(goReport, false);
  UpdateScrTexts();
  // Entries must not be null, unlike the optional widgets that go through Show and SetText.
  for (MenuAnim* row : listMenuAnim) row->gameObject()->setActive(false);
  // MenuAnimFinished increments before use, so -1 makes it start with row 0.
  iAnimNo = -1;
  MenuAnimFinished();
}

// Works from the stored iLife and iExp, so StartGame must have set them and the thresholds. In
// each pair of star images exactly one is shown.
void GameEnd::UpdateScrTexts() {
  const int p = iLife * iLifeMult + iExp * iExpMult;
  const int s = GetStarCount(p);
  SetText(txTotal, "Total : " + std::to_string(p));
  SetText(txLife, std::to_string(iLife) + "x" + std::to_string(iLifeMult) + " = " + std::to_string(iLife * iLifeMult));
  SetText(txExp, std::to_string(iExp) + "x" + std::to_string(iExpMult) + " = " + std::to_string(iExp * iExpMult));
  Show(goImgOneStar, s >= 1);
  Show(goImgOneStarDis, s < 1);
  Show(goImgTwoStar, s >= 2);
  Show(goImgTwoStarDis, s < 2);
  Show(goImgThreeStar, s == 3);
  Show(goImgThreeStarDis, s != 3);
}

void GameEnd::MenuAnimFinished() {
  ++iAnimNo;
  if (iAnimNo < 0 || iAnimNo >= static_cast<int>(listMenuAnim.size())) return;
  // The last two rows drop in from the top; of five rows these are 3 and 4. The cast to int keeps
  // the subtraction from wrapping when the list has fewer than two rows.
  const bool bFromTop = iAnimNo >= static_cast<int>(listMenuAnim.size()) - 2;
  startRoutine(SlideInRow(listMenuAnim[static_cast<std::size_t>(iAnimNo)], bFromTop));
}

engine::Routine GameEnd::SlideInRow(MenuAnim* row, bool bFromTop) {
  co_await engine::WaitSeconds(0.5f);
  row->StartAnim(bFromTop ? MenuAnim::MenuAnimTypes::TopToCenter : MenuAnim::MenuAnimTypes::RightToCenter, this, 0.2f);
}

void GameEnd::FillReport(const LevelStats& stats) {
  std::size_t iRow = 0;
  for (int t = 0; t < LevelStats::iTurretCount && iRow < listReportRow.size(); ++t) {
    const auto i = static_cast<std::size_t>(t);
    const long long iDamage = std::lround(stats.listDamage[i]);
    // Damage is rounded first, so a turret with 0.4 damage and no kills, spending or refund gets
    // no row. Rows are used up only by listed turrets, which leaves no gaps.
    if (iDamage == 0 && stats.listKill[i] == 0 && stats.listCoinSpent[i] == 0 && stats.listCoinRefund[i] == 0) continue;
    ReportRow& row = listReportRow[iRow++];
    SetText(row.listTx[0], TurUpgMngr::TurretTypeName(t));
    SetText(row.listTx[1], std::to_string(iDamage));
    SetText(row.listTx[2], std::to_string(stats.listKill[i]));
    SetText(row.listTx[3], std::to_string(stats.listCoinSpent[i]));
    SetText(row.listTx[4], std::to_string(stats.listCoinRefund[i]));
    Show(row.goRow, true);
  }
  for (; iRow < listReportRow.size(); ++iRow) Show(listReportRow[iRow].goRow, false);

  std::size_t iLeak = 0;
  int iLeakRest = 0;
  for (int e = 0; e < LevelStats::iEnemyCount; ++e) {
    const int n = stats.listLeak[static_cast<std::size_t>(e)];
    if (n == 0) continue;
    // The last row is held back for the sum, so with four rows and four leaked types three are
    // named and the fourth counts under Others.
    if (iLeak + 1 >= listLeakRow.size()) {
      // The last row sums up whatever does not fit.
      iLeakRest += n;
      continue;
    }
    LeakRow& row = listLeakRow[iLeak++];
    SetText(row.txName, EnemyInfo::EnemyTypeName(static_cast<EnemyInfo::EnemyTypes>(e)));
    SetText(row.txCount, std::to_string(n));
    Show(row.goRow, true);
  }
  if (iLeakRest > 0 && iLeak < listLeakRow.size()) {
    LeakRow& row = listLeakRow[iLeak++];
    SetText(row.txName, "Others");
    SetText(row.txCount, std::to_string(iLeakRest));
    Show(row.goRow, true);
  }
  Show(txLeakNone ? txLeakNone->gameObject() : nullptr, iLeak == 0);
  // Hides rows left over from an earlier filling.
  for (; iLeak < listLeakRow.size(); ++iLeak) Show(listLeakRow[iLeak].goRow, false);
}

void GameEnd::BtnReportClick() { Show(goReport, true); }

void GameEnd::BtnReportBackClick() { Show(goReport, false); }

bool GameEnd::IsReportShown() const { return goReport && goReport->activeSelf(); }

void GameEnd::BtnRateClick() {
  if (US::ins) US::ins->OpenRatePage();
}

// US.iLevel already points at the next level here, so it is the 1-based number of the level won.
void GameEnd::Share() {
  if (US::ins) US::ins->Share(iTotalPoint, US::ins->iLevel);
}
