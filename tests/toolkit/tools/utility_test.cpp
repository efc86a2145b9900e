/*
 * Exercises the Utility helpers group by group: random draws, range mapping, nearest points on
 * tracks, child lists, placement, data, time, texts and console lines. Many tests are tables of
 * inputs and expected results that put the edge cases beside the ordinary ones. The random tests
 * depend on the engine's one shared generator, and the child tests share a fixture that numbers
 * each copy it makes. Tests that touch scene objects keep a World alive for as long as they use
 * them.
 */
#include "toolkit/tools/utility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "toolkit/tools/spline_container_component.h"

using namespace engine;
using Tools::Utility;

namespace {

// ---- random ranges ----------------------------------------------------------------------

struct IntRangeCase {
  int min, max;
  std::set<int> expected;  // every value that may come out, and all of them do
};

TEST(UtilityRandomExtended, IntegerFormCoversTheHalfOpenRangeWhicheverOrder) {
  // The larger bound is excluded whichever argument it is, so 7, 3 gives 3 to 6. Equal bounds
  // leave an empty range, and the bound itself is returned.
  const IntRangeCase cases[] = {
      {3, 7, {3, 4, 5, 6}}, {7, 3, {3, 4, 5, 6}}, {0, 1, {0}}, {5, 5, {5}}, {-2, 1, {-2, -1, 0}},
  };
  for (const auto& c : cases) {
    std::set<int> seen;
    // With at most four possible values, 2000 draws make it practically impossible that one is
    // missed by chance.
    for (int i = 0; i < 2000; ++i) seen.insert(Utility::RandomExtended(c.min, c.max));
    EXPECT_EQ(seen, c.expected) << c.min << ".." << c.max;
  }
}

TEST(UtilityRandomExtended, IntegerFormDoesNotOverflowOnTheWidestRange) {
  const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  bool belowZero = false, aboveZero = false;
  for (int i = 0; i < 200; ++i) {
    // The width of this range, 2^32 - 1, does not fit an int, so the helper cannot subtract the
    // bounds as ints. Passing them reversed tests the swap as well.
    int r = Utility::RandomExtended(hi, lo);
    EXPECT_GE(r, lo);
    EXPECT_LT(r, hi);
    belowZero |= r < 0;
    aboveZero |= r > 0;
  }
  // If the draws are even, all 200 falling on one side of zero is out of the question in practice.
  EXPECT_TRUE(belowZero && aboveZero) << "the draws spread over the whole range";
}

TEST(UtilityRandomExtended, IntegerFormIsEvenOverTheRange) {
  int counts[4] = {};
  const int draws = 40000;
  for (int i = 0; i < draws; ++i) ++counts[Utility::RandomExtended(0, 4)];
  // Each value is expected 10000 times. The standard deviation is about 87, so the tolerance of
  // 1000 does not fail by bad luck but still catches a clear bias.
  for (int c : counts) EXPECT_NEAR(c, draws / 4, draws / 40);
}

// The run's seed reproduces every form, interleaved as game code draws them.
TEST(UtilityRandomExtended, EveryFormFollowsTheEngineSeed) {
  // Reseeds and then draws from the helpers and from Random itself in a fixed order. A helper with
  // a generator of its own would not be reset by the seed, and the two runs would differ.
  auto draws = [] {
    Random::InitState(20261226);
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
      out.push_back(static_cast<float>(Utility::RandomExtended(0, 1000)));
      out.push_back(Utility::RandomExtended(-5.0f, 5.0f));
      out.push_back(Random::Range(0.0f, 1.0f));
    }
    for (int v : Utility::PickRandomIndexes(0, 99, 10)) out.push_back(static_cast<float>(v));
    return out;
  };
  std::vector<float> first = draws();
  // Exact comparison of floats is right here: the same seed and the same order of calls must give
  // identical values.
  EXPECT_EQ(draws(), first);
}

TEST(UtilityRandomExtended, FloatFormStaysInTheHalfOpenRange) {
  // Floats near a million lie 0.0625 apart, so the fourth case has just four values below its
  // upper bound. Rounding can easily land on that bound, which must still not come out.
  const struct {
    float min, max;
  } cases[] = {{0, 1}, {1, 0}, {-3.5f, 2}, {1000000, 1000000.25f}, {5, 5}};
  for (const auto& c : cases) {
    float lower = std::min(c.min, c.max), upper = std::max(c.min, c.max);
    for (int i = 0; i < 2000; ++i) {
      float r = Utility::RandomExtended(c.min, c.max);
      // Equal bounds have no half-open range to draw from, so they are checked for the bound
      // itself.
      if (lower == upper) {
        ASSERT_EQ(r, lower);
      } else {
        ASSERT_GE(r, lower);
        ASSERT_LT(r, upper);
      }
    }
  }
}

TEST(UtilityPickRandomIndexes, GivesDistinctValuesOfTheInclusiveRange) {
  for (int round = 0; round < 50; ++round) {
    // Both ends count here, unlike in RandomExtended, and the bounds may be reversed: 9 and 4
    // offer the six values 4 to 9.
    std::vector<int> picks = Utility::PickRandomIndexes(9, 4, 4);
    ASSERT_EQ(picks.size(), 4u);
    std::set<int> distinct(picks.begin(), picks.end());
    EXPECT_EQ(distinct.size(), 4u);
    for (int p : picks) {
      EXPECT_GE(p, 4);
      EXPECT_LE(p, 9);
    }
  }
  // Asking for as many picks as there are values leaves no choice but each value once, which shows
  // that both ends are included.
  std::vector<int> all = Utility::PickRandomIndexes(0, 5, 6);
  EXPECT_EQ(std::set<int>(all.begin(), all.end()), (std::set<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_TRUE(Utility::PickRandomIndexes(0, 5, 0).empty());
}

TEST(UtilityPickRandomIndexes, TooManyPicksAreLoggedAndClamped) {
  LogCapture log;
  // The range 1 to 3 holds three values, so five picks are cut to three. The negative count below
  // is raised to zero, and each correction logs once.
  EXPECT_EQ(Utility::PickRandomIndexes(1, 3, 5).size(), 3u);
  EXPECT_TRUE(Utility::PickRandomIndexes(1, 3, -1).empty());
  EXPECT_EQ(log.Count("PickRandomIndexes"), 2u);
}

// ---- tables and mapping ---------------------------------------------------------------------

TEST(UtilitySearchIndexInRange, FirstRunningSumAtLeastTheValueElseTheLast) {
  const std::vector<float> sums = {0.2f, 0.5f, 1.0f};
  const struct {
    float value;
    // A value equal to a sum belongs to that sum's index, so 0.2 gives 0 while 0.3 gives 1. Values
    // below the first sum give 0, and those beyond the last give the last index.
    int index;
  } cases[] = {{0.0f, 0}, {0.2f, 0}, {0.3f, 1}, {0.5f, 1}, {1.0f, 2}, {1.5f, 2}, {-1, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(Utility::SearchIndexInRange(sums, c.value), c.index) << c.value;
  // An empty table has no last index to fall back on, hence -1.
  EXPECT_EQ(Utility::SearchIndexInRange({}, 0.5f), -1);
}

// Either range may run downwards. For 15 in 20 to 10 the fraction is (15 - 20) / (10 - 20) = 0.5.
// Unclamped, -5 in 0 to 10 has the fraction -0.5, and from 100 towards 0 that gives 150.
TEST(UtilityLerpInRange, MapsExtrapolatesAndClampsEitherDirection) {
  const struct {
    float val, inA, inB, outA, outB;
    bool clamped;
    float expected;
  } cases[] = {
      {5, 0, 10, 100, 0, true, 50},    {20, 0, 10, 0, 1, true, 1},
      {20, 0, 10, 0, 1, false, 2},     {-5, 0, 10, 100, 0, true, 100},
      {-5, 0, 10, 100, 0, false, 150}, {15, 20, 10, 0, 1, false, 0.5f},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(Utility::LerpInRange(c.val, c.inA, c.inB, c.outA, c.outB, c.clamped),
                    c.expected)
        << c.val << " clamped " << c.clamped;
  }
}

TEST(UtilityLerpInDoubleRange, MapsOntoTheTwoMappedEnds) {
  // First maps 5 of [0,10] onto [0,100] = 50; second maps 1 of [0,2] onto [200,300] = 250;
  // then 0.25 of [0,1] lies a quarter of the way from 50 to 250.
  EXPECT_FLOAT_EQ(Utility::LerpInDoubleRange(5, 0, 10, 0, 100, 1, 0, 2, 200, 300, 0.25f, 0, 1),
                  100);
  // The blend value 2 of [0,1] goes past the second end: 50 + 2 * (250 - 50) = 450.
  EXPECT_FLOAT_EQ(Utility::LerpInDoubleRange(5, 0, 10, 0, 100, 1, 0, 2, 200, 300, 2, 0, 1), 450)
      << "unclamped";
}

// ---- tracks -----------------------------------------------------------------------------

Spline StraightOpenTrack() {
  // From (0,0) to (10,0), straight handles.
  return Spline(
      {BezierKnot{{0, 0, 0}, {-1, 0, 0}, {1, 0, 0}}, BezierKnot{{10, 0, 0}, {-1, 0, 0}, {1, 0, 0}}},
      false);
}

TEST(UtilityNearestPointInTrack, BesideTheStartOfAnOpenCurveGivesParameterZero) {
  World world;
  auto* holder = GameObject::Create("track")->AddComponent<Tools::SplineContainerComponent>();
  holder->container.spline() = StraightOpenTrack();
  Vector3 point;
  // Starting from -1, which is no position on the track, proves that the call wrote the zero.
  float t = -1;
  Utility::GetNearestWorldPointInTrack(*holder, {-3, 2, 0}, point, t);
  EXPECT_FLOAT_EQ(t, 0);
  EXPECT_NEAR(point.x, 0, 1e-4);
  EXPECT_NEAR(point.y, 0, 1e-4);
}

TEST(UtilityNearestPointInTrack, MovedRotatedScaledTrackAnswersInWorldSpace) {
  World world;
  auto* go = GameObject::Create("track");
  auto* holder = go->AddComponent<Tools::SplineContainerComponent>();
  holder->container.spline() = StraightOpenTrack();
  go->transform()->SetPosition({5, -2, 0});
  go->transform()->SetEulerAngles({0, 0, 90});  // the track now runs up the y axis
  go->transform()->SetLocalScale({2, 2, 2});    // ... from (5,-2) to (5,18)

  Vector3 point;
  float t = -1;
  // Undoing the move, the turn and the scale takes (8,3) to (2.5,-1.5) in the track's space. The
  // nearest point there is (2.5,0), which is (5,3) in the world.
  Utility::GetNearestWorldPointInTrack(*holder, {8, 3, 0}, point, t);
  EXPECT_NEAR(point.x, 5, 1e-3);
  EXPECT_NEAR(point.y, 3, 1e-2);
  // The parameter is a fraction of the length, 2.5 of 10. The raw curve parameter would not do:
  // with these short handles the curve at 0.25 is only at x = 1.84.
  EXPECT_NEAR(t, 0.25f, 1e-3);

  // The same answer through a bare container and its holder's transform.
  Vector3 point2;
  float t2 = -1;
  // This form gets the transform separately because a bare container does not know where it
  // stands.
  Utility::GetNearestWorldPointInTrack(holder->container, *go->transform(), {8, 3, 0}, point2, t2);
  EXPECT_NEAR(point2.x, point.x, 1e-5);
  EXPECT_NEAR(point2.y, point.y, 1e-5);
  EXPECT_FLOAT_EQ(t2, t);
}

// ---- children ---------------------------------------------------------------------------

struct Marker : Component {
  int id = 0;
};

// Starts each test with a holder and three children whose ids are 0, 1 and 2. The world is
// declared first and so destroyed last, after the prefab and the record vectors.
class ChildrenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    holder_ = GameObject::Create("holder")->transform();
    for (int i = 0; i < 3; ++i) MakeChild();
  }
  GameObject* MakeChild() { return Instantiate(template_, holder_); }
  Marker* Child(int i) { return holder_->GetChild(i)->gameObject()->GetComponent<Marker>(); }

  World world_;
  int made_ = 0;
  // The setup step runs for each copy and takes the next number, so ids show the order of
  // creation: the first copy a test adds gets 3.
  Prefab template_{"Item", [this](GameObject& go) { go.AddComponent<Marker>()->id = made_++; }};
  Transform* holder_ = nullptr;
  std::vector<std::pair<int, int>> created_, visible_, extra_;  // (index, marker id)
  // Builds a callback that appends to the given vector, which must outlive it. A missing component
  // is recorded as -1.
  Utility::ChildCallback<Marker> Record(std::vector<std::pair<int, int>>& into) {
    return [&into](int i, Marker* m) { into.emplace_back(i, m ? m->id : -1); };
  }
};

TEST_F(ChildrenTest, GrowingCreatesCopiesAsTheLastChildrenAndReportsThem) {
  // The arguments after the template are the wanted number of children and whether surplus ones
  // are destroyed (true) or just deactivated (false).
  Utility::SetNumberOfActiveChild<Marker>(holder_, template_, 5, true, Record(created_),
                                          Record(visible_), Record(extra_));
  ASSERT_EQ(holder_->childCount(), 5);
  EXPECT_EQ(created_, (std::vector<std::pair<int, int>>{{3, 3}, {4, 4}}));
  // The visible callback covers the new children as well as the three that were already there.
  EXPECT_EQ(visible_.size(), 5u);
  EXPECT_TRUE(extra_.empty());
  EXPECT_EQ(Child(4)->gameObject()->name(), "Item");
}

TEST_F(ChildrenTest, ShrinkingWithRemovalReportsExtrasLastFirstAndDestroysThem) {
  Utility::SetNumberOfActiveChild<Marker>(holder_, template_, 5, true);
  // Refers to the child at index 3, so that its destruction can be observed without touching a
  // dead pointer.
  Ref<GameObject> third(holder_->GetChild(3)->gameObject());
  Utility::SetNumberOfActiveChild<Marker>(holder_, template_, 2, true, nullptr, Record(visible_),
                                          Record(extra_));
  EXPECT_EQ(visible_, (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}}));
  // Going from the end keeps the indexes of the remaining extras valid while children drop out of
  // the count.
  EXPECT_EQ(extra_, (std::vector<std::pair<int, int>>{{4, 4}, {3, 3}, {2, 2}}));
  EXPECT_EQ(holder_->childCount(), 2) << "children being destroyed no longer count";
  EXPECT_FALSE(third);
  // The step completes the deferred destruction; the count must not fall a second time.
  world_.Step(0.016f);
  EXPECT_EQ(holder_->childCount(), 2);
}

TEST_F(ChildrenTest, ShrinkingWithoutRemovalDeactivatesInIndexOrderAndKeepsThem) {
  Utility::SetNumberOfActiveChild<Marker>(holder_, template_, 1, false, nullptr, Record(visible_),
                                          Record(extra_));
  EXPECT_EQ(visible_, (std::vector<std::pair<int, int>>{{0, 0}}));
  // Nothing leaves the list in this mode, so the extras can be reported in ascending order.
  EXPECT_EQ(extra_, (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}}));
  EXPECT_TRUE(Child(0)->gameObject()->activeSelf());
  EXPECT_FALSE(Child(1)->gameObject()->activeSelf());
  EXPECT_FALSE(Child(2)->gameObject()->activeSelf());

  // Growing again reuses the kept children before creating any.
  Utility::SetNumberOfActiveChild<Marker>(holder_, template_, 3, false, Record(created_));
  EXPECT_TRUE(created_.empty());
  EXPECT_TRUE(Child(2)->gameObject()->activeSelf());
}

TEST_F(ChildrenTest, TwoCallsInOneFrameKeepTheAskedNumber) {
  // Shrink and grow again before the frame ends: the grown children must be live ones.
  Utility::SetNumberOfActiveChild<Marker>(holder_, template_, 1, true);
  Utility::SetNumberOfActiveChild<Marker>(holder_, template_, 3, true, Record(created_));
  // The two children doomed by the first call are still waiting for the frame to end. They must
  // not be reused, so two fresh copies are created.
  EXPECT_EQ(created_.size(), 2u);
  world_.Step(0.016f);
  ASSERT_EQ(holder_->childCount(), 3);
  // Being active in the hierarchy shows that the step removed the doomed children and not their
  // replacements.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Child(i)->gameObject()->activeInHierarchy());

  // A deferred clear followed by a fill in the same frame works too.
  Utility::ClearChildren(holder_, false);
  // The cleared children are still pending, so both of these must be new copies if two are to
  // remain after the step.
  Utility::SetNumberOfActiveChild<Marker>(holder_, template_, 2, true);
  world_.Step(0.016f);
  EXPECT_EQ(holder_->childCount(), 2);
}

TEST_F(ChildrenTest, CallbacksAreOptionalAndTheObjectTypeIsOffered) {
  std::vector<std::string> names;
  Utility::SetNumberOfActiveChild<GameObject>(
      holder_, template_, 2, false, nullptr,
      [&](int, GameObject* go) { names.push_back(go->name()); });
  // The third child is deactivated, not destroyed, so it gets no visible callback but still counts
  // as a child.
  EXPECT_EQ(names, (std::vector<std::string>{"Item", "Item"}));
  Utility::SetNumberOfActiveChild<Marker>(holder_, template_, 4, true);  // no callbacks at all
  // Three children exist, one of them inactive; reaching four takes one new copy.
  EXPECT_EQ(holder_->childCount(), 4);
}

TEST_F(ChildrenTest, ClearChildrenAtOnceOrAtTheEndOfTheFrame) {
  Ref<Marker> first(Child(0));
  Utility::ClearChildren(holder_, true);
  // With true the children are gone inside the call, so no step is needed before the count and the
  // reference are checked.
  EXPECT_EQ(holder_->childCount(), 0);
  EXPECT_FALSE(first);
}

TEST_F(ChildrenTest, ComponentsFromAllChildrenKeepsOneSlotPerChild) {
  // A child without a Marker. Its slot must stay as null, because skipping it would break the
  // match between slot and child index.
  GameObject::Create("plain", holder_);
  std::vector<Marker*> slots = Utility::GetComponentFromAllChildren<Marker>(holder_);
  ASSERT_EQ(slots.size(), 4u);
  EXPECT_EQ(slots[1], Child(1));
  EXPECT_EQ(slots[3], nullptr);
  EXPECT_EQ(Utility::AsType<Marker>(holder_->gameObject()), nullptr);
}

// ---- placement --------------------------------------------------------------------------

TEST(UtilitySetLossyScale, DividesByTheParentsWorldScale) {
  World world;
  auto* parent = GameObject::Create("parent");
  parent->transform()->SetLocalScale({2, 4, 0.5f});
  auto* child = GameObject::Create("child", parent->transform());
  // The local scale is the wanted world scale divided by the parent's, axis by axis: 1 / 2 = 0.5,
  // 1 / 4 = 0.25 and 1 / 0.5 = 2.
  Utility::SetLossyScale(child->transform(), {1, 1, 1});
  EXPECT_FLOAT_EQ(child->transform()->localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(child->transform()->localScale().y, 0.25f);
  EXPECT_FLOAT_EQ(child->transform()->localScale().z, 2);

  auto* root = GameObject::Create("root");
  Utility::SetLossyScale(root->transform(), {3, 2, 1});
  // Without a parent there is nothing to divide by, so the local scale is the wanted scale itself.
  EXPECT_EQ(root->transform()->localScale(), Vector3(3, 2, 1));
}

TEST(UtilitySetLossyScale, AParentAxisOfZeroLeavesThatAxisAlone) {
  World world;
  auto* parent = GameObject::Create("parent");
  parent->transform()->SetLocalScale({0, 2, 1});  // a parent scaling in from nothing
  auto* child = GameObject::Create("child", parent->transform());
  child->transform()->SetLocalScale({0.7f, 1, 1});
  // On x no local scale can reach the wanted size, and dividing by zero would store an infinity.
  // That axis keeps its 0.7, while y still becomes 1 / 2.
  Utility::SetLossyScale(child->transform(), {1, 1, 1});
  Vector3 s = child->transform()->localScale();
  EXPECT_FLOAT_EQ(s.x, 0.7f);
  EXPECT_FLOAT_EQ(s.y, 0.5f);
  EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z));
}

TEST(UtilityDistancedPosition, CounterClockwiseFromTheRight) {
  const struct {
    float degrees;
    Vector3 expected;
  } cases[] = {{0, {3, 1, 5}}, {90, {1, 3, 5}}, {180, {-1, 1, 5}}, {-90, {1, -1, 5}}};
  for (const auto& c : cases) {
    // The offset is the distance times cosine and sine: at 90 degrees it is (0, 2), so (1, 1)
    // becomes (1, 3). The z of the centre passes through unchanged.
    Vector3 p = Utility::DistancedPosition({1, 1, 5}, c.degrees, 2);
    EXPECT_NEAR(p.x, c.expected.x, 1e-5) << c.degrees;
    EXPECT_NEAR(p.y, c.expected.y, 1e-5) << c.degrees;
    EXPECT_EQ(p.z, 5);
  }
}

TEST(UtilityIsPointInFrustum, InsideTheViewVolumeOnly) {
  World world;
  auto* go = GameObject::Create("cam");
  go->transform()->SetPosition({0, 0, -10});
  auto* cam = go->AddComponent<Camera>();
  // The orthographic size is half the height of the view. With an aspect of 1 the view reaches 5
  // units each way, so 4.9 is inside and 5.5 outside.
  cam->orthographicSize = 5;
  cam->SetAspect(1);
  EXPECT_TRUE(Utility::IsPointInFrustum(*cam, {0, 0, 0}));
  EXPECT_TRUE(Utility::IsPointInFrustum(*cam, {4.9f, -4.9f, 0}));
  EXPECT_FALSE(Utility::IsPointInFrustum(*cam, {5.5f, 0, 0}));
  EXPECT_FALSE(Utility::IsPointInFrustum(*cam, {0, 0, -20}));  // behind the camera
}

// ---- data -------------------------------------------------------------------------------

TEST(UtilitySetLen, ListFormCutsOrAppends) {
  std::vector<int> list = {1, 2, 3};
  // The callback gets the index of each added element, so indexes 3 and 4 give 30 and 40. The
  // elements already present are left alone.
  Utility::SetLen(list, 5, [](int i) { return i * 10; });
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 30, 40}));
  Utility::SetLen(list, 2);
  EXPECT_EQ(list, (std::vector<int>{1, 2}));
  // Without a callback an added element gets the default value, which is 0 for int.
  Utility::SetLen(list, 3);
  EXPECT_EQ(list, (std::vector<int>{1, 2, 0}));
}

TEST(UtilitySetLen, ArrayFormRebuildsWithBothCallbacks) {
  std::vector<int> arr = {1, 2, 3};
  // The first callback recomputes the slots that existed before, giving 0, -1 and -2. The second
  // fills the added one: 100 + 3 = 103.
  Utility::SetLen(
      arr, 4, [](int i) { return -i; }, [](int i) { return 100 + i; });
  EXPECT_EQ(arr, (std::vector<int>{0, -1, -2, 103}));
  // A null first callback keeps the old values instead of resetting them.
  Utility::SetLen(arr, 2, nullptr, nullptr);
  EXPECT_EQ(arr, (std::vector<int>{0, -1}));
  std::vector<int> missing;
  Utility::SetLen(missing, 2, nullptr, nullptr);
  EXPECT_EQ(missing, (std::vector<int>{0, 0}));
}

TEST(UtilityCloneSO, CopyIsIndependent) {
  struct Wave {
    std::vector<int> enemies;
  };
  Wave authored{{1, 2}};
  Wave copy = Utility::CloneSO(authored);
  // The vector inside must be copied too; if it were shared, a change made during play would reach
  // the authored data.
  copy.enemies.push_back(3);
  EXPECT_EQ(authored.enemies.size(), 2u);
}

// ---- time -------------------------------------------------------------------------------

TEST(UtilitySeconds, CountFromTheEpochBothWays) {
  auto day2 = DateTime::FromCivil(1970, 1, 2, 0, 0, 30, DateTimeKind::Unspecified);
  // The conversion can fail, so the result is asserted before it is dereferenced.
  ASSERT_TRUE(day2);
  // One whole day of 86400 seconds plus the 30 seconds past midnight.
  EXPECT_DOUBLE_EQ(Utility::DateTimeToModedSecond(*day2), 86430.0);
  EXPECT_EQ(Utility::SecondToDateTime(86430.0).ticks, day2->ticks);
  EXPECT_DOUBLE_EQ(Utility::SecondToDay(43200), 0.5);
  EXPECT_EQ(Utility::DateTimeToModedSecond(Utility::StartTime), 0.0);
  EXPECT_GT(Utility::DateTimeToModedSecond(Utility::CurrentTime), 1.5e9) << "after 2017";
}

TEST(UtilitySeconds, OffTheCalendarIsLoggedAndGivesTheEpoch) {
  LogCapture log;
  // A double this large, or one that is not a number, has no valid conversion to an integer tick
  // count, so it has to be caught before the cast.
  EXPECT_EQ(Utility::SecondToDateTime(1e300).ticks, Utility::StartTime.ticks);
  EXPECT_EQ(Utility::SecondToDateTime(std::nan("")).ticks, Utility::StartTime.ticks);
  EXPECT_EQ(log.Count("SecondToDateTime"), 2u);
}

// ---- texts ------------------------------------------------------------------------------

TEST(UtilityFormatTime, LeavesOutZeroUnits) {
  const struct {
    float seconds;
    // Hours and minutes each bring a trailing space, which stays when nothing follows, as in "1m
    // ". Seconds are cut, not rounded, negative time reads as zero, and hours are not gathered
    // into days: 90000 / 3600 = 25.
    const char* text;
  } cases[] = {{0, "0s"},        {59, "59s"},        {59.9f, "59s"},  {60, "1m "},
               {61, "1m 1s"},    {3599, "59m 59s"},  {3600, "1h "},   {3601, "1h 1s"},
               {3660, "1h 1m "}, {3661, "1h 1m 1s"}, {90000, "25h "}, {-0.5f, "0s"}};
  for (const auto& c : cases) EXPECT_EQ(Utility::FormatTime(c.seconds), c.text) << c.seconds;
}

// The last two digits decide first: 11, 12 and 13 take "th" even inside 111 or 1012. Otherwise the
// last digit decides. The smallest int has no positive counterpart, so it cannot simply be negated
// to get its digits.
TEST(UtilityToOrdinalNumber, EnglishSuffixes) {
  const struct {
    int num;
    const char* text;
  } cases[] = {{0, "0th"},
               {1, "1st"},
               {2, "2nd"},
               {3, "3rd"},
               {4, "4th"},
               {10, "10th"},
               {11, "11th"},
               {12, "12th"},
               {13, "13th"},
               {19, "19th"},
               {21, "21st"},
               {22, "22nd"},
               {23, "23rd"},
               {101, "101st"},
               {111, "111th"},
               {112, "112th"},
               {113, "113th"},
               {121, "121st"},
               {1012, "1012th"},
               {-1, "-1st"},
               {-11, "-11th"},
               {-22, "-22nd"},
               {std::numeric_limits<int>::min(), "-2147483648th"}};
  for (const auto& c : cases) EXPECT_EQ(Utility::ToOrdinalNumber(c.num), c.text) << c.num;
}

// ---- console ----------------------------------------------------------------------------

TEST(UtilityConsole, HierarchyAndValuesLines) {
  World world;
  auto* a = GameObject::Create("Level");
  auto* b = GameObject::Create("Track", a->transform());
  auto* c = GameObject::Create("Cart", b->transform());
  LogCapture log;
  Utility::PrintHierarchy(c->transform());
  Utility::PrintValues(std::vector<int>{1, 2});
  int five = 5;
  // Pointers are printed through to their values, and a null one becomes a word instead of being
  // followed.
  Utility::PrintValues(std::vector<const int*>{&five, nullptr});
  // Each print call writes one line. The count is asserted first because the checks below index
  // into the lines.
  ASSERT_EQ(log.lines().size(), 3u);
  // The path starts at the root although the call was given the deepest transform. A search is
  // used so that other text in the line does not matter.
  EXPECT_NE(log.lines()[0].find("Path: Level > Track > Cart"), std::string::npos);
  EXPECT_NE(log.lines()[1].find("Values:  1,  2"), std::string::npos);
  EXPECT_NE(log.lines()[2].find("Values:  5,  null"), std::string::npos);
}

}  // namespace
