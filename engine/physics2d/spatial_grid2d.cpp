/*
 * Files ids under the grid cells their bounds cover and takes them out again. RangeOf turns bounds
 * into a cell range, and the caller must keep that range, because Remove needs the very one given
 * to Insert. Wide ranges go to the spill list instead.
 */
#include "engine/physics2d/spatial_grid2d.h"

namespace engine {
namespace {

// Cell coordinates stay well inside int so ranges and counts never overflow.
constexpr float kCellLimit = float(1 << 24);

// Fills the gap with the last id, so removal shifts nothing but does not keep the order.
void EraseOne(std::vector<int>& ids, int id) {
  auto it = std::find(ids.begin(), ids.end(), id);
  if (it == ids.end()) return;
  *it = ids.back();
  ids.pop_back();
}

}  // namespace

SpatialGrid2D::SpatialGrid2D(float cellSize) {
  Reset(cellSize);
}

void SpatialGrid2D::Reset(float cellSize) {
  cellSize_ = cellSize;
  inverseCellSize_ = 1.0f / cellSize;
  chunks_.clear();
  spilled_.clear();
}

int SpatialGrid2D::CellOf(float v) const {
  float c = v * inverseCellSize_;
  if (!(c > -kCellLimit)) return -int(kCellLimit);  // also NaN
  if (c > kCellLimit) return int(kCellLimit);
  // With cells of size 2, v = -0.5 gives c = -0.25, which truncates to 0 and is corrected to cell
  // -1.
  int i = static_cast<int>(c);  // toward zero; floor below
  return i > c ? i - 1 : i;
}

CellRange SpatialGrid2D::RangeOf(const Bounds2D& bounds) const {
  CellRange r{CellOf(bounds.min.x), CellOf(bounds.min.y), CellOf(bounds.max.x),
              CellOf(bounds.max.y)};
  // A NaN edge lands on the lowest cell and can turn a range round; swapping keeps the loops over
  // it valid.
  if (r.x1 < r.x0) std::swap(r.x0, r.x1);
  if (r.y1 < r.y0) std::swap(r.y0, r.y1);
  r.spilled = r.cellCount() > kMaxCellsPerEntry;
  return r;
}

void SpatialGrid2D::Insert(int id, const CellRange& range) {
  if (range.spilled) {
    spilled_.push_back(id);
    return;
  }
  Chunk* chunk = nullptr;
  for (int y = range.y0; y <= range.y1; ++y) {
    for (int x = range.x0; x <= range.x1; ++x) {
      // The shift rounds down for negatives too: cell (-1, 17) is in chunk (-1, 1) at local (15,
      // 1), index 31.
      int cx = x >> kChunkShift, cy = y >> kChunkShift;
      if (!chunk || chunk->x != cx || chunk->y != cy) {
        auto& slot = chunks_[Key(cx, cy)];
        if (!slot) {
          slot = std::make_unique<Chunk>();
          slot->x = cx;
          slot->y = cy;
        }
        chunk = slot.get();
      }
      chunk->cells[size_t((y - (cy << kChunkShift)) * kChunkSide + (x - (cx << kChunkShift)))]
          .push_back(id);
      ++chunk->entries;
    }
  }
}

void SpatialGrid2D::Remove(int id, const CellRange& range) {
  if (range.spilled) {
    EraseOne(spilled_, id);
    return;
  }
  for (int y = range.y0; y <= range.y1; ++y) {
    for (int x = range.x0; x <= range.x1; ++x) {
      int cx = x >> kChunkShift, cy = y >> kChunkShift;
      auto it = chunks_.find(Key(cx, cy));
      if (it == chunks_.end()) continue;
      Chunk& chunk = *it->second;
      auto& ids =
          chunk.cells[size_t((y - (cy << kChunkShift)) * kChunkSide + (x - (cx << kChunkShift)))];
      size_t before = ids.size();
      EraseOne(ids, id);
      chunk.entries -= int(before - ids.size());
      // The chunk is looked up afresh for each cell because it may have been dropped here on the
      // previous one.
      if (chunk.entries == 0) chunks_.erase(it);
    }
  }
}

}  // namespace engine
