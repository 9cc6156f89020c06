#pragma once
// SkylinePacker: places rectangles on a fixed-size page by their lowest skyline, for the sprite
// atlas's pages. The page's filled part is kept as its top outline (the skyline: runs of columns
// of one height), and each rectangle goes where its top would be lowest, leftmost on a tie. A
// scene's pictures range from a full-screen background to a bullet; shelves (ShelfPacker) leave
// the width beside a tall picture to pictures nearly as tall, where the skyline lets the small ones
// fill it: a third to a half less page for the same pictures, measured on the combat showcase.
//
// Each rectangle gets `padding` pixels of empty border inside its cell, as ShelfPacker's do. Space
// is only given back all at once (reset()). Placement depends only on the inserts so far, never on
// the page's height while they fit: a trial on a page of unlimited height says how tall a page the
// same inserts in the same order need (usedHeight()). Plain value type; its outline is reserved up
// front.

#include <optional>
#include <vector>

#include "platform/render/ShelfPacker.h"

namespace engine {

class SkylinePacker {
 public:
  SkylinePacker(int width, int height, int padding = 1);

  // A place for a w × h picture, or nothing when the page has no room left for it.
  std::optional<PackedRect> insert(int w, int h);
  void reset();

  int width() const { return width_; }
  int height() const { return height_; }
  // Pixels handed out (cells with padding).
  long long usedArea() const { return used_; }
  // The highest point of the outline: the rows the cells so far reach down to.
  int usedHeight() const { return top_; }

 private:
  struct Run {
    int x;
    int y;  // the first free row above these columns
    int width;
  };

  int width_;
  int height_;
  int padding_;
  int top_ = 0;
  long long used_ = 0;
  std::vector<Run> runs_;  // left to right, covering the page's width
};

}  // namespace engine
