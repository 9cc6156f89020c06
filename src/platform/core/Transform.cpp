#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace engine {

const Transform* Transform::parentTransform() const {
  const GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

Vec3 Transform::transformPoint(Vec3 local) const {
  const float rad = rotation() * kDegToRad;
  const Vec2 s = lossyScale();
  const float c = std::cos(rad);
  const float sn = std::sin(rad);
  const Vec2 scaled{local.x * s.x, local.y * s.y};
  const Vec3 origin = position();
  return {origin.x + scaled.x * c - scaled.y * sn, origin.y + scaled.x * sn + scaled.y * c,
          origin.z + local.z};
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  const Vec3 origin = position();
  const float rad = -rotation() * kDegToRad;
  const Vec2 s = lossyScale();
  const float dx = world.x - origin.x;
  const float dy = world.y - origin.y;
  const float c = std::cos(rad);
  const float sn = std::sin(rad);
  const float rx = dx * c - dy * sn;
  const float ry = dx * sn + dy * c;
  return {s.x != 0.0f ? rx / s.x : 0.0f, s.y != 0.0f ? ry / s.y : 0.0f, world.z - origin.z};
}

Vec3 Transform::position() const {
  const Transform* p = parentTransform();
  return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
  const Transform* p = parentTransform();
  localPosition_ = p ? p->inverseTransformPoint(world) : world;
}

float Transform::rotation() const {
  const Transform* p = parentTransform();
  return p ? p->rotation() + localRotation_ : localRotation_;
}

void Transform::setRotation(float degrees) {
  const Transform* p = parentTransform();
  localRotation_ = p ? degrees - p->rotation() : degrees;
}

Vec2 Transform::lossyScale() const {
  const Transform* p = parentTransform();
  if (!p) return localScale_;
  const Vec2 ps = p->lossyScale();
  return {ps.x * localScale_.x, ps.y * localScale_.y};
}

}  // namespace engine
