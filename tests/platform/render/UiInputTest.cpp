// Pointer input on the UI: which button a point hits, and how presses become clicks — fed through
// the engine's InputState in its input phase, as a back end or a bot does.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/render/Canvas.h"
#include "platform/render/Ui.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiRect.h"
#include "platform/render/UiText.h"
#include "RenderFixture.h"

namespace {

using engine::InputState;
using engine::MouseButton;
using engine::UiButton;
using engine::UiImage;
using engine::Vec2;

// Delivers one frame's events in the engine's input phase.
class InputFeed : public engine::FrameHooks {
 public:
  // The events of the next frame; an empty function stands for a frame without input.
  std::function<void(InputState&)> events;
  void readInput() override {
    if (events) events(engine::Engine::current().input());
    // Dropped once delivered, so that another frame with the same feed does not repeat them.
    events = nullptr;
  }
};

// On a 2048 × 1280 screen:
//   A      button 7, x 824..1224, y 540..740
//   B      button 9, x 924..1324, same height, above A (a later sibling); child Icon (an image) and
//          Label (a text) inside it
//   Cover  an image over A's left end, x 600..850, drawn last
constexpr Vec2 kAandB{1000, 640};
// Right of Cover's end at 850 and left of B's start at 924, so only A is under it.
constexpr Vec2 kAOnly{870, 640};
constexpr Vec2 kBOnly{1300, 640};
constexpr Vec2 kCover{830, 640};
// The middle of the icon, which sits 60 from B's centre: 640 + 60 = 700. A lies under this point
// as well.
constexpr Vec2 kIcon{1124, 700};
constexpr Vec2 kNothing{100, 1200};

// Builds the scene sketched above and records every handler call in clicks as "name:number", so a
// test can compare which buttons fired, how often and in what order.
class UiInput : public ::testing::Test {
 public:
  testing_support::RenderFixture f;
  UiButton* a = nullptr;
  UiButton* b = nullptr;
  UiImage* cover = nullptr;
  std::vector<std::string> clicks;
  InputFeed feed;

  void SetUp() override {
    // The order of creation is the stacking order the tests rely on: B is a later sibling than A
    // and so lies above it, and Cover lies above both.
    f.load([this](engine::Scene& s) {
      engine::GameObject* canvas = s.createObject("Canvas");
      canvas->addComponent<engine::Canvas>();
      a = button(s, canvas, "A", {1024, 640}, 7);
      b = button(s, canvas, "B", {1124, 640}, 9);
      engine::GameObject* icon = s.createObject("Icon", b->gameObject());
      icon->addComponent<engine::UiRect>()->setSizeDelta({40, 40});
      icon->getComponent<engine::UiRect>()->setAnchoredPosition({0, 60});
      icon->addComponent<UiImage>();
      s.createObject("Label", b->gameObject())->addComponent<engine::UiText>("B");
      engine::GameObject* c = s.createObject("Cover", canvas);
      c->addComponent<engine::UiRect>()->setSizeDelta({250, 200});
      // Centred at x 725 with a width of 250, it reaches from 600 to 850 and hides the first 26
      // units of A.
      c->getComponent<engine::UiRect>()->setScreenPosition({725, 640});
      cover = c->addComponent<UiImage>();
    });
  }

  // Makes a 400 x 200 button around the given centre: 1024 becomes x 824..1224, and 640 becomes y
  // 540..740. The image gives it something to hit and to tint.
  UiButton* button(engine::Scene& s, engine::GameObject* canvas, const char* name, Vec2 centre, int number) {
    engine::GameObject* go = s.createObject(name, canvas);
    auto* rect = go->addComponent<engine::UiRect>();
    rect->setSizeDelta({400, 200});
    rect->setScreenPosition(centre);
    go->addComponent<UiImage>();
    auto* btn = go->addComponent<UiButton>();
    // The handler keeps only the pointer to the name, which is fine for the string literals passed
    // here, as they live as long as the program.
    btn->bind([this, name](int n) { clicks.push_back(std::string(name) + ":" + std::to_string(n)); }, number);
    return btn;
  }

  // Runs exactly one engine frame, with the events delivered in its input phase. Called without an
  // argument it runs an idle frame, which shows whether anything fires late or twice.
  void frame(std::function<void(InputState&)> events = {}) {
    feed.events = std::move(events);
    f.engine().runFrame(testing_support::EngineFixture::kStep, &feed);
  }
};

// One row of the hit table: an optional change to the scene, the point, and the two answers
// expected for it.
struct HitCase {
  const char* what;
  std::function<void(UiInput&)> change;
  Vec2 point;
  const char* expected;  // button name, or "" for none
  bool overUi;
};

// GoogleTest finds this by argument type and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.what; }

// UiInput is already a Test, so only the parameter interface is added; TestWithParam would bring
// in Test a second time.
class UiHitTest : public UiInput, public ::testing::WithParamInterface<HitCase> {};

TEST_P(UiHitTest, TopmostInteractableButtonTakesThePoint) {
  const HitCase& c = GetParam();
  if (c.change) c.change(*this);
  // No frame runs between the change and this query, so the answer must reflect the scene as it is
  // now.
  UiButton* hit = engine::Ui::buttonAt(c.point);
  EXPECT_EQ(hit ? hit->gameObject()->name() : std::string(), c.expected);
  // The two answers differ where something blocks without being a usable button: over Cover there
  // is no button, but the point is on the UI.
  EXPECT_EQ(engine::Ui::isOverUi(c.point), c.overUi);
}

// The name of each case becomes part of the test's name, so it must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiHitTest,
    ::testing::Values(
        HitCase{"upper_of_two", nullptr, kAandB, "B", true}, HitCase{"lower_alone", nullptr, kAOnly, "A", true},
        HitCase{"child_image_belongs_to_its_button", nullptr, kIcon, "B", true},
        HitCase{"not_interactable_passes_through", [](UiInput& u) { u.b->setInteractable(false); }, kAandB, "A", true},
        HitCase{"inactive_passes_through", [](UiInput& u) { u.b->gameObject()->setActive(false); }, kAandB, "A", true},
        HitCase{"disabled_passes_through", [](UiInput& u) { u.b->setEnabled(false); }, kAandB, "A", true},
        HitCase{"not_interactable_alone_is_still_ui", [](UiInput& u) { u.b->setInteractable(false); }, kBOnly, "",
                true},
        HitCase{"cover_blocks", nullptr, kCover, "", true},
        HitCase{"decorative_cover_does_not", [](UiInput& u) { u.cover->setRaycastTarget(false); }, kCover, "A", true},
        HitCase{"empty_screen", nullptr, kNothing, "", false}),
    [](const auto& p) { return std::string(p.param.what); });

TEST_F(UiInput, MouseClickCallsTheHandlerOnceWithItsNumber) {
  frame([](InputState& in) { in.mouseDown(MouseButton::Left, kAOnly); });
  EXPECT_TRUE(clicks.empty()) << "a press alone is no click";
  EXPECT_TRUE(a->isPressed());
  frame([](InputState& in) { in.mouseUp(MouseButton::Left, kAOnly); });
  // Two idle frames after the release would reveal a click that is sent again.
  frame();
  frame();
  EXPECT_EQ(clicks, (std::vector<std::string>{"A:7"}));
  EXPECT_FALSE(a->isPressed());
}

// A click needs press and release on the same button. The mouse goes from A to B, the finger from
// B to A, so neither stacking nor the kind of pointer decides it.
TEST_F(UiInput, PressOnOneButtonAndReleaseOnAnotherClicksNeither) {
  frame([](InputState& in) { in.mouseDown(MouseButton::Left, kAOnly); });
  frame([](InputState& in) { in.mouseUp(MouseButton::Left, kBOnly); });
  frame([](InputState& in) { in.touchDown(3, kBOnly); });
  frame([](InputState& in) { in.touchUp(3, kAOnly); });
  frame();
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiInput, PressedLookFollowsThePointerAndReleaseBackOverClicks) {
  frame([](InputState& in) { in.mouseDown(MouseButton::Left, kAOnly); });
  EXPECT_TRUE(a->isPressed());
  EXPECT_EQ(a->targetImage()->drawnColor(), a->pressedTint());
  // Leaving the button drops the pressed look but not the press itself, since the button is still
  // held; that is why coming back shows it pressed again and the release there clicks.
  frame([](InputState& in) { in.mouseMove(kNothing); });
  EXPECT_FALSE(a->isPressed());
  EXPECT_EQ(a->targetImage()->drawnColor(), a->normalTint());
  frame([](InputState& in) { in.mouseMove(kAOnly); });
  EXPECT_TRUE(a->isPressed());
  frame([](InputState& in) { in.mouseUp(MouseButton::Left, kAOnly); });
  EXPECT_EQ(clicks, (std::vector<std::string>{"A:7"}));
}

TEST_F(UiInput, TouchesClickLikeTheMouseAndCancelledOnesDoNot) {
  frame([](InputState& in) { in.touchDown(1, kBOnly); });
  frame([](InputState& in) { in.touchUp(1, kBOnly); });
  // Down and up within one frame: the touch shows only as ended.
  frame([](InputState& in) {
    in.touchDown(2, kAOnly);
    in.touchUp(2, kAOnly);
  });
  frame([](InputState& in) { in.touchDown(4, kAOnly); });
  // A cancelled touch ends over A just as a release would, yet adds no click, so the list below
  // has only two entries.
  frame([](InputState& in) { in.touchCancel(4); });
  frame();
  EXPECT_EQ(clicks, (std::vector<std::string>{"B:9", "A:7"}));
}

TEST_F(UiInput, ButtonThatStopsBeingInteractableBeforeTheReleaseDoesNotClick) {
  frame([](InputState& in) { in.mouseDown(MouseButton::Left, kAOnly); });
  // The tint changes at once, without a frame in between, while the press from the frame before is
  // still held.
  a->setInteractable(false);
  EXPECT_EQ(a->targetImage()->drawnColor(), a->disabledTint());
  frame([](InputState& in) { in.mouseUp(MouseButton::Left, kAOnly); });
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(a->click()) << "a direct click honours the flag too";
  a->setInteractable(true);
  // A direct click calls the handler right away and reports whether it did; the flag alone
  // decides, with no pointer involved.
  EXPECT_TRUE(a->click());
  EXPECT_EQ(clicks, (std::vector<std::string>{"A:7"}));
}

TEST_F(UiInput, PointerOverUiForTheMouseAndForAFinger) {
  frame([](InputState& in) {
    in.mouseMove(kCover);
    in.touchDown(5, kNothing);
    in.touchDown(6, kBOnly);
  });
  // Without an argument the question is about the mouse, which rests on Cover; with one it is
  // about the finger of that id, and an id that is not down gives false.
  EXPECT_TRUE(engine::Ui::isPointerOverUi());
  EXPECT_FALSE(engine::Ui::isPointerOverUi(5));
  EXPECT_TRUE(engine::Ui::isPointerOverUi(6));
  EXPECT_FALSE(engine::Ui::isPointerOverUi(42)) << "no such finger";
}

}  // namespace

namespace {

// A change made between frames shows in the next frame's taps: the layout a frame hit-tests must
// never be an older one.
TEST_F(UiInput, TapsFollowTheUiAsItIsThatFrame) {
  // Presses and releases within one frame and returns the first click of that frame, or an empty
  // string. Clearing the list first keeps the answers of successive taps apart.
  auto tap = [this](Vec2 p) {
    clicks.clear();
    frame([p](InputState& in) {
      in.touchDown(1, p);
      in.touchUp(1, p);
    });
    return clicks.empty() ? std::string() : clicks.front();
  };
  ASSERT_EQ(tap(kAandB), "B:9");
  b->gameObject()->setActive(false);
  EXPECT_EQ(tap(kAandB), "A:7") << "hidden";
  b->gameObject()->setActive(true);
  EXPECT_EQ(tap(kAandB), "B:9") << "shown again";
  auto* rectB = b->gameObject()->getComponent<engine::UiRect>();
  rectB->setScreenPosition({1700, 300});
  EXPECT_EQ(tap(kAandB), "A:7") << "moved away";
  EXPECT_EQ(tap({1700, 300}), "B:9") << "moved here";
  rectB->setSizeDelta({20, 20});
  // Before the shrink this point was inside B, which spanned x 1500..1900; at a width of 20 it
  // spans only 1690..1710.
  EXPECT_EQ(tap({1780, 300}), "") << "shrunk";
  f.setScreen(1024, 640);  // the canvas scales by half
  EXPECT_EQ(tap(kAOnly), "") << "the old point is off every button";
  // Halved, the point is (435, 320). A now spans x 412..612 and Cover ends at 425, so the tap
  // still reaches A alone.
  EXPECT_EQ(tap(kAOnly * 0.5f), "A:7") << "screen resized";
}

}  // namespace
