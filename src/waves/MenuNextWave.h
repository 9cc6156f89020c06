#pragma once
// MenuNextWave: the next-wave preview (static `ins`). When a wave begins its countdown the panel
// slides in from the right and lists the wave's enemy types with their count and total health, a
// page of rows at a time: slide in (2 s), stay (1.8 s of game time), slide out (1 s), next page.
// Types the wave does not bring are skipped, so no page slides in with empty rows, and until the
// first wave is announced the panel and its rows stay hidden. The wave manager computes the list;
// this draws it.

#include <vector>

#include "level/MenuAnim.h"
#include "platform/core/Component.h"
#include "waves/NextWaveInfo.h"
#include "waves/NextWaveItem.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

class MenuNextWave : public engine::Component, public MenuAnimCallBack {
 public:
  static inline MenuNextWave* ins = nullptr;

  MenuAnim* menuAnim = nullptr;
  std::vector<NextWaveItem> listNextWaveItem;
  std::vector<const engine::Sprite*> listSpriteEnemy;
  std::vector<NextWaveInfo> listNextWaveInfo;
  bool bMenuVisible = false;
  engine::GameObject* goMenuNextWave = nullptr;

  // Takes over the list (one entry per enemy type, in type order) and shows its first page.
  void ShowMenu(std::vector<NextWaveInfo> list);
  // The icon of each type: the first left-facing walk frame of an enemy's sprite sets.
  void UpdateSpriteEnemy();
  void MenuAnimFinished() override;

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void ShowNewList();
  engine::Routine WaitAndHideMenu();
  std::size_t iFront_ = 0;  // entries before this index are consumed
};
