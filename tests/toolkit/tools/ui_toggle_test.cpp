// The toolkit's two-state switch: knob, labels, colours and its event.
#include "toolkit/tools/ui_toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"

using engine::GameObject;
using engine::ui::RectTransform;

namespace {

// A complete switch with its parts. Declaration order matters: the world comes first, then the
// object, then the children and components that hang on it. The raised vector keeps the value of
// each event in order.
struct ToggleFixture {
  engine::World world;
  GameObject* go = GameObject::CreateWith<RectTransform>("Toggle");
  engine::ui::Button* button = go->AddComponent<engine::ui::Button>();
  engine::ui::Image* bg = go->AddComponent<engine::ui::Image>();
  RectTransform* knob = static_cast<RectTransform*>(
      GameObject::CreateWith<RectTransform>("Knob", go->transform())->transform());
  engine::ui::Text* on = GameObject::CreateWith<RectTransform>("On", go->transform())
                             ->AddComponent<engine::ui::Text>();
  engine::ui::Text* off = GameObject::CreateWith<RectTransform>("Off", go->transform())
                              ->AddComponent<engine::ui::Text>();
  Tools::UIToggle* toggle = go->AddComponent<Tools::UIToggle>();
  std::vector<bool> raised;
  ToggleFixture() {
    toggle->actionButton = button;
    toggle->transitionType = Tools::UIToggle::TransitionType::BarSlide;
    toggle->bg = bg;
    toggle->nobRect = knob;
    toggle->onText = on;
    toggle->offText = off;
    // The lambda holds this, so the fixture has to stay where it was built for as long as the
    // toggle can raise events.
    toggle->SubscribeOnToggleEvent([this](bool v) { raised.push_back(v); });
    world.StepFrames(1);  // started: the button is bound
  }
};

TEST(UIToggle, StatesAreDrawnOnRealTimeAndRaisedOnlyWhenAsked) {
  ToggleFixture f;
  // With game time stopped, the knob and colours can reach their ends only if the tweens run on
  // real time.
  engine::Time::SetTimeScale(0);
  // The second argument decides whether the event is raised; false changes the state silently, so
  // the vector stays empty below.
  f.toggle->SetToggleState(true, false);
  f.world.StepSeconds(0.25f);
  EXPECT_TRUE(f.toggle->IsOn());
  EXPECT_FLOAT_EQ(f.knob->anchoredPosition().x, 50);
  EXPECT_TRUE(f.on->gameObject()->activeSelf());
  EXPECT_FALSE(f.off->gameObject()->activeSelf());
  EXPECT_EQ(f.bg->color(), f.toggle->activeBgColor);
  EXPECT_TRUE(f.raised.empty());

  f.button->Press();  // Toggle: off, raised
  f.world.StepSeconds(0.25f);
  EXPECT_FALSE(f.toggle->IsOn());
  EXPECT_FLOAT_EQ(f.knob->anchoredPosition().x, -50);
  EXPECT_EQ(f.off->color(), f.toggle->inactiveTextColor);
  EXPECT_EQ(f.bg->color(), f.toggle->inactiveBgColor);
  EXPECT_EQ(f.raised, std::vector<bool>{false});

  // Two quick flips: the newest tweens write last, so the end matches the final state.
  f.toggle->Toggle();
  // Two frames leave the first flip's tweens unfinished, so the second flip starts while they
  // still run.
  f.world.StepFrames(2);
  f.toggle->Toggle();
  f.world.StepSeconds(0.3f);
  EXPECT_FALSE(f.toggle->IsOn());
  EXPECT_FLOAT_EQ(f.knob->anchoredPosition().x, -50);
  EXPECT_EQ(f.bg->color(), f.toggle->inactiveBgColor);
  // Each flip raises its event even if its animation is cut short: false from the press, then true
  // and false.
  EXPECT_EQ(f.raised, (std::vector<bool>{false, true, false}));
  // The time scale is global and would otherwise stay at zero for later tests.
  engine::Time::SetTimeScale(1);
}

TEST(UIToggle, SpriteSwapShowsTheStatesPicture) {
  ToggleFixture f;
  // The type is changed after start-up, so the toggle must read it at each state change.
  f.toggle->transitionType = Tools::UIToggle::TransitionType::SpriteSwap;
  auto onPicture = std::make_shared<engine::Sprite>();
  auto offPicture = std::make_shared<engine::Sprite>();
  f.toggle->activeSprite = onPicture;
  f.toggle->inactiveSprite = offPicture;
  f.toggle->SetToggleState(true, true);
  // No frame is stepped: a sprite swap takes effect inside the call.
  EXPECT_EQ(f.bg->sprite(), onPicture);
  f.toggle->SetToggleState(false, false);
  EXPECT_EQ(f.bg->sprite(), offPicture);
  EXPECT_EQ(f.raised, std::vector<bool>{true});
}

}  // namespace
