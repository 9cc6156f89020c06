/*
 * Turns a stream of input events into the per-frame state the game polls. beginFrame() clears what
 * lasts a single frame, the event methods then add the new frame's changes, and the static facade
 * reads the result from the current engine. Each event method reports to the recorder before it
 * changes state, so even events that have no effect here, such as a move of an unknown finger, are
 * recorded.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace engine {

InputState::InputState() { touches_.reserve(16); }

void InputState::beginFrame() {
  // Finished touches must go before the phases are reset below; otherwise they would turn
  // Stationary and stay listed. Held buttons and the mouse position carry over to the next frame.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  for (std::size_t i = 0; i < 3; ++i) {
    pressed_[i] = false;
    released_[i] = false;
  }
  backPressed_ = false;
  for (bool& k : keys_) k = false;
  wheel_ = 0.0f;
  pauseRequested_ = false;
}

void InputState::keyDown(char key) {
  if (key >= 'A' && key <= 'Z') key = static_cast<char>(key - 'A' + 'a');
  // The range check keeps the index inside the 128 entries of keys_. It comes before note(), so
  // ignored keys are not recorded either.
  if (key < ' ' || key > '~') return;
  note(InputEvent::Kind::Key, {}, 0, MouseButton::Left, key);
  keys_[static_cast<unsigned char>(key)] = true;
}

bool InputState::keyPressedThisFrame(char key) const {
  if (key >= 'A' && key <= 'Z') key = static_cast<char>(key - 'A' + 'a');
  if (key < ' ' || key > '~') return false;
  return keys_[static_cast<unsigned char>(key)];
}

// Finished touches are skipped, so a finger that lifts and lands again within one frame gets a
// second entry with the same id.
Touch* InputState::find(std::int64_t fingerId) {
  for (Touch& t : touches_) {
    if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
  }
  return nullptr;
}

void InputState::touchDown(std::int64_t fingerId, Vec2 position) {
  note(InputEvent::Kind::TouchDown, position, fingerId);
  if (Touch* t = find(fingerId)) {
    // A down for a finger we think is down: the up was lost. Treat it as a move.
    t->deltaPosition += position - t->position;
    t->position = position;
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    return;
  }
  touches_.push_back(Touch{fingerId, position, {}, TouchPhase::Began});
}

void InputState::touchMove(std::int64_t fingerId, Vec2 position) {
  note(InputEvent::Kind::TouchMove, position, fingerId);
  Touch* t = find(fingerId);
  if (!t) return;
  // Deltas add up over the frame and need the old position, so this precedes the assignment: moves
  // from x 10 to 14 to 20 give a delta of 10.
  t->deltaPosition += position - t->position;
  t->position = position;
  // A finger that went down this frame keeps Began so the game sees the start.
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void InputState::touchUp(std::int64_t fingerId, Vec2 position) {
  note(InputEvent::Kind::TouchUp, position, fingerId);
  Touch* t = find(fingerId);
  if (!t) return;
  t->deltaPosition += position - t->position;
  t->position = position;
  // Ended replaces even Began, while the delta still includes the last stretch up to the release
  // point.
  t->phase = TouchPhase::Ended;
}

void InputState::touchCancel(std::int64_t fingerId) {
  note(InputEvent::Kind::TouchCancel, {}, fingerId);
  if (Touch* t = find(fingerId)) t->phase = TouchPhase::Canceled;
}

void InputState::mouseMove(Vec2 position) {
  note(InputEvent::Kind::MouseMove, position);
  mouse_ = position;
}

void InputState::mouseDown(MouseButton b, Vec2 position) {
  note(InputEvent::Kind::MouseDown, position, 0, b);
  mouse_ = position;
  held_[index(b)] = true;
  pressed_[index(b)] = true;
}

void InputState::mouseUp(MouseButton b, Vec2 position) {
  note(InputEvent::Kind::MouseUp, position, 0, b);
  mouse_ = position;
  // A release without a known press moves the pointer but is not reported as a release. A press
  // and release in one frame leave both flags set and the button not held.
  if (!held_[index(b)]) return;
  held_[index(b)] = false;
  released_[index(b)] = true;
}

namespace {
// Looked up on each call, so the facade follows whichever engine is current.
InputState& current() { return Engine::current().input(); }
}  // namespace

int Input::touchCount() { return static_cast<int>(current().touches().size()); }
// An index out of range, negative ones included, throws std::out_of_range. The reference points
// into the touch list, so copy the touch to keep it beyond the frame.
const Touch& Input::getTouch(int index) { return current().touches().at(static_cast<std::size_t>(index)); }
bool Input::getMouseButtonDown(MouseButton b) { return current().mousePressedThisFrame(b); }
bool Input::getMouseButton(MouseButton b) { return current().mouseHeld(b); }
bool Input::getMouseButtonUp(MouseButton b) { return current().mouseReleasedThisFrame(b); }
Vec2 Input::mousePosition() { return current().mousePosition(); }
float Input::mouseWheelDelta() { return current().mouseWheelDelta(); }
bool Input::backPressed() { return current().backPressed(); }
bool Input::getKeyDown(char key) { return current().keyPressedThisFrame(key); }
bool Input::pauseRequested() { return current().pauseRequested(); }
bool Input::touchSupported() { return current().touchScreen(); }
int Input::screenWidth() { return current().screenWidth(); }
int Input::screenHeight() { return current().screenHeight(); }
InputState& Input::state() { return current(); }

}  // namespace engine
