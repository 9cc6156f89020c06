#pragma once
// GridBroadphase: the engine's trigger broadphase, a spatial hash of square cells.
//
// Every proxy is listed in each cell its box touches, and a query walks the cells under its own box.
// A proxy met in several of those cells is reported only from the first cell the two boxes share,
// so no per-query "seen" set is needed. Cells are hashed into buckets: the world has no bounds and
// empty space costs nothing.
//
// Each bucket links its entries, all kept in one pool, so a proxy that moves into other cells costs
// only its own entries: the moving shots and enemies change cells every frame, and re-sorting the
// whole table (side by side by bucket) for each of those changes cost more than every query
// together. The table doubles its buckets when the entries outgrow them. Boxes far larger than a cell (a map-wide aura) would flood the table, so a proxy
// covering more than kMaxCellsPerProxy cells goes to a short list that every query tests directly,
// and a query that large simply tests every proxy.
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
  bool reportsOnlyOverlaps() const override { return true; }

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
    bool large = false;      // listed in large_ rather than in the cells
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
    std::uint32_t next;  // the bucket's next entry in entries_, or kEnd
  };
  static constexpr std::uint32_t kEnd = 0xFFFFFFFFu;
  struct Bucket {
    std::uint32_t first = kEnd;
    std::uint32_t count = 0;
  };

  CellRange cellsOf(const Aabb& box) const;
  std::uint32_t bucketOf(std::int32_t cx, std::int32_t cy) const;
  void addEntries(std::uint32_t proxy);
  void removeEntries(std::uint32_t proxy);
  void grow();

  float inverseCellSize_;
  std::vector<Proxy> proxies_;
  // The proxies in use, in no order (the proxies are the trigger space's collider ids, shared by
  // all its grids).
  std::vector<std::uint32_t> inUse_;
  std::size_t entryCount_ = 0;
  std::uint32_t bucketMask_ = 0;
  std::vector<Bucket> buckets_;
  std::vector<Entry> entries_;  // every bucket's entries, linked; free ones listed in freeEntries_
  std::vector<std::uint32_t> freeEntries_;
  std::vector<std::uint32_t> large_;
};

}  // namespace engine
