#include <gtest/gtest.h>

#include <functional>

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

// World values are kept between reads: each change above an object, however far up, must show in
// the next read of it, and so must a new parent.
TEST(TransformTest, KeptWorldValuesFollowEveryChangeAbove) {
  testing_support::EngineFixture f;
  GameObject *root = nullptr, *middle = nullptr, *leaf = nullptr, *other = nullptr;
  f.load([&](Scene& s) {
    root = s.createObject("R");
    middle = s.createObject("M", root);
    leaf = s.createObject("L", middle);
    other = s.createObject("Q");
  });
  leaf->transform().setLocalPosition(Vec3{1.0f, 0.0f, 1.0f});
  other->transform().setLocalPosition(Vec3{0.0f, -5.0f, 0.0f});
  struct Step {
    const char* what;
    std::function<void()> change;
    Vec3 position;
    float rotation;
    float scale;
  };
  const Step steps[] = {
      {"nothing yet", [] {}, {1.0f, 0.0f, 1.0f}, 0.0f, 1.0f},
      {"root moved", [&] { root->transform().setLocalPosition(Vec3{10.0f, 0.0f, 2.0f}); }, {11.0f, 0.0f, 3.0f}, 0.0f, 1.0f},
      {"middle turned", [&] { middle->transform().setLocalRotation(90.0f); }, {10.0f, 1.0f, 3.0f}, 90.0f, 1.0f},
      {"root scaled", [&] { root->transform().setLocalScale({2.0f, 2.0f}); }, {10.0f, 2.0f, 3.0f}, 90.0f, 2.0f},
      {"root placed in world", [&] { root->transform().setPosition(Vec3{0.0f, 0.0f, 0.0f}); }, {0.0f, 2.0f, 1.0f}, 90.0f, 2.0f},
      {"new parent", [&] { leaf->setParent(other, false); }, {1.0f, -5.0f, 1.0f}, 0.0f, 1.0f},
      {"new parent moved", [&] { other->transform().setLocalPosition(Vec3{0.0f, 5.0f, 0.0f}); }, {1.0f, 5.0f, 1.0f}, 0.0f, 1.0f},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    const Vec3 p = leaf->transform().position();
    EXPECT_NEAR(p.x, step.position.x, 1e-5f);
    EXPECT_NEAR(p.y, step.position.y, 1e-5f);
    EXPECT_NEAR(p.z, step.position.z, 1e-5f);
    EXPECT_NEAR(leaf->transform().rotation(), step.rotation, 1e-5f);
    EXPECT_NEAR(leaf->transform().lossyScale().x, step.scale, 1e-5f);
  }
}

// A transform whose values are kept works its new world position or rotation out when it is
// moved or turned; that must be the very value a transform worked out on its next read gets, its
// count must rise (trigger areas re-read on it), and what hangs below it must follow.
TEST(TransformTest, MovingAKeptTransformMatchesWorkingItOutLater) {
  testing_support::EngineFixture f;
  GameObject *parent = nullptr, *kept = nullptr, *fresh = nullptr, *below = nullptr, *freshBelow = nullptr;
  f.load([&](Scene& s) {
    parent = s.createObject("P");
    kept = s.createObject("K", parent);
    fresh = s.createObject("F", parent);
    below = s.createObject("B", kept);
    freshBelow = s.createObject("FB", fresh);
  });
  parent->transform().setPosition(Vec3{0.3f, -7.1f, 2.0f});
  parent->transform().setLocalRotation(33.0f);
  parent->transform().setLocalScale({1.7f, 0.6f});
  below->transform().setLocalPosition(Vec3{0.5f, 0.25f, -1.0f});
  freshBelow->transform().setLocalPosition(Vec3{0.5f, 0.25f, -1.0f});
  (void)below->transform().position();  // kept: parent, kept and below read
  struct Move {
    Vec3 position;
    float rotation;
  };
  const Move moves[] = {{{1.1f, 2.3f, 0.5f}, 0.0f}, {{-4.9f, 0.01f, 3.0f}, 71.5f}, {{0.0f, 0.0f, 0.0f}, -190.0f}};
  for (const Move& move : moves) {
    SCOPED_TRACE(move.rotation);
    const std::uint32_t countBefore = kept->transform().changeCount();
    kept->transform().setRotation(move.rotation);
    const std::uint32_t countTurned = kept->transform().changeCount();
    kept->transform().setPosition(move.position);
    fresh->transform().setRotation(move.rotation);
    fresh->transform().setPosition(move.position);
    fresh->transform().setLocalScale({1.0f, 1.0f});  // stale again: worked out afresh on the read
    const Vec3 k = kept->transform().position();
    const Vec3 r = fresh->transform().position();
    EXPECT_EQ(k.x, r.x);
    EXPECT_EQ(k.y, r.y);
    EXPECT_EQ(k.z, r.z);
    EXPECT_EQ(kept->transform().rotation(), fresh->transform().rotation());
    EXPECT_NE(countTurned, countBefore);
    EXPECT_NE(kept->transform().changeCount(), countTurned);
    const Vec3 b = below->transform().position();
    const Vec3 fb = freshBelow->transform().position();
    EXPECT_EQ(b.x, fb.x);
    EXPECT_EQ(b.y, fb.y);
    EXPECT_EQ(b.z, fb.z);
  }
}

}  // namespace
}  // namespace engine
