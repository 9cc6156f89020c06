// The camera's mapping between screen pixels and the world, with and without a fixed aspect.

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "RenderFixture.h"

namespace {

using engine::Camera;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;

void expectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

struct ViewCase {
  int width;
  int height;
  float fixedAspect;  // 0: follow the screen
  Rect viewport;
  float pixelsPerUnit;
};

void PrintTo(const ViewCase& c, std::ostream* os) {
  *os << c.width << " x " << c.height << ", aspect " << c.fixedAspect;
}

class CameraViewports : public ::testing::TestWithParam<ViewCase> {};

TEST_P(CameraViewports, ViewportBarsAndRoundTrips) {
  const ViewCase c = GetParam();
  testing_support::RenderFixture f(c.width, c.height);
  Camera* cam = nullptr;
  f.load([&](engine::Scene& s) {
    engine::GameObject* go = s.createObject("Camera");
    go->transform().setPosition(Vec3{1.0f, -2.0f, -10.0f});
    cam = go->addComponent<Camera>();
    if (c.fixedAspect > 0.0f) cam->setAspect(c.fixedAspect);
  });

  EXPECT_EQ(cam->viewport(), c.viewport);
  EXPECT_FLOAT_EQ(cam->view({static_cast<float>(c.width), static_cast<float>(c.height)}).pixelsPerUnit,
                  c.pixelsPerUnit);

  // The view's corners land on the viewport's corners, its centre on the viewport's centre.
  const float halfH = cam->orthographicSize();
  const float halfW = halfH * cam->aspect();
  expectNear(cam->worldToScreen(Vec3{1.0f - halfW, -2.0f - halfH}), c.viewport.min());
  expectNear(cam->worldToScreen(Vec3{1.0f + halfW, -2.0f + halfH}), c.viewport.max());
  expectNear(cam->worldToScreen(Vec3{1.0f, -2.0f, 3.0f}), c.viewport.center());

  // Both directions undo each other, inside the viewport and on the bars alike.
  for (Vec2 px : {Vec2{0.0f, 0.0f}, Vec2{17.5f, 3.25f}, c.viewport.center(),
                  Vec2{static_cast<float>(c.width) - 1.0f, static_cast<float>(c.height) - 1.0f}}) {
    expectNear(cam->worldToScreen(cam->screenToWorld(px)), px);
  }
  for (Vec2 w : {Vec2{0.0f, 0.0f}, Vec2{-7.9f, 4.9f}, Vec2{3.3f, -1.1f}}) {
    const Vec3 back = cam->screenToWorld(cam->worldToScreen(Vec3{w}));
    expectNear(back.xy(), w, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CameraViewports,
    ::testing::Values(ViewCase{2048, 1280, 1.6f, {0, 0, 2048, 1280}, 128.0f},    // native: no bars
                      ViewCase{2560, 1280, 1.6f, {256, 0, 2048, 1280}, 128.0f},  // wider: bars left and right
                      ViewCase{1024, 1024, 1.6f, {0, 192, 1024, 640}, 64.0f},    // taller: bars above and below
                      ViewCase{1000, 700, 1.6f, {0, 37, 1000, 625}, 62.5f},      // odd bar height: whole pixels
                      ViewCase{1000, 700, 0.0f, {0, 0, 1000, 700}, 70.0f}));     // aspect follows the screen

TEST(CameraMain, PrefersTheActiveTaggedCameraThenTheFirstActiveOne) {
  testing_support::RenderFixture f;
  Camera* plain = nullptr;
  Camera* taggedInactive = nullptr;
  Camera* tagged = nullptr;
  f.load([&](engine::Scene& s) {
    plain = s.createObject("Plain")->addComponent<Camera>();
    engine::GameObject* a = s.createObject("Off");
    a->setTag(Camera::kMainTag);
    taggedInactive = a->addComponent<Camera>();
    a->setActive(false);
    engine::GameObject* b = s.createObject("Main");
    b->setTag(Camera::kMainTag);
    tagged = b->addComponent<Camera>();
  });
  EXPECT_EQ(Camera::main(), tagged);
  tagged->gameObject()->setActive(false);
  EXPECT_EQ(Camera::main(), plain);
  plain->setEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  taggedInactive->gameObject()->setActive(true);
  EXPECT_EQ(Camera::main(), taggedInactive);
}

}  // namespace
