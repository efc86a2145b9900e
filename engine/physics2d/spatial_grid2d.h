#pragma once
// The broad phase: a uniform grid of square cells holding the ids of the entries whose bounds
// touch each cell. Cells come in square chunks, made where entries are and dropped when empty,
// so the grid reaches anywhere at the cost of one lookup per chunk. Entries too large for the
// cells sit in one spill list that every search visits.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics2d/shape2d.h"

namespace engine {

struct CellRange {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  bool spilled = false;  // kept in the spill list instead of the cells
  bool SameCells(const CellRange& o) const {
    return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1;
  }
  int64_t cellCount() const { return int64_t(x1 - x0 + 1) * int64_t(y1 - y0 + 1); }
};

class SpatialGrid2D {
 public:
  // More cells than this and an entry is spilled.
  static constexpr int64_t kMaxCellsPerEntry = 64;
  static constexpr int kChunkShift = 4;  // chunks of 16 x 16 cells
  static constexpr int kChunkSide = 1 << kChunkShift;

  explicit SpatialGrid2D(float cellSize);

  float cellSize() const { return cellSize_; }
  // Empties the grid and sets a new cell size; the caller inserts everything again.
  void Reset(float cellSize);

  // The cells the bounds touch; `spilled` set when there are too many.
  CellRange RangeOf(const Bounds2D& bounds) const;
  void Insert(int id, const CellRange& range);
  void Remove(int id, const CellRange& range);

  // Calls fn(id) for every entry whose cells touch the bounds; an id can come more than once.
  template <class Fn>
  void ForEachCandidate(const Bounds2D& bounds, Fn&& fn) const {
    CellRange r = RangeOf(bounds);
    int cx0 = r.x0 >> kChunkShift, cx1 = r.x1 >> kChunkShift;
    int cy0 = r.y0 >> kChunkShift, cy1 = r.y1 >> kChunkShift;
    if (int64_t(cx1 - cx0 + 1) * int64_t(cy1 - cy0 + 1) > int64_t(chunks_.size())) {
      // A search wider than the chunks there are walks those instead.
      for (const auto& [key, chunk] : chunks_) VisitChunk(*chunk, r, fn);
    } else {
      for (int cy = cy0; cy <= cy1; ++cy) {
        for (int cx = cx0; cx <= cx1; ++cx) {
          auto it = chunks_.find(Key(cx, cy));
          if (it != chunks_.end()) VisitChunk(*it->second, r, fn);
        }
      }
    }
    for (int id : spilled_) fn(id);
  }

 private:
  struct Chunk {
    int x = 0, y = 0;  // chunk coordinates
    int entries = 0;   // ids held over all its cells
    std::array<std::vector<int>, kChunkSide * kChunkSide> cells;
  };
  static uint64_t Key(int cx, int cy) {
    return (uint64_t(uint32_t(cx)) << 32) | uint64_t(uint32_t(cy));
  }
  template <class Fn>
  static void VisitChunk(const Chunk& chunk, const CellRange& r, Fn& fn) {
    int bx = chunk.x << kChunkShift, by = chunk.y << kChunkShift;
    int x0 = std::max(r.x0, bx) - bx, x1 = std::min(r.x1, bx + kChunkSide - 1) - bx;
    int y0 = std::max(r.y0, by) - by, y1 = std::min(r.y1, by + kChunkSide - 1) - by;
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        for (int id : chunk.cells[size_t(y * kChunkSide + x)]) fn(id);
      }
    }
  }
  int CellOf(float v) const;

  float cellSize_ = 1;
  float inverseCellSize_ = 1;
  std::unordered_map<uint64_t, std::unique_ptr<Chunk>> chunks_;
  std::vector<int> spilled_;
};

}  // namespace engine
