/*
 * Drives the overlay that blocks the screen, with or without a hole, lifts chosen objects above
 * it, and shows a tap prompt and a pointing arrow. EnableBlockerScreen fades a blocker in and
 * moves the given objects into a holder; DisableBlocker puts them back under their old parents and
 * fades the blocker out. The blockers fade in 0.2 s of real time, the description on game time.
 * The last tests overlap these calls, because a fade that is still running must not close, or keep
 * open, the wrong blocker.
 */
#include "core/ui/screen_point_indicator.h"

#include <gtest/gtest.h>

#include "core/ui/ui_builders.h"
#include "engine/base/log.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "tests/core/ui/ui_fixture.h"

using namespace engine;

namespace {

class ScreenPointIndicatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    indicator_ = BuildScreenPointIndicator(ui_.canvasTransform());
    // Three cards in a row under a panel, each with a sibling before and after it.
    panel_ = MakeRect("Panel", ui_.canvasTransform(), {0, -500});
    // Cards 0 to 6 sit at x = -300 to 300, and the odd ones are collected: cards_[0], [1] and [2]
    // are siblings 1, 3 and 5. The even ones stay in the panel and show whether a returned card
    // lands in the right gap.
    for (int i = 0; i < 7; ++i) {
      ui::RectTransform* card =
          MakeRect("Card" + std::to_string(i), panel_, {-300.0f + 100 * i, 0});
      if (i % 2 == 1) cards_.push_back(card);
    }
    ui_.world.Step(1.0f / 60);  // the overlay takes its rectangle and camera when it starts
  }
  static ui::RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 at) {
    auto* rt = ui::GetRectTransform(GameObject::CreateWith<ui::RectTransform>(name, parent));
    rt->SetSizeDelta({80, 80});
    rt->SetAnchoredPosition(at);
    return rt;
  }
  // The overlay takes plain Transform pointers, so the list is converted element by element.
  std::vector<Transform*> Cards() const { return {cards_.begin(), cards_.end()}; }
  void Step(float seconds) { ui_.world.StepSeconds(seconds); }

  UiFixture ui_;
  ScreenPointIndicator* indicator_ = nullptr;
  ui::RectTransform* panel_ = nullptr;
  std::vector<ui::RectTransform*> cards_;
};

TEST_F(ScreenPointIndicatorTest, HoleLiftsObjectsAndPutsThemBackWhereTheyWere) {
  // Recorded before the lift, since both the lift and the return change the parent but must leave
  // the card where it is on the screen.
  std::vector<Vector3> positions;
  for (auto* card : cards_) positions.push_back(card->position());
  Time::SetTimeScale(0);
  // The point is in screen pixels. On the 1080x1920 screen the centre is (540, 960), so (810, 480)
  // becomes an offset of (270, -480).
  indicator_->EnableBlockerScreen(true, {810, 480}, Cards());

  ui::Image* hole = indicator_->blockerWithHoleImg.get();
  EXPECT_TRUE(hole->gameObject()->activeSelf());
  EXPECT_EQ(indicator_->ActiveBlocker(), hole);
  // A quarter of the screen right and down from the centre, in canvas units.
  EXPECT_NEAR(hole->transform()->localPosition().x, 270, 0.5f);
  EXPECT_NEAR(hole->transform()->localPosition().y, -480, 0.5f);
  for (size_t i = 0; i < cards_.size(); ++i) {
    EXPECT_EQ(cards_[i]->parent(), indicator_->floatingObjHolderRt.get());
    EXPECT_NEAR(cards_[i]->position().x, positions[i].x, 1e-3);
  }
  // Seven children less the three that were lifted.
  EXPECT_EQ(panel_->childCount(), 4);
  // Just past the 0.2 s fade, which stops at the default opacity of 0.8.
  Step(0.21f);
  EXPECT_FLOAT_EQ(hole->alpha(), 0.8f);

  // The cards go back during this call, before the fade-out has run a single frame, so the checks
  // below need no step.
  indicator_->DisableBlocker();
  ASSERT_EQ(panel_->childCount(), 7);
  for (size_t i = 0; i < cards_.size(); ++i) {
    EXPECT_EQ(cards_[i]->parent(), panel_);
    // cards_[i] was sibling 2i + 1: 1, 3 and 5.
    EXPECT_EQ(cards_[i]->GetSiblingIndex(), static_cast<int>(2 * i + 1));
    EXPECT_NEAR(cards_[i]->position().x, positions[i].x, 1e-3);
    EXPECT_NEAR(cards_[i]->position().y, positions[i].y, 1e-3);
  }
  Step(0.1f);
  EXPECT_TRUE(hole->gameObject()->activeSelf());
  Step(0.12f);
  EXPECT_FALSE(hole->gameObject()->activeSelf()) << "hidden 0.2 s later at time scale 0";
}

TEST_F(ScreenPointIndicatorTest, SiblingsLiftedInAnyOrderGoBackInTheirOwnOrder) {
  std::vector<std::string> before;
  for (int i = 0; i < panel_->childCount(); ++i) before.push_back(panel_->GetChild(i)->name());
  // The cards are passed as siblings 5, 1 and 3. With the panel down to four children, putting 5
  // back first would leave it in the wrong place once the others follow, so the order of the list
  // can't be the order of return.
  indicator_->EnableBlockerScreen(false, {0, 0}, {cards_[2], cards_[0], cards_[1]});
  indicator_->DisableBlocker();
  std::vector<std::string> after;
  for (int i = 0; i < panel_->childCount(); ++i) after.push_back(panel_->GetChild(i)->name());
  EXPECT_EQ(after, before);
}

TEST_F(ScreenPointIndicatorTest, DisablingDuringTheFadeInCompletesItFirst) {
  indicator_->EnableBlockerScreen(false, {0, 0});
  ui::Image* plain = indicator_->blockerImg.get();
  // A quarter of the way into the fade-in.
  Step(0.05f);
  EXPECT_LT(plain->alpha(), 0.8f);
  indicator_->DisableBlocker();
  // The alpha jumps to its end value within the call, so the fade-out starts from 0.8 and not from
  // wherever the fade-in had got to. The steps then look at it half way, at 0.1 s, and after its
  // end, at 0.25 s.
  EXPECT_FLOAT_EQ(plain->alpha(), 0.8f);
  Step(0.1f);
  EXPECT_GT(plain->alpha(), 0.0f);
  EXPECT_LT(plain->alpha(), 0.8f);
  Step(0.15f);
  EXPECT_FALSE(plain->gameObject()->activeSelf());
}

TEST_F(ScreenPointIndicatorTest, AnInvisibleBlockerStillTakesTaps) {
  // The last argument is the opacity: the blocker is up but can't be seen.
  indicator_->EnableBlockerScreen(false, {0, 0}, {}, 0);
  Step(0.3f);
  ui::Image* plain = indicator_->blockerImg.get();
  EXPECT_EQ(plain->alpha(), 0);
  auto hits = ui::UiSystem::Get().RaycastAll({540, 960});
  // Stops the test here if nothing was hit, since front() on an empty list is undefined.
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().gameObject.get(), plain->gameObject());
}

TEST_F(ScreenPointIndicatorTest, TapsInsideTheHoleReachWhatLiesBelow) {
  indicator_->EnableBlockerScreen(true, {540, 960});
  Step(0.3f);
  auto centre = ui::UiSystem::Get().RaycastAll({540, 960});
  // Other objects may be hit at this point, or none; what matters is that the blocker itself is
  // not among them.
  for (const auto& hit : centre) {
    EXPECT_NE(hit.gameObject.get(), indicator_->blockerWithHoleImg->gameObject());
  }
  // This point is 540 pixels above the centre of the hole, so the blocker must catch it.
  auto outside = ui::UiSystem::Get().RaycastAll({540, 1500});
  ASSERT_FALSE(outside.empty());
  EXPECT_EQ(outside.front().gameObject.get(), indicator_->blockerWithHoleImg->gameObject());
}

TEST_F(ScreenPointIndicatorTest, DestroyedObjectsAndParentsAreSkippedWhenPuttingBack) {
  ui::RectTransform* other = MakeRect("Other", ui_.canvasTransform(), {0, 0});
  ui::RectTransform* lonely = MakeRect("Lonely", other, {0, 0});
  // The lonely object moves into the holder here, which is why it survives when its old parent is
  // destroyed below.
  indicator_->EnableBlockerScreen(true, {540, 960}, {cards_[0], cards_[1], lonely, cards_[2]});
  Destroy(cards_[0]->gameObject());  // an applied card
  Destroy(other->gameObject());      // the lonely one's old parent
  ui_.world.Step(1.0f / 60);
  // Has to exist before the call, so that the message naming the object without a parent is
  // caught.
  LogCapture log;
  indicator_->DisableBlocker();
  EXPECT_EQ(cards_[1]->parent(), panel_);
  EXPECT_EQ(cards_[2]->parent(), panel_);
  // The panel ends as cards 0, 2, 3, 4, 5 and 6. With card 1 gone, old indexes 3 and 5 become 2
  // and 4, so putting them back by the remembered number alone would be one off.
  EXPECT_EQ(cards_[1]->GetSiblingIndex(), 2) << "card 0 before it is gone";
  EXPECT_EQ(cards_[2]->GetSiblingIndex(), 4);
  EXPECT_EQ(lonely->parent(), indicator_->floatingObjHolderRt.get()) << "left lifted";
  EXPECT_TRUE(log.Contains("Lonely"));
  indicator_->DisableBlocker();  // the list stays remembered: a second call is harmless
  EXPECT_EQ(cards_[2]->parent(), panel_);
}

TEST_F(ScreenPointIndicatorTest, ASecondLiftReplacesTheListAndLeavesEarlierOnesLifted) {
  indicator_->EnableBlockerScreen(true, {540, 960}, {cards_[0]});
  // The overlay remembers one list at a time. Showing it again without a disable in between drops
  // the first list, and nothing brings its objects back.
  indicator_->EnableBlockerScreen(true, {540, 960}, {cards_[1]});
  indicator_->DisableBlocker();
  EXPECT_EQ(cards_[1]->parent(), panel_);
  EXPECT_EQ(cards_[0]->parent(), indicator_->floatingObjHolderRt.get());
}

TEST_F(ScreenPointIndicatorTest, ScreenCentreGivesTheHoldersWorldCentre) {
  // The middle of the screen must map to the middle of the holder, whatever scale the canvas has.
  Vector2 p = indicator_->ScreenToWorldPosition({540, 960});
  Vector3 centre = indicator_->floatingObjHolderRt->position();
  EXPECT_NEAR(p.x, centre.x, 1e-3);
  EXPECT_NEAR(p.y, centre.y, 1e-3);
}

TEST_F(ScreenPointIndicatorTest, TapToContinueWithAndWithoutDescription) {
  int taps = 0;
  indicator_->EnableBlockerScreen(false, {0, 0});
  auto* button = indicator_->blockerImg->GetComponent<ui::Button>();
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->interactable());
  // With an empty description there is no text to wait for, so the button works as soon as the
  // call returns.
  indicator_->ActivateBlockScreenButton("", [&] { ++taps; });
  EXPECT_TRUE(button->interactable());
  button->Press();
  EXPECT_EQ(taps, 1);
  indicator_->DisableBlockScreenButton();
  EXPECT_FALSE(button->interactable());

  // The description fades on game time, unlike the blockers.
  Time::SetTimeScale(0);
  indicator_->ActivateBlockScreenButton("Tap to go on", [&] { ++taps; });
  ui::Text* text = indicator_->descriptionTxt.get();
  EXPECT_TRUE(text->gameObject()->activeSelf());
  // At time scale zero the text stands at alpha 0, and the button waits with it. After 0.25 s of
  // game time the fade is over and both are ready.
  Step(0.3f);
  EXPECT_FALSE(button->interactable()) << "only once the description has faded in";
  EXPECT_EQ(text->alpha(), 0);
  Time::SetTimeScale(1);
  Step(0.25f);
  EXPECT_TRUE(button->interactable());
  EXPECT_FLOAT_EQ(text->alpha(), 1);
  // The text needs time to fade out again, so it is checked after a step, whereas the disable
  // without a description was checked at once.
  indicator_->DisableBlockScreenButton();
  Step(0.25f);
  EXPECT_FALSE(text->gameObject()->activeSelf());
  EXPECT_FALSE(button->interactable());
}

TEST_F(ScreenPointIndicatorTest, ArrowPointsDownFromAboveAndBobs) {
  ui::RectTransform* arrow = indicator_->pointIndicatorArrowRt.get();
  Time::SetTimeScale(0);
  // The arrow's parent is moved to the point and the arrow bobs inside it, so the point and the
  // swing can be checked apart. True turns the arrow by 180 degrees and puts the swing above the
  // point, up to 50 units; false leaves it unturned and swings below.
  indicator_->ShowAnimatedArrow({100, 200, 0}, true);
  EXPECT_TRUE(arrow->gameObject()->activeSelf());
  EXPECT_EQ(arrow->parent()->position(), Vector3(100, 200, 0));
  EXPECT_NEAR(arrow->localEulerAngles().z, 180, 1e-3);
  Step(0.5f);
  float y1 = arrow->anchoredPosition().y;
  EXPECT_GT(y1, 0) << "bobs away from the point, upwards";
  EXPECT_LE(y1, 50.01f);
  Step(1.0f);
  // With true the arrow takes up to 0.25 s to go, on real time; with false, as further down, it is
  // gone when the call returns.
  indicator_->HideAnimatedArrow(true);
  Step(0.25f);
  EXPECT_FALSE(arrow->gameObject()->activeSelf());

  indicator_->ShowAnimatedArrow({0, 0, 0}, false);
  EXPECT_NEAR(arrow->localEulerAngles().z, 0, 1e-3);
  Step(0.45f);
  EXPECT_LT(arrow->anchoredPosition().y, 0);
  indicator_->HideAnimatedArrow(false);
  EXPECT_FALSE(arrow->gameObject()->activeSelf());
}

}  // namespace

// ---- which blocker a disable closes -------------------------------------------------------

TEST_F(ScreenPointIndicatorTest, AHoleShownWhileThePlainOneFadesOutIsTheOneTheNextDisableCloses) {
  ui::Image* plain = indicator_->blockerImg.get();
  ui::Image* hole = indicator_->blockerWithHoleImg.get();
  Time::SetTimeScale(0);
  indicator_->EnableBlockerScreen(false, {0, 0});
  Step(0.3f);
  // From here two fades overlap: the plain blocker going out and, after the next show, the hole
  // coming in. The end of the first must switch off the plain one and leave the hole alone.
  indicator_->DisableBlocker();
  Step(0.05f);  // the plain one is still fading out
  indicator_->EnableBlockerScreen(true, {540, 960});
  EXPECT_EQ(indicator_->ActiveBlocker(), hole);
  Step(0.3f);
  EXPECT_FALSE(plain->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(hole->alpha(), 0.8f);

  // This disable has to act on the hole, shown last, and not on the plain one that an earlier
  // disable has already dealt with.
  indicator_->DisableBlocker();
  Step(0.25f);
  EXPECT_FALSE(hole->gameObject()->activeSelf());
  EXPECT_FALSE(plain->gameObject()->activeSelf());
}

// Every short sequence of shows ('P' plain, 'H' hole), disables ('D') and waits of 0.1 s
// ('w'): paired calls leave nothing up, the blocker shown last and not disabled stays up, and
// whatever is up goes with at most one disable per blocker.
TEST_F(ScreenPointIndicatorTest, NoSequenceOfCallsLeavesABlockerUpWithNothingToCloseIt) {
  constexpr float kFrame = 0.05f;  // coarse frames: the fades still take several
  // The list starts with the empty sequence, and each round adds one call to every sequence of the
  // previous length, found between begin and end.
  std::vector<std::string> sequences = {""};
  for (size_t begin = 0, length = 1; length <= 5; ++length) {
    // Fixed before the inner loop, because the list grows while it is being read. The entries are
    // reached by index for the same reason: push_back may move them.
    size_t end = sequences.size();
    for (size_t i = begin; i < end; ++i)
      for (char op : std::string("PHDw")) sequences.push_back(sequences[i] + op);
    begin = end;
  }
  // 1 + 4 + 16 + 64 + 256 + 1024 = 1365, for lengths 0 to 5.
  ASSERT_EQ(sequences.size(), 1365u);
  Time::SetTimeScale(0);  // the blockers run on real time
  for (const std::string& ops : sequences) {
    SCOPED_TRACE("sequence \"" + ops + "\"");
    // A new overlay for each sequence, so that no blocker or running fade is carried over from the
    // last one.
    ScreenPointIndicator* indicator = BuildScreenPointIndicator(ui_.canvasTransform());
    ui::Image* plain = indicator->blockerImg.get();
    ui::Image* hole = indicator->blockerWithHoleImg.get();
    auto up = [](ui::Image* blocker) { return blocker->gameObject()->activeSelf(); };
    bool paired = true, open = false;
    ui::Image* lastShown = nullptr;
    for (char op : ops) {
      if (op == 'w') {
        // Two coarse frames, half of a 0.2 s fade: one wait stops in the middle of it and two in a
        // row reach its end.
        ui_.world.StepSeconds(0.1f, kFrame);
      } else if (op == 'D') {
        indicator->DisableBlocker();
        open = false;
        lastShown = nullptr;
      } else {
        indicator->EnableBlockerScreen(op == 'H', {540, 960});
        // Becomes false, and stays so, once a blocker is shown while another show is still open:
        // "PDH" is paired, "PH" is not. A disable with nothing open does not count against it.
        paired &= !open;
        open = true;
        lastShown = op == 'H' ? hole : plain;
      }
    }
    // Lets any fade of 0.2 s finish, so the checks see the final state and not a blocker on its
    // way out.
    ui_.world.StepSeconds(0.3f, kFrame);
    if (paired && !open) {
      EXPECT_FALSE(up(plain) || up(hole)) << "paired calls leave nothing up";
    }
    // Set when the last show was not followed by a disable. An older fade-out that ends during the
    // wait must not have taken this blocker down or changed its opacity.
    if (lastShown) {
      EXPECT_TRUE(up(lastShown));
      EXPECT_FLOAT_EQ(lastShown->alpha(), 0.8f);
    }
    // There are two blockers, so two further disables must be enough. The loop ends early when
    // nothing is up, and a blocker that survives both fails the check below.
    for (int spare = 0; spare < 2 && (up(plain) || up(hole)); ++spare) {
      indicator->DisableBlocker();
      ui_.world.StepSeconds(0.3f, kFrame);
    }
    EXPECT_FALSE(up(plain) || up(hole)) << "a blocker is left up";
    Destroy(indicator->gameObject());
    // Runs a frame after the overlay is destroyed, before the next one is built on the same
    // canvas.
    ui_.world.Step(kFrame);
  }
}
