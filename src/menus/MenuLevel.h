#pragma once
// MenuLevel: the level start panel's stage view (static `ins`).
//
// The levels are shown in stages of as many buttons as the panel has (listButtons), each with its
// stars in the current difficulty or its lock; stage buttons page through the stages, four
// difficulty buttons choose the difficulty whose stars are shown (saved at once), and a label tells
// the wave count of the level the panel is opened for. A stage beyond the one holding the player's
// frontier is locked: it shows no levels and names the level to clear first.
//
// The panel opens on the stage of iLevelFocus (the level chosen on the map; -1 = US.iLevel).
// Pressing one of its level buttons chooses that level instead: the map's selection and the title
// follow. Built by the scene holding the panel, which fills the scene references.

#include <vector>

#include "platform/core/Component.h"

namespace engine {
class GameObject;
class UiImage;
class UiText;
}  // namespace engine

class BtnLevel;

class MenuLevel : public engine::Component {
 public:
  static inline MenuLevel* ins = nullptr;

  std::vector<BtnLevel*> listButtons;
  engine::UiImage* imgCasualSelected = nullptr;
  engine::UiImage* imgCasualUnselected = nullptr;
  engine::UiImage* imgNormalSelected = nullptr;
  engine::UiImage* imgNormalUnselected = nullptr;
  engine::UiImage* imgVeteranSelected = nullptr;
  engine::UiImage* imgVeteranUnselected = nullptr;
  engine::UiImage* imgHellSelected = nullptr;
  engine::UiImage* imgHellUnselected = nullptr;
  int iLevelStart = -1;  // first level of the stage shown; -1 = the stage of the focused level
  int iLevelFocus = -1;  // the level the panel is opened for; -1 = US.iLevel
  engine::GameObject* goBtnStagePrev = nullptr;
  engine::GameObject* goBtnStageNext = nullptr;
  engine::UiText* txStage = nullptr;
  engine::UiText* txLevelClear = nullptr;
  engine::UiText* txWaveCount = nullptr;
  engine::GameObject* goBtnWavePrev = nullptr;
  engine::GameObject* goBtnWaveNext = nullptr;

  void StartGame();
  void UpdateLevelInf();
  void UpdateWaveInf();
  // The wave count shown for a level: its own, -1 for an endless game.
  static int GetWaveCount(int iLevel);

  // ---- buttons ----
  void BtnStageNextClick();
  void BtnStagePrevClick();
  void BtnCasualClick();
  void BtnNormalClick();
  void BtnVeteranClick();
  void BtnHellClick();
  void BtnWaveNextClick() {}
  void BtnWavePrevClick() {}
  // Level button i of the stage.
  void BtnLevelClick(int iButton);

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  int FocusLevel() const;
  void SetDifficulty(int iDifficulty);
};
