#pragma once
// HoverMenuMngr: the small menus that float over the battlefield next to a parcel, the turret
// settings panel, and the one place where turrets are bought, upgraded and sold (static `ins`).
//
//   Update      a placed turret's menu: upgrade (with its price), sell (with its refund), settings
//   Settings    the panel with the six shoot priorities; it slides in from the right
//   New         choose a turret type for an empty parcel, then NewConfirm to confirm the preview
//
// A tap on a turret opens its Update menu (InputMngr); dragging from the bar buys through
// BuyNewTurret(type, x, y). The New menus are complete but no touch rule opens them. Payments and
// refunds change the level's coin target (Level.AddCoin); the shown count follows. Prices come
// from TurUpgMngr. Menus are UI objects directly under a canvas: their local position is the canvas
// point over their parcel. One per level scene; the scene builder fills the menus, buttons, labels
// and the eleven turret pools.

#include <array>
#include <vector>

#include "combat/Turret.h"
#include "combat/TurUpgMngr.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace engine {
class GameObject;
class UiButton;
class UiImage;
class UiRect;
class UiText;
}  // namespace engine

class MenuAnim;
class Pooler;

class HoverMenuMngr : public engine::Component {
 public:
  using TurretTypes = TurUpgMngr::TurretTypes;
  using ShootPriority = Turret::ShootPriority;

  enum class HoverMenuTypes { New = 0, Update = 1, NewConfirm = 2, Settings = 3, All = 4 };
  static inline HoverMenuMngr* ins = nullptr;
  // Game seconds between a priority choice (or a tap beside the panel) and the panel's exit.
  static constexpr float fSettingsHideDelay = 0.3f;

  // ---- Scene data --------------------------------------------------------------------------------
  engine::GameObject* goHoverMenuNew = nullptr;
  engine::GameObject* goHoverMenuNewConfirm = nullptr;
  engine::GameObject* goHoverMenuUpdate = nullptr;
  std::vector<engine::GameObject*> listGoImgRadioRedShootPriority;
  MenuAnim* animHoverSettings = nullptr;
  // One pool per turret type, by TurretTypes.
  std::array<Pooler*, TurUpgMngr::iTurretCount> listPoolerTur{};
  // The New menu's buttons and pictures, with the turret each buys.
  struct NewButton {
    TurretTypes turretType = TurretTypes::Gun;
    engine::UiButton* btn = nullptr;
    engine::UiImage* img = nullptr;
  };
  std::vector<NewButton> listNewButton;
  engine::UiButton* btnUpdUpgrade = nullptr;
  engine::UiImage* imgUpdUpgrade = nullptr;
  engine::UiText* txUpdUpgrade = nullptr;
  engine::UiText* txUpdDestroy = nullptr;

  // ---- State -------------------------------------------------------------------------------------
  HoverMenuTypes hoverMenuType = HoverMenuTypes::New;
  engine::GameObject* goMenu = nullptr;
  engine::UiRect* rectTr = nullptr;
  Turret* turretNew = nullptr;
  Turret* turretUpd = nullptr;
  Turret* turretSettings = nullptr;
  int iParcelX = -1;
  int iParcelY = -1;

  void ShowMenu(HoverMenuTypes type, engine::Vec3 vCanvasPos, Turret* turret, int x, int y);
  void HideMenu(HoverMenuTypes type);
  void StartGame() { HideMenu(HoverMenuTypes::All); }
  void UpdateMenuButtons();
  engine::GameObject* GetTurretGo(TurretTypes type, int x, int y);
  void BuyNewTurret(Turret* turretBuy, int x, int y);
  void BuyNewTurret(TurretTypes turretBuyType, int x, int y);
  void BuyNewTurretClick(TurretTypes type);
  // Starts the timed routine that slides the settings panel out after fSettingsHideDelay.
  void WaitAndHideSettings();
  void SetTurSetShootPriority(ShootPriority p);
  // The settings panel is on screen (its object is active).
  bool IsSettingsShown() const;

  // Buttons.
  void BtnHvNewCloseClick() { HideMenu(HoverMenuTypes::All); }
  void BtnHvNewConfConfirmClick();
  void BtnHvNewConfCloseClick() { HideMenu(HoverMenuTypes::All); }
  void BtnHvUpdUpgradeClick();
  void BtnHvUpdDestroyClick();
  void BtnHvUpdSettingsClick();

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  engine::Routine WaitAndHideSettingsRoutine();
  void ShowRadioMarks();
  // Pays iCoin (a negative amount is a refund) for a turret of turretType, and tallies it.
  static void Pay(int iCoin, TurretTypes turretType);
};
