/*
 * Holds the settings for cell size, gaps, fill order and column or row limit, and sends both
 * placing passes to one routine told apart by its axis.
 */
#pragma once
// Children in equal cells, filled row by row (or column by column) from a chosen corner.
#include "engine/ui/layout_group.h"

namespace engine::ui {

class GridLayoutGroup : public LayoutGroup {
 public:
  // The numeric order matters: the placing code takes the side from value % 2 and the top or
  // bottom from value / 2.
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class StartAxis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize() const { return cellSize_; }
  void SetCellSize(Vector2 v) { SetProperty(cellSize_, v); }
  Vector2 spacing() const { return spacing_; }
  void SetSpacing(Vector2 v) { SetProperty(spacing_, v); }
  Corner startCorner() const { return startCorner_; }
  void SetStartCorner(Corner c) { SetProperty(startCorner_, c); }
  StartAxis startAxis() const { return startAxis_; }
  void SetStartAxis(StartAxis a) { SetProperty(startAxis_, a); }
  Constraint constraint() const { return constraint_; }
  void SetConstraint(Constraint c) { SetProperty(constraint_, c); }
  int constraintCount() const { return constraintCount_; }
  // At least 1.
  void SetConstraintCount(int n) { SetProperty(constraintCount_, n < 1 ? 1 : n); }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }

 private:
  // Axis 0 only sizes the children; axis 1 sets their places on both axes, so both passes are
  // needed.
  void SetCellsAlongAxis(int axis);
  Vector2 cellSize_{100, 100};
  Vector2 spacing_{};
  Corner startCorner_ = Corner::UpperLeft;
  StartAxis startAxis_ = StartAxis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  // Has no effect while the constraint is Flexible. The setter keeps it at 1 or more because it is
  // used as a divisor.
  int constraintCount_ = 2;
};

}  // namespace engine::ui
