#include "platform/sdl/SdlRasteriser.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/render/RasterCache.h"

namespace engine {
namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
// Goes up when this file starts to draw a picture differently, so that pictures kept on disk by
// an earlier build are made again rather than read (1: SVGs a pixel short are stretched to size).
constexpr std::uint64_t kRevision = 1;

SDL_Surface* toArgb(SDL_Surface* s) {
  if (!s) return nullptr;
  if (s->format->format == kFormat) return s;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, kFormat, 0);
  SDL_FreeSurface(s);
  return converted;
}

// `s` stretched to exactly `size` (freed and replaced), or `s` itself when it has that size already.
SDL_Surface* toSize(SDL_Surface* s, SdlRasteriser::Size size) {
  if (!s || (s->w == size.width && s->h == size.height)) return s;
  SDL_Surface* fitted = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, kFormat);
  if (fitted && SDL_SoftStretchLinear(s, nullptr, fitted, nullptr) != 0) {
    SDL_FreeSurface(fitted);
    fitted = nullptr;
  }
  SDL_FreeSurface(s);
  return fitted;
}

}  // namespace

bool SdlRasteriser::readFile(const std::filesystem::path& file, std::vector<unsigned char>& out) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  out.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), size));
}

SdlRasteriser::Size SdlRasteriser::rasterSize(Vec2 nominal, float scale, int limit) {
  int w = std::max(1, static_cast<int>(std::lround(nominal.x * scale)));
  int h = std::max(1, static_cast<int>(std::lround(nominal.y * scale)));
  if (w > limit || h > limit) {
    const float fit =
        std::min(static_cast<float>(limit) / static_cast<float>(w), static_cast<float>(limit) / static_cast<float>(h));
    w = std::max(1, static_cast<int>(static_cast<float>(w) * fit));
    h = std::max(1, static_cast<int>(static_cast<float>(h) * fit));
  }
  return {w, h};
}

std::uint64_t SdlRasteriser::cacheKey(const unsigned char* bytes, std::size_t count, ImageFormat format) {
  const SDL_version* v = IMG_Linked_Version();
  const std::uint64_t version = (std::uint64_t{v->major} << 16) | (std::uint64_t{v->minor} << 8) | v->patch;
  return RasterCache::hash(bytes, count,
                           (kRevision << 32) | (version << 8) | (format == ImageFormat::Svg ? 1u : 2u));
}

SDL_Surface* SdlRasteriser::rasterise(const unsigned char* bytes, std::size_t count, ImageFormat format, Size size,
                                      std::string& why) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(count));
  if (!rw) {
    why = SDL_GetError();
    return nullptr;
  }
  // SDL2_image keeps an SVG's own aspect and rounds its size down, so a picture whose pixel size
  // was rounded apart from that aspect comes out a pixel short; it is stretched like a PNG, so
  // every caller gets (and the cache keeps) exactly the size it asked for.
  SDL_Surface* s = format == ImageFormat::Svg ? IMG_LoadSizedSVG_RW(rw, size.width, size.height) : IMG_Load_RW(rw, 0);
  s = toSize(toArgb(s), size);
  SDL_RWclose(rw);
  if (!s) why = IMG_GetError();
  return s;
}

}  // namespace engine
