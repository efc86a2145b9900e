// The toolkit's animated views and panel fades: real time for views (they animate while the
// game is paused), game time for the panel fades.
#include "toolkit/tools/ui_view.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/tools/animation_manager.h"

using engine::GameObject;
using engine::Time;
using engine::ui::CanvasGroup;
using engine::ui::RectTransform;
using Type = Tools::UIView::HolderAnimationType;

namespace {

// Stops game time for a scope. The destructor sets the scale to 1 and not to its earlier value, so
// two of these must not be nested.
struct Paused {
  Paused() { Time::SetTimeScale(0); }
  ~Paused() { Time::SetTimeScale(1); }
};

// A view whose panel starts out hidden: inactive and with alpha 0. The view sits on an object of
// its own, so deactivating the panel does not deactivate the view.
struct ViewFixture {
  engine::World world;
  GameObject* panel = GameObject::CreateWith<RectTransform>("Panel");
  RectTransform* holder = static_cast<RectTransform*>(panel->transform());
  Tools::UIView* view = GameObject::Create("View")->AddComponent<Tools::UIView>();
  ViewFixture() {
    view->SetMainPanel(panel);
    panel->AddComponent<CanvasGroup>()->alpha = 0;  // hidden, as authored
    panel->SetActive(false);
  }
  CanvasGroup* group() const { return panel->GetComponent<CanvasGroup>(); }
};

TEST(UIView, EachEntranceRunsOnRealTimeWhileTheGameIsPaused) {
  // The start and scale fields describe the pose right after Show, before time has moved.
  struct Case {
    Type type;
    engine::Vector2 start;
    float scale;
  };
  const Case cases[] = {{Type::Scale, {0, 0}, 1.1f},
                        {Type::SlideLeft, {-300, 0}, 1},
                        {Type::SlideRight, {300, 0}, 1},
                        {Type::SliderTop, {0, 300}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    ViewFixture f;
    Paused paused;
    f.view->inAnimation.HolderAnimationType = c.type;
    f.view->Show();
    EXPECT_TRUE(f.panel->activeSelf());
    // Show applies the starting pose itself; if it waited for the next frame, the panel could
    // appear at its resting place first.
    EXPECT_EQ(f.holder->anchoredPosition(), c.start);
    EXPECT_FLOAT_EQ(f.holder->localScale().x, c.scale);
    // After 0.15 s the fade must be under way but unfinished; at 0.35 s in all, the pose and alpha
    // must have reached their ends.
    f.world.StepSeconds(0.15f);
    EXPECT_GT(f.group()->alpha, 0.2f);
    EXPECT_LT(f.group()->alpha, 1);
    f.world.StepSeconds(0.2f);
    EXPECT_EQ(f.holder->anchoredPosition(), engine::Vector2(0, 0));
    EXPECT_FLOAT_EQ(f.holder->localScale().x, 1);
    EXPECT_FLOAT_EQ(f.group()->alpha, 1);
  }
}

TEST(UIView, HideAtOnceThenShowFadesFromNothing) {
  ViewFixture f;
  f.view->Show();
  f.world.StepSeconds(0.4f);
  f.view->Hide(false);
  EXPECT_FALSE(f.panel->activeSelf());
  // Alpha has to be reset along with the deactivation. Left at 1, it would make the next entrance
  // begin fully visible instead of fading in.
  EXPECT_FLOAT_EQ(f.group()->alpha, 0);
  f.view->Hide(true);  // already hidden: nothing
  EXPECT_FALSE(f.panel->activeSelf());
  f.view->Show();
  f.world.StepFrames(1);
  EXPECT_LT(f.group()->alpha, 0.2f);
  f.world.StepSeconds(0.4f);
  EXPECT_FLOAT_EQ(f.group()->alpha, 1);
}

TEST(UIView, ShowDuringAnAnimatedHideEndsShownInFull) {
  ViewFixture f;
  f.view->Show();
  f.world.StepSeconds(0.4f);
  f.view->Hide(true);
  f.world.StepSeconds(0.1f);
  EXPECT_TRUE(f.panel->activeSelf()) << "the panel stays until its fade has ended";
  // This Show interrupts the exit after 0.1 s. The exit's ending must then no longer deactivate
  // the panel, which the checks after a further 0.4 s would reveal.
  f.view->Show();
  EXPECT_TRUE(f.panel->activeSelf());
  f.world.StepSeconds(0.4f);
  EXPECT_TRUE(f.panel->activeSelf());
  EXPECT_FLOAT_EQ(f.group()->alpha, 1);
  EXPECT_FLOAT_EQ(f.holder->localScale().x, 1);
}

// An exit leaves the holder moved or scaled, and an entrance of another kind animates a different
// property. Unless Show first restores the resting pose, that leftover would remain.
TEST(UIView, AnEntranceOfAnotherKindPutsBackWhatTheExitMoved) {
  struct Case {
    Type out, in;
  };
  const Case cases[] = {{Type::SlideLeft, Type::Scale},
                        {Type::Scale, Type::SlideRight},
                        {Type::SliderTop, Type::SlideLeft}};
  for (const Case& c : cases) {
    // Packs both kinds into one number for failure messages: the exit in the tens, the entrance in
    // the units.
    SCOPED_TRACE(static_cast<int>(c.out) * 10 + static_cast<int>(c.in));
    ViewFixture f;
    // A resting place other than the origin tells restoring the authored position apart from
    // merely resetting it to zero.
    f.holder->SetAnchoredPosition({0, 40});
    f.view->outAnimation.HolderAnimationType = c.out;
    f.view->inAnimation.HolderAnimationType = c.in;
    f.view->Show();
    f.world.StepSeconds(0.4f);
    f.view->Hide(true);
    f.world.StepSeconds(0.4f);
    ASSERT_FALSE(f.panel->activeSelf());
    f.view->Show();
    f.world.StepSeconds(0.4f);
    EXPECT_EQ(f.holder->anchoredPosition(), engine::Vector2(0, 40));
    EXPECT_FLOAT_EQ(f.holder->localScale().x, 1);
  }
}

TEST(AnimationManager, PanelFadesTakeAThirdOfASecondOfGameTime) {
  engine::World world;
  GameObject* panel = GameObject::CreateWith<RectTransform>("Panel");
  GameObject* content = GameObject::CreateWith<RectTransform>("Content", panel->transform());
  int done = 0;
  Tools::AnimationManager::FadePanelView(panel, content->transform(), true, -1, [&] { ++done; });
  // The panel was created without a CanvasGroup, so the one found here was added by the fade call.
  auto* group = panel->GetComponent<CanvasGroup>();
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_FLOAT_EQ(content->transform()->localScale().x, 0.8f);
  {
    Paused paused;
    world.StepSeconds(1);
    EXPECT_FLOAT_EQ(group->alpha, 0) << "stalls while the game is paused";
  }
  // The paused second counts for nothing, so game time now stands at 0.25 s, short of a third. The
  // next 0.1 s brings it to 0.35 s and past the end.
  world.StepSeconds(0.25f);
  EXPECT_EQ(done, 0);
  world.StepSeconds(0.1f);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_FLOAT_EQ(content->transform()->localScale().x, 1);

  Tools::AnimationManager::FadeObjectView(panel, false, -1, [&] { ++done; });
  world.StepSeconds(0.35f);
  // The counter is shared by both fades, so two means that each callback has run once.
  EXPECT_EQ(done, 2);
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
