/*
 * Passes addresses and text to SDL and turns its result codes into the interface's return values,
 * logging SDL's error message on failure.
 */
#include "platform/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include <string>

#include "platform/core/Log.h"

namespace engine {

bool SdlUrlOpener::openUrl(std::string_view url) {
  // SDL expects a null-terminated string, which a string_view does not promise, hence the copy.
  const std::string s(url);
  if (SDL_OpenURL(s.c_str()) != 0) {
    Log::error("Services", "could not open " + s + ": " + SDL_GetError());
    return false;
  }
  Log::write("Services: opened " + s);
  return true;
}

ShareOutcome SdlUrlOpener::shareText(std::string_view /*subject*/, std::string_view text) {
  const std::string s(text);
  if (SDL_SetClipboardText(s.c_str()) != 0) {
    Log::error("Services", std::string("could not put the shared text on the clipboard: ") + SDL_GetError());
    return ShareOutcome::Failed;
  }
  return ShareOutcome::Copied;
}

}  // namespace engine
