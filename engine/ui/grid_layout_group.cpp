/*
 * Works out how many columns and rows the children need, reports the space that takes, and then
 * places each child in its cell. The horizontal calculation gathers the children that the later
 * steps use. The flexible row count reads the current width, so the horizontal layout has to be
 * applied before the vertical calculation.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine::ui {
namespace {
// Rounds up: 7 children in rows of 3 give 9 / 3 = 3 rows.
int CeilDiv(int n, int d) {
  return d <= 0 ? 0 : (n + d - 1) / d;
}
// Whole cells that fit in `space`; at least 1. Cells of no size fit without end.
int CellsThatFit(float space, float padding, float cell, float gap) {
  if (cell + gap <= 0) return INT_MAX;
  // One gap is added because n cells have n - 1 gaps: 320 wide with cells of 100 and gaps of 10
  // gives 330 / 110 = 3. The 0.001 keeps an exact fit from being rounded down to one cell less.
  return std::max(1, static_cast<int>(std::floor((space - padding + gap + 0.001f) / (cell + gap))));
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int n = static_cast<int>(rectChildren().size());
  int minColumns = 0, preferredColumns = 0;
  if (constraint_ == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = constraintCount_;
  } else if (constraint_ == Constraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(n, constraintCount_);
  } else {
    minColumns = 1;
    // Prefers a block about as wide as it is high in cells: 10 children ask for 4 columns.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  }
  const float h = padding().horizontal();
  // Each column brings a gap, so the last one is taken off: 3 columns of 100 with gaps of 10 need
  // 330 - 10 = 320.
  SetLayoutInputForAxis(h + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                        h + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int n = static_cast<int>(rectChildren().size());
  int minRows = 0;
  if (constraint_ == Constraint::FixedColumnCount) {
    minRows = CeilDiv(n, constraintCount_);
  } else if (constraint_ == Constraint::FixedRowCount) {
    minRows = constraintCount_;
  } else {
    const int perRow = CellsThatFit(rectTransform()->rect().width, padding().horizontal(),
                                    cellSize_.x, spacing_.x);
    // INT_MAX means the cells take no width, so all children share one row.
    minRows = perRow == INT_MAX ? (n > 0 ? 1 : 0) : CeilDiv(n, perRow);
  }
  const float space = padding().vertical() + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
  SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const auto& kids = rectChildren();
  const int n = static_cast<int>(kids.size());
  if (axis == 0) {
    // Sizes only; places are set with the vertical pass, once both sizes are known.
    for (RectTransform* child : kids) {
      child->SetAnchors({0, 1}, {0, 1});
      child->SetSizeDelta(cellSize_);
    }
    return;
  }
  if (n == 0) return;
  const Rect r = rectTransform()->rect();
  int countX = 1, countY = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    countX = constraintCount_;
    if (n > countX) countY = CeilDiv(n, countX);
  } else if (constraint_ == Constraint::FixedRowCount) {
    countY = constraintCount_;
    if (n > countY) countX = CeilDiv(n, countY);
  } else {
    countX = CellsThatFit(r.width, padding().horizontal(), cellSize_.x, spacing_.x);
    countY = CellsThatFit(r.height, padding().vertical(), cellSize_.y, spacing_.y);
  }
  // Relies on the order of Corner: odd values are on the right, values from 2 up are at the
  // bottom.
  const int cornerX = static_cast<int>(startCorner_) % 2;
  const int cornerY = static_cast<int>(startCorner_) / 2;
  int perMainAxis, actualX, actualY;
  if (startAxis_ == StartAxis::Horizontal) {
    perMainAxis = countX;
    // Limits the block to the cells in use, so that alignment works on its real size: 3 children
    // where 5 fit make a block 3 wide.
    actualX = std::clamp(countX, 1, n);
    actualY = std::clamp(countY, 1, CeilDiv(n, perMainAxis));
  } else {
    perMainAxis = countY;
    actualY = std::clamp(countY, 1, n);
    actualX = std::clamp(countX, 1, CeilDiv(n, perMainAxis));
  }
  const float requiredX = actualX * cellSize_.x + (actualX - 1) * spacing_.x;
  const float requiredY = actualY * cellSize_.y + (actualY - 1) * spacing_.y;
  const float startX = GetStartOffset(0, requiredX);
  const float startY = GetStartOffset(1, requiredY);
  for (int i = 0; i < n; ++i) {
    int px, py;
    if (startAxis_ == StartAxis::Horizontal) {
      px = i % perMainAxis;
      py = i / perMainAxis;
    } else {
      px = i / perMainAxis;
      py = i % perMainAxis;
    }
    // Mirrors the index for a right-hand start: with 3 columns, child 3 has px 0 and lands in
    // column 2.
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    SetChildAlongAxis(kids[i], 0, startX + (cellSize_.x + spacing_.x) * px, cellSize_.x);
    SetChildAlongAxis(kids[i], 1, startY + (cellSize_.y + spacing_.y) * py, cellSize_.y);
  }
}

}  // namespace engine::ui
