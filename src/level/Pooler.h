#pragma once
// Pooler: a pool of copies of one template object (an enemy, a projectile, an explosion, a turret,
// a way arrow), so that nothing is built during play once the pool is filled.
//
// A component on its own object; the level scene owns one per pooled kind, and `Level` and the
// build menus keep pointers to them. The scene builder sets `templateBase` and `iPoolCount` before
// the scene starts. Once the scene has started the pool builds `goBase` from the template and
// iPoolCount − 1 further copies, all inactive children of the pool's object, `goBase` listed last.
// Pools start before everything else (negative execution order) so they are full when the level's
// own start-up asks for objects.
//
// A member is idle while its object is inactive and busy while active. Callers take an idle member
// with GetGo(), position it, activate it and start it; the member gives itself back by
// deactivating itself. Nothing is ever returned or destroyed explicitly, so a pointer from GetGo()
// stays valid for the scene's life.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace engine {
class GameObject;
}

class Pooler : public engine::Component {
 public:
  // The recipe of every member (scene data).
  engine::Template templateBase;
  // The template's own copy; a member of the pool like the others. Built when the pool fills.
  engine::GameObject* goBase = nullptr;
  // Members after start-up, goBase included (scene data).
  int iPoolCount = 1;
  // The members, in creation order.
  std::vector<engine::GameObject*> list;
  // Index of the member handed out last.
  int iLast = 0;

  // An idle member, still inactive; never null. Looks round the pool starting after the member
  // handed out last; when every member is busy it grows by one member, which it keeps, so a request
  // never fails (a player may buy more turrets of one type than its pool holds: each is paid,
  // placed and works like the others). The first growth of a pool writes "not enough pool : " +
  // template name to the log file (an informational line: a level whose pool was sized too small
  // for its play, told once a level, not once a purchase). Asked before the scene has started, it
  // fills the pool first.
  engine::GameObject* GetGo();
  // Grows the pool now to at least iCount members, so that a load known in advance (a benchmark's
  // fight) never makes it grow during play.
  void Reserve(int iCount);

  int executionOrder() const override { return -100; }

 protected:
  void start() override;

 private:
  void Fill();
  engine::GameObject* NewMember();

  bool bFilled_ = false;
  bool bGrowthLogged_ = false;
};
