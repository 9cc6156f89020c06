#pragma once
// Trigger areas: the circles and boxes of objects that want to know what they touch.
//
// Add a CircleArea or BoxArea to an object. While the object is active, every component of the
// object hears onTriggerEnter(other) when another area starts to overlap one of its areas and
// onTriggerLeave(other) when they part — also when the other's object is deactivated. Events are
// delivered once per frame, before start()/update(), from positions as they were at the end of the
// last frame. Handlers may activate, deactivate, move or resize anything; changes count from the
// next frame.
//
// category/mask filter which areas meet: two areas meet only when each one's category bits are in
// the other's mask. Set them at creation.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class TriggerWorld;
class TriggerSpace;

class TriggerArea : public Component {
 public:
  ~TriggerArea() override;

  void setFilter(std::uint32_t category, std::uint32_t mask);
  std::uint32_t category() const { return category_; }
  std::uint32_t mask() const { return mask_; }
  // Centre of the area relative to the object's position (world units, unrotated).
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset) {
    offset_ = offset;
    synced_ = false;
  }


 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

  // Writes the current world shape into the space.
  virtual void sync(TriggerSpace& space) = 0;
  virtual std::uint32_t createIn(TriggerSpace& space) = 0;

  // True when the shape pushed last still holds: neither the transform's world values nor the
  // offset nor the size changed since. Records the new state otherwise, so each frame's sync pushes
  // only what changed.
  bool syncedAlready();
  // The size changed: the next sync pushes the shape again.
  void resized() { synced_ = false; }

  std::uint32_t id_ = 0;
  bool created_ = false;
  // The object's transform, kept at awake(): read at every sync.
  const Transform* transform_ = nullptr;

 private:
  friend class TriggerWorld;
  std::uint32_t category_ = 1;
  std::uint32_t mask_ = ~0u;
  Vec2 offset_{};
  int slot_ = -1;  // index in the world's list of enabled areas
  bool synced_ = false;  // the field below describes what the space holds
  std::uint32_t syncedChanges_ = 0;
};

class CircleArea final : public TriggerArea {
 public:
  explicit CircleArea(float radius = 0.5f) : radius_(radius) {}
  float radius() const { return radius_; }
  // May change while active (a turret's range grows with its level).
  void setRadius(float radius) {
    radius_ = radius;
    resized();
  }

 private:
  void sync(TriggerSpace& space) override;
  std::uint32_t createIn(TriggerSpace& space) override;
  float radius_;
};

class BoxArea final : public TriggerArea {
 public:
  explicit BoxArea(Vec2 size = {1.0f, 1.0f}) : size_(size) {}
  Vec2 size() const { return size_; }
  void setSize(Vec2 size) {
    size_ = size;
    resized();
  }

 private:
  void sync(TriggerSpace& space) override;
  std::uint32_t createIn(TriggerSpace& space) override;
  Vec2 size_;
};

}  // namespace engine
