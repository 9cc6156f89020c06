#pragma once
// Input: the player's fingers and mouse as the game reads them during a frame.
//
// Positions are screen pixels with the origin at the bottom-left corner and y growing upwards (the
// camera and the UI canvas convert from there). A back end feeds the engine's InputState from its
// events at the start of each frame (the frame's input phase); the game reads the static facade
// `Input` from then on. The values stay fixed for the rest of the frame.
//
// Touches keep the order in which the fingers went down; a finger's id stays the same while it is
// down. A touch is listed with phase Ended or Canceled in exactly one frame, then it is gone. A touch
// that did not move in a frame is Stationary.
//
// Keys are the printable ASCII keys by their lower-case character ('1', 'u', ' '); a key counts in
// the frame its press arrives (auto-repeat is not a press). Escape and Android's back key are the
// back action instead.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  std::int64_t fingerId = 0;
  Vec2 position{};
  Vec2 deltaPosition{};
  TouchPhase phase = TouchPhase::Began;
};

enum class MouseButton : std::uint8_t { Left = 0, Right = 1, Middle = 2 };

// One event as a back end or a script hands it to the InputState (a replay stores these).
struct InputEvent {
  enum class Kind : std::uint8_t { MouseDown, MouseMove, MouseUp, TouchDown, TouchMove, TouchUp, TouchCancel, Key, Back, Pause, Wheel };
  Kind kind = Kind::MouseMove;
  Vec2 position{};
  std::int64_t fingerId = 0;
  MouseButton button = MouseButton::Left;
  char key = 0;
  float wheel = 0.0f;  // notches of a Wheel event, positive up
};

// The engine's input state: written by a back end, read by the game through `Input`.
class InputState {
 public:
  InputState();

  // Called by the engine once per frame before the back end delivers the frame's events: ends
  // the frame-long states (pressed/released this frame, ended touches) and makes touches
  // Stationary until they move.
  void beginFrame();

  // Events from the back end, in screen pixels (origin bottom-left, y up).
  void touchDown(std::int64_t fingerId, Vec2 position);
  void touchMove(std::int64_t fingerId, Vec2 position);
  void touchUp(std::int64_t fingerId, Vec2 position);
  void touchCancel(std::int64_t fingerId);
  void mouseMove(Vec2 position);
  void mouseDown(MouseButton button, Vec2 position);
  void mouseUp(MouseButton button, Vec2 position);
  // Wheel notches turned this frame: positive away from the player (up), negative towards.
  void mouseWheel(float notches) {
    if (recorderArmed_ && recorder_) recorder_(InputEvent{InputEvent::Kind::Wheel, {}, 0, MouseButton::Left, 0, notches});
    wheel_ += notches;
  }
  // The back action (Escape, Android's back key).
  void back() {
    note(InputEvent::Kind::Back);
    backPressed_ = true;
  }
  // A printable key went down; upper case is taken as lower case, anything else is ignored.
  void keyDown(char key);
  // The app went to the background: the game should pause.
  void pause() {
    note(InputEvent::Kind::Pause);
    pauseRequested_ = true;
  }
  void setScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
  }
  void setTouchScreen(bool touchScreen) { touchScreen_ = touchScreen; }
  // A replay's recorder: told of every event that arrives while it is armed. The back ends arm it
  // while they deliver the frame's events in the input phase, so presses a component makes in its
  // own update (which its replay makes again) are not recorded. Empty: nobody listens.
  void setRecorder(std::function<void(const InputEvent&)> recorder) { recorder_ = std::move(recorder); }
  void armRecorder(bool armed) { recorderArmed_ = armed; }

  const std::vector<Touch>& touches() const { return touches_; }
  bool mouseHeld(MouseButton b) const { return held_[index(b)]; }
  bool mousePressedThisFrame(MouseButton b) const { return pressed_[index(b)]; }
  bool mouseReleasedThisFrame(MouseButton b) const { return released_[index(b)]; }
  Vec2 mousePosition() const { return mouse_; }
  float mouseWheelDelta() const { return wheel_; }
  bool backPressed() const { return backPressed_; }
  bool keyPressedThisFrame(char key) const;
  bool pauseRequested() const { return pauseRequested_; }
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  bool touchScreen() const { return touchScreen_; }

 private:
  static std::size_t index(MouseButton b) { return static_cast<std::size_t>(b); }
  Touch* find(std::int64_t fingerId);
  void note(InputEvent::Kind kind, Vec2 position = {}, std::int64_t fingerId = 0, MouseButton b = MouseButton::Left,
            char key = 0) {
    if (recorderArmed_ && recorder_) recorder_(InputEvent{kind, position, fingerId, b, key});
  }
  std::function<void(const InputEvent&)> recorder_;
  bool recorderArmed_ = false;

  std::vector<Touch> touches_;
  bool held_[3] = {false, false, false};
  bool pressed_[3] = {false, false, false};
  bool released_[3] = {false, false, false};
  Vec2 mouse_{};
  float wheel_ = 0.0f;
  bool backPressed_ = false;
  bool keys_[128] = {};
  bool pauseRequested_ = false;
  int screenWidth_ = 2048;
  int screenHeight_ = 1280;
  bool touchScreen_ = false;
};

// Static access to the current engine's input, for game code.
class Input {
 public:
  static int touchCount();
  static const Touch& getTouch(int index);
  static bool getMouseButtonDown(MouseButton b = MouseButton::Left);  // pressed this frame
  static bool getMouseButton(MouseButton b = MouseButton::Left);      // held (also the frame it was pressed)
  static bool getMouseButtonUp(MouseButton b = MouseButton::Left);    // released this frame
  static Vec2 mousePosition();
  static float mouseWheelDelta();  // notches this frame, positive up
  static bool backPressed();
  static bool getKeyDown(char key);  // pressed this frame
  static bool pauseRequested();
  static bool touchSupported();
  static int screenWidth();
  static int screenHeight();
  static InputState& state();
};

}  // namespace engine
