/*
 * Checks the triangles a painter hands to its backend: how quads are batched, rotated and skipped,
 * how polylines are joined, and how nine-slice borders shrink. Drawing calls collect geometry,
 * which reaches the backend when the texture or clip changes or at Flush or EndFrame, so each test
 * ends its drawing with one of these before it looks at results. One backend records draw calls
 * and counts, and a derived one keeps the vertices and indices for exact checks. Another test
 * gives the backend bad submissions directly.
 */
#include "engine/render/painter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/log.h"
#include "engine/render/null_render_backend.h"

namespace engine {
namespace {

constexpr Color32 kRed{255, 0, 0, 255};

class PainterTest : public ::testing::Test {
 protected:
  // Recording must be on before anything is drawn, or there are no records to check. The frame is
  // begun here, so tests can draw straight away.
  PainterTest() : backend(200, 100), painter(backend) {
    backend.SetRecording(true);
    texA = backend.CreateTexture(Image(4, 4));
    texB = backend.CreateTexture(Image(4, 4));
    painter.BeginFrame(Color::black());
  }
  // Must stay declared before painter: members are built in this order, and the painter is
  // constructed from the backend.
  NullRenderBackend backend;
  Painter painter;
  TextureId texA = kNoTexture, texB = kNoTexture;
};

TEST_F(PainterTest, MergesRunsOfOneTextureAndSplitsOnChange) {
  const UvRect uv;
  painter.DrawRotatedQuad(texA, {10, 10}, {4, 4}, 0, {0.5f, 0.5f}, uv, kRed);
  painter.DrawRotatedQuad(texA, {20, 10}, {4, 4}, 0, {0.5f, 0.5f}, uv, kRed);
  painter.DrawRotatedQuad(texB, {30, 10}, {4, 4}, 0, {0.5f, 0.5f}, uv, kRed);
  painter.DrawRotatedQuad(texA, {40, 10}, {4, 4}, 0, {0.5f, 0.5f}, uv, kRed);
  // The texture stays the same across this call, so the extra batch comes from the clip alone.
  painter.SetClipRect(PixelRect{0, 0, 50, 50});
  painter.DrawRotatedQuad(texA, {50, 10}, {4, 4}, 0, {0.5f, 0.5f}, uv, kRed);
  painter.EndFrame();

  ASSERT_EQ(backend.records().size(), 4u);  // A A | B | A | clip | A
  EXPECT_EQ(backend.records()[0].texture, texA);
  EXPECT_EQ(backend.records()[0].triangleCount, 4);
  EXPECT_EQ(backend.records()[1].texture, texB);
  // The quad is centred on x = 50 and 4 wide, so its left edge is at 48.
  EXPECT_EQ(backend.records()[3].firstVertex.x, 48);
  // Five quads of two triangles each; batching changes the number of draws, not of triangles.
  EXPECT_EQ(backend.frameStats().triangles, 10);
  EXPECT_EQ(backend.frameStats().presents, 1);
  EXPECT_EQ(backend.frameStats().clipChanges, 1);
}

TEST_F(PainterTest, RotatedQuadTurnsCounterClockwiseAboutItsPivot) {
  // A 10x2 bar pivoted at its left end, turned 90 degrees, points straight up.
  painter.DrawRotatedQuad(texA, {50, 50}, {10, 2}, 90, {0, 0.5f}, {}, kRed);
  // Hands over the pending quad without ending the frame. A clockwise turn would put its first
  // vertex at x = 49 instead of 51.
  painter.Flush();
  ASSERT_EQ(backend.records().size(), 1u);
  // The first vertex is the bottom-left corner (-0, -1) turned: (1, 0) from the pivot.
  EXPECT_NEAR(backend.records()[0].firstVertex.x, 51, 1e-4);
  EXPECT_NEAR(backend.records()[0].firstVertex.y, 50, 1e-4);
}

TEST_F(PainterTest, SkipsInvisibleAndBrokenGeometry) {
  const float nan = std::nanf("");
  painter.DrawRotatedQuad(texA, {10, 10}, {4, 4}, 0, {0.5f, 0.5f}, {}, Color32{255, 0, 0, 0});
  painter.DrawRotatedQuad(texA, {nan, 10}, {4, 4}, 0, {0.5f, 0.5f}, {}, kRed);
  painter.FillCircle({10, 10}, 0, kRed);
  painter.FillCircle({10, 10}, nan, kRed);
  // Three equal points leave no segment with a direction to give the line its width.
  const Vector2 repeated[] = {{5, 5}, {5, 5}, {5, 5}};
  painter.DrawPolyline(repeated, 3, kRed, false);
  // Only one of these points is usable, which is too few for a line.
  const Vector2 withNan[] = {{5, 5}, {nan, 1}};
  painter.DrawPolyline(withNan, 3, kRed, false);
  // Ends the frame so that anything wrongly kept would be submitted and counted.
  painter.EndFrame();
  EXPECT_EQ(backend.frameStats().drawCalls, 0);
}

TEST(NullRenderBackendTest, DropsSubmissionsWithBadIndicesOrTextures) {
  LogCapture log;
  NullRenderBackend backend(10, 10);
  backend.BeginFrame(Color::black());
  const Vertex v[3] = {};
  // Index 3 is one past the last of the three vertices.
  const int outOfRange[] = {0, 1, 3};
  // Two indices do not make a whole triangle.
  const int partial[] = {0, 1};
  const int good[] = {0, 1, 2};
  backend.DrawTriangles(kNoTexture, v, outOfRange);
  backend.DrawTriangles(kNoTexture, v, partial);
  // The indices are valid here; 77 was never returned by CreateTexture.
  backend.DrawTriangles(77, v, good);
  EXPECT_EQ(backend.frameStats().drawCalls, 0);
  EXPECT_EQ(log.Count("dropped"), 3u);
  // Same vertices and no texture, but valid indices: this passes, so the missing texture was not
  // why the first two were dropped.
  backend.DrawTriangles(kNoTexture, v, good);
  EXPECT_EQ(backend.frameStats().drawCalls, 1);
}

// Captures the geometry the painter submits.
class GeometryBackend : public NullRenderBackend {
 public:
  GeometryBackend() : NullRenderBackend(100, 100) {}
  void DrawTriangles(TextureId texture, std::span<const Vertex> v,
                     std::span<const int> i) override {
    // Spans only view the caller's memory, so the data is copied to outlive the call. Each call
    // replaces the last one's data, so a test that reads it must draw everything in a single
    // batch.
    vertices.assign(v.begin(), v.end());
    indices.assign(i.begin(), i.end());
    // Passes the call on, so the base class still checks and counts it.
    NullRenderBackend::DrawTriangles(texture, v, i);
  }
  std::vector<Vertex> vertices;
  std::vector<int> indices;
};

TEST(PainterLineTest, RightAngleJoinIsMitredAtTheOuterCorner) {
  GeometryBackend backend;
  Painter painter(backend);
  painter.BeginFrame(Color::black());
  const Vector2 corner[] = {{0, 0}, {10, 0}, {10, 10}};
  painter.DrawPolyline(corner, 2, kRed, false);
  painter.Flush();
  // Three points with a vertex on each side give 6, and two segments of two triangles give 12
  // indices. These are ASSERTs because the reads below would otherwise run past the end.
  ASSERT_EQ(backend.vertices.size(), 6u);
  ASSERT_EQ(backend.indices.size(), 12u);
  // Middle point: the two edges of a 2-wide L meet at (9, 1) inside and (11, -1) outside.
  std::vector<std::pair<float, float>> middle = {
      {backend.vertices[2].position.x, backend.vertices[2].position.y},
      {backend.vertices[3].position.x, backend.vertices[3].position.y}};
  // Unordered, because which side of the line comes first does not matter.
  EXPECT_THAT(
      middle,
      ::testing::UnorderedElementsAre(
          ::testing::Pair(::testing::FloatNear(9, 1e-4f), ::testing::FloatNear(1, 1e-4f)),
          ::testing::Pair(::testing::FloatNear(11, 1e-4f), ::testing::FloatNear(-1, 1e-4f))));
}

TEST(PainterLineTest, SharpTurnsStayWithinTheMitreLimit) {
  GeometryBackend backend;
  Painter painter(backend);
  painter.BeginFrame(Color::black());
  // The line runs out 100 px and comes almost straight back, turning by nearly 180 degrees at
  // (100, 0).
  const Vector2 hairpin[] = {{0, 0}, {100, 0}, {0, 1}};
  painter.DrawPolyline(hairpin, 2, kRed, false);
  painter.Flush();
  ASSERT_EQ(backend.vertices.size(), 6u);
  // Unlimited, the mitre of this near-reversal would reach about 200 px past the turn.
  for (int i : {2, 3}) {
    // Both vertices at the turn must lie within 4 px of it, four times the line's half width of 1;
    // the small extra allows for rounding.
    EXPECT_LE((backend.vertices[static_cast<size_t>(i)].position - Vector2{100, 0}).magnitude(),
              4.0f + 1e-3f);
  }
}

TEST(PainterLineTest, ClosedLoopJoinsItsEnds) {
  GeometryBackend backend;
  Painter painter(backend);
  painter.BeginFrame(Color::black());
  const Vector2 square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};  // end repeats start
  painter.DrawPolyline(square, 2, kRed, true);
  painter.Flush();
  // Four distinct points, four segments, each two triangles; the last row repeats the first.
  EXPECT_EQ(backend.indices.size(), 4u * 6u);
  // Four distinct points and the closing row make five rows of two vertices, so row 4, vertices 8
  // and 9, must equal row 0.
  ASSERT_EQ(backend.vertices.size(), 10u);
  EXPECT_EQ(backend.vertices[0].position, backend.vertices[8].position);
  EXPECT_EQ(backend.vertices[1].position, backend.vertices[9].position);
}

TEST(PainterNineSliceTest, KeepsEdgesAndShrinksThemWhenTooSmall) {
  struct Case {
    Rect dest;
    float expectLeftEdgeWidth;
  };
  const Case cases[] = {
      {{0, 0, 100, 50}, 8},  // roomy: the 4 px border at scale 2
      {{0, 0, 10, 50}, 5},   // 8 + 8 > 10: both halves shrink to 5
  };
  for (const Case& c : cases) {
    GeometryBackend backend;
    Painter painter(backend);
    painter.BeginFrame(Color::black());
    // A 4 px border at scale 2 wants 8 px on each side. Both fit in a width of 100, but a width of
    // 10 leaves 5 for each.
    painter.DrawNineSlice(kNoTexture, c.dest, {16, 16}, {4, 4, 4, 4}, 2, kRed);
    painter.Flush();
    // The two smallest distinct x values bound the left column, so their difference is its width.
    // The 1e-4 margin keeps vertices on the same edge from counting as two.
    float minX = 1e9f, secondX = 1e9f;
    for (const Vertex& v : backend.vertices) minX = std::min(minX, v.position.x);
    for (const Vertex& v : backend.vertices) {
      if (v.position.x > minX + 1e-4f) secondX = std::min(secondX, v.position.x);
    }
    EXPECT_NEAR(secondX - minX, c.expectLeftEdgeWidth, 1e-4) << c.dest.width;
    // The corner pieces always sample the picture's own corners.
    float maxU = 0;
    // Every vertex on the left edge must have u = 0, in the narrow case too: a shrunken border is
    // squeezed, not cut off at its outer side.
    for (const Vertex& v : backend.vertices) {
      if (std::fabs(v.position.x - minX) < 1e-4f) maxU = std::max(maxU, v.uv.x);
    }
    EXPECT_FLOAT_EQ(maxU, 0);
  }
}

}  // namespace
}  // namespace engine
