#pragma once
// A thick polyline through authored points, in world space or the object's own space.
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  bool loop = false;
  bool useWorldSpace = true;
  float startWidth = 0.1f, endWidth = 0.1f;
  float widthMultiplier = 1;
  Color startColor = Color::white(), endColor = Color::white();

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // New points are placed at the origin; removed ones are dropped from the end.
  void SetPositionCount(int count);
  // Out-of-range indices log one line: reads give the origin, writes do nothing.
  Vector3 GetPosition(int index) const;
  void SetPosition(int index, Vector3 position);
  void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
  const std::vector<Vector3>& positions() const { return positions_; }
  void SetWidth(float width) { startWidth = endWidth = width; }
  void SetColor(Color c) { startColor = endColor = c; }

  Rect bounds() const override;
  void Draw(RenderContext& context) override;

 private:
  Vector3 ToWorld(Vector3 p) const;
  std::vector<Vector3> positions_;
  std::vector<Painter::StripPoint> strip_;
};

}  // namespace engine
