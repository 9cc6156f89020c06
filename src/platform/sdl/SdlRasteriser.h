#pragma once
// SdlRasteriser: one picture of the art made into ARGB pixels at a given size — an SVG drawn by
// SDL2_image, a PNG scaled to the size — and the key under which RasterCache keeps it.
//
// Stateless functions, shared by SdlSpriteAtlas (at run time, on the game thread) and the build's
// prerender tool (tools/prerender, one call per worker thread), so that a picture made at build
// time is the very picture the atlas would make and is found under the same key.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Sprite.h"

struct SDL_Surface;

namespace engine {

class SdlRasteriser {
 public:
  struct Size {
    int width;
    int height;
  };

  // The pixel size of a picture of `nominal` native pixels at `scale` output pixels per native
  // pixel, fitted (aspect kept) inside `limit` pixels each way.
  static Size rasterSize(Vec2 nominal, float scale, int limit);

  // RasterCache's key of a picture: the file's bytes, the rasteriser's version and whether the
  // bytes are drawn as SVG or scaled from pixels. The size goes into the entry's name.
  static std::uint64_t cacheKey(const unsigned char* bytes, std::size_t count, ImageFormat format);

  // The whole file into `out` (its storage kept from call to call); false when it cannot be read.
  static bool readFile(const std::filesystem::path& file, std::vector<unsigned char>& out);

  // The picture drawn from the file's bytes at `size` (always exactly that many pixels each way),
  // as an ARGB8888 surface the caller frees; or nullptr with the reason in `why`.
  static SDL_Surface* rasterise(const unsigned char* bytes, std::size_t count, ImageFormat format, Size size,
                                std::string& why);
};

}  // namespace engine
