#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

TEST(TransformTest, ChildFollowsParentTranslationRotationAndScale) {
  testing_support::EngineFixture f;
  GameObject *parent = nullptr, *child = nullptr;
  f.load([&](Scene& s) {
    parent = s.createObject("P");
    child = s.createObject("C", parent);
  });
  parent->transform().setPosition(Vec3{2.0f, 1.0f, 5.0f});
  parent->transform().setLocalRotation(90.0f);
  parent->transform().setLocalScale({2.0f, 2.0f});
  child->transform().setLocalPosition(Vec3{1.0f, 0.0f, -1.0f});

  const Vec3 p = child->transform().position();
  EXPECT_NEAR(p.x, 2.0f, 1e-5f);
  EXPECT_NEAR(p.y, 3.0f, 1e-5f);
  EXPECT_NEAR(p.z, 4.0f, 1e-5f);
  EXPECT_NEAR(child->transform().rotation(), 90.0f, 1e-5f);

  // Setting the world position goes through the inverse.
  child->transform().setPosition(Vec3{0.0f, 1.0f, 5.0f});
  const Vec3 local = child->transform().localPosition();
  EXPECT_NEAR(local.x, 0.0f, 1e-5f);
  EXPECT_NEAR(local.y, 1.0f, 1e-5f);

  // Re-parenting keeps the world place by default.
  const Vec3 before = child->transform().position();
  child->setParent(nullptr);
  EXPECT_NEAR(child->transform().position().x, before.x, 1e-5f);
  EXPECT_NEAR(child->transform().position().y, before.y, 1e-5f);
}

}  // namespace
}  // namespace engine
