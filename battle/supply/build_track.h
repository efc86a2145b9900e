#pragma once
// Authoring helper for the level editor: lays out a rounded-rectangle track on an eight-knot
// spline (increasing parameter runs clockwise on screen) and draws it into a line.
#include "engine/math/vector.h"
#include "engine/render/line_renderer.h"
#include "toolkit/tools/spline_container_component.h"

class BuildTrack : public engine::Component {
 public:
  static constexpr float BEZIER_ARC_FACTOR = 0.5523f;

  engine::Ref<Tools::SplineContainerComponent> splineHolder;
  engine::Ref<engine::LineRenderer> line;
  float width = 4;
  float height = 2;
  float radius = 0.4f;
  engine::Vector2 offset{0, 0};

  void BuildSpline();
  void DrawSpline(int resolution = 100);

  // The knot layout itself: fills `spline` (which must hold 8 knots) and closes it.
  static bool LayRoundedRectangle(engine::Spline& spline, float width, float height, float radius,
                                  engine::Vector2 offset);
  // `resolution` points of the curve at i / resolution, in world space.
  static std::vector<engine::Vector3> SamplePoints(const engine::SplineContainer& container,
                                                   int resolution);
};
