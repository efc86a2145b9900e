// The first battle's guided tutorials in the whole battle scene, followed by a finger on a fake
// real clock while the shop holds the game at time scale 0: the set-ups and the first offer,
// every step in order with its dimming, hole, lifted objects and hand, the gameplay flag saved at
// the last one, and one regression test per way a player could be left stuck.
#include <cmath>

#include "battle/shop/missing_item_warning_popup.h"
#include "tutorial_scene_fixture.h"

namespace {

using Data = InGameShopCardTypeData;
using Kind = IN_GAME_SHOP_CARD_TYPE;

class BattleTutorialsTest : public TutorialSceneFixture {
 protected:
  void SetUp() override {
    TutorialSceneFixture::SetUp();
    OpenBattle(540, 960, /*draw=*/false);
  }
  static float Distance(engine::Vector2 a, engine::Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
  }
  int Carts() const { return static_cast<int>(level_->cartController->GetAllCarts().size()); }
  int Bought() const {
    int n = 0;
    for (Outpost* o : level_->GetAllOutposts()) n += o->IsPurchased() ? 1 : 0;
    return n;
  }
  Cart* First() const { return level_->cartController->GetAllCarts()[0].get(); }
  engine::ui::Button* Ok() const {
    return level_->cartDirectionOkBtnT->GetComponent<engine::ui::Button>();
  }
  bool WaitForNextShop(float seconds = 120) {
    return StepUntil([this] { return !shop_->isOpen(); }, 5) &&
           StepUntil([this] { return shop_->isOpen(); }, seconds);
  }
};

TEST_F(BattleTutorialsTest, EveryStepInOrderThenTheFlagIsSaved) {
  // The set-ups at the level's start: no cart, no bought outpost, 35 more shop coins.
  EXPECT_EQ(Carts(), 0);
  EXPECT_EQ(Bought(), 0);
  EXPECT_EQ(TutorialManager::Get()->lastTutorialInd(), 7);
  Step(0.6f);
  ASSERT_TRUE(shop_->isOpen());
  const auto& offer = InGameShop::CardPriority::ShopCardData;
  ASSERT_TRUE(offer[0] && offer[1] && offer[2]);
  EXPECT_EQ(offer[0]->CardType, Kind::UNIT_CARD);
  EXPECT_EQ(offer[1]->CardType, Kind::CART_CARD);
  EXPECT_EQ(offer[2]->CardType, Kind::UTILITY_CARD);
  EXPECT_EQ(ui_->ShopCoin(), 100 + 15 + 20);

  // Add a cart: 0.5 s after the shop opens, the hole at the fence, the card lifted, the hand
  // dragging from the card to the hole.
  ShopItemTutorialCart* cartTut = CartTut();
  EXPECT_EQ(cartTut->step(), ShopItemTutorial::Step::Scheduled);
  EXPECT_FALSE(Dimmed());
  Step(0.6f);
  ASSERT_EQ(cartTut->step(), ShopItemTutorial::Step::Pointing);
  EXPECT_TRUE(Dimmed());
  EXPECT_LT(Distance(HoleOnScreen(), ScreenOf(level_->Fence()->transform()->position())), 2);
  EXPECT_EQ(cartTut->shopCard()->CardData.get(), offer[1].get());
  EXPECT_TRUE(Lifted(cartTut->shopCard()->transform()));
  EXPECT_TRUE(Lifted(Hand()));
  EXPECT_FLOAT_EQ(HandScale(), 1);
  EXPECT_TRUE(TutorialCaption::Get()->shown());
  EXPECT_EQ(TutorialCaption::Get()->text(), content_.battle[0].texts[0]);
  DragCardToHole(cartTut);
  EXPECT_TRUE(cartTut->IsTutorialShowed());
  EXPECT_EQ(Carts(), 1);
  EXPECT_FALSE(Lifted(cartTut->shopCard()->transform()));
  EXPECT_FALSE(GameplayFlag());

  // Turn the cart round: the hole over the cart, which takes the tap through it.
  ChangeCartDirectionTutorial* dir = DirectionTut();
  Step(0.6f);
  ASSERT_EQ(dir->step(), ChangeCartDirectionTutorial::Step::PointingCart);
  EXPECT_EQ(dir->cart(), First());
  EXPECT_LT(Distance(HoleOnScreen(), ScreenOf(First())), 2);
  EXPECT_LT(Distance(HandOnScreen(), ScreenOf(First())), 2);
  Tap(HandOnScreen());
  EXPECT_TRUE(level_->cartDirectionPopupShown());
  // The close button is locked from the tap on, so OK in the gap cannot close the popup.
  EXPECT_FALSE(Ok()->IsInteractable());
  Tap(ScreenOf(Ok()));
  EXPECT_TRUE(level_->cartDirectionPopupShown());
  Step(0.6f);
  ASSERT_EQ(dir->step(), ChangeCartDirectionTutorial::Step::PointingToggle);
  EXPECT_EQ(Hand()->parent(), level_->cartDirectionToggle_antiClockwise->transform());
  EXPECT_FALSE(Ok()->IsInteractable());
  Tap(HandOnScreen());
  EXPECT_FALSE(First()->movingForward);
  Step(0.6f);
  ASSERT_EQ(dir->step(), ChangeCartDirectionTutorial::Step::PointingClose);
  EXPECT_EQ(Hand()->parent(), level_->cartDirectionOkBtnT.get());
  EXPECT_FALSE(level_->cartDirectionToggle_clockwise->IsInteractable());
  EXPECT_TRUE(Ok()->IsInteractable());
  Tap(ScreenOf(level_->cartDirectionToggle_clockwise.get()));
  EXPECT_FALSE(First()->movingForward);  // locked
  Tap(HandOnScreen());
  EXPECT_FALSE(level_->cartDirectionPopupShown());
  EXPECT_TRUE(level_->cartDirectionToggle_clockwise->IsInteractable());
  EXPECT_FALSE(dir->IsTutorialShowed());
  Step(0.4f);
  EXPECT_TRUE(dir->IsTutorialShowed());

  // Take an outpost: the first free one.
  ShopItemTutorialOutpost* postTut = OutpostTut();
  Step(0.6f);
  ASSERT_EQ(postTut->step(), ShopItemTutorial::Step::Pointing);
  Outpost* first = level_->GetAllOutposts()[0];
  EXPECT_LT(Distance(postTut->dropScreenPoint(), ScreenOf(first)), 1);
  DragCardToHole(postTut);
  EXPECT_TRUE(first->IsPurchased());
  EXPECT_TRUE(postTut->IsTutorialShowed());

  // A troop onto it.
  ShopItemTutorialTroop* troopTut = TroopTut();
  Step(0.6f);
  ASSERT_EQ(troopTut->step(), ShopItemTutorial::Step::Pointing);
  EXPECT_LT(Distance(troopTut->dropScreenPoint(), ScreenOf(first)), 1);
  DragCardToHole(troopTut);
  EXPECT_TRUE(first->IsAnyTroopAssigned());

  // Fight: the button lifted with the hand; the tap closes the shop and ends the tutorial.
  ShopCloseToFightTutorial* fight = FightTut();
  Step(0.6f);
  ASSERT_EQ(fight->step(), ShopCloseToFightTutorial::Step::Pointing);
  EXPECT_TRUE(Lifted(shop_->fightButton->transform()));
  EXPECT_LT(Distance(HoleOnScreen(), ScreenOf(shop_->fightButton.get())), 2);
  Tap(HandOnScreen());
  EXPECT_FALSE(Lifted(shop_->fightButton->transform()));
  Step(0.4f);
  EXPECT_TRUE(fight->IsTutorialShowed());
  EXPECT_FALSE(shop_->isOpen());
  EXPECT_FALSE(GameplayFlag());
  Step(0.3f);
  EXPECT_FALSE(Dimmed());
  EXPECT_GT(engine::Time::timeScale(), 0);

  // The second shop offers troop, pusher, troop; the pusher goes onto the cart, and that last
  // tutorial saves the gameplay tutorial.
  ASSERT_TRUE(WaitForNextShop());
  EXPECT_EQ(offer[0]->CardType, Kind::UNIT_CARD);
  EXPECT_EQ(offer[1]->CardType, Kind::CART_CARD);
  EXPECT_EQ(offer[2]->CardType, Kind::UNIT_CARD);
  ShopItemTutorialCart* pusher = PusherTut();
  // The hand waits for the cart to reach its parking slot, which takes longer from some points
  // of the track than from others.
  ASSERT_TRUE(
      StepUntil([pusher] { return pusher->step() == ShopItemTutorial::Step::Pointing; }, 3));
  EXPECT_EQ(pusher->shopCard()->CardData.get(), offer[1].get());
  EXPECT_LT(Distance(pusher->dropScreenPoint(), ScreenOf(First())), 1);
  const int pushers = First()->pusherCount();
  DragCardToHole(pusher);
  EXPECT_EQ(First()->pusherCount(), pushers + 1);
  EXPECT_TRUE(GameplayFlag());
  Step(0.3f);
  EXPECT_FALSE(Dimmed());
  EXPECT_FALSE(TutorialCaption::Get()->shown());
}

// A finger that copies the hand exactly (down where the drag starts, up where it ends) buys
// every card the tutorials point at: the hand ends where the icon, held above the finger, lies
// on the target, not with its fingertip on the target.
TEST_F(BattleTutorialsTest, CopyingTheHandsDragBuysEachCard) {
  auto follow = [this](ShopItemTutorial* t) {
    ASSERT_NE(t, nullptr);
    Step(0.6f);
    ASSERT_EQ(t->step(), ShopItemTutorial::Step::Pointing);
    const engine::Vector2 from = ScreenOf(t->handDragStart());
    const engine::Vector2 to = ScreenOf(t->handDragEnd());
    DragTo(from, to);
    EXPECT_NE(t->shopCard()->lastSnappedDroppable(), nullptr) << "snapped under the hand's end";
    Release(to);
    Step(0.4f);
    EXPECT_TRUE(t->IsTutorialShowed());
  };
  Step(0.6f);
  ASSERT_TRUE(shop_->isOpen());
  const int carts = Carts();
  follow(CartTut());
  EXPECT_EQ(Carts(), carts + 1);
  Step(0.6f);
  FollowDirection();
  follow(OutpostTut());
  EXPECT_TRUE(level_->GetAllOutposts()[0]->IsPurchased());
  follow(TroopTut());
  EXPECT_TRUE(level_->GetAllOutposts()[0]->IsAnyTroopAssigned());
}

TEST_F(BattleTutorialsTest, AReleaseAwayFromEveryTargetLoopsTheHandAgain) {
  WaitForTutorialShop();
  ShopItemTutorialCart* t = CartTut();
  InGameShopCard* card = t->shopCard();
  const engine::Vector2 icon = ScreenOf(card->iconRt.get());
  DragTo(icon, {icon.x + 30, icon.y + 120});
  Step(0.3f);
  EXPECT_NEAR(HandScale(), 0, 1e-4);  // hidden while the card is held
  Release({icon.x + 30, icon.y + 120});
  Step(0.05f);
  EXPECT_FLOAT_EQ(HandScale(), 1);
  const engine::Vector3 d = Hand()->position() - t->handDragStart();
  EXPECT_LT(std::hypot(d.x, d.y), 0.2f);
  Step(0.5f);
  EXPECT_EQ(t->step(), ShopItemTutorial::Step::Pointing);
  EXPECT_TRUE(Dimmed());
}

TEST_F(BattleTutorialsTest, AShopThatClosesUnderATutorialLeavesNothingDimmed) {
  WaitForTutorialShop();
  InGameShopCard* card = CartTut()->shopCard();
  shop_->CloseShop();
  Step(0.3f);
  EXPECT_FALSE(Dimmed());
  EXPECT_EQ(card->transform()->parent(), shop_->cardHolderT.get());
  EXPECT_NEAR(HandScale(), 0, 1e-4);
  EXPECT_FALSE(TutorialCaption::Get()->shown());
  EXPECT_EQ(CartTut()->step(), ShopItemTutorial::Step::Waiting);
  // The shop's next opening with the card on offer starts it again.
  shop_->Show();
  Step(0.6f);
  EXPECT_EQ(CartTut()->step(), ShopItemTutorial::Step::Pointing);
}

TEST_F(BattleTutorialsTest, ACardGoneOrTooDearInTheGapWaitsForTheNextShop) {
  Step(0.6f);
  ASSERT_EQ(CartTut()->step(), ShopItemTutorial::Step::Scheduled);
  // A redraw without the kind: the card is no longer on offer when the half second ends.
  auto other = std::make_shared<InGameShopCardTypeUtilityData>(
      Data::UtilityCardDataType::AddOutpost, InGameShop::ShopItemPrice_Outpost);
  shop_->Cards()[1]->SetView(true, other);
  InGameShop::CardPriority::ShopCardData[1] = other;
  Step(0.6f);
  EXPECT_EQ(CartTut()->step(), ShopItemTutorial::Step::Waiting);
  EXPECT_FALSE(Dimmed());
  // A redraw does not start it; too few coins for the card do not either.
  shop_->Cards()[1]->SetView(
      true, InGameShop::CardPriority::ShopCardData[1] =
                std::make_shared<InGameShopCardTypeCartData>(Data::CartCardDataType::AddCart, 15));
  ui_->AddShopCoin(5 - ui_->ShopCoin());
  CartTut()->OnShopAppeared();
  Step(0.6f);
  EXPECT_EQ(CartTut()->step(), ShopItemTutorial::Step::Waiting);
  EXPECT_FALSE(Dimmed());
  ui_->AddShopCoin(50);
  CartTut()->OnShopAppeared();
  Step(0.6f);
  EXPECT_EQ(CartTut()->step(), ShopItemTutorial::Step::Pointing);
}

TEST_F(BattleTutorialsTest, ATroopCardPointsAtTheFirstOutpostThatTakesIt) {
  WaitForTutorialShop();
  ShopItemTutorialTroop* t = TroopTut();
  // No bought outpost: nowhere to drop a troop, so it could not start.
  EXPECT_EQ(t->GetShopCardData(), nullptr);
  EXPECT_FALSE(t->GetCardDroppableScreenPos());
  std::vector<Outpost*> posts = level_->GetAllOutposts();
  const auto* unit = dynamic_cast<const InGameShopCardTypeUnitData*>(
      InGameShop::CardPriority::ShopCardData[0].get());
  ASSERT_NE(unit, nullptr);
  // Outpost 0 holds another kind, outpost 2 is free: the hand goes to outpost 2.
  posts[0]->PurchaseOutpost();
  UNIT_TYPE other = unit->unitType == UNIT_TYPE::MILITARY ? UNIT_TYPE::NINJA : UNIT_TYPE::MILITARY;
  posts[0]->AddNewTroopUnit(other);
  EXPECT_EQ(t->GetShopCardData(), nullptr);
  posts[2]->PurchaseOutpost();
  EXPECT_EQ(t->GetShopCardData(), unit);
  EXPECT_EQ(t->GetOutpost(unit), posts[2]);
  EXPECT_LT(Distance(*t->GetCardDroppableScreenPos(), ScreenOf(posts[2])), 1);
  // Two matching cards: the lower position wins.
  auto second = std::make_shared<InGameShopCardTypeUnitData>(unit->unitType,
                                                             Data::UnitCardDataType::AddUnit, 15);
  InGameShop::CardPriority::ShopCardData[2] = second;
  EXPECT_EQ(t->GetShopCardData(), unit);
}

TEST_F(BattleTutorialsTest, NoCartToPointAtWaitsForTheNextShop) {
  WaitForTutorialShop();
  DragCardToHole(CartTut());
  level_->cartController->RemoveAllCarts();  // the cart is gone in the gap
  Step(0.6f);
  EXPECT_EQ(DirectionTut()->step(), ChangeCartDirectionTutorial::Step::Waiting);
  EXPECT_FALSE(DirectionTut()->isTutorialStarted());
  EXPECT_FALSE(Dimmed());
}

TEST_F(BattleTutorialsTest, ShopClosingWhileTurningTheCartUnlocksEverything) {
  PlayFirstShopUpTo(3);
  Tap(HandOnScreen());
  Step(0.6f);
  ASSERT_EQ(DirectionTut()->step(), ChangeCartDirectionTutorial::Step::PointingToggle);
  shop_->CloseShop();
  Step(0.5f);
  EXPECT_FALSE(level_->cartDirectionPopupShown());
  EXPECT_TRUE(Ok()->IsInteractable());
  EXPECT_TRUE(level_->cartDirectionToggle_clockwise->IsInteractable());
  EXPECT_NE(Hand()->parent(), level_->cartDirectionToggle_antiClockwise->transform());
  EXPECT_FALSE(Dimmed());
  EXPECT_EQ(DirectionTut()->step(), ChangeCartDirectionTutorial::Step::Waiting);
}

TEST_F(BattleTutorialsTest, FightEndsTheTutorialEvenBehindTheMissingItemWarning) {
  PlayFirstShopUpTo(6);
  ASSERT_EQ(FightTut()->step(), ShopCloseToFightTutorial::Step::Pointing);
  level_->GetAllOutposts()[0]->RemoveTroopUnit();
  Tap(HandOnScreen());
  Step(0.6f);
  EXPECT_TRUE(ui_->missingItemWarningPopup->wantsOpen());
  EXPECT_TRUE(shop_->isOpen());
  EXPECT_TRUE(FightTut()->IsTutorialShowed());
  EXPECT_FALSE(Dimmed());
}

TEST_F(BattleTutorialsTest, FightInTheGapBeforeTheFightTutorial) {
  PlayFirstShopUpTo(5);
  DragCardToHole(TroopTut());
  // Fight in the half second before the fight tutorial points.
  shop_->FightButtonPressed();
  Step(0.8f);
  EXPECT_FALSE(shop_->isOpen());
  EXPECT_EQ(FightTut()->step(), ShopCloseToFightTutorial::Step::Waiting);
  EXPECT_FALSE(Dimmed());
  EXPECT_FALSE(Lifted(shop_->fightButton->transform()));
  EXPECT_GT(engine::Time::timeScale(), 0);
  // It points at the next shop's Fight, on screen at full size.
  ASSERT_TRUE(WaitForNextShop());
  Step(0.6f);
  EXPECT_EQ(FightTut()->step(), ShopCloseToFightTutorial::Step::Pointing);
  EXPECT_TRUE(TutorialScreen::IsShownFullSize(shop_->panelBgT.get()));
}

}  // namespace
