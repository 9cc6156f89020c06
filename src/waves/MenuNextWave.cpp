#include "waves/MenuNextWave.h"

#include <string>

#include "enemies/Enemy.h"
#include "enemies/EnemySpriteSet.h"
#include "level/Level.h"
#include "level/Pooler.h"
#include "platform/core/GameObject.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"

void NextWaveItem::ShowItem(const NextWaveInfo& info) {
  const auto t = static_cast<std::size_t>(info.enemyType);
  if (imgEnemy && MenuNextWave::ins && t < MenuNextWave::ins->listSpriteEnemy.size()) {
    imgEnemy->setSprite(MenuNextWave::ins->listSpriteEnemy[t]);
  }
  if (txCount) txCount->setText("Count : " + std::to_string(info.iCount));
  if (txHp) txHp->setText("T.HP:" + std::to_string(info.iTotalHp));
  if (goBase) goBase->setActive(true);
}

void NextWaveItem::HideItem() {
  if (goBase) goBase->setActive(false);
}

void MenuNextWave::awake() {
  ins = this;
  if (goMenuNextWave) goMenuNextWave->setActive(false);
}

void MenuNextWave::start() {
  // Until a wave is announced the panel stays away and its rows stay empty and hidden, so that no
  // row can show an icon without its count (the scene builder may hand over the panel after this
  // component woke).
  if (!bMenuVisible && !(menuAnim && menuAnim->bAnimating)) {
    if (goMenuNextWave) goMenuNextWave->setActive(false);
    for (NextWaveItem& row : listNextWaveItem) row.HideItem();
  }
  UpdateSpriteEnemy();
}

void MenuNextWave::onDestroy() {
  if (ins == this) ins = nullptr;
}

void MenuNextWave::UpdateSpriteEnemy() {
  if (!Level::ins || !Level::ins->poolerEnemy) return;
  engine::GameObject* go = Level::ins->poolerEnemy->GetGo();
  Enemy* enemy = go ? go->getComponent<Enemy>() : nullptr;
  if (!enemy) return;
  listSpriteEnemy.assign(enemy->listSpriteSet.size(), nullptr);
  for (const EnemySpriteSet& set : enemy->listSpriteSet) {
    const auto t = static_cast<std::size_t>(set.enemyType);
    if (t < listSpriteEnemy.size() && !set.listLeft.empty()) listSpriteEnemy[t] = set.listLeft.front();
  }
  go->setActive(false);
}

void MenuNextWave::ShowMenu(std::vector<NextWaveInfo> list) {
  listNextWaveInfo = std::move(list);
  iFront_ = 0;
  ShowNewList();
}

void MenuNextWave::ShowNewList() {
  bMenuVisible = false;
  // Types the wave does not bring are skipped before the page is judged: a page of nothing but
  // such entries would slide in with every row empty.
  auto skipAbsent = [this] {
    while (iFront_ < listNextWaveInfo.size() && listNextWaveInfo[iFront_].iCount <= 0) ++iFront_;
  };
  skipAbsent();
  if (iFront_ >= listNextWaveInfo.size()) return;
  for (NextWaveItem& row : listNextWaveItem) {
    skipAbsent();
    if (iFront_ < listNextWaveInfo.size()) {
      row.ShowItem(listNextWaveInfo[iFront_]);
      ++iFront_;
    } else {
      row.HideItem();
    }
  }
  bMenuVisible = true;
  if (menuAnim) menuAnim->StartAnim(MenuAnim::MenuAnimTypes::RightToCenter, this, 2.0f);
}

void MenuNextWave::MenuAnimFinished() {
  if (bMenuVisible) {
    startRoutine(WaitAndHideMenu());
  } else {
    ShowNewList();
  }
}

engine::Routine MenuNextWave::WaitAndHideMenu() {
  co_await engine::WaitSeconds(1.8f);
  bMenuVisible = false;
  if (menuAnim) menuAnim->StartAnim(MenuAnim::MenuAnimTypes::CenterToRight, this, 1.0f);
}
