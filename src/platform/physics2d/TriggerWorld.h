#pragma once
// TriggerWorld: the engine's set of trigger areas. Owned by the Engine; each frame it copies the
// enabled areas' positions into the pair tracker (TriggerSpace), steps it and delivers the enter
// and leave events to the components of the objects concerned.

#include <cstdint>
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

 private:
  friend class TriggerArea;
  void enable(TriggerArea* area);
  void disable(TriggerArea* area);
  void deliver(TriggerArea* self, TriggerArea* other, bool enter);

  std::unique_ptr<TriggerSpace> space_;
  std::vector<TriggerArea*> enabled_;
};

}  // namespace engine
