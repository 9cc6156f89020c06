/*
 * Recomputes a transform's cached world values and marks subtrees stale. A refresh reads the
 * parent through its accessors, which refresh it first if needed, so valid values never sit below
 * a stale parent.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace engine {

void Transform::markSubtreeStale() {
  worldValid_ = false;
  turnValid_ = false;
  ++changeCount_;
  markChildrenStale();
}

void Transform::markChildrenStale() {
  for (GameObject* child : owner_.children()) child->transform().markStale();
}

void Transform::refreshWorld() const {
  const Transform* p = parent_;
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

void Transform::refreshTurn() const {
  // Calling rotation() also refreshes stale world values, so turnValid_ is set only while
  // worldValid_ holds.
  const float rad = rotation() * kDegToRad;
  const float inverseRad = -rotation() * kDegToRad;
  turn_ = {std::cos(rad), std::sin(rad), std::cos(inverseRad), std::sin(inverseRad)};
  turnValid_ = true;
}

}  // namespace engine
