/*
 * Runs two kinds of toast through a headless world and checks text, position and visibility at
 * chosen moments. The first kind is built by the fixture for its tests: its holder slides from
 * -450 to 0, stays for the asked duration and is then hidden. The second raises a text from 200 to
 * 300 while fading it out. One test of each kind sets the time scale to 0 first, so both must move
 * on real time.
 */
#include "core/ui/toast_message_manager.h"

#include <gtest/gtest.h>

#include "core/ui/toast_message_manager_v2.h"
#include "core/ui/ui_builders.h"
#include "engine/scene/prefab.h"
#include "engine/time/time.h"
#include "tests/core/ui/ui_fixture.h"

using namespace engine;

namespace {

class ToastTest : public ::testing::Test {
 protected:
  // ui_ is a member and so already constructed here, which gives the toast a canvas to hang on.
  void SetUp() override { toast_ = BuildToastMessageManager(ui_.canvasTransform()); }
  bool shown() const { return toast_->holderRect->gameObject()->activeSelf(); }
  float y() const { return toast_->holderRect->anchoredPosition().y; }

  UiFixture ui_;
  ToastMessageManager* toast_ = nullptr;
};

TEST_F(ToastTest, SlidesInAndHidesAfterItsDurationOnRealTime) {
  EXPECT_EQ(ToastMessageManager::GetInstance(), toast_);
  EXPECT_FALSE(shown());
  Time::SetTimeScale(0);
  toast_->ShowToastMessage("Not enough coins", 2);
  EXPECT_TRUE(shown());
  EXPECT_EQ(toast_->toastMessageText->text(), "Not enough coins");
  EXPECT_EQ(y(), -450);
  ui_.world.StepSeconds(0.21f);
  EXPECT_EQ(y(), 0);
  // The duration does not include the slide: the toast is still up at 0.21 + 1.9 = 2.11 s and gone
  // at 2.26 s.
  ui_.world.StepSeconds(1.9f);
  EXPECT_TRUE(shown());
  ui_.world.StepSeconds(0.15f);
  EXPECT_FALSE(shown());
}

TEST_F(ToastTest, ANewToastReplacesTheOneOnScreen) {
  toast_->ShowToastMessage("first", 2);
  ui_.world.StepSeconds(1.0f);
  toast_->ShowToastMessage("second", 2);
  EXPECT_EQ(toast_->toastMessageText->text(), "second");
  EXPECT_EQ(y(), -450);
  // The first toast would be 2.5 s old here, the second is only 1.5 s old; it goes by 2.25 s. A
  // hide left over from the first would fail the next check.
  ui_.world.StepSeconds(1.5f);  // past the first one's end
  EXPECT_TRUE(shown());
  ui_.world.StepSeconds(0.75f);
  EXPECT_FALSE(shown());
}

TEST_F(ToastTest, ASecondServiceDestroysItsObject) {
  Ref<GameObject> copy(GameObject::Create("Toast copy"));
  // The extra component destroys its own object while being added, so the Ref reads false without
  // a world step.
  copy->AddComponent<ToastMessageManager>();
  EXPECT_FALSE(copy);
  EXPECT_EQ(ToastMessageManager::GetInstance(), toast_);
}

TEST(ToastV2, RisesAndFadesOutAndStaysActive) {
  UiFixture ui;
  GameObject* textGo = GameObject::CreateWith<ui::RectTransform>("Text", ui.canvasTransform());
  auto* text = textGo->AddComponent<ui::Text>();
  // The text is assigned inside the builder because creating the instance already hides it.
  Prefab holder("ToastV2", [text](GameObject& g) {
    g.AddComponent<ToastMessageManagerV2>()->toastMessageText = text;
  });
  Instantiate(holder);
  EXPECT_FALSE(textGo->activeSelf()) << "hidden when created";
  ASSERT_NE(ToastMessageManagerV2::Get(), nullptr);
  Time::SetTimeScale(0);
  ToastMessageManagerV2::Get()->ShowToastMessage("saved");
  EXPECT_TRUE(textGo->activeSelf());
  EXPECT_EQ(text->rectTransform()->anchoredPosition(), Vector2(0, 200));
  ui.world.StepSeconds(0.85f);
  EXPECT_EQ(text->rectTransform()->anchoredPosition(), Vector2(0, 300));
  EXPECT_EQ(text->alpha(), 0);
  EXPECT_TRUE(textGo->activeSelf());
}

}  // namespace
