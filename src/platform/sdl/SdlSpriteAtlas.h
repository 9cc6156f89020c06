#pragma once
// SdlSpriteAtlas: the sprites' pixels on the GPU (or in the software renderer), packed into a few
// large texture pages so that a frame of thousands of sprites binds a handful of textures.
//
// Owned by SdlRenderBackend, which calls sync() at the start of every frame with the sprites the
// frame draws. Only pictures that are drawn take room on a page: a level knows every animation
// frame of every enemy and turret its pools hold, most of which a frame never shows, and keeping
// them all would take several 64 MiB pages at 2048 × 1280. A new sprite that is not drawn yet is
// made ready on disk instead (RasterCache: found there, or rasterised and stored), so the frame
// that first draws it only reads its pixels back and no later frame rasterises. Without a disk
// cache (or when storing fails) every picture is placed at once, as drawn or not.
//
// A drawn picture brings the rest of its family along: the pictures whose file names differ from
// its own only in their last number (the frames of one animation, one turret level's turns), so
// an animation that goes on playing does not fetch its frames one frame after another, and they
// sit on one page. The pictures the world draws and those the UI draws go on pages of their own
// (a frame draws all of the world before the UI, so that costs one switch, and an opening's
// screens leave UI pages behind instead of holes among the enemies). Pictures placed together are
// packed tallest first by their skyline (SkylinePacker), folder by folder between pictures of one
// height. A new scale — the window was resized — rebuilds every page. Each picture sits in its
// cell with a 2-pixel border copied from its own edge, so linear filtering neither bleeds a
// neighbour in nor thins the edge of tiles laid side by side. Pictures read back from disk go to
// their cell strip by strip, never whole.
//
// Pages are up to 8192 pixels wide where the renderer allows it (narrower where it does not), as
// wide as a square of what is still to place and as tall as a trial packing of it says, so a
// scene with little art keeps little memory. A page for a scene's first large batch of world
// pictures has room for three quarters as much again (the enemies and effects that come later:
// they then share its page with those already there, which keeps the combat showcase's frames to
// a handful of switches); one made for a large batch later is at least half as large as the pages
// so far (less the pictures not drawn lately); one made for a few pictures that come on their own
// (a new kind of enemy) has at most kGrowArea of room beyond them, so that a level's waves do not
// leave large pages behind.
//
// A family that no frame has drawn for kIdleFrames leaves its page and waits on disk again (the
// opening's upgrade screen, the enemies of waves gone by, a turret level sold or upgraded): it is
// read back when it is drawn again. The packer gives no single cell back, so a page that holds
// more departed cells than pictures, or a fifth of its cells departed when that is kGrowArea or
// more, is given up, and what is still on it is placed again in that frame, read back from disk,
// on a page fitted to it. Only pictures kept on disk leave; one that could not be stored keeps
// its page. bench_levels' BM_SceneFrames and BM_LevelInPlay count the texture switches and the
// pages' memory.
//
// A sprite that cannot be rasterised is logged once ("Assets: cannot rasterise <file>: <why>")
// and, like a sprite whose file is missing, maps to the placeholder picture: a magenta and black
// checker with a white cross.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/SkylinePacker.h"
#include "platform/sdl/SdlRasteriser.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Sprite;

class SdlSpriteAtlas {
 public:
  static constexpr int kPageSize = 8192;
  static constexpr int kMinPageSize = 512;
  static constexpr int kPadding = 2;
  // A family of pictures not drawn for this many frames leaves its page (it waits on disk and is
  // read back when it is drawn again); the pages are looked over every kSweepFrames frames.
  static constexpr std::uint64_t kIdleFrames = 300;
  static constexpr std::uint64_t kSweepFrames = 60;
  // A page made for pictures that come later is sized on the pages so far less the pictures not
  // drawn for this many frames (they are on their way out).
  static constexpr std::uint64_t kRecentFrames = 60;
  // The most room (pixels) a page made for a few pictures that come on their own has beyond them;
  // a page with this many pixels of departed cells, a fifth of its cells or more, is given up.
  static constexpr std::int64_t kGrowArea = 1024 * 1024;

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

  // Readies the sprites made since the last call (every sprite, at a new scale) and places the
  // pictures of `drawn` (sprite ids; repeats allowed) that are not on a page yet; those from
  // `uiFrom` on are the UI's, which go on pages of their own. Returns how many pictures it placed.
  int sync(float scale, const std::vector<int>& drawn, std::size_t uiFrom = static_cast<std::size_t>(-1));
  // While a warm-up (SdlArtWarmer) is making every picture ready on disk, new sprites that are not
  // drawn are left to it instead of being rasterised in this frame; one drawn before the warm-up
  // got to it is rasterised then.
  void setLeaveUndrawnToWarmUp(bool leave) { leaveUndrawn_ = leave; }
  // Of the pictures the last sync() placed, how many were read back from the RasterCache.
  int lastFromCache() const { return fromCache_; }
  // Pictures the last sync() had the rasteriser draw (placed, or stored on disk for later).
  int lastDrawnAnew() const { return drawnAnew_; }
  // Bytes of pixels on the pages.
  std::int64_t pageBytes() const;
  // Valid for sprites known at the last sync(), until the next sync().
  const Region& region(const Sprite& sprite) const;
  int pageCount() const { return static_cast<int>(pages_.size()); }
  // The largest picture side a page takes (larger pictures are rasterised smaller, aspect kept).
  int pictureLimit() const { return maxTexture_ - 2 * kPadding; }
  float scale() const { return scale_; }

 private:
  struct Page {
    SDL_Texture* texture = nullptr;
    SkylinePacker packer{0, 0};
    std::int64_t live = 0;  // padded pixels of the pictures on it now
    int pinned = 0;         // pictures on it that could not be read back from disk
    bool ui = false;        // a page of pictures the UI draws
  };
  using Size = SdlRasteriser::Size;
  struct Pending {
    int id;
    int folder;  // its file's folder, as an index into the folders of one sync()
    Size size;   // what it will be rasterised at
    bool ui;     // drawn by the UI: it goes on a UI page
  };
  // What the atlas knows of one sprite's picture at the current scale.
  enum class State : unsigned char { New, OnDisk, Placed, Failed };
  struct Picture {
    State state = State::New;
    int folder = -1;  // into folders_
    int family = -1;  // into families_
    std::uint64_t key = 0;
    Size size{0, 0};
    bool reloadable = false;  // placed, and kept on disk: it may leave its page
    bool ui = false;          // first drawn by the UI (or of a family that was)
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
  // Reads the sprite's file and works out its key and size; false (logged once) when unreadable.
  bool examine(const Sprite& sprite, Picture& picture);
  // The picture drawn anew (the caller frees it), or null: it failed (logged once). `source_`
  // holds the sprite's file when `sourceRead`; else it is read, and the picture stored on disk.
  SDL_Surface* rasterise(const Sprite& sprite, const Picture& picture, bool sourceRead);
  void reportFailure(const Sprite& sprite, const std::string& why);
  bool place(const Pixels& picture, Region& out, bool ownPage = false);
  // A cell of w × h (and its border) on a page with room, or on a new page.
  bool allocate(int w, int h, bool ownPage, Page*& page, PackedRect& cell);
  // Rows first … first + count − 1 of the cell's picture, `pitch` bytes apart, with their border.
  void upload(Page& page, const PackedRect& cell, const std::uint32_t* rows, int pitch, int first, int count);
  Page* newPage(int width, int height);
  // Places pending_, world pictures first, then the UI's; returns how many it placed.
  int placePending();
  Page* pageOf(const SDL_Texture* texture);
  // Accounts the picture's cell on its page, and its region.
  void notePlaced(int id, Page& page, const PackedRect& cell, bool reloadable);
  // Every kSweepFrames: idle families leave their pages, empty pages go, and a page that is mostly
  // cells of departed pictures is given up, its pictures queued to be placed again.
  void sweep();
  void makePlaceholder();

  SDL_Renderer* renderer_;
  bool software_ = false;
  int maxTexture_ = kPageSize;
  float scale_ = 0.0f;
  std::vector<Page> pages_;
  std::vector<Region> regions_;    // by sprite id
  std::vector<Picture> pictures_;  // by sprite id
  std::vector<bool> reported_;     // by sprite id: its rasterisation failure was logged
  std::vector<std::string> folders_;
  std::unordered_map<std::string, int> familyOf_;  // a file name with its numbers masked → family
  std::vector<std::vector<int>> families_;         // sprite ids, by family
  std::vector<std::uint64_t> familyDrawn_;         // by family: the frame it was last drawn in
  std::vector<int> replace_;                       // sprite ids the sweep took off a page given up
  std::uint64_t frame_ = 0;
  std::vector<Pending> pending_;
  int placing_ = -1;             // during sync(): the index in pending_ of the picture being placed
  bool placingUi_ = false;       // during sync(): the pictures being placed go on UI pages
  std::size_t repackFrom_ = 0;   // during sync(): pages before this one take no picture (a repack)
  std::int64_t areaToCome_ = 0;  // during sync(): padded pixels of the pictures still to place
  Region placeholder_;
  std::vector<unsigned char> source_;  // the file being rasterised, kept from picture to picture
  int fromCache_ = 0;
  int drawnAnew_ = 0;
  bool leaveUndrawn_ = false;
  bool stored_ = false;  // the last rasterise() kept its picture on disk
  bool bBulk_ = false;   // during sync(): the group to place is a quarter of its pages or more
  Scratch edge_;  // a border column on its way to a page
};

}  // namespace engine
