/*
 * Runs one floating menu at a time: ShowMenu closes whatever was open, remembers the parcel and
 * the turret concerned and places the menu, and update grows it to full size. The button handlers
 * work on that remembered state, which HideMenu clears, so they must read the parcel and the
 * turret before hiding. Both routes to a purchase meet in BuyNewTurret, which checks the parcel,
 * charges the coins and puts the turret into play. The settings panel keeps its own turret
 * pointer, because it outlives the menu that opened it.
 */
#include "input/HoverMenuMngr.h"

#include <algorithm>
#include <string>

#include "battlefield/Parcel.h"
#include "battlefield/ParcelRow.h"
#include "input/TurretPreInfMngr.h"
#include "level/Level.h"
#include "level/MenuAnim.h"
#include "level/Pooler.h"
#include "level/ScrMngr.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiRect.h"
#include "platform/render/UiText.h"

namespace {

constexpr engine::Color kLit{1, 1, 1, 1};
constexpr engine::Color kDim{1, 1, 1, 0.5f};

void Show(engine::GameObject* go, bool bShow) {
  if (go) go->setActive(bShow);
}

Parcel* ParcelAt(int x, int y) { return ParcelMngr::ins ? ParcelMngr::ins->GetParcel(x, y) : nullptr; }

}  // namespace

void HoverMenuMngr::awake() { ins = this; }

void HoverMenuMngr::onDestroy() {
  if (ins == this) ins = nullptr;
}

void HoverMenuMngr::Pay(int iCoin, TurretTypes turretType) {
  if (!Level::ins) return;
  // The two calls take opposite signs: a price of 100 lowers the coins by 100 and raises the
  // type's tally by 100, and a refund passed as -50 does the reverse.
  Level::ins->AddCoin(-iCoin);
  Level::ins->stats.AddCoin(static_cast<int>(turretType), iCoin);
}

bool HoverMenuMngr::IsSettingsShown() const {
  return animHoverSettings && animHoverSettings->gameObject()->activeSelf();
}

void HoverMenuMngr::ShowMenu(HoverMenuTypes type, engine::Vec3 vCanvasPos, Turret* turret, int x, int y) {
  // Must come first: HideMenu resets the parcel and both turret pointers, which are filled in
  // again below.
  HideMenu(HoverMenuTypes::All);
  iParcelX = x;
  iParcelY = y;
  hoverMenuType = type;
  if (type == HoverMenuTypes::NewConfirm) {
    turretNew = turret;
    if (TurretPreInfMngr::ins && turret) TurretPreInfMngr::ins->ShowMenu(turret->turretType);
  } else {
    if (TurretPreInfMngr::ins) TurretPreInfMngr::ins->HideMenu();
    if (type == HoverMenuTypes::Update) {
      turretUpd = turret;
      if (turret) turret->ShowRadius();
    }
  }
  switch (type) {
    case HoverMenuTypes::NewConfirm: goMenu = goHoverMenuNewConfirm; break;
    case HoverMenuTypes::Update:
      goMenu = goHoverMenuUpdate;
      if (txUpdDestroy && turret && TurUpgMngr::ins) {
        txUpdDestroy->setText("-" + std::to_string(TurUpgMngr::ins->GetDestroyPrice(turret->turretType, turret->iLevel)));
      }
      // Needs turretUpd, set above, to price the next level.
      UpdateMenuButtons();
      break;
    case HoverMenuTypes::New:
      goMenu = goHoverMenuNew;
      UpdateMenuButtons();
      break;
    default:
      engine::Log::write("HoverMenuMngr->HideMenu invalid menu option.");
      return;
  }
  if (!goMenu) return;
  rectTr = goMenu->getComponent<engine::UiRect>();
  if (rectTr) {
    // Over a parcel at the screen's edge the menu is pushed inwards so all its buttons stay on
    // screen (they still answer as buttons; only the battlefield test uses the parcel box).
    const engine::Vec2 half = rectTr->rectSize() * 0.5f;
    // The canvas point is held within 1024 by 640 on either side of zero, less half the menu. A
    // menu 300 wide may sit between -874 and 874; one wider than the canvas gets a limit of 0 and
    // is centred.
    const float fMaxX = std::max(0.0f, 1024.0f - half.x);
    const float fMaxY = std::max(0.0f, 640.0f - half.y);
    rectTr->setLocalPosition(engine::Vec2{std::clamp(vCanvasPos.x, -fMaxX, fMaxX), std::clamp(vCanvasPos.y, -fMaxY, fMaxY)});
  }
  // Opens at half size; update grows it from here.
  goMenu->transform().setLocalScale(engine::Vec2{0.5f, 0.5f});
  goMenu->setActive(true);
}

void HoverMenuMngr::HideMenu(HoverMenuTypes type) {
  // The parcel, the preview turret and the selected turret are dropped whatever type is passed;
  // the type only selects which menu objects are switched off. A negative iParcelX also marks "no
  // menu open" for update and for InputMngr.
  iParcelX = iParcelY = -1;
  const bool bAll = type == HoverMenuTypes::All;
  if (bAll || type == HoverMenuTypes::New) Show(goHoverMenuNew, false);
  if (bAll || type == HoverMenuTypes::Update) Show(goHoverMenuUpdate, false);
  if (bAll || type == HoverMenuTypes::NewConfirm) Show(goHoverMenuNewConfirm, false);
  if ((bAll || type == HoverMenuTypes::Settings) && animHoverSettings) Show(animHoverSettings->gameObject(), false);
  if (turretNew) {
    // A preview that was never bought goes back to its pool by being deactivated.
    turretNew->gameObject()->setActive(false);
    turretNew = nullptr;
  }
  if (turretUpd) turretUpd->HideRadius();
  turretUpd = nullptr;
  if (TurretPreInfMngr::ins) TurretPreInfMngr::ins->HideMenu();
}

void HoverMenuMngr::update() {
  if (iParcelX < 0 || !goMenu) return;
  const engine::Vec2 s = goMenu->transform().localScale();
  if (s.x >= 1.0f) return;
  // Covers a share of the remaining distance per frame: at 0.02 seconds t is 0.2, so a scale of
  // 0.5 becomes 0.6. The clamp keeps a long frame from overshooting 1.
  const float t = std::clamp(engine::Time::deltaTime() * 10.0f, 0.0f, 1.0f);
  engine::Vec2 n = s + (engine::Vec2{1.0f, 1.0f} - s) * t;
  // The lerp only nears 1; the last few thousandths are not worth frames of a blurred menu.
  if (n.x > 0.995f) n = engine::Vec2{1.0f, 1.0f};
  goMenu->transform().setLocalScale(n);
}

void HoverMenuMngr::UpdateMenuButtons() {
  const int iCoin = Level::ins ? Level::ins->CoinsToSpend() : 0;
  const TurUpgMngr* tum = TurUpgMngr::ins;
  for (NewButton& b : listNewButton) {
    // Without the price table no turret can be bought, so the buttons are dimmed.
    const bool bEnabled = tum && iCoin >= tum->GetBuyPrice(b.turretType, 0);
    if (b.btn) b.btn->setInteractable(bEnabled);
    if (b.img) b.img->setColor(bEnabled ? kLit : kDim);
  }
  if (!turretUpd || !tum) return;
  bool bEnabled = false;
  // Levels run from 0 to 2. At level 2 there is no next price: the label is emptied and the button
  // stays disabled.
  if (turretUpd->iLevel > 1) {
    if (txUpdUpgrade) txUpdUpgrade->setText("");
  } else {
    const int p = tum->GetBuyPrice(turretUpd->turretType, turretUpd->iLevel + 1);
    if (txUpdUpgrade) txUpdUpgrade->setText(std::to_string(p));
    bEnabled = turretUpd->iLevel < 2 && iCoin >= p;
  }
  if (btnUpdUpgrade) btnUpdUpgrade->setInteractable(bEnabled);
  if (imgUpdUpgrade) imgUpdUpgrade->setColor(bEnabled ? kLit : kDim);
}

engine::GameObject* HoverMenuMngr::GetTurretGo(TurretTypes type, int x, int y) {
  const int t = static_cast<int>(type);
  // A type outside the table gets no pool and ends in the logged nullptr below, as does a pool
  // that hands out nothing.
  Pooler* pool = t >= 0 && t < TurUpgMngr::iTurretCount ? listPoolerTur[static_cast<std::size_t>(t)] : nullptr;
  engine::GameObject* go = pool ? pool->GetGo() : nullptr;
  Turret* turret = go ? go->getComponent<Turret>() : nullptr;
  if (!turret) {
    engine::Log::write("HoverMenuMngr : invalid turret game object");
    return nullptr;
  }
  go->transform().setPosition(ScrMngr::ParcelToWorld(x, y));
  go->setActive(true);
  // The turret now stands on the parcel at level 0 but is neither paid for nor entered in the
  // grid; BuyNewTurret does both.
  turret->StartGame(0);
  return go;
}

void HoverMenuMngr::BuyNewTurret(Turret* turretBuy, int x, int y) {
  if (!turretBuy) return;
  Parcel* parcel = ParcelAt(x, y);
  if (!parcel || parcel->state != ParcelMngr::ParcelStates::Empty) {
    // Nothing is paid for a parcel that is gone or taken: the turret goes back to its pool.
    engine::Log::write("HoverMenuMngr->BuyNewTurret : parcel is not free");
    turretBuy->gameObject()->setActive(false);
    return;
  }
  // Charged only after the parcel test above, so a refused purchase costs nothing.
  if (TurUpgMngr::ins) Pay(TurUpgMngr::ins->GetBuyPrice(turretBuy->turretType, 0), turretBuy->turretType);
  parcel->SetTurret(turretBuy);
  turretBuy->Activate();
}

void HoverMenuMngr::BuyNewTurret(TurretTypes turretBuyType, int x, int y) {
  engine::GameObject* go = GetTurretGo(turretBuyType, x, y);
  if (!go) return;
  BuyNewTurret(go->getComponent<Turret>(), x, y);
}

void HoverMenuMngr::BuyNewTurretClick(TurretTypes type) {
  if (iParcelX < 0 || iParcelY < 0) return;
  const int x = iParcelX;
  const int y = iParcelY;
  // The confirm menu opens where the New menu stood, using its position after the push inwards.
  const engine::Vec2 pos = rectTr ? rectTr->localPosition() : engine::Vec2{};
  engine::GameObject* go = GetTurretGo(type, x, y);
  if (!go) return;
  ShowMenu(HoverMenuTypes::NewConfirm, engine::Vec3{pos, 0.0f}, go->getComponent<Turret>(), x, y);
}

void HoverMenuMngr::BtnHvNewConfConfirmClick() {
  Turret* turret = turretNew;
  turretNew = nullptr;  // bought: HideMenu must not send it back to its pool
  // Runs before HideMenu, which would reset the parcel indices to -1.
  BuyNewTurret(turret, iParcelX, iParcelY);
  HideMenu(HoverMenuTypes::All);
}

void HoverMenuMngr::BtnHvUpdUpgradeClick() {
  if (!turretUpd || !TurUpgMngr::ins || turretUpd->iLevel >= 2) return;
  Turret* turret = turretUpd;
  // Charges for the level being reached: a turret at level 0 pays the price of level 1. The coins
  // are not compared here; callers rely on the upgrade button being interactable only when they
  // suffice.
  Pay(TurUpgMngr::ins->GetBuyPrice(turret->turretType, turret->iLevel + 1), turret->turretType);
  turret->iLevel += 1;
  // Reads the new level, so it follows the increment.
  turret->SetLevelValues();
  // Hidden here because turretUpd is cleared before HideMenu, which then no longer knows the
  // turret.
  turret->HideRadius();
  turretUpd = nullptr;
  HideMenu(HoverMenuTypes::All);
}

void HoverMenuMngr::BtnHvUpdDestroyClick() {
  if (!turretUpd) return;
  Turret* turret = turretUpd;
  if (TurUpgMngr::ins) Pay(-TurUpgMngr::ins->GetDestroyPrice(turret->turretType, turret->iLevel), turret->turretType);
  turret->HideRadius();
  turret->gameObject()->setActive(false);
  // The parcel is emptied only if it still holds this very turret, so another one standing there
  // is not wiped from the grid.
  if (Parcel* parcel = ParcelAt(iParcelX, iParcelY); parcel && parcel->turret == turret) parcel->SetEmpty();
  turretUpd = nullptr;
  HideMenu(HoverMenuTypes::All);
}

void HoverMenuMngr::ShowRadioMarks() {
  for (std::size_t i = 0; i < listGoImgRadioRedShootPriority.size(); ++i) {
    // The position in the list is the priority's enum value, so the scene must list the marks in
    // enum order. With no turret chosen all marks are off.
    Show(listGoImgRadioRedShootPriority[i],
         turretSettings && static_cast<int>(i) == static_cast<int>(turretSettings->shootPriority));
  }
}

void HoverMenuMngr::BtnHvUpdSettingsClick() {
  // Saved before HideMenu clears turretUpd.
  turretSettings = turretUpd;
  HideMenu(HoverMenuTypes::All);
  if (!turretSettings) return;
  ShowRadioMarks();
  if (animHoverSettings) animHoverSettings->StartAnim(MenuAnim::MenuAnimTypes::RightToCenter, nullptr, 0.4f);
  // Comes after HideMenu, which closes this info panel too.
  if (TurretPreInfMngr::ins) TurretPreInfMngr::ins->ShowMenu(turretSettings->turretType);
}

void HoverMenuMngr::SetTurSetShootPriority(ShootPriority p) {
  // Started before the null check, so the panel leaves even when no turret is attached to it.
  WaitAndHideSettings();
  if (!turretSettings) return;
  turretSettings->SetShootPriority(p);
  ShowRadioMarks();
}

void HoverMenuMngr::WaitAndHideSettings() { startRoutine(WaitAndHideSettingsRoutine()); }

engine::Routine HoverMenuMngr::WaitAndHideSettingsRoutine() {
  co_await engine::WaitSeconds(fSettingsHideDelay);
  // The panel may have been closed by other means during the wait; sliding it then would be
  // pointless.
  if (animHoverSettings && animHoverSettings->gameObject()->activeSelf()) {
    animHoverSettings->StartAnim(MenuAnim::MenuAnimTypes::CenterToRight, nullptr, 0.4f);
  }
  if (TurretPreInfMngr::ins) TurretPreInfMngr::ins->HideMenu();
}
