/*
 * Turns touches, mouse and keys into game actions once StartGame has run. Each update deals with
 * the back key first; then, in play and with no help page open, it refreshes the bar and the
 * cooldowns, reduces the pointer to one state with a world position, and reads the keys. The
 * pointer then goes to a single taker: the running drag (hoverCurrent), the bar or the
 * battlefield. HoverTurret previews and drops what is dragged, HoverMenuMngr handles the menus
 * over turrets. Experience is spent by asking IsExpAffordable and then calling PayExp, which does
 * not check the sum itself.
 */
#include "input/InputMngr.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battlefield/Parcel.h"
#include "battlefield/ParcelRow.h"
#include "combat/Bullet.h"
#include "combat/MainTarget.h"
#include "enemies/Enemy.h"
#include "input/HelpMngr.h"
#include "input/HoverMenuMngr.h"
#include "input/HoverTurret.h"
#include "input/TurretPreInfMngr.h"
#include "level/Level.h"
#include "level/Pooler.h"
#include "level/ScrMngr.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/UiButton.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Ui.h"
#include "platform/render/UiText.h"
#include "progression/US.h"

namespace {

using HoverItemTypes = InputMngr::HoverItemTypes;
using States = InputMngr::HoverTouchStates;

constexpr engine::Color kLit{1, 1, 1, 1};
constexpr engine::Color kDim{1, 1, 1, 0.5f};

}  // namespace

void InputMngr::awake() { ins = this; }

void InputMngr::onDestroy() {
  if (ins == this) ins = nullptr;
}

// ---- Experience --------------------------------------------------------------------------------

bool InputMngr::IsExpAffordable(int iPrice) {
  const int iLevelExp = Level::ins ? Level::ins->iExp : 0;
  const int iStored = US::ins ? US::ins->iExp : 0;
  // Added as long long so that two large amounts cannot overflow an int.
  return static_cast<long long>(iLevelExp) + iStored >= iPrice;
}

// Example: with 40 shown, a target of 60 and a price of 75, the level pays 40, its target drops to
// 20, and the store pays the other 35. The caller must have checked IsExpAffordable, or the store
// goes negative.
void InputMngr::PayExp(int iPrice) {
  if (!Level::ins) return;
  Level& level = *Level::ins;
  // The shown amount pays first, then the slot's store. Experience still counting up from recent
  // kills stays owed: the target drops by what the level paid instead of snapping to the shown
  // figure, which would lose whatever had not yet been counted.
  const int iFromLevel = std::min(iPrice, std::max(level.iExp, 0));
  level.iExp -= iFromLevel;
  // The target never falls below the shown amount.
  level.iExpTarget = std::max(level.iExp, level.iExpTarget - iFromLevel);
  // The slot is saved only when its store really paid something.
  if (iPrice > iFromLevel && US::ins) {
    US::ins->iExp -= iPrice - iFromLevel;
    US::ins->SaveSettings();
  }
  level.UpdateExpText();
}

// Doubles from 75 until a fifth of the reward is reached: a reward of 200 gives 40 and stays at
// 75, one of 1000 gives 200 and ends at 300. The cap of 9600 is the last doubling that GetTxSprite
// has a picture for.
int InputMngr::GroundBombPrice(int iExpAdReward) {
  int iPrice = 75;
  while (iPrice < iExpAdReward / 5) {
    iPrice *= 2;
    if (iPrice > 9600) return 9600;
  }
  return iPrice;
}

// ---- Level start and state changes --------------------------------------------------------------

void InputMngr::StartGame() {
  // Until this is set, update does nothing.
  bStarted_ = true;
  // Worked out once here, so the mine's price does not change while the level runs.
  iGroundBombExp = GroundBombPrice(US::ins ? US::ins->iExpAdReward : 200);
  if (srTxGroundBomb) srTxGroundBomb->setSprite(GetTxSprite(iGroundBombExp));
  fBombUseRem = fGasSlowUseRem = 0.0f;
  if (hoverTurret) hoverTurret->DisableAll();
  hoverCurrent = nullptr;
  bKeyDrag_ = false;
  UpdateGasTx();
  UpdateMenuButtons();
  for (HoverItem& item : listHoverItems) {
    if (item.type == HoverItemTypes::TargetPrev || item.type == HoverItemTypes::TargetSet ||
        item.type == HoverItemTypes::TargetNext) {
      // UpdateMenuButtons skips the target buttons, so this is where they are enabled.
      item.bBtnEnabled = true;
      // The bar's target buttons are the ones MainTarget shows and hides, unless the scene gave it others.
      if (MainTarget* mt = MainTarget::ins) {
        // A reference to MainTarget's own pointer, so the assignment below fills in MainTarget's
        // field.
        engine::SpriteRenderer*& sr = item.type == HoverItemTypes::TargetPrev  ? mt->srBtnTargetPrev
                                      : item.type == HoverItemTypes::TargetSet ? mt->srBtnTargetSet
                                                                               : mt->srBtnTargetNext;
        if (!sr) sr = item.spriteRendererButton;
      }
    }
    if (item.type == HoverItemTypes::Turret && item.txPrice && TurUpgMngr::ins) {
      // The bar sells level 0 turrets, so their price is the one shown.
      item.txPrice->setText(std::to_string(TurUpgMngr::ins->GetBuyPrice(item.turretType, 0)));
    }
  }
  const TurUpgMngr* tum = TurUpgMngr::ins;
  for (int t = 0; t < TurUpgMngr::iTurretCount; ++t) {
    const auto ti = static_cast<std::size_t>(t);
    const bool bUnlocked = tum && tum->IsTurretUnlocked(t);
    if (listGoTurretLockedImg[ti]) listGoTurretLockedImg[ti]->setActive(!bUnlocked);
    // Both icons are emptied first, because the loop below finds its place by looking for an empty
    // one.
    if (listSrDmg0[ti]) listSrDmg0[ti]->setSprite(nullptr);
    if (listSrDmg1[ti]) listSrDmg1[ti]->setSprite(nullptr);
    if (!tum || !Level::ins) continue;
    for (int d = 0; d < TurUpgMngr::iDamageTypeCount; ++d) {
      if (!tum->IsDamageTypeAvailable(d) || !tum->IsTurretHasDamageType(t, d)) continue;
      const auto di = static_cast<std::size_t>(d);
      const engine::Sprite* sp =
          di < Level::ins->listSpriteTurretDamage.size() ? Level::ins->listSpriteTurretDamage[di] : nullptr;
      // The first damage type found goes to the first icon and the next to the second; a further
      // one would replace the second.
      if (listSrDmg0[ti] && !listSrDmg0[ti]->sprite()) {
        listSrDmg0[ti]->setSprite(sp);
      } else if (listSrDmg1[ti]) {
        listSrDmg1[ti]->setSprite(sp);
      }
    }
  }
}

void InputMngr::HideAll() {
  if (hoverTurret) hoverTurret->DisableAll();
  if (TurretPreInfMngr::ins) TurretPreInfMngr::ins->HideMenu();
  // Without this the next update in play would still go to CheckMovement.
  hoverCurrent = nullptr;
  bKeyDrag_ = false;
}

void InputMngr::CancelDrag() {
  // Hides the ghost without a final UpdatePos, so nothing is bought or laid.
  if (hoverTurret) hoverTurret->DisableAll();
  hoverCurrent = nullptr;
  bKeyDrag_ = false;
}

// ---- Bar looks -----------------------------------------------------------------------------------

void InputMngr::UpdateMenuButtons() {
  const int iCoin = Level::ins ? Level::ins->CoinsToSpend() : 0;
  const TurUpgMngr* tum = TurUpgMngr::ins;
  for (HoverItem& item : listHoverItems) {
    bool bEnabled = false;
    switch (item.type) {
      case HoverItemTypes::Turret:
        bEnabled = tum && tum->IsTurretUnlocked(item.turretType) && iCoin >= tum->GetBuyPrice(item.turretType, 0);
        break;
      case HoverItemTypes::GroundBomb: bEnabled = IsExpAffordable(iGroundBombExp); break;
      // The experience weapons need both the price and a finished cooldown; UpdateCoolDown calls
      // back here when the time runs out.
      case HoverItemTypes::GasSlow: bEnabled = IsExpAffordable(iGasSlowExp) && fGasSlowUseRem <= 0.0f; break;
      case HoverItemTypes::Bomb: bEnabled = IsExpAffordable(iBombExp) && fBombUseRem <= 0.0f; break;
      // Target buttons keep the state and colour they have.
      default: continue;
    }
    item.bBtnEnabled = bEnabled;
    if (item.spriteRendererButton) item.spriteRendererButton->setColor(bEnabled ? kLit : kDim);
  }
}

// Knows 75 and its doublings up to 9600. Any other amount is logged and returns nullptr, which the
// callers pass on as the sprite.
const engine::Sprite* InputMngr::GetTxSprite(int i) const {
  switch (i) {
    case 75: return spriteTx_75;
    case 150: return spriteTx_150;
    case 300: return spriteTx_300;
    case 600: return spriteTx_600;
    case 1200: return spriteTx_1200;
    case 2400: return spriteTx_2400;
    case 4800: return spriteTx_4800;
    case 9600: return spriteTx_9600;
    default: break;
  }
  engine::Log::write("InputMngr->GetTxSprite : Missing text sprite for gas");
  return nullptr;
}

void InputMngr::UpdateGasTx() {
  if (srTxGasSlow) srTxGasSlow->setSprite(GetTxSprite(iGasSlowExp));
  if (srTxBomb) srTxBomb->setSprite(GetTxSprite(iBombExp));
}

// ---- The two experience weapons --------------------------------------------------------------------

void InputMngr::BtnBombClick() {
  // All refusals come before the payment, so a press during the cooldown or with no enemy about
  // costs nothing.
  if (!Level::ins || fBombUseRem > 0.0f || Level::ins->listEnemyInGame.empty() || !IsExpAffordable(iBombExp)) return;
  Level& level = *Level::ins;
  PayExp(iBombExp);
  fBombUseRem = fBombUseTotal;
  // One entry per damage type, all with the same damage.
  static constexpr std::array<float, TurUpgMngr::iDamageTypeCount> listDamage{fBombDamage, fBombDamage, fBombDamage,
                                                                             fBombDamage};
  // By index: a rocket that hits at once may take its enemy out of the list.
  for (std::size_t i = 0; i < level.listEnemyInGame.size(); ++i) {
    Enemy* enemy = level.listEnemyInGame[i];
    // When the pool gives nothing more, the remaining enemies get no rocket, but the price is
    // still paid in full.
    if (!enemy || !level.poolerRocket) break;
    engine::GameObject* go = level.poolerRocket->GetGo();
    if (!go) break;
    go->setActive(true);
    go->transform().setRotation(270.0f);
    const engine::Vec3 at = enemy->transform().position();
    // Each rocket starts 4 units to the left of its enemy at height 7: for an enemy at x = 3 it
    // appears at x = -1.
    go->transform().setPosition(engine::Vec3{at.x - 4.0f, 7.0f, 0.0f});
    if (Bullet* bullet = go->getComponent<Bullet>()) bullet->StartGameRocket(enemy->gameObject(), listDamage);
  }
  // Every use doubles the price of the next, up to iGasMaxExp. This follows PayExp, so the current
  // use is charged at the old price.
  iBombExp = std::min(iGasMaxExp, 2 * iBombExp);
  // The price picture and the button states depend on the new price and cooldown, so both are
  // refreshed last.
  UpdateGasTx();
  UpdateMenuButtons();
}

void InputMngr::BtnGasSlowClick() {
  // The same rules as for the bomb: no payment during the cooldown, without enemies or without
  // enough experience.
  if (!Level::ins || fGasSlowUseRem > 0.0f || Level::ins->listEnemyInGame.empty() || !IsExpAffordable(iGasSlowExp)) {
    return;
  }
  PayExp(iGasSlowExp);
  fGasSlowUseRem = fGasSlowUseTotal;
  for (std::size_t i = 0; i < Level::ins->listEnemyInGame.size(); ++i) {
    // Reaches only the enemies in the list at this moment; those that arrive later are not slowed.
    if (Enemy* enemy = Level::ins->listEnemyInGame[i]) enemy->Slow(0.5f, fSlowEffectTime);
  }
  // Shares its ceiling with the bomb, but the two prices rise separately.
  iGasSlowExp = std::min(iGasMaxExp, 2 * iGasSlowExp);
  UpdateGasTx();
  UpdateMenuButtons();
}

// ---- The frame ---------------------------------------------------------------------------------------

void InputMngr::UpdateCoolDown(float& fRem, float fTotal, engine::SpriteRenderer* srBar) {
  // The cooldown stands still while the level is paused.
  if (fRem > 0.0f && Level::ins && !Level::ins->bPaused) fRem -= engine::Time::deltaTime();
  // Read before the bar is switched off below: a bar still visible with no time left marks the one
  // frame in which the cooldown ended, and the buttons are refreshed just then.
  const bool bShown = srBar && srBar->gameObject()->activeSelf();
  if (fRem <= 0.0f && bShown) UpdateMenuButtons();
  if (!srBar) return;
  srBar->gameObject()->setActive(fRem > 0.0f);
  // The bar fills up as time passes: with a total of 10 and 4 remaining its width is 0.6.
  if (fRem > 0.0f) srBar->transform().setLocalScale(engine::Vec2{(fTotal - fRem) / fTotal, 1.0f});
}

void InputMngr::update() {
  if (!bStarted_ || !Level::ins) return;
  // Comes before the state test, since the back key also works in the pause and upgrade menus.
  if (HandleBack()) return;
  if (Level::ins->levelState != Level::LevelStates::Game) return;
  // An open help page stops everything below, the cooldowns included.
  if (HelpMngr::ins && HelpMngr::ins->iCurScr >= 0) return;
  // The app lost the focus or went to the background: a drag in progress is dropped nowhere.
  if (engine::Input::pauseRequested() && hoverCurrent) CancelDrag();

  // The level sets its start coins after StartGame without a count, so the buttons also follow
  // any change of the shown amounts they have not been told about.
  const int iStored = US::ins ? US::ins->iExp : 0;
  if (Level::ins->CoinsToSpend() != iCoinSeen_ || Level::ins->iExp != iExpSeen_ || iStored != iStoredExpSeen_) {
    // Remembered so that the buttons are recalculated only on a change, not each frame.
    iCoinSeen_ = Level::ins->CoinsToSpend();
    iExpSeen_ = Level::ins->iExp;
    iStoredExpSeen_ = iStored;
    UpdateMenuButtons();
  }
  UpdateCoolDown(fBombUseRem, fBombUseTotal, srBombTime);
  UpdateCoolDown(fGasSlowUseRem, fGasSlowUseTotal, srGasSlowTime);

  // Must precede the keys and the click checks, which use this frame's pointer state and world
  // position.
  UpdateHoverTouch();
  HandleKeys();
  // Only one branch runs per frame, and CheckGameClick sees a press only if the bar did not take
  // it.
  if (hoverCurrent) {
    CheckMovement();
  } else if (!CheckBottomClick()) {
    CheckGameClick();
  }
}

void InputMngr::UpdateHoverTouch() {
  const int iTouches = engine::Input::touchCount();
  // bFollowedTouch_ keeps this branch in use for one more frame after the last finger has gone, so
  // that the lift is still noticed.
  const bool bTouch = bTouchScreen || iTouches > 0 || bFollowedTouch_;
  if (bTouch) {
    const bool bWasDown = hoverTouch.state == States::Began || hoverTouch.state == States::Move;
    // The state if no touch is reported: a followed finger that vanished without an Ended phase
    // gives End for one frame, then None. The last position is kept for the drop.
    hoverTouch.state = bWasDown ? States::End : States::None;
    if (iTouches > 0) {
      // Only the first touch counts; further fingers are ignored.
      const engine::Touch& t = engine::Input::getTouch(0);
      hoverTouch.fTouchX = t.position.x;
      hoverTouch.fTouchY = t.position.y;
      switch (t.phase) {
        case engine::TouchPhase::Began: hoverTouch.state = States::Began; break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled: hoverTouch.state = States::End; break;
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Stationary: hoverTouch.state = States::Move; break;
      }
    }
    // While a finger is followed the mouse waits; once it is lifted the mouse may take over.
    bFollowedTouch_ = hoverTouch.state == States::Began || hoverTouch.state == States::Move;
  } else {
    hoverTouch.state = States::None;
    const engine::Vec2 mouse = engine::Input::mousePosition();
    // Tested before the held button, so that a new press is seen as Began and not as Move.
    if (engine::Input::getMouseButtonDown()) {
      hoverTouch.state = States::Began;
      hoverTouch.fTouchX = mouse.x;
      hoverTouch.fTouchY = mouse.y;
    } else if (engine::Input::getMouseButton()) {
      hoverTouch.state = States::Move;
      hoverTouch.fTouchX = mouse.x;
      hoverTouch.fTouchY = mouse.y;
    } else if (engine::Input::getMouseButtonUp()) {
      // The position stays that of the last frame with the button held, and the drop happens
      // there.
      hoverTouch.state = States::End;
    } else if (bKeyDrag_) {
      // A drag picked with the keyboard follows the pointer without a button held.
      hoverTouch.fTouchX = mouse.x;
      hoverTouch.fTouchY = mouse.y;
    }
  }
  const engine::Camera* cam = engine::Camera::main();
  const engine::Vec2 screen{hoverTouch.fTouchX, hoverTouch.fTouchY};
  // Without a camera the screen point itself serves as the world point.
  const engine::Vec3 world = cam ? cam->screenToWorld(screen) : engine::Vec3{screen, 0.0f};
  hoverTouch.fWorldX = world.x;
  hoverTouch.fWorldY = world.y;
}

// The two kinds of item that are carried to a parcel; the others act at the press itself.
bool InputMngr::IsDragItem(const HoverItem* item) const {
  return item && (item->type == HoverItemTypes::Turret || item->type == HoverItemTypes::GroundBomb);
}

void InputMngr::CheckMovement() {
  if (!hoverCurrent) return;
  if (bKeyDrag_) {
    // Keyboard pick: the preview follows the pointer, the next press drops it.
    if (!hoverTurret) return;
    // No button is held during a keyboard drag, so it ends with a press and not with a lift.
    const bool bDrop = hoverTouch.state == States::Began;
    hoverTurret->UpdatePos(hoverTouch.fWorldX, hoverTouch.fWorldY, bDrop);
    if (bDrop) {
      // The drag is over whether or not the drop was allowed; HoverTurret has hidden the ghost in
      // both cases.
      hoverCurrent = nullptr;
      bKeyDrag_ = false;
    }
    return;
  }
  if (hoverTouch.state == States::Move) {
    // Items that are not dragged also stay in hoverCurrent until the lift, so holding the button
    // does nothing more.
    if (IsDragItem(hoverCurrent) && hoverTurret) hoverTurret->UpdatePos(hoverTouch.fWorldX, hoverTouch.fWorldY, false);
  } else if (hoverTouch.state == States::End) {
    if (IsDragItem(hoverCurrent) && hoverTurret) hoverTurret->UpdatePos(hoverTouch.fWorldX, hoverTouch.fWorldY, true);
    // Cleared after the final UpdatePos, which makes the purchase.
    hoverCurrent = nullptr;
  }
}

bool InputMngr::CheckBottomClick() {
  if (hoverTouch.state != States::Began) return false;
  const float x = hoverTouch.fWorldX;
  const float y = hoverTouch.fWorldY;
  // The bar area is an L: a press is turned away only if it lies both right of the one limit and
  // above the other.
  if (x > fBottomMenuRightX && y > fBottomMenuTopY) return false;
  HoverItem* hit = nullptr;
  for (HoverItem& item : listHoverItems) {
    // A hidden button (the target buttons with fewer than two enemies about) takes no touch.
    if (!item.bBtnEnabled || !item.spriteRendererButton || !item.spriteRendererButton->visible()) continue;
    const engine::Vec3 p = item.spriteRendererButton->transform().position();
    // A square around the button's centre with its edges excluded; if two overlap, the earlier
    // item in the list wins.
    if (p.y - fItemHalfSize < y && y < p.y + fItemHalfSize && p.x - fItemHalfSize < x && x < p.x + fItemHalfSize) {
      hit = &item;
      break;
    }
  }
  if (!hit) return false;
  hoverCurrent = hit;
  // Must precede the ghost's StartGame, which opens the turret info panel that HideMenu would
  // close again.
  if (HoverMenuMngr::ins) HoverMenuMngr::ins->HideMenu(HoverMenuMngr::HoverMenuTypes::All);
  switch (hit->type) {
    case HoverItemTypes::Turret:
      if (hoverTurret) {
        hoverTurret->StartGame(hit->turretType);
        hoverTurret->UpdatePos(x, y, false);
      }
      break;
    case HoverItemTypes::TargetPrev:
      if (MainTarget::ins) MainTarget::ins->BtnTargetPrevClick();
      break;
    case HoverItemTypes::TargetSet:
      if (MainTarget::ins) MainTarget::ins->BtnTargetSetClick();
      break;
    case HoverItemTypes::TargetNext:
      if (MainTarget::ins) MainTarget::ins->BtnTargetNextClick();
      break;
    case HoverItemTypes::GroundBomb:
      // The experience may have changed since the button was last enabled.
      if (hoverTurret && IsExpAffordable(iGroundBombExp)) {
        hoverTurret->StartGameForGroundBomb();
        hoverTurret->UpdatePos(x, y, false);
      }
      break;
    case HoverItemTypes::GasSlow: BtnGasSlowClick(); break;
    case HoverItemTypes::Bomb: BtnBombClick(); break;
    default: break;
  }
  // The press is used up once a button was hit, even if its action was refused.
  return true;
}

void InputMngr::CheckGameClick() {
  if (hoverTouch.state != States::Began || !ParcelMngr::ins || ParcelMngr::ins->listParcelRow.empty()) return;
  // A press on the level's own buttons (pause, speed, menus) is theirs, not the battlefield's.
  if (engine::Ui::isOverUi(engine::Vec2{hoverTouch.fTouchX, hoverTouch.fTouchY})) return;
  ParcelMngr& pm = *ParcelMngr::ins;
  HoverMenuMngr* hm = HoverMenuMngr::ins;
  const int cols = static_cast<int>(pm.listParcelRow[0].listParcel.size());
  const int rows = static_cast<int>(pm.listParcelRow.size());
  // World zero is the middle of the grid: with 16 columns, an x of -7.2 floors to -8 and gives
  // column 0.
  const int c = static_cast<int>(std::floor(hoverTouch.fWorldX)) + cols / 2;
  const int r = static_cast<int>(std::floor(hoverTouch.fWorldY)) + rows / 2;

  if (hm && hm->IsSettingsShown()) {
    // The two rightmost columns count as lying under the panel: with 16 columns, a press in 14 or
    // 15 leaves it open and one in 13 or less sends it away.
    if (c <= cols - 3) hm->WaitAndHideSettings();
    return;
  }
  if (hm && hm->iParcelX >= 0) {
    // An open menu claims the parcels around its own, 5 by 5 for New and 3 by 3 otherwise. A press
    // inside is left to its buttons; one outside only closes the menu and selects nothing.
    const int a = hm->hoverMenuType == HoverMenuMngr::HoverMenuTypes::New ? 2 : 1;
    const int mx = hm->iParcelX;
    const int my = hm->iParcelY;
    if (!(my - a <= r && r <= my + a && mx - a <= c && c <= mx + a)) hm->HideMenu(HoverMenuMngr::HoverMenuTypes::All);
    return;
  }
  // From here on r and c are valid indices into the grid.
  if (c < 0 || c > cols - 1 || r < 0 || r > rows - 1) {
    if (hm) hm->HideMenu(HoverMenuMngr::HoverMenuTypes::All);
    return;
  }
  Parcel& parcel = pm.listParcelRow[static_cast<std::size_t>(r)].listParcel[static_cast<std::size_t>(c)];
  // The centre of the parcel, the reverse of the index sum above: column 0 of 16 gives 0.5 - 8 =
  // -7.5.
  const engine::Vec3 vWorld{0.5f - cols * 0.5f + c, 0.5f - rows * 0.5f + r, 0.0f};
  switch (parcel.state) {
    case ParcelMngr::ParcelStates::Way: {
      if (!Level::ins || !MainTarget::ins) break;
      // Takes the first enemy in list order inside the square around the press, which need not be
      // the nearest.
      for (Enemy* enemy : Level::ins->listEnemyInGame) {
        if (!enemy) continue;
        const engine::Vec3 e = enemy->transform().position();
        if (hoverTouch.fWorldX - fEnemyPickHalfSize <= e.x && e.x <= hoverTouch.fWorldX + fEnemyPickHalfSize &&
            hoverTouch.fWorldY - fEnemyPickHalfSize <= e.y && e.y <= hoverTouch.fWorldY + fEnemyPickHalfSize) {
          MainTarget::ins->SelectTarget(enemy);
          break;
        }
      }
      break;
    }
    case ParcelMngr::ParcelStates::Turret:
      if (hm && parcel.turret) {
        // The menu is tied to column c and row r, which the sell button later uses to empty the
        // parcel.
        hm->ShowMenu(HoverMenuMngr::HoverMenuTypes::Update, ScrMngr::WorldPointToUICanvasPoint(vWorld), parcel.turret, c,
                     r);
      }
      break;
    default: break;
  }
}

// ---- Keys ------------------------------------------------------------------------------------------

bool InputMngr::HandleBack() {
  if (!engine::Input::backPressed()) return false;
  // Relies on update having checked Level::ins before the call.
  Level& level = *Level::ins;
  HoverMenuMngr* hm = HoverMenuMngr::ins;
  switch (level.levelState) {
    case Level::LevelStates::Game:
      // One press undoes one thing: the help page first, then a drag, the settings panel, a parcel
      // menu, and only with none of these open the level's menu.
      if (HelpMngr::ins && HelpMngr::ins->iCurScr >= 0) {
        HelpMngr::ins->CloseScr(HelpMngr::ins->iCurScr);
      } else if (hoverCurrent) {
        CancelDrag();
      } else if (hm && hm->IsSettingsShown()) {
        hm->HideMenu(HoverMenuMngr::HoverMenuTypes::Settings);
      } else if (hm && hm->iParcelX >= 0) {
        hm->HideMenu(HoverMenuMngr::HoverMenuTypes::All);
      } else {
        level.BtnMenuClick();
      }
      break;
    case Level::LevelStates::PauseMenu: level.BtnPausedPlayClick(); break;
    case Level::LevelStates::WarningUpgrade: level.BtnWarningUpgradeCloseClick(); break;
    case Level::LevelStates::UpgMenu: level.ChangeLevelState(Level::LevelStates::Game); break;
    default: break;  // the scoring screen and the failure menu wait for their own buttons
  }
  // Ends the frame's input even in states that ignore the key.
  return true;
}

void InputMngr::StartKeyDrag(HoverItem& item) {
  // A turret that is locked or too dear starts no drag, just as its bar button takes no touch.
  if (!item.bBtnEnabled || !hoverTurret) return;
  // As in CheckBottomClick, menus close before the ghost opens the turret info.
  if (HoverMenuMngr::ins) HoverMenuMngr::ins->HideMenu(HoverMenuMngr::HoverMenuTypes::All);
  hoverCurrent = &item;
  bKeyDrag_ = true;
  if (item.type == HoverItemTypes::Turret) {
    hoverTurret->StartGame(item.turretType);
  } else {
    hoverTurret->StartGameForGroundBomb();
  }
  // Places the ghost at once, so that it does not show for a frame at its last position.
  hoverTurret->UpdatePos(hoverTouch.fWorldX, hoverTouch.fWorldY, false);
}

void InputMngr::HandleKeys() {
  // The n-th key picks the n-th turret item in the bar's list order: '1' the first, '0' the tenth,
  // '-' the eleventh.
  static constexpr char kTurretKeys[] = "1234567890-";
  Level& level = *Level::ins;
  HoverMenuMngr* hm = HoverMenuMngr::ins;
  // Keys only while no finger or button drag runs.
  if (!hoverCurrent || bKeyDrag_) {
    int iTurret = 0;
    for (HoverItem& item : listHoverItems) {
      if (item.type != HoverItemTypes::Turret) continue;
      if (iTurret < 11 && engine::Input::getKeyDown(kTurretKeys[iTurret])) {
        // A second key replaces the running keyboard drag. If its item is disabled the old drag is
        // gone all the same and no new one starts.
        if (bKeyDrag_) CancelDrag();
        StartKeyDrag(item);
        return;
      }
      ++iTurret;
    }
    for (HoverItem& item : listHoverItems) {
      if (item.type == HoverItemTypes::GroundBomb && engine::Input::getKeyDown('m')) {
        if (bKeyDrag_) CancelDrag();
        StartKeyDrag(item);
        return;
      }
    }
  }
  // The click methods check price, cooldown and enemies themselves, so the keys need no test of
  // their own.
  if (engine::Input::getKeyDown('g')) BtnGasSlowClick();
  if (engine::Input::getKeyDown('b')) BtnBombClick();
  // True only while a placed turret's menu is open; the settings panel leaves turretUpd empty.
  if (hm && hm->turretUpd && hm->iParcelX >= 0) {
    // The button's state stands for the coin check, which the upgrade method does not make.
    if (engine::Input::getKeyDown('u') && hm->btnUpdUpgrade && hm->btnUpdUpgrade->interactable()) {
      hm->BtnHvUpdUpgradeClick();
    } else if (engine::Input::getKeyDown('s')) {
      hm->BtnHvUpdDestroyClick();
    }
  }
  if (engine::Input::getKeyDown(' ')) level.BtnPauseClick();
  if (engine::Input::getKeyDown('f')) {
    // Switches between the speeds: a running level at speed 2 or more returns to normal play,
    // while a slower or paused one goes to fast forward.
    if (!level.bPaused && level.iSpeed >= 2) {
      level.BtnPlayClick();
    } else {
      level.BtnPlayForwardClick();
    }
  }
}
