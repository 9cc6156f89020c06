#include "platform/physics2d/TriggerWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/TriggerArea.h"
#include "platform/physics2d/TriggerSpace.h"

namespace engine {

TriggerWorld::TriggerWorld() : space_(std::make_unique<TriggerSpace>()) { enabled_.reserve(1024); }

TriggerWorld::~TriggerWorld() = default;

void TriggerWorld::enable(TriggerArea* area) {
  if (area->slot_ >= 0) return;
  area->slot_ = static_cast<int>(enabled_.size());
  enabled_.push_back(area);
}

void TriggerWorld::disable(TriggerArea* area) {
  if (area->slot_ < 0) return;
  TriggerArea* last = enabled_.back();
  enabled_[static_cast<std::size_t>(area->slot_)] = last;
  last->slot_ = area->slot_;
  enabled_.pop_back();
  area->slot_ = -1;
}

void TriggerWorld::deliver(TriggerArea* self, TriggerArea* other, bool enter) {
  GameObject* go = self->gameObject();
  if (!go->activeInHierarchy()) return;
  const auto& components = go->components();
  // By index: a handler may add components (it cannot remove any).
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (!c->isActiveAndEnabled()) continue;
    if (enter) {
      c->onTriggerEnter(*other);
    } else {
      c->onTriggerLeave(*other);
    }
    if (!go->activeInHierarchy()) return;
  }
}

void TriggerWorld::step() {
  for (TriggerArea* area : enabled_) {
    // Most areas stand still (turret ranges): told apart here, without a call.
    if (area->synced_ && area->transform_->changeCount() == area->syncedChanges_) continue;
    area->sync(*space_);
  }
  space_->step();
  for (const TriggerSpace::Event& e : space_->events()) {
    auto* a = static_cast<TriggerArea*>(space_->userData(e.a));
    auto* b = static_cast<TriggerArea*>(space_->userData(e.b));
    if (!a || !b) continue;  // one side is gone for good: nobody left to tell
    const bool enter = e.kind == TriggerSpace::Event::Kind::Enter;
    // An enter is only news while both are still in play; a leave is told to whoever still is.
    if (enter && !(a->isActiveAndEnabled() && b->isActiveAndEnabled())) continue;
    if (observer_) observer_(*a, *b, enter);
    deliver(a, b, enter);
    deliver(b, a, enter);
  }
}

}  // namespace engine
