#pragma once
// SDL for the tests of the window back end: the offscreen video and dummy audio drivers unless the
// caller chose others (ctest sets them too), so that no display and no speaker are needed.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace testing_support {

inline void initSdlForTests(Uint32 subsystems) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  ASSERT_EQ(SDL_Init(subsystems), 0) << SDL_GetError();
}

}  // namespace testing_support
