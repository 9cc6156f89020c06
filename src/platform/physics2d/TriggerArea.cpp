/*
 * Ties each area component to one collider in the trigger space. awake() creates that collider
 * disabled, enabling the component pushes its shape and switches it on, and the destructor removes
 * it. Later syncs return early unless the transform's change count moved or the offset or size was
 * set.
 */
#include "platform/physics2d/TriggerArea.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/TriggerSpace.h"
#include "platform/physics2d/TriggerWorld.h"

namespace engine {
namespace {
TriggerWorld& world() { return Engine::current().triggers(); }
// A circle stays a circle under uneven scale and takes the larger axis: scale (2, -3) turns radius
// 0.5 into 1.5.
float largestScale(const Transform& t) {
  const Vec2 s = t.lossyScale();
  return std::max(std::fabs(s.x), std::fabs(s.y));
}
}  // namespace

TriggerArea::~TriggerArea() {
  if (!created_ || !Engine::exists()) return;
  if (slot_ >= 0) world().disable(this);
  // Must precede remove(): the space ignores changes to a removed collider, whose id events may
  // still name.
  world().space().setUserData(id_, nullptr);
  world().space().remove(id_);
}

void TriggerArea::setFilter(std::uint32_t category, std::uint32_t mask) {
  category_ = category;
  mask_ = mask;
}

void TriggerArea::awake() {
  transform_ = &transform();
  id_ = createIn(world().space());
  created_ = true;
  world().space().setUserData(id_, this);
  world().space().setEnabled(id_, false);
}

bool TriggerArea::syncedAlready() {
  const std::uint32_t changes = transform_->changeCount();
  if (synced_ && changes == syncedChanges_) return true;
  // Recorded before the push, so a caller that gets false must push the shape.
  synced_ = true;
  syncedChanges_ = changes;
  return false;
}

void TriggerArea::onEnable() {
  // createIn() ignored the scale, so enabling forces a full push.
  synced_ = false;
  sync(world().space());
  world().space().setEnabled(id_, true);
  world().enable(this);
}

void TriggerArea::onDisable() {
  world().space().setEnabled(id_, false);
  world().disable(this);
}

void CircleArea::sync(TriggerSpace& space) {
  if (syncedAlready()) return;
  const Transform& t = *transform_;
  const Vec2 c = t.position().xy() + offset();
  space.setCircle(id_, c, radius_ * largestScale(t));
}

std::uint32_t CircleArea::createIn(TriggerSpace& space) {
  return space.addCircle(transform().position().xy() + offset(), radius_, category(), mask());
}

void BoxArea::sync(TriggerSpace& space) {
  if (syncedAlready()) return;
  const Vec2 s = transform_->lossyScale();
  const Vec2 half{std::fabs(size_.x * s.x) * 0.5f, std::fabs(size_.y * s.y) * 0.5f};
  space.setBox(id_, transform_->position().xy() + offset(), half);
}

std::uint32_t BoxArea::createIn(TriggerSpace& space) {
  return space.addBox(transform().position().xy() + offset(), size_ * 0.5f, category(), mask());
}

}  // namespace engine
