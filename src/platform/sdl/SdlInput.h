#pragma once
// SdlInput: turns SDL's events into the engine's InputState — the mouse, fingers, the back key —
// and tells the window loop about the events that concern the window rather than the game.
//
// The window loop owns one and hands it every event of the frame's input phase (after the
// engine's InputState::beginFrame()). Positions leave here in the engine's screen pixels: the
// window's drawable pixels, origin bottom-left, y up. SDL reports the mouse in window coordinates
// (which a high-DPI display scales) and fingers normalised to 0..1 with y down; both are converted
// with the sizes given to setSizes(), which the loop keeps current.
//
//   mouse buttons (left, right, middle)  → mouseDown/mouseUp, motion → mouseMove
//   fingers of a touch screen            → touchDown/Move/Up; the SDL finger id is the touch's id
//   Escape, Android's back key           → back()
//   printable keys (digits, letters, space) → keyDown()
//   focus lost, minimised, background    → pause(), and every finger still down is cancelled
//                                          (its lift will never be reported to this window)
//
// Mouse events that SDL made up from fingers and finger events made up from the mouse are dropped
// (the window also sets the hints that stop SDL making them), as are touchpad fingers, which
// move the pointer already.

#include "platform/input/Input.h"

union SDL_Event;

namespace engine {

class SdlInput {
 public:
  // What the loop must do about an event besides the input state.
  enum class WindowAction { None, Quit, ToggleFullscreen, SizeChanged, EnterBackground, EnterForeground };

  // The window's size in its own coordinates (mouse events) and in drawable pixels.
  void setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

  WindowAction handle(const SDL_Event& event, InputState& input);

  // Screen pixels of a mouse position in window coordinates: the centre of the pixel it is over.
  Vec2 mouseToScreen(int x, int y) const;
  // Screen pixels of a finger position normalised to the window (0..1, y down).
  Vec2 fingerToScreen(float x, float y) const;

 private:
  void cancelTouches(InputState& input) const;

  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
  int drawableWidth_ = 1;
  int drawableHeight_ = 1;
};

}  // namespace engine
