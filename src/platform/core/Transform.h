#pragma once
// Transform: where a GameObject is. Every object has exactly one, as a member (not a component).
//
// Values are kept local to the parent. A 2D transform: position (x, y in world units, z the draw
// depth: smaller z is drawn in front), rotation about the view axis in degrees (counter-clockwise),
// and a 2D scale. The z of a child adds to its parent's; rotation and scale apply to x and y only.
//
// World values are worked out through the parent chain on first use and kept until something
// changes them: every setter, and a new parent (GameObject::setParent), marks the transform and
// everything below it as stale. A stale transform's children are stale too, so the marking stops
// at the first one already stale and a moving object costs its own subtree, never the scene. A
// new position or rotation for a transform whose values are kept (its parent's are then kept too)
// is the exception: that world value is worked out at once, the rest stays, and only the children
// go stale, since a moving object is nearly always read again in the same frame. The kept values are
// exactly what walking the chain gives, so caching changes no result.
//
// Every moving object reads and writes its transform every frame, so the common paths (a cached
// read, a write below a parent whose values are kept) are inline here and reach the parent's
// transform through a pointer of their own; only working the values out again and marking a
// subtree stale are calls.

#include <cstdint>

#include "platform/core/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    if (!worldValid_) return;  // worked out when next read
    // Kept values (and so a parent's, see below) stay kept: only the position moves, worked out
    // here as a refresh would, and what hangs below goes stale.
    world_.position = parent_ ? parent_->transformPoint(p) : p;
    ++changeCount_;
    markChildrenStale();
  }
  float localRotation() const { return localRotation_; }
  void setLocalRotation(float degrees) {
    localRotation_ = degrees;
    if (!worldValid_) return;  // worked out when next read
    world_.rotation = parent_ ? parent_->rotation() + degrees : degrees;  // as a refresh would
    turnValid_ = false;
    ++changeCount_;
    markChildrenStale();
  }
  Vec2 localScale() const { return localScale_; }
  void setLocalScale(Vec2 s) {
    localScale_ = s;
    markStale();
  }

  // World space.
  Vec3 position() const { return world().position; }
  void setPosition(Vec3 p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }
  void setPosition(Vec2 p) { setPosition(Vec3{p, position().z}); }
  float rotation() const { return world().rotation; }
  void setRotation(float degrees) { setLocalRotation(parent_ ? degrees - parent_->rotation() : degrees); }
  Vec2 lossyScale() const { return world().scale; }

  // A point given in this transform's local space, in world space (and back).
  Vec3 transformPoint(Vec3 local) const {
    const Turn& t = turn();
    const Vec2 s = lossyScale();
    const Vec2 scaled{local.x * s.x, local.y * s.y};
    const Vec3 origin = position();
    return {origin.x + scaled.x * t.cos - scaled.y * t.sin, origin.y + scaled.x * t.sin + scaled.y * t.cos,
            origin.z + local.z};
  }
  Vec3 inverseTransformPoint(Vec3 world) const {
    const Turn& t = turn();
    const Vec3 origin = position();
    const Vec2 s = lossyScale();
    const float dx = world.x - origin.x;
    const float dy = world.y - origin.y;
    const float rx = dx * t.inverseCos - dy * t.inverseSin;
    const float ry = dx * t.inverseSin + dy * t.inverseCos;
    return {s.x != 0.0f ? rx / s.x : 0.0f, s.y != 0.0f ? ry / s.y : 0.0f, world.z - origin.z};
  }

  void translate(Vec2 delta) { setPosition(Vec3{position().xy() + delta, position().z}); }

  // Goes up each time the world values, once read, are made stale: a reader that kept the count
  // with the values it read knows, while the count stays the same, that they still hold.
  std::uint32_t changeCount() const { return changeCount_; }

 private:
  friend class GameObject;  // a new parent makes the world values stale

  struct World {
    Vec3 position;
    float rotation;
    Vec2 scale;
  };
  // The cosine and sine of the world rotation (and of its negation, for inverseTransformPoint):
  // only transforms that are parents need them, so they are worked out apart, on first use.
  struct Turn {
    float cos;
    float sin;
    float inverseCos;
    float inverseSin;
  };

  const World& world() const {
    if (!worldValid_) refreshWorld();
    return world_;
  }
  const Turn& turn() const {
    if (!turnValid_) refreshTurn();
    return turn_;
  }
  void refreshWorld() const;
  void refreshTurn() const;
  void markStale() {
    if (worldValid_) markSubtreeStale();  // a stale transform's subtree is stale already
  }
  void markSubtreeStale();
  void markChildrenStale();

  GameObject& owner_;
  const Transform* parent_ = nullptr;  // the parent object's, kept by GameObject::setParent
  Vec3 localPosition_{};
  float localRotation_ = 0.0f;
  Vec2 localScale_{1.0f, 1.0f};
  mutable World world_{};
  mutable Turn turn_{};
  mutable bool worldValid_ = false;
  mutable bool turnValid_ = false;  // only ever true while worldValid_ is
  std::uint32_t changeCount_ = 0;
};

}  // namespace engine
