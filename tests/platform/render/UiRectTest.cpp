// UI rectangles: anchors, pivots, the canvas's scaling to the screen and the screen position of
// the reference point that the menu slides set.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/UiRect.h"
#include "RenderFixture.h"

namespace {

using engine::Camera;
using engine::Canvas;
using engine::Rect;
using engine::UiRect;
using engine::Vec2;
using engine::Vec3;

// Checks where UI rectangles land on the screen. A canvas is built in a fixture scene, elements
// are hung below it, and the resulting screen rectangles are compared with hand-worked numbers
// within a small tolerance. Two tables drive the canvas scaling and the anchor arithmetic; the
// last tests cover nesting and the setters that work back from a screen or local position. Scenes
// are built inside the load callback, and the pointers kept from it are read once load has
// returned.
void expectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

void expectNear(const Rect& a, const Rect& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.width, b.width, eps);
  EXPECT_NEAR(a.height, b.height, eps);
}

// A canvas and what a test hangs below it.
struct CanvasScene {
  Canvas* canvas = nullptr;
  engine::GameObject* root = nullptr;

  // The scene makes the object and its component, so the pointers stay usable after this helper
  // has gone out of scope.
  explicit CanvasScene(engine::Scene& s) {
    root = s.createObject("Canvas");
    canvas = root->addComponent<Canvas>();
  }
  // Without a parent the element hangs directly below the canvas; the nesting test passes a plain
  // object instead.
  UiRect* element(engine::Scene& s, const char* name, engine::GameObject* parent = nullptr) {
    return s.createObject(name, parent ? parent : root)->addComponent<UiRect>();
  }
};

struct CanvasCase {
  int width;
  int height;
  float scale;
  Vec2 size;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CanvasCase; without it a failing case is printed as raw bytes.
void PrintTo(const CanvasCase& c, std::ostream* os) { *os << c.width << " x " << c.height; }

class CanvasScaling : public ::testing::TestWithParam<CanvasCase> {};

TEST_P(CanvasScaling, ReferenceFitsTheScreenAndTheCanvasCoversIt) {
  const CanvasCase c = GetParam();
  testing_support::RenderFixture f(c.width, c.height);
  Canvas* canvas = nullptr;
  Camera* cam = nullptr;
  f.load([&](engine::Scene& s) {
    // The helper is a temporary that ends with this statement; the canvas it made lives on in the
    // scene.
    canvas = CanvasScene(s).canvas;
    cam = s.createObject("Camera")->addComponent<engine::Camera>();
    cam->setAspect(1.6f);
  });
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
  expectNear(canvas->size(), c.size);
  // Canvas coordinates start at the centre of the screen, not in a corner.
  expectNear(canvas->canvasToScreen({0.0f, 0.0f}), {c.width * 0.5f, c.height * 0.5f});
  // At 1024 x 640 the point goes to 512 - 150 = 362 and 320 + 37.5 = 357.5 on the screen, and must
  // come back unchanged.
  expectNear(canvas->screenToCanvas(canvas->canvasToScreen({-300.0f, 75.0f})), {-300.0f, 75.0f});
  // Over the letterboxed 1.6 view one world unit is 128 canvas pixels, whatever the screen's shape.
  expectNear(canvas->worldToCanvas(*cam, Vec3{3.0f, -2.0f, 0.0f}), {384.0f, -256.0f}, 0.6f);
}

// The scale is the smaller of width / 2048 and height / 1280, and the canvas size is the screen
// divided by it. At 1024 x 1024 that is min(0.5, 0.8) = 0.5, so the canvas is 2048 x 2048.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaling,
                         ::testing::Values(CanvasCase{2048, 1280, 1.0f, {2048, 1280}},
                                           CanvasCase{1024, 640, 0.5f, {2048, 1280}},
                                           CanvasCase{2560, 1280, 1.0f, {2560, 1280}},
                                           CanvasCase{1024, 1024, 0.5f, {2048, 2048}}));

struct AnchorCase {
  const char* what;
  int width;
  int height;
  Vec2 anchorMin;
  Vec2 anchorMax;
  Vec2 pivot;
  Vec2 position;
  Vec2 sizeDelta;
  Rect screen;
};

void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.what; }

class Anchors : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(Anchors, PlaceTheRectangleOnTheScreen) {
  const AnchorCase c = GetParam();
  testing_support::RenderFixture f(c.width, c.height);
  UiRect* r = nullptr;
  f.load([&](engine::Scene& s) {
    CanvasScene cs(s);
    r = cs.element(s, "Element");
    r->setAnchors(c.anchorMin, c.anchorMax);
    r->setPivot(c.pivot);
    r->setAnchoredPosition(c.position);
    r->setSizeDelta(c.sizeDelta);
  });
  expectNear(r->screenRect(), c.screen);
  // The reference point is the pivot of that rectangle.
  expectNear(r->screenPosition(), c.screen.min() + engine::mulComponents(c.pivot, c.screen.size()));
}

// The size is the anchor span plus sizeDelta, and the pivot sits at its fraction of the span plus
// the position. The bottom band is 2048 - 40 = 2008 wide and 0.25 * 1280 = 320 high, its pivot at
// (1024, 10), so its left edge is 1024 - 1004 = 20. On the tall screen the canvas is 2048 high:
// the band is 512 canvas units high and 256 pixels after the scale of 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, Anchors,
    ::testing::Values(
        AnchorCase{
            "centred", 2048, 1280, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {924, 590, 200, 100}},
        AnchorCase{"top right", 2048, 1280, {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {1938, 1210, 100, 50}},
        AnchorCase{"top right, half size screen",
                   1024,
                   640,
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-10, -20},
                   {100, 50},
                   {969, 605, 50, 25}},
        AnchorCase{
            "top right, wide screen", 2560, 1280, {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {2450, 1210, 100, 50}},
        AnchorCase{"bottom band", 2048, 1280, {0, 0}, {1, 0.25f}, {0.5f, 0}, {0, 10}, {-40, 0}, {20, 10, 2008, 320}},
        AnchorCase{"bottom band, tall screen",
                   1024,
                   1024,
                   {0, 0},
                   {1, 0.25f},
                   {0.5f, 0},
                   {0, 10},
                   {-40, 0},
                   {10, 5, 1004, 256}}),
    [](const auto& p) {
      std::string name = p.param.what;
      // Test names may hold only letters, digits and underscores. The cast matters because isalnum
      // is undefined for a negative char.
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

TEST(UiRectNesting, ChildrenLayOutInsideTheScaledParent) {
  testing_support::RenderFixture f;
  UiRect* panel = nullptr;
  UiRect* child = nullptr;
  f.load([&](engine::Scene& s) {
    CanvasScene cs(s);
    panel = cs.element(s, "Panel");
    panel->setSizeDelta({800, 600});
    panel->transform().setLocalScale({0.5f, 0.5f});
    // A plain grouping object between the two changes nothing.
    engine::GameObject* group = s.createObject("Group", panel->gameObject());
    child = cs.element(s, "Child", group);
    child->setAnchors({0, 1}, {0, 1});
    child->setPivot({0, 1});
    child->setAnchoredPosition({10, -10});
    child->setSizeDelta({100, 100});
  });
  // The search for the parent rectangle passes over Group, which has no UiRect.
  EXPECT_EQ(child->parentRect(), panel);
  expectNear(panel->screenRect(), {824, 490, 400, 300});
  // The parent's top edge is at 640 + 150; the child hangs 5 pixels below it and 5 right of its left.
  expectNear(child->screenRect(), {829, 735, 50, 50});

  child->setScreenPosition({1000, 700});
  // The setter has to undo the panel's scale of 0.5 as well as the anchors. The pivot is the top
  // left corner, so the 50 pixel high rectangle starts at y 700 - 50 = 650.
  expectNear(child->screenPosition(), {1000, 700});
  expectNear(child->screenRect(), {1000, 650, 50, 50});
}

TEST(UiRectPosition, ScreenAndLocalPositionsRoundTripOnAnySizeOfScreen) {
  testing_support::RenderFixture f(1024, 640);
  UiRect* r = nullptr;
  f.load([&](engine::Scene& s) {
    CanvasScene cs(s);
    r = cs.element(s, "Panel");
    r->setAnchors({0, 0}, {0, 0});
    r->setAnchoredPosition({50, 50});
  });
  // Right under the canvas the local position is a canvas point: from the screen's centre.
  expectNear(r->localPosition(), {-974, -590});
  r->setLocalPosition({0, 0});
  // The canvas origin is the screen's centre, whatever corner the element is anchored to.
  expectNear(r->screenPosition(), {512, 320});

  // A menu slide's start: 1.1 screen widths right of the centre, in screen pixels.
  r->setScreenPosition({512 + 1.1f * 1024, 320});
  expectNear(r->screenPosition(), {512 + 1.1f * 1024, 320});
  // 1.1 * 1024 = 1126.4 screen pixels, divided by the scale of 0.5, give 2252.8 canvas units.
  expectNear(r->localPosition(), {2252.8f, 0}, 1e-2f);
}

}  // namespace
