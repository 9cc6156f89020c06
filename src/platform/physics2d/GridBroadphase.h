#pragma once
// GridBroadphase: the engine's trigger broadphase, a spatial hash of square cells.
//
// Every proxy is listed in each cell its box touches, and a query walks the cells under its own box.
// A proxy met in several of those cells is reported only from the first cell the two boxes share,
// so no per-query "seen" set is needed. Cells are hashed into buckets: the world has no bounds and
// empty space costs nothing.
//
// Changes are only recorded; the first query after them rebuilds the table in one counting sort, so
// each bucket's entries lie side by side and a query reads memory in order instead of chasing links.
// Boxes far larger than a cell (a map-wide aura) would flood the table, so a proxy covering more than
// kMaxCellsPerProxy cells goes to a short list that every query tests directly, and a query that
// large simply tests every proxy.
//
// Cell size: a query costs the entries of the cells under it, so cells much smaller than the areas
// list the big turret ranges many times over, and cells much larger mix in far-away areas. Three
// world units measured best on the game's mix in bench/platform/physics2d/TriggerBench.cpp: flat from 2 to 4, a third
// slower at 1, and slower again at 8.
//
// Storage grows to the largest number of entries seen and is then reused, so a steady scene
// allocates nothing. Owned by a TriggerSpace, which is its only caller.

#include <cstdint>
#include <vector>

#include "platform/physics2d/Broadphase.h"

namespace engine {

class GridBroadphase final : public Broadphase {
 public:
  static constexpr float kDefaultCellSize = 3.0f;
  static constexpr std::int64_t kMaxCellsPerProxy = 256;

  explicit GridBroadphase(float cellSize = kDefaultCellSize);

  void insert(std::uint32_t proxy, const Aabb& box) override;
  void update(std::uint32_t proxy, const Aabb& box) override;
  void erase(std::uint32_t proxy) override;
  void query(const Aabb& box, std::vector<std::uint32_t>& out) override;

 private:
  // Inclusive range of cell coordinates.
  struct CellRange {
    std::int32_t x0 = 0;
    std::int32_t y0 = 0;
    std::int32_t x1 = -1;
    std::int32_t y1 = -1;
    constexpr bool operator==(const CellRange&) const = default;
    constexpr std::int64_t count() const {
      return (std::int64_t{x1} - x0 + 1) * (std::int64_t{y1} - y0 + 1);
    }
  };

  struct Proxy {
    Aabb box;
    CellRange cells;
    bool inUse = false;
    std::uint32_t slot = 0;  // where it stands in inUse_, while in use
  };

  // One proxy listed in one cell; the cell is kept because several cells share a bucket. The two
  // flags say whether this is the proxy's first column or row of cells, which is all a query needs
  // to tell a duplicate from the one entry to report.
  struct Entry {
    std::uint32_t proxy;
    std::int32_t cx;
    std::int32_t cy;
    bool firstColumn;
    bool firstRow;
  };

  CellRange cellsOf(const Aabb& box) const;
  std::uint32_t bucketOf(std::int32_t cx, std::int32_t cy) const;
  void rebuild();

  float inverseCellSize_;
  std::vector<Proxy> proxies_;
  // The proxies in use, in no order: a rebuild walks these, not every slot ever used (the proxies are
  // the trigger space's collider ids, shared by all its grids).
  std::vector<std::uint32_t> inUse_;
  bool stale_ = true;
  // Built by rebuild(): the entries of bucket b are entries_[bucketStart_[b] .. bucketStart_[b + 1]).
  std::uint32_t bucketMask_ = 0;
  std::vector<std::uint32_t> bucketStart_;
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> large_;
};

}  // namespace engine
