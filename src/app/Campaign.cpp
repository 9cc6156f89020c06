/*
 * Plays a campaign as a state machine polled once per frame. update() reads the active scene and
 * the state its manager reports, waits in Settled() until the screen is quiet, and then queues the
 * button names that lead onward on the borrowed ButtonScript. LevelOver() turns the level just
 * played into a Result, remembers the spending that ChooseUpgrade() weighs later, and moves on to
 * the next level number. Fail() ends the run with an error. Both rewrite the report, and once
 * bDone_ is set update() does nothing more.
 */
#include "app/Campaign.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/ButtonScript.h"
#include "input/HelpMngr.h"
#include "level/GameEnd.h"
#include "level/Level.h"
#include "menus/MapMngr.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/RunReport.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "progression/MenuUpgMngr.h"
#include "progression/US.h"
#include "scenes/LevelRunReport.h"

namespace app {
namespace {
// Frames a screen must hold still (same scene and state, no press pending) before the next step:
// panels slide in and notices pop up in the first moments of a state.
constexpr int kStillFrames = 45;
// Seconds of game time in a scene or state that leads nowhere before the campaign gives up.
constexpr double kStuckSeconds = 120.0;
// Game seconds a level may last; the longest levels end well within it.
constexpr double kLevelMaxSeconds = 7200.0;
// Of the coins spent on each turret kind, what the next level still remembers.
constexpr float kUseKeep = 0.7f;
// Experience kept back on the upgrade screen for the bomb, from this level on.
constexpr int kExpReserve = 0;
constexpr int kReserveFromLevel = 10;

// Takes the first entry with this key and converts its text with atoi; a missing key gives 0, as
// does text that does not start with a number.
int entryInt(const engine::RunReport& report, const char* key) {
  for (const auto& [k, v] : report.entries()) {
    if (k == key) return std::atoi(v.c_str());
  }
  return 0;
}

const char* ResultName(const Campaign::Result& r) { return r.bWon ? "won" : r.bEnded ? "lost" : "unfinished"; }

std::string levelButton(int iLevel) {
  char name[16];
  std::snprintf(name, sizeof name, "MapLevel%03d", iLevel);
  return name;
}
}  // namespace

const char* Campaign::DifficultyName(int iDifficulty) {
  static const char* const names[] = {"Casual", "Normal", "Veteran", "Hell"};
  return iDifficulty >= 0 && iDifficulty < 4 ? names[iDifficulty] : "?";
}

void Campaign::Press(const std::string& button) {
  script_->queue(button);
  iStillFrames_ = 0;
  // A screen that keeps taking presses (the upgrade screen with much experience) is not stuck.
  fSceneSeconds_ = 0.0;
}

// The error is stored before the report is written, since WriteReport() puts it in the JSON and
// calls a campaign complete only without one.
void Campaign::Fail(const std::string& error) {
  error_ = error;
  bDone_ = true;
  std::fprintf(stderr, "brindlemoor: --campaign: %s\n", error.c_str());
  WriteReport();
}

// Each screen has its own key: 1 for the main menu, 2 for scenes without a branch in update(), 100
// plus the map state, 1000 plus the level state. A new key restarts both counters, and that frame
// already counts as the first, so the earliest true comes on the 45th frame of a state. It then
// stays true until a press, a pending script or a new key resets the count.
bool Campaign::Settled(int iStateKey) {
  if (iStateKey != iStateKey_) {
    iStateKey_ = iStateKey;
    iStillFrames_ = 0;
    fSceneSeconds_ = 0.0;
  }
  fSceneSeconds_ += engine::Time::unscaledDeltaTime();
  // Presses still queued hold the count at 0, so a pair such as turret and row is carried out
  // before the screen is acted on again.
  if (!script_->done()) {
    iStillFrames_ = 0;
    return false;
  }
  return ++iStillFrames_ >= kStillFrames;
}

void Campaign::update() {
  if (bDone_) return;
  engine::Scene* scene = engine::Engine::current().scenes().activeScene();
  const std::string name = scene ? scene->name() : std::string();

  if (Level::ins && scenes::LevelRunReport::levelIndex(name) >= 0) {
    const Level::LevelStates state = Level::ins->levelState;
    if (state == Level::LevelStates::Game || state == Level::LevelStates::PauseMenu) {
      fLevelSeconds_ += engine::Time::deltaTime();
      if (fLevelSeconds_ > kLevelMaxSeconds) {
        engine::RunReport report;
        scenes::LevelRunReport::addTo(report);
        // The text is built first because LevelOver() raises iLevel_, and the message would then
        // name the following level. Fail() afterwards rewrites the report with this error in it.
        const std::string error = "level " + std::to_string(iLevel_) + " did not end in " +
                                  std::to_string(static_cast<int>(kLevelMaxSeconds)) + " game seconds: " + report.line();
        LevelOver(false, false);
        return Fail(error);
      }
    }
    // Runs ahead of Settled(), so the result is taken as soon as the end state is seen.
    // bLevelRecorded_ keeps the later frames of the same screen from recording it twice; the map
    // branch clears it before the next level.
    if ((state == Level::LevelStates::GameEnd || state == Level::LevelStates::GameFailed) && !bLevelRecorded_) {
      LevelOver(state == Level::LevelStates::GameEnd);
      if (bDone_) return;
    }
    if (!Settled(1000 + static_cast<int>(state))) {
      // Play itself is exempt, as a level may last far longer than 120 seconds; kLevelMaxSeconds
      // bounds it instead.
      if (state != Level::LevelStates::Game && fSceneSeconds_ > kStuckSeconds) {
        Fail("level " + std::to_string(iLevel_) + " stayed on " + Level::StateName(state));
      }
      return;
    }
    if (HelpMngr::ins && HelpMngr::ins->iCurScr >= 0) {
      Press("BtnHelpClose" + std::to_string(HelpMngr::ins->iCurScr));
      return;
    }
    switch (state) {
      case Level::LevelStates::WarningUpgrade:
        Press("BtnWarningUpgradeClose");
        break;
      case Level::LevelStates::UpgMenu: {
        // The row that pays most for the kinds that did the work, as the screen shows the rows.
        const autoplay::UpgradeChoice::Pick pick = ChooseUpgrade();
        // One row is bought per pass: the turret is pressed, then its row, and once the screen has
        // settled the choice is made afresh from the current costs and experience. A negative
        // iTurret means no pick, and the level is started.
        if (pick.iTurret >= 0) {
          Press("BtnUpgTurret" + std::to_string(pick.iTurret));
          Press("BtnUpgRow" + std::to_string(pick.iRow));
          ++iUpgrades_;
        } else {
          Press("BtnUpgradePlay");
        }
        break;
      }
      case Level::LevelStates::GameEnd:
        Press("BtnGameEndFinish");
        break;
      default:
        break;
    }
    return;
  }

  if (name == "MainMenu") {
    if (!Settled(1)) return;
    if (bSlotChosen_) return Fail("came back to the main menu");
    Press("BtnWelcomePlay");
    Press("BtnSlot" + std::to_string(iDifficulty_));
    bSlotChosen_ = true;
    return;
  }

  if (name == "Map" && MapMngr::ins) {
    const MapMngr::MapStates state = MapMngr::ins->mapState;
    if (!Settled(100 + static_cast<int>(state))) {
      if (fSceneSeconds_ > kStuckSeconds) Fail(std::string("the map stayed on ") + MapMngr::StateName(state));
      return;
    }
    switch (state) {
      case MapMngr::MapStates::DailyReward:
        Press("BtnDailyRewardClose");
        break;
      case MapMngr::MapStates::RewardInfo:
        Press("BtnRewardInfoClose");
        break;
      case MapMngr::MapStates::Info:
        Press("BtnInfoClose");
        break;
      case MapMngr::MapStates::TowerUnlock:
        Press("BtnTowerUnlockClose");
        break;
      case MapMngr::MapStates::Map:
        if (US::ins && static_cast<int>(US::ins->levelDifficulty) != iDifficulty_) {
          return Fail(std::string("the slot plays ") + US::LevelDifficultyName(US::ins->levelDifficulty) + ", not " +
                      DifficultyName(iDifficulty_));
        }
        // iLevelUserMax counts from 0 and iLevel_ from 1. With a maximum of 3, level 4 passes (3 >
        // 3 is false), while level 5 fails with a message that names level 4 as the highest.
        if (US::ins && iLevel_ - 1 > US::ins->iLevelUserMax) {
          return Fail("the slot has not reached level " + std::to_string(iLevel_) + " (it plays up to level " +
                      std::to_string(US::ins->iLevelUserMax + 1) + ")");
        }
        // The per-level counters start over before the level's button is queued, so time and
        // purchases of one level do not run into the next.
        bLevelRecorded_ = false;
        iUpgrades_ = 0;
        fLevelSeconds_ = 0.0;
        Press(levelButton(iLevel_));
        break;
      case MapMngr::MapStates::LevelStart:
        Press("BtnLevelStartPlay");
        break;
      default:
        break;
    }
    return;
  }
  // Loading screens and the like pass; a scene that keeps the campaign waiting is a fault.
  if (!Settled(2) && fSceneSeconds_ > kStuckSeconds) Fail("stuck in scene " + name);
}

autoplay::UpgradeChoice::Pick Campaign::ChooseUpgrade() const {
  if (!MenuUpgMngr::ins || !TurUpgMngr::ins || !US::ins) return {};
  autoplay::UpgradeChoice choice;
  bool bUsed = false;
  for (float f : listUse_) bUsed = bUsed || f > 0.0f;
  for (int t = 0; t < TurUpgMngr::iTurretCount; ++t) {
    const auto ti = static_cast<std::size_t>(t);
    // Before any level was watched, the two first kinds stand for the rest.
    choice.listUse[ti] = bUsed ? listUse_[ti] : (t <= 1 ? 1.0f : 0.0f);
    std::array<float, TurUpgMngr::iDamageTypeCount> dps{};
    for (int d = 0; d < TurUpgMngr::iDamageTypeCount; ++d) {
      dps[static_cast<std::size_t>(d)] = TurUpgMngr::ins->GetBaseValuePerSec(t, d, 0);
    }
    for (int r = 0; r < MenuUpgMngr::iRowCount; ++r) {
      const MenuUpgMngr::RowState row = MenuUpgMngr::ins->GetRowState(t, r);
      autoplay::UpgradeChoice::Row& out = choice.listRow[ti][static_cast<std::size_t>(r)];
      out.iCost = row.iCost;
      out.bBuyable = row.bBuyable;
      // The first rows, one per damage type, are valued by their damage, the radius row by a fixed
      // worth, and the rest by 0.
      out.fWorth = r < TurUpgMngr::iDamageTypeCount           ? autoplay::UpgradeChoice::DamageWorth(dps, r)
                   : r == autoplay::UpgradeChoice::iRadiusRow ? autoplay::UpgradeChoice::fRadiusWorth
                                                              : 0.0f;
    }
  }
  return choice.Best(US::ins->iExp, iLevel_ > kReserveFromLevel ? kExpReserve : 0);
}

void Campaign::LevelOver(bool bWon, bool bEnded) {
  bLevelRecorded_ = true;
  // What each kind did lately, for the next upgrade screens.
  for (std::size_t t = 0; t < listUse_.size(); ++t) {
    // A fading sum: 100 coins on a kind in the first level and 50 in the second give 100 * 0.7 +
    // 50 = 120, and a third level without any leaves 84.
    listUse_[t] = listUse_[t] * kUseKeep + static_cast<float>(Level::ins->stats.listCoinSpent[t]);
  }
  engine::RunReport report;
  scenes::LevelRunReport::addTo(report);
  Result r;
  r.iLevel = iLevel_;
  r.bWon = bWon;
  r.bEnded = bEnded;
  if (bWon && Level::ins->gameEndScr) r.iStars = Level::ins->gameEndScr->GetStarCount(Level::ins->gameEndScr->iTotalPoint);
  r.iLives = entryInt(report, "lives");
  r.iWave = entryInt(report, "wave");
  r.iWaves = entryInt(report, "waves");
  r.iCoins = entryInt(report, "coins");
  r.iExp = US::ins ? US::ins->iExp : entryInt(report, "exp");
  r.fGameSeconds = fLevelSeconds_;
  r.iUpgradesBought = iUpgrades_;
  listResult_.push_back(r);
  std::printf("level=%d result=%s stars=%d lives=%d wave=%d waves=%d coins=%d exp=%d upgrades=%d game_seconds=%.2f\n",
              r.iLevel, ResultName(r), r.iStars, r.iLives, r.iWave, r.iWaves, r.iCoins, r.iExp,
              r.iUpgradesBought, r.fGameSeconds);
  std::fflush(stdout);
  ++iLevel_;
  if (!bWon || iLevel_ > iTo_) bDone_ = true;
  WriteReport();
}

void Campaign::WriteReport() const {
  if (reportFile_.empty()) return;
  nlohmann::json j;
  j["difficulty"] = DifficultyName(iDifficulty_);
  j["from"] = iFrom_;
  j["to"] = iTo_;
  int iWon = 0, iStars = 0;
  nlohmann::json levels = nlohmann::json::array();
  for (const Result& r : listResult_) {
    iWon += r.bWon ? 1 : 0;
    iStars += r.iStars;
    levels.push_back({{"level", r.iLevel}, {"result", ResultName(r)}, {"stars", r.iStars},
                      {"lives", r.iLives}, {"wave", r.iWave}, {"waves", r.iWaves}, {"coins", r.iCoins},
                      {"exp", r.iExp}, {"upgrades", r.iUpgradesBought}, {"game_seconds", r.fGameSeconds}});
  }
  j["played"] = listResult_.size();
  j["won"] = iWon;
  j["stars"] = iStars;
  // Needs every result to be a win and the last one to be level iTo_. For levels 3 to 5 the report
  // after level 4 still says false, and the one after winning level 5 says true.
  j["complete"] = bDone_ && error_.empty() && iWon == static_cast<int>(listResult_.size()) &&
                  !listResult_.empty() && listResult_.back().iLevel == iTo_;
  if (!error_.empty()) j["error"] = error_;
  j["levels"] = levels;
  // Truncating lets each call replace the report before it. A failed write is logged and does not
  // end the campaign.
  std::ofstream out(reportFile_, std::ios::trunc);
  out << j.dump(2) << "\n";
  if (!out) engine::Log::error("Campaign", "could not write the report " + reportFile_);
}

}  // namespace app
