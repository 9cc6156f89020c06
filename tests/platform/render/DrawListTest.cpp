// What a frame would draw, worked out without pixels: the order of world sprites, what is left
// out, what each camera draws, and the UI after the world.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/DrawList.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"
#include "RenderFixture.h"

namespace {

using engine::SortingLayer;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

// The engine fixture f is declared before the sprites because members are initialised in that
// order, so the asset setup in its constructor has run when the pictures load.
class DrawListTest : public ::testing::Test {
 protected:
  testing_support::RenderFixture f;
  engine::Sprite* red = testing_support::RenderFixture::testImage("red_square");
  engine::Sprite* blue = testing_support::RenderFixture::testImage("blue_square");

  // Puts a renderer on a new object of its own and returns it, so that a test can record it in all
  // or switch something off on it. The z of the position is the depth the draw list sorts by.
  SpriteRenderer* sprite(engine::Scene& s, const char* name, Vec3 at, SortingLayer layer = SortingLayer::World) {
    engine::GameObject* go = s.createObject(name);
    go->transform().setPosition(at);
    return go->addComponent<SpriteRenderer>(red, layer);
  }

  // The drawn sprites' object names, back to front.
  std::vector<std::string> order(const engine::DrawList& list) {
    std::vector<std::string> names;
    // A draw carries no name, only its renderer's creation order, so the renderer is looked up by
    // that number. A draw whose renderer is not in all adds nothing to the result.
    for (const engine::SpriteDraw& d : list.sprites()) {
      for (SpriteRenderer* sr : all) {
        if (sr->creationOrder() == d.order) names.push_back(sr->gameObject()->name());
      }
    }
    return names;
  }

  // Filled by the tests while the scene loads, in the order they create the renderers; later lines
  // rely on the index, as all[1] being "near".
  std::vector<SpriteRenderer*> all;
};

// The layer outweighs depth: "ground" is drawn first despite z -9 and "label" last despite z 9.
// Inside the World layer the larger z is drawn earlier: child 2.5, far 2, the two ties at 0.5 in
// creation order, then near at -1.
TEST_F(DrawListTest, LayersThenSmallerZInFrontThenCreationOrder) {
  f.load([&](engine::Scene& s) {
    all.push_back(sprite(s, "effect", {0, 0, 5}, SortingLayer::Effects));
    all.push_back(sprite(s, "near", {0, 0, -1}));
    all.push_back(sprite(s, "far", {0, 0, 2}));
    all.push_back(sprite(s, "tieFirst", {1, 0, 0.5f}));
    all.push_back(sprite(s, "tieSecond", {-1, 0, 0.5f}));
    all.push_back(sprite(s, "ground", {0, 0, -9}, SortingLayer::Ground));
    all.push_back(sprite(s, "label", {0, 0, 9}, SortingLayer::WorldUi));
    // A child's z adds to its parent's: 1 + 1.5 puts it behind "far".
    engine::GameObject* parent = s.createObject("parent");
    parent->transform().setPosition(Vec3{0, 0, 1});
    engine::GameObject* child = s.createObject("child", parent);
    child->transform().setLocalPosition(Vec3{0, 0, 1.5f});
    all.push_back(child->addComponent<SpriteRenderer>(red));
  });
  engine::DrawList list;
  list.build({2048, 1280});
  EXPECT_EQ(order(list),
            (std::vector<std::string>{"ground", "child", "far", "tieFirst", "tieSecond", "near", "effect", "label"}));

  // Depth follows the transform from frame to frame.
  all[1]->transform().setPosition(Vec3{0, 0, 3});
  // The same list is built again, so nothing of the first build may remain. With z 3 "near" now
  // lies behind the child at 2.5 and goes from last to first within its layer.
  list.build({2048, 1280});
  EXPECT_EQ(order(list),
            (std::vector<std::string>{"ground", "near", "child", "far", "tieFirst", "tieSecond", "effect", "label"}));
}

TEST_F(DrawListTest, HiddenInactiveDisabledAndEmptyRenderersAreLeftOut) {
  f.load([&](engine::Scene& s) {
    all.push_back(sprite(s, "shown", {0, 0, 0}));
    // Each of these four renderers loses one different condition for being drawn: its own
    // visibility, the component's enabled flag, the object's active flag, or its picture.
    sprite(s, "invisible", {0, 0, 0})->setVisible(false);
    sprite(s, "disabled", {0, 0, 0})->setEnabled(false);
    sprite(s, "inactive", {0, 0, 0})->gameObject()->setActive(false);
    sprite(s, "noSprite", {0, 0, 0})->setSprite(nullptr);
  });
  engine::DrawList list;
  list.build({2048, 1280});
  EXPECT_EQ(order(list), (std::vector<std::string>{"shown"}));
}

// A flip has to turn the pivot with the picture, or the sprite would jump away from its position:
// pivot y 0 becomes 1 - 0 = 1. A negative scale counts as a flip too, and the size stays positive.
TEST_F(DrawListTest, FlipsAndNegativeScalesMirrorThePivot) {
  engine::Sprite* foot = testing_support::RenderFixture::testImage("foot_pivot");  // pivot (0.5, 0), 128 ppu
  SpriteRenderer* flipped = nullptr;
  SpriteRenderer* mirrored = nullptr;
  f.load([&](engine::Scene& s) {
    flipped = s.createObject("flipped")->addComponent<SpriteRenderer>(foot);
    flipped->setFlipY(true);
    mirrored = s.createObject("mirrored")->addComponent<SpriteRenderer>(foot);
    mirrored->transform().setLocalScale({2.0f, -1.0f});
    mirrored->setFlipY(true);  // and a flip back: upright again
  });
  engine::DrawList list;
  list.build({2048, 1280});
  ASSERT_EQ(list.sprites().size(), 2u);
  const engine::SpriteDraw& a = list.sprites()[0];
  // Both sprites share layer and depth, so creation order makes "flipped" entry 0 and "mirrored"
  // entry 1. For the latter the scale of -1 and the flip cancel out, leaving the pivot at 0, and
  // the x scale doubles the width from 0.5 to 1.
  const engine::SpriteDraw& b = list.sprites()[1];
  EXPECT_TRUE(a.flipY);
  EXPECT_EQ(a.pivot, (Vec2{0.5f, 1.0f}));
  EXPECT_EQ(a.size, (Vec2{0.5f, 1.0f}));
  EXPECT_FALSE(b.flipY);
  EXPECT_EQ(b.pivot, (Vec2{0.5f, 0.0f}));
  EXPECT_EQ(b.size, (Vec2{1.0f, 1.0f}));
}

TEST_F(DrawListTest, EachCameraDrawsItsLayersInsideItsViewAndTheUiComesOnce) {
  f.load([&](engine::Scene& s) {
    engine::Camera* world = s.createObject("World")->addComponent<engine::Camera>();
    world->setAspect(1.6f);
    // The masks of the two cameras share no layer, so no sprite is counted twice, and Effects is
    // in neither.
    world->setLayerMask(engine::layerBit(SortingLayer::Ground) | engine::layerBit(SortingLayer::World));
    engine::Camera* overlay = s.createObject("Overlay")->addComponent<engine::Camera>();
    overlay->setLayerMask(engine::layerBit(SortingLayer::WorldUi));
    // The greater depth puts Overlay after World, which the check of cameras()[0] at the end
    // relies on.
    overlay->setDepth(1);
    sprite(s, "inView", {7.5f, 4.5f, 0});
    sprite(s, "offView", {30, 0, 0});
    sprite(s, "ground", {-7.5f, -4.5f, 0}, SortingLayer::Ground);
    sprite(s, "marker", {0, 0, 0}, SortingLayer::WorldUi);
    sprite(s, "effect", {0, 0, 0}, SortingLayer::Effects);  // no camera draws it

    engine::GameObject* canvas = s.createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    s.createObject("Panel", canvas)->addComponent<engine::UiImage>(red);
    s.createObject("Caption", canvas)->addComponent<engine::UiText>("Wave 1");
    s.createObject("Empty", canvas)->addComponent<engine::UiText>("");
  });
  engine::NullRenderBackend backend;
  backend.renderFrame(f.engine());
  EXPECT_EQ(backend.lastFrameStats().spritesDrawn, 3);  // inView, ground; marker by the overlay
  // Two cameras draw this frame, yet the panel and the caption count once each, since the UI
  // belongs to the frame and not to a camera.
  EXPECT_EQ(backend.lastFrameStats().uiImagesDrawn, 1);
  EXPECT_EQ(backend.lastFrameStats().textsDrawn, 1) << "an empty label draws nothing";
  ASSERT_EQ(backend.drawList().cameras().size(), 2u);
  EXPECT_EQ(backend.drawList().cameras()[0].camera->gameObject()->name(), "World");
}

TEST_F(DrawListTest, AFillAmountCutsThePictureFromItsLeftEdgeOverThatPartOfItsRectangle) {
  engine::UiImage* bar = nullptr;
  f.load([&](engine::Scene& s) {
    engine::GameObject* canvas = s.createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    bar = s.createObject("Bar", canvas)->addComponent<engine::UiImage>(red);
  });
  engine::NullRenderBackend backend;
  backend.renderFrame(f.engine());
  ASSERT_EQ(backend.drawList().ui().size(), 1u);
  // A copy taken while the bar still has its initial, full fill. It must not be a reference, as
  // the following frames rebuild the list it comes from.
  const engine::Rect whole = backend.drawList().ui()[0].rect;
  struct Case {
    float fAmount;
    float fDrawn;  // of the width; -1: nothing drawn
  };
  // Amounts outside 0..1 act like the nearest end: 2 draws the whole picture, -1 draws nothing, as
  // 0 does. Nothing means no entry in the list, not one of zero width.
  for (const Case c : {Case{0.25f, 0.25f}, Case{1.0f, 1.0f}, Case{2.0f, 1.0f}, Case{0.0f, -1.0f}, Case{-1.0f, -1.0f}}) {
    bar->setFillAmount(c.fAmount);
    backend.renderFrame(f.engine());
    if (c.fDrawn < 0.0f) {
      EXPECT_TRUE(backend.drawList().ui().empty()) << c.fAmount;
      // The list is empty here, so the checks on its first entry must be skipped.
      continue;
    }
    ASSERT_EQ(backend.drawList().ui().size(), 1u) << c.fAmount;
    const engine::UiDraw& d = backend.drawList().ui()[0];
    // The crop and the rectangle shrink by the same share, so the picture is cut and not squeezed:
    // at 0.25 a bar 100 wide would show the left quarter of the picture on 25.
    EXPECT_FLOAT_EQ(d.cropX, c.fDrawn) << c.fAmount;
    EXPECT_FLOAT_EQ(d.rect.x, whole.x) << "from the left edge";
    EXPECT_FLOAT_EQ(d.rect.width, whole.width * c.fDrawn) << c.fAmount;
    EXPECT_FLOAT_EQ(d.rect.height, whole.height);
  }
}

}  // namespace
