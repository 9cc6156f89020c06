/*
 * Keeps a list of sliding pages of which at most one is current, and ties the help button's look
 * and the level's pause to it. ShowScr and PrevScrClick slide the current page out before they
 * move iCurScr on; CloseScr and HideAll set it back to -1. Page() screens the indices, so -1 or a
 * number past the end yields no page to move.
 */
#include "input/HelpMngr.h"

#include "level/Level.h"
#include "level/MenuAnim.h"
#include "platform/core/GameObject.h"
#include "platform/render/UiImage.h"

void HelpMngr::awake() {
  ins = this;
  iCurScr = -1;
}

void HelpMngr::onDestroy() {
  if (ins == this) ins = nullptr;
}

MenuAnim* HelpMngr::Page(int iScr) const {
  if (iScr < 0 || iScr >= static_cast<int>(listMenuAnim.size())) return nullptr;
  return listMenuAnim[static_cast<std::size_t>(iScr)];
}

void HelpMngr::ShowHelpButton(bool bSel) {
  if (imgHelpSel) imgHelpSel->gameObject()->setActive(bSel);
  if (imgHelpUnsel) imgHelpUnsel->gameObject()->setActive(!bSel);
}

void HelpMngr::ShowScr(int iScr) {
  MenuAnim* page = Page(iScr);
  if (!page) return;
  ShowHelpButton(true);
  if (iScr == 0 && Level::ins && !Level::ins->bPaused) Level::ins->BtnPauseClick();
  // The old page is looked up before iCurScr changes; with no page open the index is -1 and this
  // step is skipped.
  if (MenuAnim* open = Page(iCurScr)) {
    open->gameObject()->setActive(true);
    open->StartAnim(MenuAnim::MenuAnimTypes::CenterToLeft, nullptr, fSlideSeconds);
  }
  iCurScr = iScr;
  page->gameObject()->setActive(true);
  page->StartAnim(MenuAnim::MenuAnimTypes::RightToCenter, nullptr, fSlideSeconds);
}

void HelpMngr::PrevScrClick(int iScrNew) {
  MenuAnim* page = Page(iScrNew);
  if (!page) return;
  if (MenuAnim* open = Page(iCurScr)) open->StartAnim(MenuAnim::MenuAnimTypes::CenterToRight, nullptr, fSlideSeconds);
  iCurScr = iScrNew;
  page->StartAnim(MenuAnim::MenuAnimTypes::LeftToCenter, nullptr, fSlideSeconds);
}

void HelpMngr::CloseScr(int iScr) {
  ShowHelpButton(false);
  if (MenuAnim* page = Page(iScr)) page->StartAnim(MenuAnim::MenuAnimTypes::CenterToTop, nullptr, fSlideSeconds);
  iCurScr = -1;
  if (Level::ins && Level::ins->bPaused) Level::ins->BtnPlayClick();
}

void HelpMngr::BtnHelpClick() {
  if (iCurScr < 0) {
    ShowScr(0);
  } else {
    CloseScr(iCurScr);
  }
}

void HelpMngr::HideAll() {
  // Unlike CloseScr, this leaves the level's pause as it is.
  iCurScr = -1;
  ShowHelpButton(false);
  for (MenuAnim* page : listMenuAnim) {
    if (page) page->gameObject()->setActive(false);
  }
}
