// The shop in the battle scene, driven by a finger: opening and closing with the time scale,
// status and events in order and one close only; the redraw's price; the missing-item order;
// cards dragged onto their targets, paid once, never beyond the balance.
#include <algorithm>

#include "battle/level/item_remove_confirmation.h"
#include "battle/shop/droppable.h"
#include "battle/shop/missing_item_warning_popup.h"
#include "battle/supply/track.h"
#include "core/ui/toast_message_manager.h"
#include "shop_scene_fixture.h"

namespace {

using Data = InGameShopCardTypeData;

// Plays the shop on a 540 by 960 scene that SetUp builds for each test without painting it. Apart
// from the snapping test, which is plain arithmetic, a test first calls WaitForShop, then sets the
// balance and puts known cards or troops in place where the random offer would otherwise decide
// the outcome. Touches and stepped frames drive the cards, and the checks read the coins, the
// static offer in CardPriority, the outposts and the time scale. Waits matter: a check before a
// Step often looks at a close or a purchase still under way, and one after it at the result.
class ShopTest : public ShopSceneFixture {
 protected:
  void SetUp() override {
    ShopSceneFixture::SetUp();
    // FingerFor counts on this size, since its offset of 10 px is worked out for it; another size
    // needs another offset.
    OpenBattle(540, 960, /*draw=*/false);
  }
  // Gives an empty string when there is no manager or its holder is hidden, so the text of a toast
  // that has already gone is not taken for one on display.
  std::string Toast() const {
    ToastMessageManager* t = ToastMessageManager::GetInstance();
    return t && t->holderRect->gameObject()->activeSelf() ? t->toastMessageText->text() : "";
  }
  // Reaches an exact balance by adding the difference, which may be negative: from 40 coins,
  // SetBalance(15) adds -25. What the battle handed out before does not matter.
  void SetBalance(int coins) { ui_->AddShopCoin(coins - ui_->ShopCoin()); }
  // Walks the level afresh at each call, in the order of GetAllOutposts, so the answer follows
  // purchases made since. A test that takes posts away again has to keep its own earlier copy.
  std::vector<Outpost*> Bought() const {
    std::vector<Outpost*> out;
    for (Outpost* o : level_->GetAllOutposts())
      if (o->IsPurchased()) out.push_back(o);
    return out;
  }
  void Give(InGameShopCard* card, std::shared_ptr<Data> data) {
    card->SetView(true, std::move(data));
    // Gives the new view some frames before a test reads the icon's position and presses on it.
    Step(0.3f);
  }
  static std::shared_ptr<Data> UnitCard(UNIT_TYPE type, int cost = 15) {
    return std::make_shared<InGameShopCardTypeUnitData>(type, Data::UnitCardDataType::AddUnit,
                                                        cost);
  }
  // The finger that puts the card's icon on a world point.
  engine::Vector2 FingerFor(engine::Vector3 world) const {
    // Screen y grows upward, so a finger below the icon has the smaller y: for a target at (270,
    // 480) it goes to (270, 470).
    engine::Vector2 s = ScreenOf(world);
    return {s.x, s.y - 10};  // the icon is held 20 canvas units (10 px here) above the finger
  }
};

TEST_F(ShopTest, OpensAndClosesOnceInOrder) {
  // Each entry is taken inside the event's handler, so it proves what the time scale and status
  // were when the event fired, not what they became later.
  struct Seen {
    const char* event;
    float timeScale;
    GameplayStatus status;
  };
  std::vector<Seen> seen;
  const engine::SubscriptionId appeared = InGameShop::OnShopAppeared.Add([&] {
    seen.push_back({"appeared", engine::Time::timeScale(), GameManager::CurrentGameplayStatus()});
  });
  const engine::SubscriptionId closed = InGameShop::OnShopClosed.Add([&] {
    seen.push_back({"closed", engine::Time::timeScale(), GameManager::CurrentGameplayStatus()});
  });
  WaitForShop();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].timeScale, 0);
  EXPECT_EQ(seen[0].status, GameplayStatus::ShopAppeared);
  EXPECT_EQ(shop_->Cards().size(), 3u);

  // With a troop on the field Fight has nothing to warn about, so the tap below starts the close
  // at once.
  Bought()[0]->AddNewTroopUnit(UNIT_TYPE::MILITARY);
  // Enough to pay for a redraw, so the unchanged 20 further down shows that Refresh was ignored
  // because of the close and not for want of coins.
  SetBalance(20);
  Tap(ScreenOf(shop_->fightButton.get()));
  // Fight again, Refresh and Hide during the close change nothing and close nothing twice.
  shop_->FightButtonPressed();
  shop_->RefreshButtonPressed();
  shop_->Hide();
  EXPECT_EQ(ui_->ShopCoin(), 20);
  // The tap took two frames, so this looks at the close about 0.23 s in; the next step takes it
  // past 0.5 s.
  Step(0.2f);
  EXPECT_EQ(seen.size(), 1u);  // the panel is still closing, on real time
  EXPECT_EQ(engine::Time::timeScale(), 0);
  Step(0.3f);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_STREQ(seen[1].event, "closed");
  EXPECT_EQ(seen[1].timeScale, 1);
  EXPECT_EQ(seen[1].status, GameplayStatus::Playing);
  Step(1.0f);
  EXPECT_EQ(seen.size(), 2u);

  // The next opening takes Fight again.
  shop_->Show();
  // No frame has run since Show, so the appeared event must fire within the call itself.
  EXPECT_EQ(seen.size(), 3u);
  shop_->FightButtonPressed();
  Step(0.5f);
  EXPECT_EQ(seen.size(), 4u);
  // The events are static while the handlers hold a reference to the local `seen`, so both must be
  // unsubscribed before the test returns.
  InGameShop::OnShopAppeared.Remove(appeared);
  InGameShop::OnShopClosed.Remove(closed);
}

TEST_F(ShopTest, ARedrawCostsFiveCoins) {
  WaitForShop();
  // Exactly the price, the lowest balance that still pays; the 4 used later is one coin short.
  SetBalance(5);
  Step(0.6f);
  // A copy, because the redraw changes the static offer in place. All three slots must then differ
  // from it, not just one.
  const auto before = InGameShop::CardPriority::ShopCardData;
  Tap(ScreenOf(shop_->refreshButton.get()));
  EXPECT_EQ(ui_->ShopCoin(), 0);
  for (size_t i = 0; i < 3; ++i) EXPECT_NE(InGameShop::CardPriority::ShopCardData[i], before[i]);
  EXPECT_EQ(shop_->refreshTxt->text(), "Refresh\n<sprite=0> 5");

  SetBalance(4);
  const auto kept = InGameShop::CardPriority::ShopCardData;
  Tap(ScreenOf(shop_->refreshButton.get()));
  EXPECT_EQ(ui_->ShopCoin(), 4);
  EXPECT_EQ(Toast(), "Don't have enough coin");
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(InGameShop::CardPriority::ShopCardData[i], kept[i]);
}

TEST_F(ShopTest, FightWarnsOfACartThenAnOutpostThenATroop) {
  WaitForShop();
  MissingItemWarningPopup* popup = ui_->missingItemWarningPopup.get();
  // Presses Fight, reads the warning and declines it, leaving the shop open so that the next call
  // starts from the same state.
  auto ask = [&] {
    shop_->FightButtonPressed();
    Step(0.6f);
    std::string text = popup->missingItemText->text();
    Tap(ScreenOf(popup->closeButton.get()));  // keeps the shop open
    Step(0.6f);
    EXPECT_TRUE(shop_->isOpen());
    return text;
  };
  // Kept before the posts are taken away, since Bought() would find none afterwards and bought[0]
  // is needed again below.
  std::vector<Outpost*> bought = Bought();
  for (Outpost* o : bought) o->SetAsNotPurchased();
  // Cart, outpost and troop are now all lacking, so the first answer shows which warning comes
  // first. Putting back one thing at a time then uncovers the next.
  level_->cartController->RemoveAllCarts();
  Step(0.1f);
  EXPECT_EQ(ask(), "You need at least one Cart.");
  level_->cartController->AddCart(level_->GetAllTracks()[0]);
  Step(0.1f);
  EXPECT_EQ(ask(), "You need at least one Outpost.");
  bought[0]->PurchaseOutpost();
  EXPECT_EQ(ask(), "You need at least one Troop.");
  // Yes closes the shop anyway.
  shop_->FightButtonPressed();
  Step(0.6f);
  Tap(ScreenOf(popup->yesButton.get()));
  Step(0.6f);
  EXPECT_FALSE(shop_->isOpen());
  EXPECT_EQ(GameManager::CurrentGameplayStatus(), GameplayStatus::Playing);
}

TEST_F(ShopTest, EachKindOfCardLightsItsTargets) {
  WaitForShop();
  // Covers the dearest card here, which costs 20, so a card that stays unsold was not refused for
  // its price.
  SetBalance(100);
  std::vector<Outpost*> bought = Bought();
  ASSERT_GE(bought.size(), 3u);
  Outpost* empty = bought[0];
  Outpost* same = bought[1];
  Outpost* other = bought[2];
  same->AddNewTroopUnit(UNIT_TYPE::MILITARY);
  other->AddNewTroopUnit(UNIT_TYPE::NINJA);
  // Five units of the troop card's own type put this post out of that card's reach: it is missing
  // from the "troop" targets below, yet a removal or a swap still lights it.
  Outpost* elite = bought.size() > 3 ? bought[3] : nullptr;
  if (elite)
    for (int i = 0; i < 5; ++i) elite->AddNewTroopUnit(UNIT_TYPE::MILITARY);
  std::vector<Droppable*> notBought;
  for (Outpost* o : level_->GetAllOutposts())
    if (!o->IsPurchased()) notBought.push_back(o->Droppable());
  ASSERT_FALSE(notBought.empty());
  Cart* cart = level_->cartController->GetAllCarts()[0].get();

  struct Case {
    const char* name;
    std::shared_ptr<Data> data;
    std::vector<Droppable*> targets;
  };
  std::vector<Droppable*> manned = {same->Droppable(), other->Droppable()};
  if (elite) manned.push_back(elite->Droppable());
  std::sort(manned.begin(), manned.end());
  std::vector<Droppable*> tracks;
  for (Track* t : level_->GetAllTracks()) tracks.push_back(t->Droppable());
  const std::vector<Case> cases = {
      {"troop", UnitCard(UNIT_TYPE::MILITARY), {empty->Droppable(), same->Droppable()}},
      {"remove",
       std::make_shared<InGameShopCardTypeUtilityData>(Data::UtilityCardDataType::RemoveUnit, 10),
       manned},
      {"swap",
       std::make_shared<InGameShopCardTypeUtilityData>(Data::UtilityCardDataType::SwapUnits, 10),
       manned},
      {"outpost",
       std::make_shared<InGameShopCardTypeUtilityData>(Data::UtilityCardDataType::AddOutpost, 20),
       notBought},
      {"pusher",
       std::make_shared<InGameShopCardTypeCartData>(Data::CartCardDataType::AddCartPusher, 10),
       {cart->Droppable()}},
      {"cart", std::make_shared<InGameShopCardTypeCartData>(Data::CartCardDataType::AddCart, 15),
       tracks},
  };
  InGameShopCard* card = CardAt(1);
  for (const Case& c : cases) {
    Give(card, c.data);
    const engine::Vector2 from = ScreenOf(card->iconRt.get());
    // A short pull of 40 px in two moves is enough to start the drag and light the targets,
    // without reaching one of them.
    DragTo(from, {from.x, from.y + 40}, 2);
    // A copy taken while the card is held, so the same targets can be checked again after the
    // release.
    std::vector<Droppable*> lit = card->droppables();
    std::vector<Droppable*> want = c.targets;
    // Only the troop card's order is checked, the empty post before the one with the same troop.
    // The other lists are sorted by address, so only their members count.
    if (std::string(c.name) != "troop") {
      std::sort(lit.begin(), lit.end());
      std::sort(want.begin(), want.end());
    }
    EXPECT_EQ(lit, want) << c.name;
    for (Droppable* d : lit) EXPECT_TRUE(d->isPulsing()) << c.name;
    Release({from.x, from.y + 40});  // away from every target: nothing is bought
    Step(0.3f);
    for (Droppable* d : lit) EXPECT_FALSE(d->isPulsing()) << c.name;
    EXPECT_EQ(ui_->ShopCoin(), 100) << c.name;
    EXPECT_TRUE(card->shown()) << c.name;
  }
}

TEST_F(ShopTest, SnapReachAndTies) {
  // A screen 1000 px high: outposts and carts within about 54.8 px, tracks within 100 px.
  const float h = 1000;
  // The limits are squared distances, a share of the height squared, which spares a square root:
  // 54.7 squared is about 2992 and 54.8 squared about 3003, so the limit lies between them.
  const float reach = h * h * InGameShopCard::kReachShare;
  const float trackReach = h * h * InGameShopCard::kTrackReachShare;
  const engine::Vector2 at{500, 500};
  // The answer is the index of the chosen point, or -1 when none is within the limit.
  EXPECT_EQ(InGameShopCard::NearestWithin(at, {{554.7f, 500}}, reach), 0);
  EXPECT_EQ(InGameShopCard::NearestWithin(at, {{554.8f, 500}}, reach), -1);
  EXPECT_EQ(InGameShopCard::NearestWithin(at, {{599.9f, 500}}, trackReach), 0);
  EXPECT_EQ(InGameShopCard::NearestWithin(at, {{600.1f, 500}}, trackReach), -1);
  // The nearer wins; at equal distance the earlier stays.
  EXPECT_EQ(InGameShopCard::NearestWithin(at, {{530, 500}, {510, 500}}, reach), 1);
  // All three points lie 20 px away, so a later one must be strictly nearer to replace index 0.
  EXPECT_EQ(InGameShopCard::NearestWithin(at, {{520, 500}, {500, 520}, {480, 500}}, reach), 0);
}

TEST_F(ShopTest, ADroppedCardIsAppliedAFifthOfASecondLaterAndPaidOnce) {
  WaitForShop();
  SetBalance(20);
  Outpost* post = Bought()[0];
  InGameShopCard* card = CardAt(0);
  Give(card, UnitCard(UNIT_TYPE::MILITARY));
  int ended = 0, applied = 0;
  card->OnDragEndEvent.Add([&] { ++ended; });
  card->OnCardAppliedEvent.Add([&] { ++applied; });
  const engine::Vector2 finger = FingerFor(post->transform()->position());
  DragTo(ScreenOf(card->iconRt.get()), finger);
  EXPECT_EQ(InGameShopCard::DraggingShopCard.get(), card);
  EXPECT_EQ(card->lastSnappedDroppable(), post->Droppable());
  EXPECT_FALSE(post->Droppable()->isPulsing());  // the snapped target glows steadily
  // The balance of 20 could pay for a redraw, so an unchanged offer shows that the drag itself
  // blocks it.
  const auto held = InGameShop::CardPriority::ShopCardData;
  shop_->RefreshButtonPressed();  // a second finger: the held card keeps its data
  EXPECT_EQ(InGameShop::CardPriority::ShopCardData, held);
  Release(finger);
  EXPECT_EQ(ended, 1);
  // The release ends the drag at once, but one frame later the card is still flying and nothing
  // has been applied or paid.
  EXPECT_EQ(applied, 0);
  EXPECT_EQ(InGameShopCard::DraggingShopCard.get(), nullptr);
  EXPECT_TRUE(card->IsPurchaseUnderWay());
  // Taken no more while it flies, and the offer stays.
  DragTo(ScreenOf(card->iconRt.get()), finger, 2);
  EXPECT_EQ(InGameShopCard::DraggingShopCard.get(), nullptr);
  Release(finger);
  const auto offer = InGameShop::CardPriority::ShopCardData;
  shop_->RefreshButtonPressed();
  shop_->FightButtonPressed();
  EXPECT_EQ(InGameShop::CardPriority::ShopCardData, offer);
  EXPECT_EQ(ui_->ShopCoin(), 20);
  EXPECT_TRUE(shop_->isOpen());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  Step(0.25f);
  EXPECT_EQ(applied, 1);
  // 20 less the card's 15, taken on landing and not on release.
  EXPECT_EQ(ui_->ShopCoin(), 5);
  EXPECT_EQ(post->UnitType(), UNIT_TYPE::MILITARY);
  EXPECT_FALSE(card->shown());
  // Waits far beyond the flight to show that neither the second drag nor a late callback pays
  // again.
  Step(1.0f);
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(ui_->ShopCoin(), 5);
}

// Two cards of 15 dropped within 0.2 s on a balance of 20: the second is refused.
TEST_F(ShopTest, TwoQuickDropsNeverSpendMoreThanTheBalance) {
  WaitForShop();
  SetBalance(20);
  std::vector<Outpost*> bought = Bought();
  InGameShopCard* first = CardAt(0);
  InGameShopCard* second = CardAt(2);
  Give(first, UnitCard(UNIT_TYPE::MILITARY));
  Give(second, UnitCard(UNIT_TYPE::NINJA));
  DropAt(first, FingerFor(bought[0]->transform()->position()));
  // The second release comes ten frames after the first, about 0.17 s, while the first card still
  // flies and the balance still reads 20. The refusal must therefore count the 15 already
  // promised, which leaves only 5.
  DropAt(second, FingerFor(bought[1]->transform()->position()));
  EXPECT_EQ(Toast(), "Don't have enough coin");
  Step(0.6f);
  EXPECT_EQ(ui_->ShopCoin(), 5);
  EXPECT_TRUE(bought[0]->IsAnyTroopAssigned());
  EXPECT_FALSE(bought[1]->IsAnyTroopAssigned());
  EXPECT_TRUE(second->shown());

  // The balance is tested again when the card lands: spent while it flies, it is refused.
  SetBalance(15);
  Step(0.6f);
  DropAt(second, FingerFor(bought[1]->transform()->position()));
  // The drop was accepted at exactly 15; this leaves 5 before the card lands, so only the test on
  // landing can refuse it.
  ui_->AddShopCoin(-10);
  Step(0.3f);
  EXPECT_EQ(Toast(), "Don't have enough coin");
  EXPECT_EQ(ui_->ShopCoin(), 5);
  EXPECT_FALSE(bought[1]->IsAnyTroopAssigned());
  EXPECT_TRUE(second->shown());
  // A refusal must also end the purchase, or the card could not be dragged again.
  EXPECT_FALSE(second->IsPurchaseUnderWay());
}

TEST_F(ShopTest, ACancelledRemovalCostsNothingAndBringsTheCardBack) {
  WaitForShop();
  SetBalance(30);
  Outpost* post = Bought()[0];
  post->AddNewTroopUnit(UNIT_TYPE::NINJA);
  InGameShopCard* card = CardAt(1);
  // Kept in a local so that the check after the refusal can tell that the card still holds this
  // very object, not an equal one.
  auto remove =
      std::make_shared<InGameShopCardTypeUtilityData>(Data::UtilityCardDataType::RemoveUnit, 10);
  Give(card, remove);
  int applied = 0;
  card->OnCardAppliedEvent.Add([&] { ++applied; });
  DropAt(card, FingerFor(post->transform()->position()));
  Step(1.0f);  // the card lands, then the question's buttons pop in
  ASSERT_TRUE(level_->IsActionPending());
  // While the question is open the offer and the shop stay as they are.
  const auto offer = InGameShop::CardPriority::ShopCardData;
  shop_->RefreshButtonPressed();
  shop_->FightButtonPressed();
  // Long enough for the shop to have closed, had Fight been taken.
  Step(0.5f);
  EXPECT_EQ(InGameShop::CardPriority::ShopCardData, offer);
  EXPECT_TRUE(shop_->isOpen());
  EXPECT_EQ(ui_->ShopCoin(), 30);

  Tap(ScreenOf(level_->itemRemoveConfirmation->noBtn.get()));
  Step(0.5f);
  EXPECT_EQ(applied, 0);
  EXPECT_EQ(ui_->ShopCoin(), 30);
  EXPECT_TRUE(post->IsAnyTroopAssigned());
  EXPECT_TRUE(card->shown());
  EXPECT_EQ(card->CardData, remove);

  // Asked again and confirmed, it is paid once.
  DropAt(card, FingerFor(post->transform()->position()));
  Step(1.0f);  // the card lands, then the question's buttons pop in
  ASSERT_TRUE(level_->IsActionPending());
  Tap(ScreenOf(level_->itemRemoveConfirmation->yesBtn.get()));
  Step(0.5f);
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(ui_->ShopCoin(), 20);
  EXPECT_FALSE(post->IsAnyTroopAssigned());
}

}  // namespace
