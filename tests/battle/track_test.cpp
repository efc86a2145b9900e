// Tracks as authored: the rounded-rectangle layout tool, the hub joints' parameters, and the
// drop-target highlight that tracks, carts and outposts share.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/supply/build_track.h"
#include "battle/supply/track_math.h"
#include "battle_fixture.h"
#include "engine/base/log.h"
#include "engine/render/sprite_renderer.h"

using engine::Vector3;

namespace {
std::vector<engine::BezierKnot> EightKnots() {
  return std::vector<engine::BezierKnot>(8);
}
}  // namespace

TEST(BuildTrackTest, LaysTheKnotTableAndKeepsTheShortSidesRound) {
  struct Row {
    float x, y, inX, inY, outX, outY;
  };
  // Defaults: w 2, h 1, r 0.4, k = 0.4 x 0.5523.
  const float k = 0.4f * BuildTrack::BEZIER_ARC_FACTOR;
  const Row rows[8] = {
      {-2, 0.6f, 0, -k, 0, k},  {-1.6f, 1, -k, 0, k, 0},  {1.6f, 1, -k, 0, k, 0},
      {2, 0.6f, 0, k, 0, -k},   {2, -0.6f, 0, k, 0, -k},  {1.6f, -1, k, 0, -k, 0},
      {-1.6f, -1, k, 0, -k, 0}, {-2, -0.6f, 0, -k, 0, k},
  };
  engine::Spline spline(EightKnots());
  ASSERT_TRUE(BuildTrack::LayRoundedRectangle(spline, 4, 2, 0.4f, {0, 0}));
  EXPECT_TRUE(spline.closed());
  for (int i = 0; i < 8; ++i) {
    const engine::BezierKnot& kn = spline.knot(i);
    EXPECT_NEAR(kn.position.x, rows[i].x, 1e-6f) << i;
    EXPECT_NEAR(kn.position.y, rows[i].y, 1e-6f) << i;
    EXPECT_NEAR(kn.tangentIn.x, rows[i].inX, 1e-6f) << i;
    EXPECT_NEAR(kn.tangentIn.y, rows[i].inY, 1e-6f) << i;
    EXPECT_NEAR(kn.tangentOut.x, rows[i].outX, 1e-6f) << i;
    EXPECT_NEAR(kn.tangentOut.y, rows[i].outY, 1e-6f) << i;
  }
  // Increasing parameter runs up the left side first: clockwise on screen.
  EXPECT_GT(spline.EvaluateTangent(0).y, 0.99f);

  // A radius beyond half the height uses half the height: the short sides become semicircles
  // (the left knots meet in the middle of the side) and the curve stays measurable.
  ASSERT_TRUE(BuildTrack::LayRoundedRectangle(spline, 4, 2, 5, {0.5f, 0}));
  EXPECT_NEAR(spline.knot(0).position.x, -1.5f, 1e-6f);
  EXPECT_NEAR(spline.knot(0).position.y, 0, 1e-6f);
  EXPECT_NEAR(spline.knot(1).position.x, -0.5f, 1e-6f);
  EXPECT_NEAR(spline.knot(1).position.y, 1, 1e-6f);
  EXPECT_NEAR(spline.knot(7).position.y, 0, 1e-6f);
  EXPECT_TRUE(std::isfinite(spline.Length()));
  Vector3 tangent = spline.EvaluateTangent(0.999f);
  EXPECT_TRUE(std::isfinite(tangent.x) && std::isfinite(tangent.y));

  // Any other knot count is refused with its one line, and the curve is left alone.
  engine::Spline seven(std::vector<engine::BezierKnot>(7));
  engine::LogCapture log;
  EXPECT_FALSE(BuildTrack::LayRoundedRectangle(seven, 4, 2, 0.4f, {0, 0}));
  EXPECT_TRUE(log.Contains("Spline must have exactly 8 knots."));
  EXPECT_FALSE(seven.closed());
  EXPECT_EQ(seven.knot(0).position, Vector3());
}

class TrackTest : public BattleFixture {
 protected:
  // A 2 x 2 rounded track with one joint per pair of ends.
  Track* MakeTrack(const std::vector<std::pair<Vector3, Vector3>>& joints) {
    world_->BeginBuild();
    engine::GameObject* go = engine::GameObject::Create("Track");
    engine::GameObject* splineObj = engine::GameObject::Create("Spline");
    splineObj->transform()->SetParent(go->transform(), false);
    auto* holder = splineObj->AddComponent<Tools::SplineContainerComponent>();
    holder->container.spline().SetKnots(EightKnots());
    BuildTrack::LayRoundedRectangle(holder->container.spline(), 2, 2, 0.5f, {0, 0});
    splineObj->AddComponent<engine::LineRenderer>();
    engine::GameObject* jointHolder = engine::GameObject::Create("Joints");
    jointHolder->transform()->SetParent(go->transform(), false);
    for (const auto& [a, b] : joints) {
      engine::GameObject* j = engine::GameObject::Create("Joint");
      j->transform()->SetParent(jointHolder->transform(), false);
      j->AddComponent<engine::LineRenderer>()->SetPositions({a, b});
    }
    auto* track = go->AddComponent<Track>();
    track->splineHolder = holder;
    track->jointHolderT = jointHolder->transform();
    world_->EndBuild();
    return track;
  }
  float ParameterOf(Track* track, Vector3 p) const {
    return TrackMath::Normalize(
        track->SplineHolder()->container.spline().GetNearestPoint(p, 4, 2).t);
  }
};

TEST_F(TrackTest, JointsTakeTheCloserEndAndTheSecondOnATie) {
  EXPECT_TRUE(MakeTrack({})->GetPathJoints().empty());

  // Ends on the curve are both at distance 0: a tie, so the second end's parameter counts.
  const Vector3 leftTop(-1, 0.5f, 0), topLeft(-0.5f, 1, 0);  // knots 0 and 1
  const Vector3 offCurve(0, 0.8f, 0);                        // 0.2 below the top side
  Track* track =
      MakeTrack({{leftTop, topLeft}, {topLeft, leftTop}, {topLeft, offCurve}, {offCurve, leftTop}});
  const float atLeftTop = ParameterOf(track, leftTop);
  const float atTopLeft = ParameterOf(track, topLeft);
  ASSERT_NE(atLeftTop, atTopLeft);
  std::vector<float> joints = track->GetPathJoints();
  ASSERT_EQ(joints.size(), 4u);
  EXPECT_FLOAT_EQ(joints[0], atTopLeft);  // tie: second end
  EXPECT_FLOAT_EQ(joints[1], atLeftTop);  // tie: second end
  EXPECT_FLOAT_EQ(joints[2], atTopLeft);  // the first end is the closer one
  EXPECT_FLOAT_EQ(joints[3], atLeftTop);  // the second end is the closer one
  for (float j : joints) {
    EXPECT_GE(j, 0.0f);
    EXPECT_LT(j, 1.0f);
  }
}

TEST_F(TrackTest, DropHighlightIsOffSteadyOrAnUndisturbedPulse) {
  world_->BeginBuild();
  engine::GameObject* go = engine::GameObject::Create("Target");
  go->AddComponent<engine::SpriteRenderer>();
  world_->EndBuild();
  Droppable d(go->transform(), go->transform());
  std::vector<std::tuple<bool, bool, bool>> raised;  // status, in range, pulsing when raised
  d.OnSetAsDroppable.Add([&](bool s, bool r) { raised.emplace_back(s, r, d.isPulsing()); });
  engine::Time::SetTimeScale(0);  // the shop's state: the pulse runs on real time

  d.SetDroppableStatus(true, true);
  EXPECT_FALSE(d.isPulsing());
  EXPECT_FLOAT_EQ(d.currentTint().a, 0.5f);
  d.SetDroppableStatus(true, false);
  EXPECT_TRUE(d.isPulsing());
  EXPECT_FLOAT_EQ(d.currentTint().a, 0);
  Step(0.4f);
  EXPECT_NEAR(d.currentTint().a, 0.5f, 0.03f);
  d.SetDroppableStatus(true, false);  // already pulsing: goes on undisturbed
  EXPECT_NEAR(d.currentTint().a, 0.5f, 0.03f);
  Step(0.4f);
  EXPECT_NEAR(d.currentTint().a, 0, 0.03f);
  d.SetDroppableStatus(false, false);
  EXPECT_FALSE(d.isPulsing());
  EXPECT_FLOAT_EQ(d.currentTint().a, 0);
  // The owner hears every change last, after the highlight took it.
  EXPECT_EQ(
      raised,
      (std::vector<std::tuple<bool, bool, bool>>{
          {true, true, false}, {true, false, true}, {true, false, true}, {false, false, false}}));
}
