// Track queries as a battle makes them: outposts and enemies asking for their nearest point on a
// closed 20-knot track held by a moved, turned and scaled object.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/spline/smooth_spline.h"
#include "engine/spline/spline_container.h"

namespace engine {
namespace {

// A wobbly closed loop, so that segments differ in length and curvature.
Spline TwentyKnotTrack() {
  std::vector<Vector3> points;
  for (int i = 0; i < 20; ++i) {
    float a = 2 * 3.14159265f * static_cast<float>(i) / 20;
    float r = 3 + 0.6f * std::sin(3 * a);
    points.push_back({2 * r * std::cos(a), r * std::sin(a), 0});
  }
  return MakeSmoothClosedSpline(points);
}

std::vector<Vector3> QueryPoints(int count) {
  std::vector<Vector3> points;
  uint32_t state = 12345;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1 << 24);
  };
  for (int i = 0; i < count; ++i) points.push_back({next() * 16 - 8, next() * 10 - 5, 0});
  return points;
}

void BM_NearestPoint1000Queries(benchmark::State& state) {
  Matrix4x4 placement = Matrix4x4::TRS({1, -2, 0}, Quaternion::Euler(0, 0, 15), {1.5f, 1.5f, 1});
  SplineContainer track(TwentyKnotTrack(), [placement] { return placement; });
  std::vector<Vector3> queries = QueryPoints(1000);
  track.Length();  // the length table is built once, before the timing
  for (auto _ : state) {
    float sum = 0;
    for (Vector3 q : queries) sum += track.GetNearestPoint(q).t;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_NearestPoint1000Queries)->Unit(benchmark::kMillisecond);

void BM_EvaluatePosition1000(benchmark::State& state) {
  Spline track = TwentyKnotTrack();
  track.Length();
  for (auto _ : state) {
    Vector3 sum;
    for (int i = 0; i < 1000; ++i) sum += track.EvaluatePosition(i / 1000.0f);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_EvaluatePosition1000)->Unit(benchmark::kMicrosecond);

void BM_LengthTableRebuild(benchmark::State& state) {
  Spline track = TwentyKnotTrack();
  BezierKnot k = track.knot(0);
  for (auto _ : state) {
    k.position.x += 1e-6f;
    track.SetKnot(0, k);
    benchmark::DoNotOptimize(track.Length());
  }
}
BENCHMARK(BM_LengthTableRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
