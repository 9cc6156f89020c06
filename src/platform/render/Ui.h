#pragma once
// Ui: the user interface's pointer handling and the game's questions about it.
//
// processFrame() turns the frame's input into button presses and clicks (see UiButton.h): the
// engine calls it once per frame in its UI phase, after update() and the routines, whatever the
// back end — the window, the headless runner, a test — so a bot that feeds InputState presses
// buttons exactly like a player. The left mouse button and every finger are pointers of their
// own; a back end must not report one finger both as a touch and as the mouse.
//
// The queries look at the UI as it is at the moment of the call (the engine's screen size, every
// active element of every enabled canvas): the in-level input asks isPointerOverUi() before it
// takes a touch as a tap on the battlefield. A point is over the UI when a raycast target lies
// under it: an image with raycastTarget (the default), a text with raycastTarget, or a button's
// rectangle — also a button that is not interactable.
//
// Game thread only.

#include <cstdint>

#include "platform/core/Math.h"

namespace engine {

class Engine;
class UiButton;

class Ui {
 public:
  static void processFrame(Engine& engine);

  // The mouse's position.
  static bool isPointerOverUi();
  // The touch with this finger id; false when no such finger is down.
  static bool isPointerOverUi(std::int64_t fingerId);
  static bool isOverUi(Vec2 screenPoint);
  // The topmost button that would take a press at this point, or nullptr.
  static UiButton* buttonAt(Vec2 screenPoint);

  // A button going away drops out of the pointer state (called by ~UiButton).
  static void forget(const UiButton* button);
};

}  // namespace engine
