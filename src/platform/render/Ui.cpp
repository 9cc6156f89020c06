#include "platform/render/Ui.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiLayout.h"

namespace engine {
namespace {

constexpr std::int64_t kMouse = std::numeric_limits<std::int64_t>::min();

// A pointer that is down, and the button it went down on (nullptr: it went down elsewhere; kept so
// that its release is not taken for a tap that began and ended within one frame).
struct Press {
  std::int64_t pointer;
  UiButton* button;
};

struct PointerState {
  std::vector<UiNode> frameNodes;  // processFrame's layout, valid only within the frame that built it
  std::vector<UiNode> queryNodes;  // the queries' own, so a handler may ask while clicks run
  std::vector<Press> presses;
  std::vector<UiButton*> pressedLooks;
  std::vector<UiButton*> clicks;

  PointerState() {
    frameNodes.reserve(512);
    queryNodes.reserve(512);
    presses.reserve(16);
    pressedLooks.reserve(16);
    clicks.reserve(16);
  }

  Press* find(std::int64_t pointer) {
    for (Press& p : presses) {
      if (p.pointer == pointer) return &p;
    }
    return nullptr;
  }
  void drop(std::int64_t pointer) {
    std::erase_if(presses, [pointer](const Press& p) { return p.pointer == pointer; });
  }
};

PointerState& state() {
  static PointerState s;
  return s;
}

Vec2 screenOf(const InputState& in) {
  return {static_cast<float>(in.screenWidth()), static_cast<float>(in.screenHeight())};
}

}  // namespace

void Ui::processFrame(Engine& engine) {
  PointerState& s = state();
  const InputState& in = engine.input();
  // The layout is built when this frame's input first asks for it, and only then: most frames
  // have no pointer on the UI at all. Nothing changes the UI before the handlers run, so one
  // build serves the whole frame.
  bool built = false;
  auto buttonUnder = [&s, &in, &built](Vec2 p) {
    if (!built) {
      UiLayout::build(screenOf(in), s.frameNodes);
      built = true;
    }
    return UiLayout::hitTest(s.frameNodes, p).button;
  };
  s.clicks.clear();

  const Vec2 mouse = in.mousePosition();
  if (in.mousePressedThisFrame(MouseButton::Left)) {
    s.drop(kMouse);
    s.presses.push_back({kMouse, buttonUnder(mouse)});
  }
  if (in.mouseReleasedThisFrame(MouseButton::Left) || !in.mouseHeld(MouseButton::Left)) {
    if (Press* p = s.find(kMouse)) {
      if (in.mouseReleasedThisFrame(MouseButton::Left) && p->button && buttonUnder(mouse) == p->button) {
        s.clicks.push_back(p->button);
      }
      s.drop(kMouse);
    }
  }

  for (const Touch& t : in.touches()) {
    Press* p = s.find(t.fingerId);
    switch (t.phase) {
      case TouchPhase::Began:
        if (p) {
          p->button = buttonUnder(t.position);
        } else {
          s.presses.push_back({t.fingerId, buttonUnder(t.position)});
        }
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        if (!p) s.presses.push_back({t.fingerId, nullptr});  // its start was never seen
        break;
      case TouchPhase::Ended:
        if (!p) {  // down and up within this frame: a tap
          if (UiButton* b = buttonUnder(t.position)) s.clicks.push_back(b);
        } else {
          if (p->button && buttonUnder(t.position) == p->button) s.clicks.push_back(p->button);
          s.drop(t.fingerId);
        }
        break;
      case TouchPhase::Canceled:
        if (p) s.drop(t.fingerId);
        break;
    }
  }
  // Fingers that vanished without an end (a back end lost them) let go of their buttons.
  std::erase_if(s.presses, [&in](const Press& p) {
    if (p.pointer == kMouse) return false;
    const auto& touches = in.touches();
    return std::none_of(touches.begin(), touches.end(), [&p](const Touch& t) { return t.fingerId == p.pointer; });
  });

  for (UiButton* b : s.pressedLooks) b->pressed_ = false;
  s.pressedLooks.clear();
  for (const Press& p : s.presses) {
    if (!p.button) continue;
    Vec2 at = mouse;
    if (p.pointer != kMouse) {
      for (const Touch& t : in.touches()) {
        if (t.fingerId == p.pointer) at = t.position;
      }
    }
    if (buttonUnder(at) == p.button && !p.button->pressed_) {
      p.button->pressed_ = true;
      s.pressedLooks.push_back(p.button);
    }
  }

  // Handlers run last, each checked again: an earlier one may have switched a later one off.
  for (std::size_t i = 0; i < s.clicks.size(); ++i) {
    if (UiButton* b = s.clicks[i]) b->click();
  }
  s.clicks.clear();
}

bool Ui::isOverUi(Vec2 screenPoint) {
  PointerState& s = state();
  UiLayout::build(currentScreenSize(), s.queryNodes);
  return UiLayout::hitTest(s.queryNodes, screenPoint).overUi;
}

UiButton* Ui::buttonAt(Vec2 screenPoint) {
  PointerState& s = state();
  UiLayout::build(currentScreenSize(), s.queryNodes);
  return UiLayout::hitTest(s.queryNodes, screenPoint).button;
}

bool Ui::isPointerOverUi() {
  if (!Engine::exists()) return false;
  return isOverUi(Engine::current().input().mousePosition());
}

bool Ui::isPointerOverUi(std::int64_t fingerId) {
  if (!Engine::exists()) return false;
  for (const Touch& t : Engine::current().input().touches()) {
    if (t.fingerId == fingerId) return isOverUi(t.position);
  }
  return false;
}

void Ui::forget(const UiButton* button) {
  PointerState& s = state();
  for (Press& p : s.presses) {
    if (p.button == button) p.button = nullptr;
  }
  std::erase(s.pressedLooks, button);
  for (UiButton*& b : s.clicks) {
    if (b == button) b = nullptr;
  }
}

}  // namespace engine
