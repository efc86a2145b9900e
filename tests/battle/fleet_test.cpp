/*
 * Puts a level's cart fleet through shop openings and closings and checks where the carts stop,
 * how they are ordered and when they can be tapped. Opening the shop sorts the fleet by travelled
 * distance and spreads it over the stretch from 0.4 to 0.6 of the track; after closing, a cart
 * drives on to a joint. MakeLevel already supplies one cart, so the counts include it. Positions
 * of driving carts are read after stepping the world.
 */
#include <gtest/gtest.h>

#include "battle_fixture.h"

class FleetTest : public BattleFixture {};

TEST_F(FleetTest, ParksEmptiedCartsInTrackOrderOnRealTime) {
  MakeLevel();
  CartController* fleet = level_->cartController.get();
  Track* track = level_->GetAllTracks()[0];
  fleet->AddCart(track);
  fleet->AddCart(track);
  world_->StepFrames(2);
  // This refers to the fleet's own list, so the checks after Show see the new order through it.
  const auto& carts = fleet->GetAllCarts();
  ASSERT_EQ(carts.size(), 3u);
  Cart* a = carts[0].get();
  Cart* b = carts[1].get();
  Cart* c = carts[2].get();
  a->MoveToPositionInSpline(0.9f, true);
  b->MoveToPositionInSpline(0.1f, true);
  c->MoveToPositionInSpline(0.5f, true);
  a->essenceAvailability.SetCurrentlyAvailableEssenceAmount(3);
  Play();
  Shop()->Show();
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_FLOAT_EQ(a->essenceAvailability.AvailableEssence(), 0);
  ASSERT_EQ(carts[0].get(), b);
  ASSERT_EQ(carts[1].get(), c);
  ASSERT_EQ(carts[2].get(), a);
  EXPECT_EQ(b->transform()->GetSiblingIndex(), 0);
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 2);
  Step(8);
  // Three carts share the stretch in equal gaps, (0.6 - 0.4) / 2 = 0.1, and the time scale is
  // still 0 while they drive there.
  EXPECT_NEAR(b->CurrentlyTravelledDistance(), 0.4f, 0.01f);
  EXPECT_NEAR(c->CurrentlyTravelledDistance(), 0.5f, 0.01f);
  EXPECT_NEAR(a->CurrentlyTravelledDistance(), 0.6f, 0.01f);
}

TEST_F(FleetTest, ASecondCartInTheShopTakesTheEndOfTheStretchAtOnce) {
  MakeLevel();
  Play();
  Shop()->Show();
  Step(2);
  CartController* fleet = level_->cartController.get();
  Cart* old = FirstCart();
  // A lone cart parks in the middle; with two, the places are the ends 0.4 and 0.6.
  EXPECT_NEAR(old->CurrentlyTravelledDistance(), 0.5f, 0.01f);
  fleet->AddCart(level_->GetAllTracks()[0]);
  Cart* fresh = fleet->GetAllCarts()[1].get();
  EXPECT_FLOAT_EQ(fresh->CurrentlyTravelledDistance(), 0.6f);
  // It can be tapped in this shop like the cart already there, and not after it.
  EXPECT_TRUE(old->clickableBtnObj->activeSelf());
  EXPECT_TRUE(fresh->clickableBtnObj->activeSelf());
  EXPECT_EQ(BattleSounds::Count(Sound::CartDeployed), 2);
  Step(3);
  EXPECT_NEAR(old->CurrentlyTravelledDistance(), 0.4f, 0.01f);
  Shop()->CloseShop();
  EXPECT_FALSE(fresh->clickableBtnObj->activeSelf());
  fleet->AddCart(level_->GetAllTracks()[0]);
  EXPECT_FALSE(fleet->GetAllCarts()[2]->clickableBtnObj->activeSelf());
}

TEST_F(FleetTest, RemovingAllAndAddingInOneFrameLeavesOneCart) {
  MakeLevel();
  CartController* fleet = level_->cartController.get();
  Track* track = level_->GetAllTracks()[0];
  fleet->AddCart(track);
  world_->StepFrames(1);
  FirstCart()->MoveToPositionInSpline(0.1f, false);  // one is driving
  fleet->RemoveAllCarts();
  // The list empties at once, but the holder's children are counted after frames have run.
  EXPECT_TRUE(fleet->GetAllCarts().empty());
  fleet->AddCart(track);
  world_->StepFrames(2);
  EXPECT_EQ(fleet->GetAllCarts().size(), 1u);
  EXPECT_EQ(fleet->cartHolderT->childCount(), 1);
  // An empty fleet makes shop opening and closing do nothing.
  fleet->RemoveAllCarts();
  Play();
  Shop()->Show();
  Shop()->CloseShop();
  world_->StepFrames(2);
  EXPECT_EQ(fleet->cartHolderT->childCount(), 0);
}

TEST_F(FleetTest, ShopCloseSendsEachCartToItsNearestJointAndTheHub) {
  MakeLevel();
  Play();
  Hub()->essenceAvailability.SetCurrentlyAvailableEssenceAmount(10);
  ShopRound();
  Cart* c = FirstCart();
  EXPECT_TRUE(c->hasTarget());
  float joint = c->jointsAtDistances()[0];
  // Gives up after 600 steps, 10 s, so a cart that never arrives fails the test instead of hanging
  // it.
  for (int i = 0; i < 600 && !c->processingEssence(); ++i) world_->Step(1.0f / 60);
  EXPECT_TRUE(c->processingEssence());
  EXPECT_NEAR(c->CurrentlyTravelledDistance(), joint, 0.01f);
}
