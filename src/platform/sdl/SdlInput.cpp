/*
 * Translates one SDL event at a time into calls on InputState, and returns an action when the
 * window loop has something to do itself. Pointer events pass a filter against doubles, then a
 * conversion that flips y and scales by the sizes last given to setSizes(). Those sizes must
 * therefore be set before the events that rely on them. Events that take the window out of use
 * pause the game and cancel its touches before the action is returned.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <optional>

namespace engine {
namespace {

// Extra buttons, such as the side ones, have no engine counterpart; the empty result makes
// handle() drop them.
std::optional<MouseButton> buttonOf(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return std::nullopt;
  }
}

// A touchpad's fingers already move the pointer; only a screen's fingers are touches. Devices SDL
// does not know (or no longer knows) count as screens.
bool fromTouchScreen(SDL_TouchID touchId) {
  const SDL_TouchDeviceType type = SDL_GetTouchDeviceType(touchId);
  return type != SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE && type != SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

}  // namespace

void SdlInput::setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  // Sizes of zero or less become 1 and a window without size gets scale 1, so the divisions below
  // never meet a zero.
  drawableWidth_ = drawableWidth > 0 ? drawableWidth : 1;
  drawableHeight_ = drawableHeight > 0 ? drawableHeight : 1;
  scaleX_ = windowWidth > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth) : 1.0f;
  scaleY_ = windowHeight > 0 ? static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight) : 1.0f;
}

// The half pixel is added before scaling and the flip comes last. At scale 2 with a drawable 1200
// high, window position (10, 0) becomes (21, 1199).
Vec2 SdlInput::mouseToScreen(int x, int y) const {
  return {(static_cast<float>(x) + 0.5f) * scaleX_,
          static_cast<float>(drawableHeight_) - (static_cast<float>(y) + 0.5f) * scaleY_};
}

// Fingers come as fractions of the window, so the scales play no part: y 0.25 on a drawable 1200
// high gives 900 from the bottom.
Vec2 SdlInput::fingerToScreen(float x, float y) const {
  return {x * static_cast<float>(drawableWidth_), (1.0f - y) * static_cast<float>(drawableHeight_)};
}

void SdlInput::cancelTouches(InputState& input) const {
  // By index: cancelling changes phases, not the list.
  const std::vector<Touch>& touches = input.touches();
  for (std::size_t i = 0; i < touches.size(); ++i) {
    // Touches that already ended or were cancelled may still be listed; they are passed over so
    // that they do not end twice.
    if (touches[i].phase != TouchPhase::Ended && touches[i].phase != TouchPhase::Canceled) {
      input.touchCancel(touches[i].fingerId);
    }
  }
}

SdlInput::WindowAction SdlInput::handle(const SDL_Event& event, InputState& input) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) input.mouseMove(mouseToScreen(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEWHEEL:
      if (event.wheel.which != SDL_TOUCH_MOUSEID) {
        const float notches = static_cast<float>(event.wheel.y);
        // A flipped wheel reports its steps with the opposite sign; negating them gives the same
        // direction on either setting.
        input.mouseWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      const std::optional<MouseButton> button = buttonOf(event.button.button);
      if (!button) break;
      const Vec2 at = mouseToScreen(event.button.x, event.button.y);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        input.mouseDown(*button, at);
      } else {
        input.mouseUp(*button, at);
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& f = event.tfinger;
      if (f.touchId == SDL_MOUSE_TOUCHID || !fromTouchScreen(f.touchId)) break;
      // Set only after the filter above, so a touchpad or the mouse does not make the game believe
      // it has a touch screen.
      input.setTouchScreen(true);
      const Vec2 at = fingerToScreen(f.x, f.y);
      if (event.type == SDL_FINGERDOWN) {
        input.touchDown(f.fingerId, at);
      } else if (event.type == SDL_FINGERMOTION) {
        input.touchMove(f.fingerId, at);
      } else {
        input.touchUp(f.fingerId, at);
      }
      break;
    }
    case SDL_KEYDOWN:
      // Without this, holding Escape would go back again and again, and holding F11 would flick
      // between window and full screen.
      if (event.key.repeat != 0) break;
      if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE || event.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
        input.back();
      } else if (event.key.keysym.scancode == SDL_SCANCODE_F11) {
        return WindowAction::ToggleFullscreen;
      } else if (event.key.keysym.sym >= SDLK_SPACE && event.key.keysym.sym <= SDLK_z) {
        // Key codes from space (32) to z (122) equal their ASCII values, so the cast loses
        // nothing. They name the key, not the typed text: Shift with A still arrives as 'a'.
        input.keyDown(static_cast<char>(event.key.keysym.sym));
      }
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: return WindowAction::SizeChanged;
        // Losing focus leaves the window visible, so the game pauses but no background action is
        // returned.
        case SDL_WINDOWEVENT_FOCUS_LOST:
          input.pause();
          cancelTouches(input);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          input.pause();
          cancelTouches(input);
          return WindowAction::EnterBackground;
        case SDL_WINDOWEVENT_RESTORED: return WindowAction::EnterForeground;
#if defined(__EMSCRIPTEN__)
        // The page's tab went to the background (the browser stops its frames) or came back.
        case SDL_WINDOWEVENT_HIDDEN:
          input.pause();
          cancelTouches(input);
          return WindowAction::EnterBackground;
        case SDL_WINDOWEVENT_SHOWN: return WindowAction::EnterForeground;
#endif
        default: break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      input.pause();
      cancelTouches(input);
      return WindowAction::EnterBackground;
    case SDL_APP_DIDENTERFOREGROUND: return WindowAction::EnterForeground;
    case SDL_QUIT:
    case SDL_APP_TERMINATING: return WindowAction::Quit;
    default: break;
  }
  return WindowAction::None;
}

}  // namespace engine
