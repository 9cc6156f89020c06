/*
 * Runs the main menu's pages by sliding panels in pairs, one out and one in, and loads the map
 * once a save slot is picked. The welcome page leads to the slots; BtnSlotClick selects the slot
 * in US and slides in the loading panel. The end of that slide calls MenuAnimFinished, which loads
 * the scene. The other slides pass no listener. bLoading_ marks that a slot has been chosen.
 */
#include "menus/MainMenuMngr.h"

#include "ads/AdmobMngr.h"
#include "menus/MapMngr.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"
#include "progression/US.h"
#include "sound/SoundMngr.h"

using MAT = MenuAnim::MenuAnimTypes;

void MainMenuMngr::awake() { ins = this; }

void MainMenuMngr::onDestroy() {
  if (ins == this) ins = nullptr;
}

void MainMenuMngr::start() {
  MapMngr::bFirstInit = true;
  if (AdmobMngr::ins) AdmobMngr::ins->StartShowingAds();
  // The welcome panel appears without a slide, so it is activated and centred by hand; the others
  // stay inactive until a slide brings them in.
  if (menuAnimWelcome) {
    menuAnimWelcome->gameObject()->setActive(true);
    menuAnimWelcome->SetCenterPos();
  }
  for (MenuAnim* anim : {menuAnimLevel, menuAnimSlot, menuAnimGameLoading}) {
    if (anim) anim->gameObject()->setActive(false);
  }
  UpdateSlotContentText();
  UpdateSoundImages();
}

// Stored levels count from 0, so 0 reads "<Level 1>". A value of US::iLevelCount or more is shown
// as the last level, and a negative one marks an unused slot.
std::string MainMenuMngr::SlotCaption(int iSlotLevel) {
  if (iSlotLevel < 0) return "<Emty>";
  const int iShown = iSlotLevel >= US::iLevelCount ? US::iLevelCount : iSlotLevel + 1;
  return "<Level " + std::to_string(iShown) + ">";
}

void MainMenuMngr::UpdateSlotContentText() {
  for (int i = 0; i < 4; ++i) {
    engine::UiText* tx = listTxSlotContent[static_cast<std::size_t>(i)];
    if (!tx) continue;
    // Without US each slot is captioned as unused.
    tx->setText(SlotCaption(US::ins ? US::ins->listSlotLevels[static_cast<std::size_t>(i)] : -1));
  }
}

void MainMenuMngr::UpdateSoundImages() {
  if (imgBtnSound) imgBtnSound->setSprite(SoundMngr::IsSoundEnabled() ? spSoundOn : spSoundOff);
}

void MainMenuMngr::BtnWelcomePlayClick() {
  UpdateSlotContentText();
  if (menuAnimWelcome) menuAnimWelcome->StartAnim(MAT::CenterToLeft, nullptr, 0.4f);
  if (menuAnimSlot) menuAnimSlot->StartAnim(MAT::RightToCenter, nullptr, 0.4f);
}

void MainMenuMngr::BtnSlotClick(int iSlotNo) {
  if (bLoading_) return;  // the map is on its way
  // Set before the slides start, so a second click can't switch slots or restart the loading
  // slide, and the back key is ignored from here on.
  bLoading_ = true;
  if (US::ins) {
    US::ins->SetSlot(iSlotNo);
    // The difficulty is read from iSlotNo, so SetSlot has to come first.
    US::ins->levelDifficulty = static_cast<US::LevelDifficulties>(US::ins->iSlotNo);
  }
  if (menuAnimSlot) menuAnimSlot->StartAnim(MAT::CenterToLeft, nullptr, 0.4f);
  if (menuAnimGameLoading) {
    // Only this slide gets the menu as its listener, so the map loads when the loading panel has
    // arrived, after 0.4 seconds.
    menuAnimGameLoading->StartAnim(MAT::RightToCenter, this, 0.4f);
  } else {
    // With no panel to wait for, the load is started directly; otherwise bLoading_ would block the
    // menu with nothing on its way.
    MenuAnimFinished();
  }
}

void MainMenuMngr::BtnSlotBackClick() {
  if (menuAnimSlot) menuAnimSlot->StartAnim(MAT::CenterToRight, nullptr, 0.4f);
  if (menuAnimWelcome) menuAnimWelcome->StartAnim(MAT::LeftToCenter, nullptr, 0.4f);
}

void MainMenuMngr::BtnLevelBackClick() {
  UpdateSlotContentText();
  if (menuAnimLevel) menuAnimLevel->StartAnim(MAT::CenterToRight, nullptr, 0.4f);
  if (menuAnimSlot) menuAnimSlot->StartAnim(MAT::LeftToCenter, nullptr, 0.4f);
}

void MainMenuMngr::BtnSoundClick() {
  if (SoundMngr::IsSoundEnabled()) {
    SoundMngr::StopMusic();
    SoundMngr::StopSoundEffects();
  } else {
    SoundMngr::StartMusic();
    SoundMngr::StartSoundEffects();
  }
  // Has to follow the switch, as the picture is chosen from the state SoundMngr reports now.
  UpdateSoundImages();
}

// The slot panel stays active while it slides out, so activeSelf() alone would let a second press
// restart the slide; bAnimating rules that out in both directions.
void MainMenuMngr::update() {
  // The back key returns from the slots to the welcome page.
  if (engine::Input::backPressed() && !bLoading_ && menuAnimSlot && menuAnimSlot->gameObject()->activeSelf() &&
      !menuAnimSlot->bAnimating) {
    BtnSlotBackClick();
  }
}

void MainMenuMngr::MenuAnimFinished() { engine::Engine::current().scenes().loadScene("Map"); }
