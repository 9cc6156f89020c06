#pragma once
// DrawBatcher: a drawing order that binds fewer textures and looks exactly the same.
//
// A back end adds one frame's draws (of one camera, or of the UI) in their drawing order, each
// with the texture it samples and the screen rectangle it may touch, and reads back an order in
// which draws of one texture come together wherever that changes nothing on screen: a draw moves
// forward, next to the last earlier draw of its texture, only past draws it does not overlap. Any
// two draws that overlap keep their order, so every pixel sees the same draws in the same order.
//
// A draw looks back over at most kLookBack runs of other textures. The vectors keep their capacity:
// once a scene's counts are reached, a frame allocates nothing. Owned by SdlRenderBackend (and
// whatever back end comes next); no SDL here.

#include <cstdint>
#include <vector>

#include "platform/render/Rect.h"

namespace engine {

class DrawBatcher {
 public:
  static constexpr int kLookBack = 64;

  DrawBatcher();

  void clear();
  // The next draw: `texture` names what it samples (any pointer; null for untextured fills, which
  // batch together too); `bounds` covers every pixel it may touch, in any screen orientation.
  void add(const void* texture, const Rect& bounds);
  // The draws' indices (in the order they were added) in batched order. Valid until clear().
  const std::vector<int>& order();

 private:
  struct Run {
    const void* texture;
    Rect bounds;  // of all its draws
    int first;
    int last;
  };
  bool overlaps(const Run& run, const Rect& bounds) const;

  std::vector<Run> runs_;
  std::vector<int> next_;     // by draw: the next draw of its run, or -1
  std::vector<Rect> bounds_;  // by draw
  std::vector<int> order_;
};

}  // namespace engine
