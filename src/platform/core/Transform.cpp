#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace engine {

const Transform* Transform::parentTransform() const {
  const GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::markStale() {
  if (!worldValid_) return;  // its subtree is stale already
  worldValid_ = false;
  turnValid_ = false;
  ++changeCount_;
  for (GameObject* child : owner_.children()) child->transform().markStale();
}

void Transform::refreshWorld() const {
  const Transform* p = parentTransform();
  if (p) {
    world_.position = p->transformPoint(localPosition_);
    world_.rotation = p->rotation() + localRotation_;
    const Vec2 ps = p->lossyScale();
    world_.scale = {ps.x * localScale_.x, ps.y * localScale_.y};
  } else {
    world_ = {localPosition_, localRotation_, localScale_};
  }
  worldValid_ = true;
}

const Transform::Turn& Transform::turn() const {
  if (!turnValid_) {
    const float rad = rotation() * kDegToRad;
    const float inverseRad = -rotation() * kDegToRad;
    turn_ = {std::cos(rad), std::sin(rad), std::cos(inverseRad), std::sin(inverseRad)};
    turnValid_ = true;
  }
  return turn_;
}

Vec3 Transform::transformPoint(Vec3 local) const {
  const Turn& t = turn();
  const Vec2 s = lossyScale();
  const Vec2 scaled{local.x * s.x, local.y * s.y};
  const Vec3 origin = position();
  return {origin.x + scaled.x * t.cos - scaled.y * t.sin, origin.y + scaled.x * t.sin + scaled.y * t.cos,
          origin.z + local.z};
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  const Turn& t = turn();
  const Vec3 origin = position();
  const Vec2 s = lossyScale();
  const float dx = world.x - origin.x;
  const float dy = world.y - origin.y;
  const float rx = dx * t.inverseCos - dy * t.inverseSin;
  const float ry = dx * t.inverseSin + dy * t.inverseCos;
  return {s.x != 0.0f ? rx / s.x : 0.0f, s.y != 0.0f ? ry / s.y : 0.0f, world.z - origin.z};
}

void Transform::setPosition(Vec3 world) {
  const Transform* p = parentTransform();
  setLocalPosition(p ? p->inverseTransformPoint(world) : world);
}

void Transform::setRotation(float degrees) {
  const Transform* p = parentTransform();
  setLocalRotation(p ? degrees - p->rotation() : degrees);
}

}  // namespace engine
