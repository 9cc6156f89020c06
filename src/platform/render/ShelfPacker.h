#pragma once
// ShelfPacker: places rectangles on a fixed-size page in horizontal shelves, for atlas pages. Each
// rectangle gets `padding` pixels of empty border inside its cell so that filtering never bleeds a
// neighbour in. Space is only given back all at once (reset()): atlases rebuild pages rather than
// free single cells. Plain value type; its shelf list is reserved up front.

#include <optional>
#include <vector>

namespace engine {

struct PackedRect {
  int x = 0;  // the picture's own top-left corner inside the page (padding already skipped)
  int y = 0;
  int width = 0;
  int height = 0;
};

class ShelfPacker {
 public:
  ShelfPacker(int width, int height, int padding = 1) : width_(width), height_(height), padding_(padding) {
    shelves_.reserve(64);  // a page of labels has some fifty rows: no growth while a level runs
  }

  // A place for a w × h picture, or nothing when the page has no room left for it.
  std::optional<PackedRect> insert(int w, int h);
  void reset();

  int width() const { return width_; }
  int height() const { return height_; }
  // Pixels handed out (cells with padding), for deciding which page to rebuild.
  long long usedArea() const { return used_; }

 private:
  struct Shelf {
    int y;
    int height;
    int cursor;  // next free x
  };

  int width_;
  int height_;
  int padding_;
  int top_ = 0;  // y where the next shelf would start
  long long used_ = 0;
  std::vector<Shelf> shelves_;
};

}  // namespace engine
