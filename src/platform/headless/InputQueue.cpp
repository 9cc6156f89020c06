/*
 * Keeps a script of input events sorted by due frame and plays it into the current engine's input
 * state. The single-event helpers and the gestures all end in push(), which stamps each event with
 * a frame, a running number and the position mode. readInput() then runs once per frame: it hands
 * over what is due, advances next_ past it and counts the frame. Since every due frame is relative
 * to that count, a skipped or doubled readInput() call shifts the whole script.
 */
#include "platform/headless/InputQueue.h"

#include <algorithm>

#include "platform/render/Camera.h"

namespace engine {

void InputQueue::push(const InputEvent& event, int framesAhead) {
  // A negative framesAhead counts as 0, so nothing is queued for a frame already past. The
  // fraction flag is stored with the event, so switching the mode later leaves queued events as
  // they were.
  const Due due{frame_ + std::max(0, framesAhead), order_++, event, bFractions_};
  // Keep the undelivered part sorted; most pushes land at the end.
  auto at = std::upper_bound(events_.begin() + static_cast<std::ptrdiff_t>(next_), events_.end(), due,
                             [](const Due& a, const Due& b) { return a.frame != b.frame ? a.frame < b.frame : a.order < b.order; });
  // The search starts at next_, so delivered entries stay where they are and next_ still marks the
  // first pending event.
  events_.insert(at, due);
}

void InputQueue::mouseDown(Vec2 screen, int framesAhead, MouseButton button) {
  push({InputEvent::Kind::MouseDown, screen, 0, button, 0}, framesAhead);
}
void InputQueue::mouseMove(Vec2 screen, int framesAhead) { push({InputEvent::Kind::MouseMove, screen}, framesAhead); }
void InputQueue::mouseUp(Vec2 screen, int framesAhead, MouseButton button) {
  push({InputEvent::Kind::MouseUp, screen, 0, button, 0}, framesAhead);
}
void InputQueue::touchDown(std::int64_t fingerId, Vec2 screen, int framesAhead) {
  push({InputEvent::Kind::TouchDown, screen, fingerId}, framesAhead);
}
void InputQueue::touchMove(std::int64_t fingerId, Vec2 screen, int framesAhead) {
  push({InputEvent::Kind::TouchMove, screen, fingerId}, framesAhead);
}
void InputQueue::touchUp(std::int64_t fingerId, Vec2 screen, int framesAhead) {
  push({InputEvent::Kind::TouchUp, screen, fingerId}, framesAhead);
}
void InputQueue::touchCancel(std::int64_t fingerId, int framesAhead) {
  push({InputEvent::Kind::TouchCancel, {}, fingerId}, framesAhead);
}
void InputQueue::key(char k, int framesAhead) { push({InputEvent::Kind::Key, {}, 0, MouseButton::Left, k}, framesAhead); }
void InputQueue::back(int framesAhead) { push({InputEvent::Kind::Back}, framesAhead); }
void InputQueue::pause(int framesAhead) { push({InputEvent::Kind::Pause}, framesAhead); }
void InputQueue::wheel(float notches, int framesAhead) {
  push({InputEvent::Kind::Wheel, {}, 0, MouseButton::Left, 0, notches}, framesAhead);
}

// To chain another gesture, add the returned 2 to framesAhead; it then starts in the frame after
// the release.
int InputQueue::tap(Vec2 screen, int framesAhead) {
  mouseDown(screen, framesAhead);
  mouseUp(screen, framesAhead + 1);
  return 2;
}

// The release needs its own frame: a finger that goes down and up within one frame is listed as
// Ended, and its Began is never seen.
int InputQueue::touchTap(std::int64_t fingerId, Vec2 screen, int framesAhead) {
  touchDown(fingerId, screen, framesAhead);
  touchUp(fingerId, screen, framesAhead + 1);
  return 2;
}

// With moveFrames 4 from x 0 to x 100, the press comes in frame 0, moves to 25, 50, 75 and 100 in
// frames 1 to 4, and the release in frame 5: 6 frames. A count below 1 is raised to 1, which also
// avoids dividing by zero.
int InputQueue::drag(Vec2 from, Vec2 to, int moveFrames, int framesAhead) {
  moveFrames = std::max(1, moveFrames);
  mouseDown(from, framesAhead);
  for (int i = 1; i <= moveFrames; ++i) {
    mouseMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moveFrames)), framesAhead + i);
  }
  mouseUp(to, framesAhead + moveFrames + 1);
  return moveFrames + 2;
}

int InputQueue::touchDrag(std::int64_t fingerId, Vec2 from, Vec2 to, int moveFrames, int framesAhead) {
  moveFrames = std::max(1, moveFrames);
  touchDown(fingerId, from, framesAhead);
  for (int i = 1; i <= moveFrames; ++i) {
    touchMove(fingerId, from + (to - from) * (static_cast<float>(i) / static_cast<float>(moveFrames)),
              framesAhead + i);
  }
  touchUp(fingerId, to, framesAhead + moveFrames + 1);
  return moveFrames + 2;
}

// The world point is taken at z 0. With a camera the result is in pixels, so it does not suit
// pushes made while positions are fractions.
Vec2 InputQueue::screenOfWorld(Vec2 world) {
  const Camera* cam = Camera::main();
  return cam ? cam->worldToScreen(Vec3{world.x, world.y, 0.0f}) : world;
}

// The frame counter, order counter and position mode survive, so later pushes still count from the
// current frame.
void InputQueue::clear() {
  events_.clear();
  next_ = 0;
}

void InputQueue::deliver(const InputEvent& e, InputState& input) {
  switch (e.kind) {
    case InputEvent::Kind::MouseDown: input.mouseDown(e.button, e.position); break;
    case InputEvent::Kind::MouseMove: input.mouseMove(e.position); break;
    case InputEvent::Kind::MouseUp: input.mouseUp(e.button, e.position); break;
    case InputEvent::Kind::TouchDown:
      // A scripted finger also makes the input report a touch screen, and nothing in the queue
      // resets that.
      input.setTouchScreen(true);
      input.touchDown(e.fingerId, e.position);
      break;
    case InputEvent::Kind::TouchMove: input.touchMove(e.fingerId, e.position); break;
    case InputEvent::Kind::TouchUp: input.touchUp(e.fingerId, e.position); break;
    case InputEvent::Kind::TouchCancel: input.touchCancel(e.fingerId); break;
    case InputEvent::Kind::Key: input.keyDown(e.key); break;
    case InputEvent::Kind::Back: input.back(); break;
    case InputEvent::Kind::Pause: input.pause(); break;
    case InputEvent::Kind::Wheel: input.mouseWheel(e.wheel); break;
  }
}

void InputQueue::readInput() {
  InputState& input = Engine::current().input();
  input.armRecorder(true);
  while (next_ < events_.size() && events_[next_].frame <= frame_) {
    // Work on a copy: the position may be rewritten below, and a recorder that pushes to this
    // queue during delivery could move the vector's storage.
    InputEvent event = events_[next_].event;
    if (events_[next_++].bFraction) {
      // On a 2048 by 1280 screen, (0.5, 0.25) becomes pixel (1024, 320).
      event.position = {event.position.x * static_cast<float>(input.screenWidth()),
                        event.position.y * static_cast<float>(input.screenHeight())};
    }
    deliver(event, input);
  }
  input.armRecorder(false);
  // Drop what was delivered once the queue runs dry, so a long script does not grow without end.
  if (next_ == events_.size()) clear();
  // Counted before the frame's updates run, so an event pushed from an update with framesAhead 0
  // is due in the next frame.
  ++frame_;
}

}  // namespace engine
