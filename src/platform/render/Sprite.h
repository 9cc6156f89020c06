#pragma once
// Sprite: one picture of the game's art as the drawing layer knows it — the image file it comes
// from, its nominal size in native pixels (the art is authored for a 2048 × 1280 screen), its
// pivot and how many of those pixels make one world unit.
//
// Sprites are made and owned by Assets (Assets::sprite("ui/btn_play")); a Sprite* stays valid for
// the whole process, across scenes and engines, so components simply keep the pointer. Headless
// runs only ever read the file's declared size; the pixels are rasterised by a render back end,
// at the output's scale, into atlas pages it owns (see SdlRenderBackend) — which page and rect a
// sprite occupies is therefore the back end's business, not the sprite's.
//
// A sprite whose file is missing or unreadable is still a valid sprite: it reports
// isPlaceholder(), has a nominal size of 128 × 128 (one world unit) and is drawn as a
// magenta/black checker with a cross, so the mistake shows on screen while the game goes on.
//
// Pivot and pixels-per-unit come from the file (see Assets.h) and may be changed once at start-up
// (setPivot, setPixelsPerUnit); every user of the sprite sees the change. Game thread only.

#include <filesystem>
#include <string>

#include "platform/core/Math.h"

namespace engine {

enum class ImageFormat : unsigned char { Svg, Png };

class Sprite {
 public:
  // Art is authored at 128 native pixels per world unit (one parcel of the battlefield).
  static constexpr float kDefaultPixelsPerUnit = 128.0f;
  static constexpr Vec2 kPlaceholderSize{128.0f, 128.0f};

  Sprite(int id, std::string name, std::filesystem::path file, ImageFormat format)
      : id_(id), name_(std::move(name)), file_(std::move(file)), format_(format) {}
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  // The name it was asked for ("ui/btn_play") and the file it was read from.
  const std::string& name() const { return name_; }
  const std::filesystem::path& file() const { return file_; }
  ImageFormat format() const { return format_; }
  // Dense index 0 … Assets::spriteCount() − 1: back ends key their tables with it.
  int id() const { return id_; }

  // Size in native pixels, as the file declares it.
  Vec2 nominalSize() const { return nominalSize_; }
  // The point of the picture that sits on the object's position: (0, 0) lower-left, (1, 1)
  // upper-right, (0.5, 0.5) by default.
  Vec2 pivot() const { return pivot_; }
  void setPivot(Vec2 pivot) { pivot_ = pivot; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  void setPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu > 0.0f ? ppu : kDefaultPixelsPerUnit; }
  // Size in world units at scale 1.
  Vec2 worldSize() const { return nominalSize_ / pixelsPerUnit_; }

  // The file was missing or not a readable image: it is drawn as the placeholder.
  bool isPlaceholder() const { return placeholder_; }

 private:
  friend class Assets;

  int id_;
  std::string name_;
  std::filesystem::path file_;
  ImageFormat format_;
  Vec2 nominalSize_ = kPlaceholderSize;
  Vec2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = kDefaultPixelsPerUnit;
  bool placeholder_ = false;
};

}  // namespace engine
