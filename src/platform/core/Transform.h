#pragma once
// Transform: where a GameObject is. Every object has exactly one, as a member (not a component).
//
// Values are kept local to the parent; the world-space getters walk up the parent chain. A 2D
// transform: position (x, y in world units, z the draw depth: smaller z is drawn in front), rotation
// about the view axis in degrees (counter-clockwise), and a 2D scale. The z of a child adds to its
// parent's; rotation and scale apply to x and y only.

#include "platform/core/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  float localRotation() const { return localRotation_; }
  void setLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec2 localScale() const { return localScale_; }
  void setLocalScale(Vec2 s) { localScale_ = s; }

  // World space.
  Vec3 position() const;
  void setPosition(Vec3 p);
  void setPosition(Vec2 p) { setPosition(Vec3{p, position().z}); }
  float rotation() const;
  void setRotation(float degrees);
  Vec2 lossyScale() const;

  // A point given in this transform's local space, in world space (and back).
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;

  void translate(Vec2 delta) { setPosition(Vec3{position().xy() + delta, position().z}); }

 private:
  const Transform* parentTransform() const;

  GameObject& owner_;
  Vec3 localPosition_{};
  float localRotation_ = 0.0f;
  Vec2 localScale_{1.0f, 1.0f};
};

}  // namespace engine
