#pragma once
// MainMenuMngr: the main menu scene, where the game starts (static `ins`).
//
// A welcome page with the play and sound buttons; play slides in the save slot page with the four
// slots and the level each has reached. Slot n plays difficulty n (Casual, Normal, Veteran, Hell):
// choosing one loads it (creating it when empty), slides in the loading page and then loads the
// world map. The level page holds the stage view of the level start panel (MenuLevel); nothing in
// this scene opens it (levels are chosen on the map), its back button returns to the slots. The back key returns from the slots to the
// welcome page.
//
// Built by the main menu scene, which fills the scene references.

#include <array>
#include <string>

#include "level/MenuAnim.h"
#include "platform/core/Component.h"

namespace engine {
class Sprite;
class UiImage;
class UiText;
}  // namespace engine

class MainMenuMngr : public engine::Component, public MenuAnimCallBack {
 public:
  static inline MainMenuMngr* ins = nullptr;

  MenuAnim* menuAnimWelcome = nullptr;
  MenuAnim* menuAnimSlot = nullptr;
  MenuAnim* menuAnimLevel = nullptr;
  MenuAnim* menuAnimGameLoading = nullptr;
  engine::UiText* txGameTypeLevel = nullptr;
  std::array<engine::UiText*, 4> listTxSlotContent{};
  engine::UiImage* imgBtnSound = nullptr;
  const engine::Sprite* spSoundOn = nullptr;
  const engine::Sprite* spSoundOff = nullptr;

  void BtnWelcomePlayClick();
  void BtnSlotClick(int iSlotNo);
  void BtnSlotBackClick();
  void BtnLevelBackClick();
  void BtnSoundClick();

  void MenuAnimFinished() override;
  void UpdateSlotContentText();
  void UpdateSoundImages();

  // The caption of a slot whose highest level index is `iSlotLevel` (-1: never played).
  static std::string SlotCaption(int iSlotLevel);

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  bool bLoading_ = false;
};
