#include "platform/sdl/SdlSpriteAtlas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Assets.h"
#include "platform/render/RasterCache.h"
#include "platform/render/Sprite.h"

namespace engine {
namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

SDL_Surface* toArgb(SDL_Surface* s) {
  if (!s) return nullptr;
  if (s->format->format == kFormat) return s;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, kFormat, 0);
  SDL_FreeSurface(s);
  return converted;
}

// The first folder of a picture's name below the asset root ("enemies", "ui"); its own folder
// when it lies elsewhere.
std::string topFolder(const std::filesystem::path& file) {
  const std::filesystem::path relative = file.lexically_relative(Assets::root());
  if (relative.empty() || *relative.begin() == "..") return file.parent_path().string();
  return relative.begin()->string();
}

// The whole file into `out` (its storage kept from call to call); false when it cannot be read.
bool readFile(const std::string& file, std::vector<unsigned char>& out) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  out.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), size));
}

// What a cached picture depends on besides its file and size: the rasteriser's version and
// whether the file is drawn as SVG or scaled from pixels.
std::uint64_t cacheSeed(ImageFormat format) {
  const SDL_version* v = IMG_Linked_Version();
  const std::uint64_t version = (std::uint64_t{v->major} << 16) | (std::uint64_t{v->minor} << 8) | v->patch;
  return (version << 8) | (format == ImageFormat::Svg ? 1u : 2u);
}

}  // namespace

SdlSpriteAtlas::SdlSpriteAtlas(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    const int limit = std::min(info.max_texture_width, info.max_texture_height);
    maxTexture_ = limit > 0 ? limit : 16384;  // the software renderer reports no limit
  }
}

SdlSpriteAtlas::~SdlSpriteAtlas() { clear(); }

void SdlSpriteAtlas::clear() {
  for (Page& p : pages_) SDL_DestroyTexture(p.texture);
  pages_.clear();
  regions_.clear();
  pending_.clear();
  placeholder_ = {};
}

SdlSpriteAtlas::Page* SdlSpriteAtlas::newPage(int width, int height) {
  SDL_Texture* t = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!t) {
    Log::error("Render", std::string("cannot create an atlas page: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  pages_.push_back({t, ShelfPacker(width, height, kPadding)});
  return &pages_.back();
}

std::uint32_t* SdlSpriteAtlas::Scratch::words(std::size_t count) {
  // Grown, never shrunk nor cleared: every word is written before it is read.
  if (count > size) {
    data.reset(new std::uint32_t[count]);
    size = count;
  }
  return data.get();
}

bool SdlSpriteAtlas::place(const Pixels& picture, Region& out, bool ownPage) {
  const int pageSize = std::min(kPageSize, maxTexture_);
  std::optional<PackedRect> cell;
  Page* page = nullptr;
  if (ownPage || picture.w + 2 * kPadding > pageSize || picture.h + 2 * kPadding > pageSize) {
    // Too big to share a page (a full-screen picture on a large window), or the placeholder, which
    // comes before any picture and would otherwise draw the first small ones of every kind onto
    // its page: a page of its own.
    page = newPage(picture.w + 2 * kPadding, picture.h + 2 * kPadding);
    if (page) cell = page->packer.insert(picture.w, picture.h);
  } else {
    for (Page& p : pages_) {
      if ((cell = p.packer.insert(picture.w, picture.h))) {
        page = &p;
        break;
      }
    }
    if (!cell) {
      // A new page as large as what is still to come needs (with some room for the shelves'
      // waste), up to the full size: a scene with little art keeps little memory.
      const std::int64_t need = std::max<std::int64_t>(
          areaToCome_, std::int64_t{picture.w + 2 * kPadding} * (picture.h + 2 * kPadding));
      int side = kMinPageSize;
      while (side < pageSize && (std::int64_t{side} * side < need + need / 4 || side < picture.w + 2 * kPadding ||
                                 side < picture.h + 2 * kPadding)) {
        side *= 2;
      }
      side = std::min(side, pageSize);
      if ((page = newPage(side, side))) cell = page->packer.insert(picture.w, picture.h);
    }
  }
  if (!page || !cell) return false;

  // The picture inside a border of kPadding pixels that repeat its outermost rows and columns.
  const int w = picture.w;
  const int h = picture.h;
  const int bw = w + 2 * kPadding;
  const int bh = h + 2 * kPadding;
  std::uint32_t* bordered = bordered_.words(static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh));
  const auto* src = static_cast<const unsigned char*>(static_cast<const void*>(picture.pixels));
  for (int y = 0; y < h; ++y) {
    std::uint32_t* row = bordered + static_cast<std::size_t>(y + kPadding) * static_cast<std::size_t>(bw);
    std::memcpy(row + kPadding, src + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.pitch),
                static_cast<std::size_t>(w) * 4);
    for (int x = 0; x < kPadding; ++x) {
      row[x] = row[kPadding];
      row[kPadding + w + x] = row[kPadding + w - 1];
    }
  }
  const std::size_t rowBytes = static_cast<std::size_t>(bw) * 4;
  for (int y = 0; y < kPadding; ++y) {
    std::memcpy(bordered + static_cast<std::size_t>(y) * bw, bordered + static_cast<std::size_t>(kPadding) * bw,
                rowBytes);
    std::memcpy(bordered + static_cast<std::size_t>(kPadding + h + y) * bw,
                bordered + static_cast<std::size_t>(kPadding + h - 1) * bw, rowBytes);
  }
  const SDL_Rect dst{cell->x - kPadding, cell->y - kPadding, bw, bh};
  SDL_UpdateTexture(page->texture, &dst, bordered, static_cast<int>(rowBytes));
  out = {page->texture, cell->x, cell->y, cell->width, cell->height, false};
  return true;
}

void SdlSpriteAtlas::makePlaceholder() {
  constexpr int kSize = 64;
  constexpr int kCell = 16;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, kFormat);
  if (!s) return;
  for (int y = 0; y < kSize; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < kSize; ++x) {
      const bool magenta = ((x / kCell) + (y / kCell)) % 2 == 0;
      const bool cross = std::abs(x - y) <= 2 || std::abs(x + y - (kSize - 1)) <= 2;
      row[x] = cross ? 0xFFFFFFFFu : magenta ? 0xFFFF00FFu : 0xFF000000u;
    }
  }
  if (place({static_cast<const std::uint32_t*>(s->pixels), s->w, s->h, s->pitch}, placeholder_, true)) {
    placeholder_.placeholder = true;
  }
  SDL_FreeSurface(s);
}

SdlSpriteAtlas::Size SdlSpriteAtlas::rasterSize(const Sprite& sprite) const {
  const Vec2 n = sprite.nominalSize();
  int w = std::max(1, static_cast<int>(std::lround(n.x * scale_)));
  int h = std::max(1, static_cast<int>(std::lround(n.y * scale_)));
  const int limit = maxTexture_ - 2 * kPadding;
  if (w > limit || h > limit) {
    const float fit =
        std::min(static_cast<float>(limit) / static_cast<float>(w), static_cast<float>(limit) / static_cast<float>(h));
    w = std::max(1, static_cast<int>(static_cast<float>(w) * fit));
    h = std::max(1, static_cast<int>(static_cast<float>(h) * fit));
  }
  return {w, h};
}

SDL_Surface* SdlSpriteAtlas::rasterise(const Sprite& sprite, Size size, Pixels& cached) {
  cached = {};
  if (sprite.isPlaceholder()) return nullptr;  // Assets has logged it already
  const int w = size.width;
  const int h = size.height;
  SDL_Surface* s = nullptr;
  const std::string file = sprite.file().string();
  std::string why;
  std::uint64_t key = 0;
  if (!readFile(file, source_)) {
    why = "the file cannot be read";
  } else {
    const bool bCache = RasterCache::enabled();
    if (bCache) {
      key = RasterCache::hash(source_.data(), source_.size(), cacheSeed(sprite.format()));
      std::uint32_t* pixels = picture_.words(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
      if (RasterCache::load(key, w, h, pixels)) {
        ++fromCache_;
        cached = {pixels, w, h, w * 4};
        return nullptr;
      }
    }
    SDL_RWops* rw = SDL_RWFromConstMem(source_.data(), static_cast<int>(source_.size()));
    if (!rw) why = SDL_GetError();
    if (sprite.format() == ImageFormat::Svg) {
      s = toArgb(IMG_LoadSizedSVG_RW(rw, w, h));
    } else if (SDL_Surface* raw = toArgb(IMG_Load_RW(rw, 0))) {
      if (raw->w == w && raw->h == h) {
        s = raw;
      } else {
        s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kFormat);
        if (s && SDL_SoftStretchLinear(raw, nullptr, s, nullptr) != 0) {
          SDL_FreeSurface(s);
          s = nullptr;
        }
        SDL_FreeSurface(raw);
      }
    }
    if (rw) SDL_RWclose(rw);
    if (!s) why = IMG_GetError();
    if (s && bCache && !SDL_MUSTLOCK(s) && s->w == w && s->h == h) {
      RasterCache::store(key, w, h, static_cast<const std::uint32_t*>(s->pixels), s->pitch);
    }
  }
  if (!s) {
    const auto id = static_cast<std::size_t>(sprite.id());
    if (!reported_[id]) {
      reported_[id] = true;
      Log::error("Assets", "cannot rasterise " + file + ": " + why);
    }
  }
  return s;
}

int SdlSpriteAtlas::sync(float scale) {
  if (scale != scale_) {
    clear();
    scale_ = scale;
  }
  const int known = Assets::spriteCount();
  const int done = static_cast<int>(regions_.size());
  fromCache_ = 0;
  if (known == done) return 0;
  if (!placeholder_.texture) makePlaceholder();
  regions_.resize(static_cast<std::size_t>(known), placeholder_);
  reported_.resize(static_cast<std::size_t>(known), false);

  // Folder by folder, and tallest first within a folder: shelves fill evenly and few pages are
  // needed, and the pictures of one kind (the enemies, the turrets, the UI), which are drawn
  // together in one layer, sit on one page or two, so drawing them rarely switches textures. Small
  // pictures of later folders may still fill the gaps of earlier pages.
  // The sizes are known before any pixel is made, so each picture is rasterised, copied into its
  // page and freed in turn: at most one picture is held outside the pages at any time.
  std::vector<std::string> folders;
  for (int id = done; id < known; ++id) {
    const Sprite& sprite = Assets::spriteAt(id);
    if (sprite.isPlaceholder()) continue;
    const std::string folder = topFolder(sprite.file());
    auto at = std::find(folders.begin(), folders.end(), folder);
    if (at == folders.end()) at = folders.insert(folders.end(), folder);
    pending_.push_back({id, static_cast<int>(at - folders.begin()), rasterSize(sprite)});
  }
  std::sort(pending_.begin(), pending_.end(), [&folders](const Pending& a, const Pending& b) {
    if (a.folder != b.folder) return folders[static_cast<std::size_t>(a.folder)] < folders[static_cast<std::size_t>(b.folder)];
    return a.size.height != b.size.height ? a.size.height > b.size.height : a.id < b.id;
  });
  areaToCome_ = 0;
  for (const Pending& p : pending_) {
    areaToCome_ += std::int64_t{p.size.width + 2 * kPadding} * (p.size.height + 2 * kPadding);
  }
  int made = 0;
  for (const Pending& p : pending_) {
    areaToCome_ -= std::int64_t{p.size.width + 2 * kPadding} * (p.size.height + 2 * kPadding);
    Pixels cached;
    SDL_Surface* s = rasterise(Assets::spriteAt(p.id), p.size, cached);
    if (!s && !cached.pixels) continue;
    ++made;
    Region r;
    const Pixels picture = s ? Pixels{static_cast<const std::uint32_t*>(s->pixels), s->w, s->h, s->pitch} : cached;
    if (place(picture, r)) regions_[static_cast<std::size_t>(p.id)] = r;
    SDL_FreeSurface(s);
  }
  pending_.clear();
  return made;
}

const SdlSpriteAtlas::Region& SdlSpriteAtlas::region(const Sprite& sprite) const {
  const auto id = static_cast<std::size_t>(sprite.id());
  return id < regions_.size() ? regions_[id] : placeholder_;
}

}  // namespace engine
