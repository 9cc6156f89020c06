#pragma once
// NextWaveItem: one row of the next-wave preview panel (scene data): the row's object, the enemy's
// icon and the two labels.

#include "waves/NextWaveInfo.h"

namespace engine {
class GameObject;
class UiImage;
class UiText;
}  // namespace engine

struct NextWaveItem {
  engine::GameObject* goBase = nullptr;
  engine::UiImage* imgEnemy = nullptr;
  engine::UiText* txCount = nullptr;
  engine::UiText* txHp = nullptr;

  void ShowItem(const NextWaveInfo& nextWaveInfo);
  void HideItem();
};
