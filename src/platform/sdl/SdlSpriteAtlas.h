#pragma once
// SdlSpriteAtlas: the sprites' pixels on the GPU (or in the software renderer), packed into a few
// large texture pages so that a frame of thousands of sprites binds a handful of textures.
//
// Owned by SdlRenderBackend, which calls sync() at the start of every frame: sprites that Assets
// made since the last call are rasterised (SVG by SDL2_image at nominal size × scale, PNG scaled
// to that size) and packed, folder by folder and tallest first; a new scale — the window was
// resized — rebuilds every page. Each picture sits in its cell with a 2-pixel border copied from
// its own edge, so linear filtering neither bleeds a neighbour in nor thins the edge of tiles laid
// side by side.
//
// Pages are up to 4096 pixels square where the renderer allows it (smaller where it does not), and
// a new page only as large as the pictures still to place need, so a scene with little art keeps
// little memory. At a 1280 × 800 window every world picture of a level fits one page, so the
// world draws with one texture; at 2048 × 1280 the enemies and the turrets take about a page each.
// bench_levels' BM_SceneFrames counts the switches.
//
// Pictures are kept on disk by RasterCache (when the app has given it a directory), so a later run
// reads a scene's pictures instead of rasterising them again.
//
// A sprite that cannot be rasterised is logged once ("Assets: cannot rasterise <file>: <why>")
// and, like a sprite whose file is missing, maps to the placeholder picture: a magenta and black
// checker with a white cross.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/ShelfPacker.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Sprite;

class SdlSpriteAtlas {
 public:
  static constexpr int kPageSize = 4096;
  static constexpr int kMinPageSize = 512;
  static constexpr int kPadding = 2;

  struct Region {
    SDL_Texture* texture = nullptr;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool placeholder = false;
  };

  explicit SdlSpriteAtlas(SDL_Renderer* renderer);
  ~SdlSpriteAtlas();
  SdlSpriteAtlas(const SdlSpriteAtlas&) = delete;
  SdlSpriteAtlas& operator=(const SdlSpriteAtlas&) = delete;

  // Rasterises what is new (or everything, at a new scale); returns how many pictures it made.
  // With a RasterCache directory set, a picture made on an earlier run is read back instead.
  int sync(float scale);
  // Of the pictures the last sync() made, how many came from the RasterCache.
  int lastFromCache() const { return fromCache_; }
  // Valid for sprites known at the last sync(), until the next sync().
  const Region& region(const Sprite& sprite) const;
  int pageCount() const { return static_cast<int>(pages_.size()); }
  float scale() const { return scale_; }

 private:
  struct Page {
    SDL_Texture* texture = nullptr;
    ShelfPacker packer{0, 0};
  };
  struct Size {
    int width;
    int height;
  };
  struct Pending {
    int id;
    int folder;  // its file's folder, as an index into the folders of one sync()
    Size size;   // what it will be rasterised at
  };

  // ARGB words of one picture, rows `pitch` bytes apart.
  struct Pixels {
    const std::uint32_t* pixels = nullptr;
    int w = 0;
    int h = 0;
    int pitch = 0;
  };
  // A buffer kept from picture to picture, so placing a picture allocates nothing once it is large
  // enough.
  struct Scratch {
    std::unique_ptr<std::uint32_t[]> data;
    std::size_t size = 0;
    std::uint32_t* words(std::size_t count);
  };

  void clear();
  Size rasterSize(const Sprite& sprite) const;
  // The picture drawn anew (the caller frees it), or null with `cached` pointing at the picture
  // read from the RasterCache (valid until the next call), or null and nothing: it failed.
  SDL_Surface* rasterise(const Sprite& sprite, Size size, Pixels& cached);
  bool place(const Pixels& picture, Region& out, bool ownPage = false);
  Page* newPage(int width, int height);
  void makePlaceholder();

  SDL_Renderer* renderer_;
  bool software_ = false;
  int maxTexture_ = kPageSize;
  float scale_ = 0.0f;
  std::vector<Page> pages_;
  std::vector<Region> regions_;  // by sprite id
  std::vector<bool> reported_;   // by sprite id: its rasterisation failure was logged
  std::vector<Pending> pending_;
  std::int64_t areaToCome_ = 0;  // during sync(): padded pixels of the pictures still to place
  Region placeholder_;
  std::vector<unsigned char> source_;  // the file being rasterised, kept from picture to picture
  int fromCache_ = 0;
  Scratch picture_;   // a picture read from the cache
  Scratch bordered_;  // a picture inside its border, on its way to a page
};

}  // namespace engine
