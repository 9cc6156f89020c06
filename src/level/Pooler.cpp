/*
 * Builds the pool's members up front and hands out idle ones by walking the list as a ring. Fill
 * runs once, from start() or from an earlier GetGo or Reserve. GetGo marks nothing itself, so a
 * caller must activate the object before the next request, or that request may return it again.
 */
#include "level/Pooler.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

void Pooler::start() { Fill(); }

void Pooler::Fill() {
  if (bFilled_) return;
  bFilled_ = true;
  if (!templateBase.valid()) engine::Log::write("Pooler->Start : no template : " + gameObject()->name());
  list.clear();
  // iPoolCount 5 gives 4 copies plus goBase; 1 or less gives goBase alone.
  const int iCopies = iPoolCount > 1 ? iPoolCount - 1 : 0;
  list.reserve(static_cast<std::size_t>(iCopies) + 1);
  for (int i = 0; i < iCopies; ++i) list.push_back(NewMember());
  goBase = NewMember();
  list.push_back(goBase);
}

void Pooler::Reserve(int iCount) {
  if (!bFilled_) Fill();
  // Added behind the others, as growing during play adds them: the list keeps creation order.
  while (static_cast<int>(list.size()) < iCount) list.push_back(NewMember());
}

engine::GameObject* Pooler::NewMember() {
  engine::GameObject* go = gameObject()->scene()->instantiate(templateBase, gameObject());
  go->setActive(false);
  return go;
}

engine::GameObject* Pooler::GetGo() {
  if (!bFilled_) Fill();
  const int iCount = static_cast<int>(list.size());
  for (int i = 0; i < iCount; ++i) {
    // With 3 members and iLast 2 the order is 0, 1, 2, so the latest one handed out is tried last.
    iLast = iLast + 1 >= iCount ? 0 : iLast + 1;
    if (!list[static_cast<std::size_t>(iLast)]->activeSelf()) return list[static_cast<std::size_t>(iLast)];
  }
  if (!bGrowthLogged_) {
    bGrowthLogged_ = true;
    engine::Log::info("not enough pool : " + templateBase.name());
  }
  engine::GameObject* go = NewMember();
  list.push_back(go);
  iLast = static_cast<int>(list.size()) - 1;
  return go;
}
