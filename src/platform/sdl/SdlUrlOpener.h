#pragma once
// SdlUrlOpener: the desktop's address opener and sharing, on SDL2.
//
// openUrl hands the address to the system's browser (SDL_OpenURL, which runs the desktop's opener);
// Services has already refused anything but http and https. The desktop has no share dialog, so
// shareText puts the text on the clipboard and reports Copied, and the game shows a short notice.
// Needs SDL's video subsystem (the clipboard belongs to it): the app installs it for window runs.

#include "platform/services/Services.h"

namespace engine {

class SdlUrlOpener final : public UrlOpener {
 public:
  bool openUrl(std::string_view url) override;
  ShareOutcome shareText(std::string_view subject, std::string_view text) override;
};

}  // namespace engine
