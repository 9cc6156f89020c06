#pragma once
// Campaign: plays one save slot level after level the way a player goes through the game — the
// main menu's slot of the chosen difficulty, the map, the level's start panel, the upgrade screen
// (where it buys, again and again, the upgrade that pays most for the turret kinds its player
// spent its coins on (UpgradeChoice), then plays), the level itself
// (played by the AutoPlayer), the scoring screen and back to the map. Every step is a button press
// on its ButtonScript, so everything goes through the input and the UI.
//
// After each level it keeps one result (level, result, stars, lives left, waves, coins and
// experience at the end, game seconds), prints it as a line on standard output and, when asked,
// rewrites the JSON report. It ends (done()) after the last level, or at a lost level: the next
// one stays locked. A level still running after two hours of game time is written down as
// "unfinished" and ends the campaign as a failure.
//
// Lives in the scene of survivors; main() adds it for --campaign, with the script it borrows.

#include <array>
#include <string>
#include <vector>

#include "app/autoplay/UpgradeChoice.h"
#include "combat/TurUpgMngr.h"
#include "platform/core/Component.h"

namespace app {

class ButtonScript;

class Campaign : public engine::Component {
 public:
  struct Result {
    int iLevel = 0;  // 1-based
    bool bWon = false;
    bool bEnded = true;  // false: the level was still running when its game time ran out
    int iStars = 0;
    int iLives = 0;
    int iWave = 0;
    int iWaves = 0;
    int iCoins = 0;
    int iExp = 0;  // the slot's stored experience after the scoring screen
    double fGameSeconds = 0.0;
    int iUpgradesBought = 0;  // on the level's upgrade screen
  };

  Campaign(ButtonScript* script, int iDifficulty, int iFrom, int iTo, std::string reportFile)
      : script_(script), iDifficulty_(iDifficulty), iLevel_(iFrom), iFrom_(iFrom), iTo_(iTo),
        reportFile_(std::move(reportFile)) {}

  bool done() const { return bDone_; }
  // The run went wrong on its way (a scene it did not expect, a level that never came); said on stderr.
  bool failed() const { return !error_.empty(); }
  const std::vector<Result>& results() const { return listResult_; }
  static const char* DifficultyName(int iDifficulty);

 protected:
  void update() override;

 private:
  void Press(const std::string& button);
  void Fail(const std::string& error);
  void LevelOver(bool bWon, bool bEnded = true);
  void WriteReport() const;
  autoplay::UpgradeChoice::Pick ChooseUpgrade() const;
  // True when this frame may queue presses: the script has none left and the screen held still.
  bool Settled(int iStateKey);

  ButtonScript* script_;
  int iDifficulty_;
  int iLevel_;
  int iFrom_;
  int iTo_;
  std::string reportFile_;
  std::vector<Result> listResult_;
  bool bDone_ = false;
  std::string error_;
  bool bSlotChosen_ = false;
  bool bLevelRecorded_ = false;
  int iUpgrades_ = 0;
  int iStateKey_ = -100;
  int iStillFrames_ = 0;
  double fLevelSeconds_ = 0.0;
  double fSceneSeconds_ = 0.0;  // in a scene of a kind it did not expect
  // Coins spent on each turret kind in the levels played, the older ones fading.
  std::array<float, TurUpgMngr::iTurretCount> listUse_{};
};

}  // namespace app
