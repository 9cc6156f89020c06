#pragma once
// EnemySpriteSet: the look of one enemy type — walk frames for the four directions, their shadows,
// and the bodies a `Humanoid` leaves lying after its death.
//
// Scene data: each enemy template holds one set per enemy type, and the enemy picks the set of its
// type when it starts walking. The next-wave preview takes the first frame of `listLeft` as the
// type's icon. The sprites belong to the asset store and outlive every scene, so the set only keeps
// pointers. The four walk lists have the same length (one frame for a type that does not animate),
// and each shadow list matches its walk list frame for frame.

#include <vector>

#include "enemies/EnemyInfo.h"
#include "platform/render/Sprite.h"

struct EnemySpriteSet {
  EnemyInfo::EnemyTypes enemyType = EnemyInfo::EnemyTypes::Gunner;
  // World units walked during one full walk cycle.
  float fWalkCycleDistance = 1.0f;

  std::vector<engine::Sprite*> listBottom;
  std::vector<engine::Sprite*> listLeft;
  std::vector<engine::Sprite*> listRight;
  std::vector<engine::Sprite*> listTop;

  std::vector<engine::Sprite*> listBottomShadow;
  std::vector<engine::Sprite*> listLeftShadow;
  std::vector<engine::Sprite*> listRightShadow;
  std::vector<engine::Sprite*> listTopShadow;

  // By the direction the humanoid was walking when it died.
  engine::Sprite* spriteHumanoidDeathBottom = nullptr;
  engine::Sprite* spriteHumanoidDeathLeft = nullptr;
  engine::Sprite* spriteHumanoidDeathRight = nullptr;
  engine::Sprite* spriteHumanoidDeathTop = nullptr;
};
