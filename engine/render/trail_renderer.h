#pragma once
// A fading ribbon behind a moving object: points are left where the object was and live
// `time` seconds of game time, narrowing and fading from start to end.
#include <deque>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
 public:
  float time = 0.5f;
  float minVertexDistance = 0.05f;
  float startWidth = 0.1f, endWidth = 0;
  float widthMultiplier = 1;
  Color startColor = Color::white(), endColor = Color::white().WithAlpha(0);
  bool emitting = true;

  // Forgets every point (a pooled object moved to a new place must not streak across).
  void Clear() { points_.clear(); }
  int positionCount() const { return static_cast<int>(points_.size()); }
  Vector3 GetPosition(int index) const;

  void LateUpdate() override;
  void OnEnable() override;
  Rect bounds() const override;
  void Draw(RenderContext& context) override;

 private:
  struct Point {
    Vector3 position;
    float born;
  };
  std::deque<Point> points_;  // oldest first
  std::vector<Painter::StripPoint> strip_;
};

}  // namespace engine
