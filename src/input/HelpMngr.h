#pragma once
// HelpMngr: the help pages of a level (static `ins`) — full-screen pages that slide in and out.
//
// The first page opens by itself at the start of the first level and from the help button at any
// time; opening the first page pauses the level (as the pause button does), closing the help
// resumes it at normal speed. While a page is open the battlefield and the bar ignore touches
// (InputMngr reads iCurScr). Every level state change closes the help at once, without a slide.
// The scene builder gives it the pages (MenuAnim panels, in order) and the help button's looks;
// the pages' buttons call ShowScr, PrevScrClick and CloseScr with their page numbers.

#include <vector>

#include "platform/core/Component.h"

namespace engine {
class UiImage;
}

class MenuAnim;

class HelpMngr : public engine::Component {
 public:
  static inline HelpMngr* ins = nullptr;
  // Seconds of every page slide.
  static constexpr float fSlideSeconds = 1.0f;

  std::vector<MenuAnim*> listMenuAnim;
  engine::UiImage* imgHelpSel = nullptr;
  engine::UiImage* imgHelpUnsel = nullptr;
  int iCurScr = -1;  // the help page shown, -1 for none

  void ShowScr(int iScr);
  void PrevScrClick(int iScrNew);
  void CloseScr(int iScr);
  void BtnHelpClick();
  void HideAll();

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void ShowHelpButton(bool bSel);
  MenuAnim* Page(int iScr) const;
};
