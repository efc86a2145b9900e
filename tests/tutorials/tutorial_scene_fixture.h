#pragma once
// The whole first battle with its guided tutorials, the real shop rules, the real screen
// pointer overlay and the real popups, and a finger that does what the hand shows.
#include "battle/enemies/fence.h"
#include "battle/level/level_controller.h"
#include "battle/shop/card_priority.h"
#include "battle/supply/cart.h"
#include "battle/troops/outpost.h"
#include "battle/ui/battle_scene.h"
#include "core/ui/screen_point_indicator.h"
#include "engine/ui/screen.h"
#include "shop_scene_fixture.h"
#include "tutorials/battle_tutorials.h"
#include "tutorials/change_cart_direction_tutorial.h"
#include "tutorials/shop_close_to_fight_tutorial.h"
#include "tutorials/shop_item_tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/tutorial_screen.h"

class TutorialSceneFixture : public ShopSceneFixture {
 protected:
  void SetUp() override {
    ShopSceneFixture::SetUp();
    content_ = LoadShippedTutorialContent();
    ASSERT_EQ(content_.battle.size(), 6u);
    SetLevelTemplateAddition(
        [this](engine::GameObject& levelRoot) { BuildBattleTutorials(levelRoot, content_); });
  }
  void TearDown() override {
    SetLevelTemplateAddition(nullptr);
    ShopSceneFixture::TearDown();
  }

  template <class T>
  T* Tut(int ind) const {
    for (Tutorial* t : TutorialManager::Get()->FindTutorials())
      if (t->TutorialInd == ind) return dynamic_cast<T*>(t);
    return nullptr;
  }
  ShopItemTutorialCart* CartTut() const { return Tut<ShopItemTutorialCart>(2); }
  ChangeCartDirectionTutorial* DirectionTut() const { return Tut<ChangeCartDirectionTutorial>(3); }
  ShopItemTutorialOutpost* OutpostTut() const { return Tut<ShopItemTutorialOutpost>(4); }
  ShopItemTutorialTroop* TroopTut() const { return Tut<ShopItemTutorialTroop>(5); }
  ShopCloseToFightTutorial* FightTut() const { return Tut<ShopCloseToFightTutorial>(6); }
  ShopItemTutorialCart* PusherTut() const { return Tut<ShopItemTutorialCart>(7); }
  engine::Transform* Hand() const { return TutorialManager::Get()->HandT.get(); }
  ScreenPointIndicator* Overlay() const { return ScreenPointIndicator::Get(); }

  // The dimming is up (shown, or still fading out).
  bool Dimmed() const {
    engine::ui::Image* b = Overlay()->ActiveBlocker();
    return b && b->gameObject()->activeSelf();
  }
  // The hole's centre on screen.
  engine::Vector2 HoleOnScreen() const {
    return ScreenOf(Overlay()->blockerWithHoleImg->transform()->position());
  }
  engine::Vector2 HandOnScreen() const { return ScreenOf(Hand()->position()); }
  float HandScale() const { return Hand()->localScale().x; }
  bool Lifted(const engine::Transform* t) const {
    return t->parent() == Overlay()->floatingObjHolderRt.get();
  }

  // What a player does with the hand of a card tutorial: takes the card's picture and lets it
  // go with the icon (held a little above the finger) on the hole.
  void DragCardToHole(ShopItemTutorial* t) {
    InGameShopCard* card = t->shopCard();
    ASSERT_NE(card, nullptr);
    const float lift =
        InGameShopCard::kLift * static_cast<float>(engine::ui::Screen::height()) / 1920.0f;
    const engine::Vector2 drop = t->dropScreenPoint();
    DropAt(card, {drop.x, drop.y - lift});
    Step(0.4f);  // the icon flies there and the card is applied
  }
  // Steps in half seconds until `done` or `seconds` have passed.
  template <class F>
  bool StepUntil(F done, float seconds) {
    for (float t = 0; t < seconds; t += 0.5f) {
      if (done()) return true;
      Step(0.5f);
    }
    return done();
  }

  // The first shop up to the given tutorial pointing (each before it followed to its end).
  void PlayFirstShopUpTo(int ind) {
    WaitForTutorialShop();
    if (ind == 2) return;
    DragCardToHole(CartTut());
    Step(0.6f);
    if (ind == 3) return;
    FollowDirection();
    Step(0.6f);
    if (ind == 4) return;
    DragCardToHole(OutpostTut());
    Step(0.6f);
    if (ind == 5) return;
    DragCardToHole(TroopTut());
    Step(0.6f);
  }
  void WaitForTutorialShop() {
    Step(0.6f);
    ASSERT_TRUE(shop_->isOpen());
    Step(0.6f);
    ASSERT_EQ(CartTut()->step(), ShopItemTutorial::Step::Pointing);
  }
  void FollowDirection() {
    ChangeCartDirectionTutorial* t = DirectionTut();
    ASSERT_EQ(t->step(), ChangeCartDirectionTutorial::Step::PointingCart);
    Tap(HandOnScreen());
    Step(0.6f);
    ASSERT_EQ(t->step(), ChangeCartDirectionTutorial::Step::PointingToggle);
    Tap(HandOnScreen());
    Step(0.6f);
    ASSERT_EQ(t->step(), ChangeCartDirectionTutorial::Step::PointingClose);
    Tap(HandOnScreen());
    Step(0.4f);
  }

  bool GameplayFlag() const { return gm_->GetPlayerData().isGameplayTutorialFinished; }

  TutorialContent content_;
};
