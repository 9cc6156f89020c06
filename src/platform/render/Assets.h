#pragma once
// Assets: where the game's art and fonts are found, and the one store of sprites.
//
// `Assets::sprite("ui/btn_play")` returns the sprite of `<root>/ui/btn_play.svg` (a name with an
// extension — ".svg" or ".png" — is taken as it is; an absolute path ignores the root). The first
// request reads the file's declared size; later requests for the same file return the same
// sprite, which lives until the process ends. Nothing is rasterised here: headless runs stay fast
// and still know every sprite's size, pivot and pixels-per-unit.
//
// The SVG root element may carry the sprite's import settings as data attributes:
//
//   <svg width="256" height="128" data-pivot="0.5 0.1" data-ppu="128" …>
//
// data-pivot is the pivot (x y, 0..1, y up; default the centre), data-ppu the native pixels per
// world unit (default 128). The size is the root's width and height in px (units converted at
// 96 dpi, as the rasteriser does), else its viewBox.
//
// A missing or unreadable file is logged once, as "Assets: <reason> <full path>", and its sprite
// is a placeholder (Sprite::isPlaceholder()); the caller carries on with it.
//
// The root is `<directory of the executable>/assets` (the build copies the source tree's assets/
// and the UI fonts there); tests and tools point it elsewhere with setRoot() before the first
// request. Game thread only.

#include <filesystem>
#include <string_view>

#include "platform/render/Sprite.h"

namespace engine {

enum class FontStyle : unsigned char { Regular, Bold };

class Assets {
 public:
  // Never null. See above for names, lookup and failures.
  static Sprite* sprite(std::string_view name);

  static void setRoot(std::filesystem::path root);
  static const std::filesystem::path& root();
  // The file a name refers to (what sprite() reads).
  static std::filesystem::path resolve(std::string_view name);
  // The UI font: DejaVu Sans, in `<root>/fonts/`.
  static std::filesystem::path fontFile(FontStyle style);

  // Every sprite made so far, by id; back ends walk these to rasterise what is new.
  static int spriteCount();
  static Sprite& spriteAt(int id);
};

}  // namespace engine
