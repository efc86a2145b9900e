/*
 * Opens and closes popups and checks the order and timing of their animations, their hooks and
 * their place on the registry's overlay stack. With the default times an opening fades the dimming
 * in for 0.2 s and then scales the panel up for 0.3 s; a closing runs the two the other way round.
 * Both use real time, so most tests set the time scale to zero to prove it. The stack changes as
 * soon as SetView is called, while the hooks wait for the end of the animation.
 */
#include "core/ui/popup_base.h"

#include <gtest/gtest.h>

#include "core/ui/ui_builders.h"
#include "engine/time/time.h"
#include "tests/core/ui/ui_fixture.h"

using namespace engine;

namespace {

// Counts the hook calls and opens up the parts that PopupBase keeps from outside code, so that
// tests can look at them in mid-animation.
struct CountingPopup : PopupBase {
  int opened = 0, closed = 0;
  void OnPopupEnabled() override { ++opened; }
  void OnPopupDisabled() override { ++closed; }
  ui::Image* dimming() const { return darkBg.get(); }
  ui::RectTransform* panel() const { return bg.get(); }
  ui::CanvasGroup* group() const { return canvasGroup.get(); }
};

class PopupBaseTest : public ::testing::Test {
 protected:
  // The component is added to the finished frame and then handed its parts; SetPopupParts has to
  // come before the first SetView, which animates them.
  CountingPopup* MakePopup(bool withDimming = true) {
    PopupFrame frame = BuildPopupFrame(ui_.canvasTransform(), "Popup", {600, 400}, withDimming);
    auto* popup = frame.root->AddComponent<CountingPopup>();
    popup->SetPopupParts(frame.darkBg, frame.bg, frame.canvasGroup);
    return popup;
  }
  void Step(float seconds) { ui_.world.StepSeconds(seconds); }

  UiFixture ui_;
};

TEST_F(PopupBaseTest, OpensOnRealTimeWhileTheGameIsPausedThenRunsItsHook) {
  CountingPopup* popup = MakePopup();
  Time::SetTimeScale(0);
  popup->SetView(true);
  // These checks run before any frame has passed: the popup is on the stack and takes input at
  // once, though nothing of it can be seen yet.
  EXPECT_TRUE(ui_.registry->IsOnTop(popup));
  EXPECT_EQ(popup->group()->alpha, 1);
  EXPECT_TRUE(popup->group()->interactable);
  EXPECT_TRUE(popup->group()->blocksRaycasts);
  EXPECT_EQ(popup->dimming()->alpha(), 0);
  EXPECT_EQ(popup->panel()->localScale(), Vector3::zero());

  // Just past the 0.2 s fade. The next two steps reach 0.46 s and 0.52 s, on either side of the
  // end at 0.5 s.
  Step(0.21f);
  EXPECT_FLOAT_EQ(popup->dimming()->alpha(), 1);
  EXPECT_LT(popup->panel()->localScale().x, 0.5f) << "the panel waits for the dimming";
  Step(0.25f);
  EXPECT_EQ(popup->opened, 0);
  Step(0.06f);
  EXPECT_EQ(popup->panel()->localScale(), Vector3::one());
  EXPECT_EQ(popup->opened, 1);
}

TEST_F(PopupBaseTest, DimmingStopsAtTheAskedOpacityAndKeepsItsColour) {
  CountingPopup* popup = MakePopup();
  Color before = popup->dimming()->color();
  // The last argument is the opacity to stop at. The wait of 0.6 s covers 0.2 + 0.3 s of
  // animation.
  popup->SetView(true, 0.2f, 0.3f, 0.8f);
  Step(0.6f);
  EXPECT_FLOAT_EQ(popup->dimming()->alpha(), 0.8f);
  EXPECT_EQ(popup->dimming()->color().r, before.r);
  EXPECT_EQ(popup->dimming()->color().b, before.b);
}

TEST_F(PopupBaseTest, WithoutDimmingItOpensInTheScaleTimeAlone) {
  CountingPopup* popup = MakePopup(/*withDimming=*/false);
  Time::SetTimeScale(0);
  popup->SetView(true);
  // With no fade to wait for, the end is at 0.3 s; the steps stop at 0.28 s and 0.32 s.
  Step(0.28f);
  EXPECT_EQ(popup->opened, 0);
  Step(0.04f);
  EXPECT_EQ(popup->opened, 1);

  popup->SetView(false);
  Step(0.32f);
  EXPECT_EQ(popup->closed, 1);
  EXPECT_EQ(popup->group()->alpha, 0);
}

TEST_F(PopupBaseTest, ClosingScalesOutThenFadesThenRunsItsHookAndSwitchesOff) {
  CountingPopup* popup = MakePopup();
  popup->SetView(true);
  Step(0.6f);
  Time::SetTimeScale(0);
  popup->SetView(false);
  // The popup leaves the stack at the call, half a second before it is gone from the screen.
  EXPECT_FALSE(ui_.registry->IsOverlayUiActive());
  Step(0.31f);
  EXPECT_EQ(popup->panel()->localScale(), Vector3::zero());
  EXPECT_EQ(popup->closed, 0);
  EXPECT_TRUE(popup->group()->interactable) << "still on until the dimming has gone";
  // The total is now 0.52 s, past 0.3 s of scaling and 0.2 s of fading. Input is switched off
  // together with the hook, not earlier.
  Step(0.21f);
  EXPECT_EQ(popup->dimming()->alpha(), 0);
  EXPECT_EQ(popup->closed, 1);
  EXPECT_EQ(popup->group()->alpha, 0);
  EXPECT_FALSE(popup->group()->interactable);
  EXPECT_FALSE(popup->group()->blocksRaycasts);
}

TEST_F(PopupBaseTest, ClosingAnEarlierPopupLeavesBothOnTheStack) {
  CountingPopup* a = MakePopup();
  CountingPopup* b = MakePopup();
  a->SetView(true);
  b->SetView(true);
  // At this point b is on top, so closing a takes nothing off the stack. The later close of b
  // removes b alone, which leaves a as the top entry although it was closed first.
  a->SetView(false);
  EXPECT_EQ(ui_.registry->overlayCount(), 2);
  b->SetView(false);
  EXPECT_EQ(ui_.registry->overlayCount(), 1);
  EXPECT_TRUE(ui_.registry->IsOnTop(a));
}

TEST_F(PopupBaseTest, ACloseDuringTheOpeningRunsAlongsideIt) {
  CountingPopup* popup = MakePopup();
  Time::SetTimeScale(0);
  popup->SetView(true);
  Step(0.1f);  // the dimming is half way in
  popup->SetView(false);
  // The opening still ends at 0.5 s, while the close begun at 0.1 s ends at 0.1 + 0.3 + 0.2 = 0.6
  // s. The steps look at 0.45, 0.55 and 0.65 s, so each hook is seen on its own.
  Step(0.35f);
  EXPECT_EQ(popup->opened, 0) << "the opening was not cut short";
  Step(0.1f);
  EXPECT_EQ(popup->opened, 1);
  Step(0.1f);
  EXPECT_EQ(popup->closed, 1);
  EXPECT_FALSE(popup->group()->interactable);
  EXPECT_EQ(popup->dimming()->alpha(), 0);
}

// Reopened at any point of its closing (while the panel scales out, while the dimming fades
// out, in the same frame), a popup ends open and visible, and its next close still works.
TEST_F(PopupBaseTest, ReopenedWhileClosingItEndsOpenAndVisible) {
  const struct {
    bool withDimming;
    // With dimming, 0.1 s falls in the scaling and 0.4 s in the fade between 0.3 and 0.5 s.
    // Without it the closing lasts 0.3 s, and 0.15 s is half way.
    float reopenAfter;  // seconds into the closing
  } cases[] = {{true, 0.0f}, {true, 0.1f}, {true, 0.4f}, {false, 0.0f}, {false, 0.15f}};
  Time::SetTimeScale(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.withDimming ? "with" : "without") + " dimming, reopened after " +
                 std::to_string(c.reopenAfter) + " s");
    CountingPopup* popup = MakePopup(c.withDimming);
    popup->SetView(true);
    Step(0.6f);
    popup->SetView(false);
    Step(c.reopenAfter);
    popup->SetView(true);
    // Long enough for the abandoned closing to have ended too, had it kept running; its end would
    // have hidden the popup and counted a close.
    Step(1.0f);
    EXPECT_EQ(popup->closed, 0) << "the earlier close never finished";
    EXPECT_EQ(popup->opened, 2);
    EXPECT_EQ(popup->group()->alpha, 1);
    EXPECT_TRUE(popup->group()->interactable);
    EXPECT_TRUE(popup->group()->blocksRaycasts);
    EXPECT_EQ(popup->panel()->localScale(), Vector3::one());
    if (c.withDimming) {
      EXPECT_FLOAT_EQ(popup->dimming()->alpha(), 1);
    }
    EXPECT_TRUE(ui_.registry->IsOnTop(popup));

    popup->SetView(false);
    Step(1.0f);
    EXPECT_EQ(popup->closed, 1);
    EXPECT_EQ(popup->group()->alpha, 0);
    EXPECT_FALSE(popup->group()->blocksRaycasts);
    // Holds in every round because each popup is closed again before the next one is made.
    EXPECT_FALSE(ui_.registry->IsOverlayUiActive());
  }
}

TEST_F(PopupBaseTest, ButtonPunchSettlesBackOnGameTime) {
  CountingPopup* popup = MakePopup();
  auto* button = GameObject::CreateWith<ui::RectTransform>("Button", ui_.canvasTransform());
  Vector3 scale = button->transform()->localScale();
  Time::SetTimeScale(0);
  popup->ButtonPressed(button->transform());
  // The punch follows the game clock, unlike the popup's own animations, so this step must not
  // move it. Once time runs, 0.1 s catches it under way and 0.25 s finds it finished.
  Step(0.1f);
  EXPECT_EQ(button->transform()->localScale(), scale) << "stands still while paused";
  Time::SetTimeScale(1);
  Step(0.1f);
  EXPECT_NE(button->transform()->localScale(), scale);
  Step(0.15f);
  EXPECT_EQ(button->transform()->localScale(), scale);
}

}  // namespace
