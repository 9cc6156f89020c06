#pragma once
// TriggerWorld: the engine's set of trigger areas. Owned by the Engine; each frame it copies the
// enabled areas' positions into the pair tracker (TriggerSpace), steps it and delivers the enter
// and leave events to the components of the objects concerned.
//
// An observer, when set, hears every event in the order it is delivered (self first, then other,
// as each side hears it): tools that prove an engine change keeps the game's events use it.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class TriggerArea;
class TriggerSpace;

class TriggerWorld {
 public:
  TriggerWorld();
  ~TriggerWorld();

  void step();
  TriggerSpace& space() { return *space_; }
  std::size_t enabledAreas() const { return enabled_.size(); }

  using Observer = std::function<void(const TriggerArea& a, const TriggerArea& b, bool enter)>;
  void setObserver(Observer observer) { observer_ = std::move(observer); }

 private:
  friend class TriggerArea;
  void enable(TriggerArea* area);
  void disable(TriggerArea* area);
  void deliver(TriggerArea* self, TriggerArea* other, bool enter);

  std::unique_ptr<TriggerSpace> space_;
  std::vector<TriggerArea*> enabled_;
  Observer observer_;
};

}  // namespace engine
