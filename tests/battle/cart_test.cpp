#include <gtest/gtest.h>

#include <cmath>

#include "engine/effects/floating_text.h"
#include "engine/math/mathf.h"
#include "engine/ui/ui_text.h"

#include "battle/skills/skill_controller.h"
#include "battle_fixture.h"

using engine::Vector3;

class CartTest : public BattleFixture {
 protected:
  // Steps until `done` or `seconds` have passed; true when it happened.
  bool StepUntil(const std::function<bool()>& done, float seconds, float dt = 1.0f / 60) {
    for (float t = 0; t < seconds; t += dt) {
      if (done()) return true;
      world_->Step(dt);
    }
    return done();
  }
  // One shop round, then the cart loads a full hub at the joint.
  Cart* LoadedCart() {
    MakeLevel();
    Play();
    ShopRound();
    GameManager::SetCurrentGameplayStatus(GameplayStatus::ShopAppeared);  // no production
    Hub()->essenceAvailability.SetCurrentlyAvailableEssenceAmount(10);
    Cart* c = FirstCart();
    EXPECT_TRUE(StepUntil([c] { return c->essenceAvailability.AvailableEssence() == 4; }, 20));
    return c;
  }
};

TEST_F(CartTest, PushersSetSpeedAndSpacing) {
  MakeLevel();
  Cart* c = FirstCart();
  std::string text;
  c->damageNumberTemplate = [&](engine::Vector3, const std::string& t) { text = t; };
  const float speeds[] = {0.5f, 0.7f, 0.9f};
  for (int n = 1; n <= 3; ++n) {
    if (n > 1) c->AddPusher();
    EXPECT_EQ(c->pusherCount(), n);
    EXPECT_NEAR(c->CurrentSpeed(), speeds[n - 1], 1e-6f);
    EXPECT_EQ(c->MorePusherCanBeAdded(), 3 - n);
  }
  EXPECT_EQ(text, "<sprite name=ability_icon_speed> +40%");
  world_->StepFrames(1);
  ASSERT_EQ(c->pusherHolderT->childCount(), 3);
  EXPECT_NEAR(c->pusherHolderT->GetChild(0)->localPosition().x, -0.14f, 1e-6f);
  EXPECT_NEAR(c->pusherHolderT->GetChild(1)->localPosition().x, 0.0f, 1e-6f);
  EXPECT_NEAR(c->pusherHolderT->GetChild(2)->localPosition().x, 0.14f, 1e-6f);
}

// Built from the level template, a new pusher's bonus rises from the cart's position.
TEST_F(CartTest, PusherBonusTextRisesFromTheCart) {
  MakeLevel();
  Cart* c = FirstCart();
  const Vector3 at = c->transform()->position();
  c->AddPusher();
  std::vector<engine::FloatingText*> texts = engine::FindObjectsOfType<engine::FloatingText>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(texts[0]->isShowing());
  EXPECT_EQ(texts[0]->label()->text(), "<sprite name=ability_icon_speed> +40%");
  const Vector3 start = texts[0]->startPosition();
  EXPECT_NEAR(start.x, at.x, 1e-5f);
  EXPECT_NEAR(start.y, at.y + 0.1f, 1e-5f);
}

TEST_F(CartTest, AtTimeScaleZeroOnlyTargetMovesRunOnRealTime) {
  MakeLevel();
  GameManager::SetCurrentGameplayStatus(GameplayStatus::ShopAppeared);
  engine::Time::SetTimeScale(0);
  Cart* c = FirstCart();
  const float start = c->CurrentlyTravelledDistance();
  Step(1);
  EXPECT_FLOAT_EQ(c->CurrentlyTravelledDistance(), start);
  int arrivals = 0;
  c->MoveToPositionInSpline(start + 0.1f, false, [&] { ++arrivals; });
  Step(2);
  EXPECT_EQ(arrivals, 1);
  EXPECT_FALSE(c->hasTarget());
  EXPECT_NEAR(c->CurrentlyTravelledDistance(), start + 0.1f, 0.01f);
  // A slow frame moves a target move by at most 0.02 s x 3 of the cart's speed.
  float length = c->track()->SplineHolder()->container.Length();
  float before = c->CurrentlyTravelledDistance();
  c->MoveToPositionInSpline(before + 0.3f, false);
  world_->Step(0.1f);
  EXPECT_NEAR(c->CurrentlyTravelledDistance() - before, 0.06f * 0.5f / length, 1e-5f);
  // Half a lap behind is reached backward; a little more ahead than half, too.
  c->MoveToPositionInSpline(0.2f, true);
  Step(0.05f);
  c->MoveToPositionInSpline(0.2f + 0.5001f, false);
  world_->Step(1.0f / 60);
  EXPECT_LT(c->CurrentlyTravelledDistance(), 0.2f);
}

TEST_F(CartTest, DirectionFlipsTheFacingWhileParked) {
  MakeLevel();
  GameManager::SetCurrentGameplayStatus(GameplayStatus::ShopAppeared);
  engine::Time::SetTimeScale(0);
  Cart* c = FirstCart();
  world_->StepFrames(1);
  float z = c->transform()->eulerAngles().z;
  c->UpdateDirection(false);
  world_->StepFrames(1);
  EXPECT_NEAR(std::fabs(engine::Mathf::DeltaAngle(z, c->transform()->eulerAngles().z)), 180, 0.5f);
}

TEST_F(CartTest, WaitsAtTheHubForAFullLoadAndTheReleaseGap) {
  MakeLevel();
  Play();
  ShopRound();
  GameManager::SetCurrentGameplayStatus(GameplayStatus::ShopAppeared);  // hub holds still
  Hub()->essenceAvailability.SetCurrentlyAvailableEssenceAmount(3.7f);
  Cart* c = FirstCart();
  EXPECT_EQ(c->essenceAvailability.Capacity(), 4);
  ASSERT_TRUE(StepUntil([c] { return c->processingEssence(); }, 15));
  Step(8);
  EXPECT_TRUE(c->processingEssence());
  EXPECT_FLOAT_EQ(c->essenceAvailability.AvailableEssence(), 0);
  Hub()->essenceAvailability.SetCurrentlyAvailableEssenceAmount(4);
  Step(0.1f);
  EXPECT_FLOAT_EQ(c->essenceAvailability.AvailableEssence(), 4);
  EXPECT_FLOAT_EQ(Hub()->essenceAvailability.AvailableEssence(), 0);
  ASSERT_TRUE(StepUntil([c] { return !c->processingEssence(); }, 10));
  world_->StepFrames(2);
  ASSERT_EQ(c->essenceItemHolderT->childCount(), 4);
  // The figures made for the load are each drawn above the cart and the ones before it.
  ASSERT_TRUE(c->cartSpriteSr);
  for (int i = 0; i < 4; ++i) {
    engine::Transform* figure = c->essenceItemHolderT->GetChild(i);
    ASSERT_GT(figure->childCount(), 0);
    auto* sprite = figure->GetChild(0)->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->sortingOrder, c->cartSpriteSr->sortingOrder + 1 + i) << i;
  }
}

TEST_F(CartTest, DeliversBoxesUntilTheUnitIsFull) {
  Cart* c = LoadedCart();
  Outpost* post = OutpostAt(0);
  post->AddNewTroopUnit(UNIT_TYPE::MILITARY);
  world_->StepFrames(1);
  EXPECT_EQ(post->RequiredProbableEssenceBoxToFill(), 2);
  // A lap: two boxes to the outpost, then it wants no more; the cart keeps the rest.
  ASSERT_TRUE(
      StepUntil([&] { return post->troopUnit->essenceAvailability.AvailableEssence() >= 12; }, 40));
  Step(20);
  EXPECT_FLOAT_EQ(post->troopUnit->essenceAvailability.AvailableEssence(), 12);
  EXPECT_FLOAT_EQ(c->essenceAvailability.AvailableEssence(), 2);
  EXPECT_EQ(post->boxesOnTheWay(), 0);
  // A loaded cart crossing the hub joint does not visit the hub.
  EXPECT_FALSE(c->processingEssence());
  // The not-bought outpost was passed without a stop.
  EXPECT_FALSE(OutpostAt(1)->IsAnyTroopAssigned());
}

TEST_F(CartTest, EmptiedCartParkingAcrossAJointStartsNoVisit) {
  MakeLevel();
  Cart* c = FirstCart();
  c->MoveToPositionInSpline(0.99f, true);
  world_->StepFrames(1);
  Play();
  Shop()->Show();
  Step(6);
  EXPECT_FALSE(c->processingEssence());
  EXPECT_NEAR(c->CurrentlyTravelledDistance(), 0.5f, 0.01f);
}

// Boxes promised to an outpost are settled exactly once, whatever cuts the throw short.
TEST_F(CartTest, PromisedBoxesNeverDrift) {
  Cart* c = LoadedCart();
  Outpost* post = OutpostAt(0);
  post->AddNewTroopUnit(UNIT_TYPE::MILITARY);
  auto delivering = [&] { return post->boxesOnTheWay() == 1; };

  // The shop opens during the pause before the throw, five times over.
  for (int round = 0; round < 5; ++round) {
    GameManager::SetCurrentGameplayStatus(GameplayStatus::ShopAppeared);
    engine::Time::SetTimeScale(1);
    Hub()->essenceAvailability.SetCurrentlyAvailableEssenceAmount(10);
    if (c->essenceAvailability.AvailableEssence() == 0) {
      c->ReachToNearestHubCunnectorPathPoint();
      ASSERT_TRUE(StepUntil([c] { return c->essenceAvailability.AvailableEssence() > 0; }, 30));
    }
    ASSERT_TRUE(StepUntil(delivering, 40)) << "round " << round;
    c->MakeCartEmpty();
    EXPECT_EQ(post->boxesOnTheWay(), 0);
    EXPECT_EQ(post->RequiredProbableEssenceBoxToFill(), 2);
    EXPECT_FALSE(c->processingEssence());
  }
}

TEST_F(CartTest, ABoxInTheAirLandsOnceOrIsWithdrawnWithItsCart) {
  Cart* c = LoadedCart();
  Outpost* post = OutpostAt(0);
  post->AddNewTroopUnit(UNIT_TYPE::MILITARY);
  ASSERT_TRUE(StepUntil([c] { return c->boxesInFlight() == 1; }, 40));
  auto shownFigures = [c] {
    std::vector<engine::Transform*> shown;
    for (int i = 0; i < c->essenceItemHolderT->childCount(); ++i)
      if (c->essenceItemHolderT->GetChild(i)->gameObject()->activeSelf())
        shown.push_back(c->essenceItemHolderT->GetChild(i));
    return shown;
  };
  world_->StepFrames(3);  // off the cart and on its way
  // The shop opens with the box in the air: the emptied cart's boxes go, the thrown one stays
  // in sight where it is and lands after the shop closes.
  Shop()->Show();
  Step(1);
  EXPECT_EQ(c->boxesInFlight(), 1);
  std::vector<engine::Transform*> shown = shownFigures();
  ASSERT_EQ(shown.size(), 1u);
  engine::Transform* box = shown[0];
  const Vector3 inTheAir = box->position();
  EXPECT_GT(box->localScale().x, 0.99f);
  EXPECT_GT(Vector3::Distance(inTheAir, c->transform()->position()), 0.01f);
  Step(1);
  EXPECT_LT(Vector3::Distance(box->position(), inTheAir), 1e-5f);
  Shop()->CloseShop();
  GameManager::SetCurrentGameplayStatus(GameplayStatus::ShopAppeared);
  ASSERT_TRUE(StepUntil([c] { return c->boxesInFlight() == 0; }, 0.5f));
  EXPECT_LT(Vector3::Distance(box->position(), post->transform()->position()), 1e-3f);
  Step(0.2f);
  EXPECT_FLOAT_EQ(box->localScale().x, 0);
  EXPECT_FLOAT_EQ(post->troopUnit->essenceAvailability.AvailableEssence(), 6);
  EXPECT_EQ(post->boxesOnTheWay(), 0);

  // A cart removed with a box in the air gives the promise back.
  Hub()->essenceAvailability.SetCurrentlyAvailableEssenceAmount(10);
  ASSERT_TRUE(StepUntil([c] { return c->boxesInFlight() == 1; }, 60));
  level_->cartController->RemoveAllCarts();
  world_->StepFrames(2);
  EXPECT_EQ(post->boxesOnTheWay(), 0);
  EXPECT_EQ(post->RequiredProbableEssenceBoxToFill(), 1);
}

TEST_F(CartTest, SwapOrBoxSizeChangeMidFlightSettlesOnTheUnitThatIsThere) {
  Cart* c = LoadedCart();
  Outpost* post = OutpostAt(0);
  Outpost* other = OutpostAt(1);
  other->PurchaseOutpost();
  post->AddNewTroopUnit(UNIT_TYPE::MILITARY);
  other->AddNewTroopUnit(UNIT_TYPE::ARCHER);
  world_->StepFrames(1);
  ASSERT_TRUE(StepUntil([c] { return c->boxesInFlight() == 1; }, 40));
  // The outpost the box is flying to, and the other one.
  Outpost* target = post->boxesOnTheWay() == 1 ? post : other;
  Outpost* rest = target == post ? other : post;
  ASSERT_EQ(target->boxesOnTheWay(), 1);
  TroopUnit* before = target->troopUnit.get();
  TroopUnit* after = rest->troopUnit.get();
  target->SwapTroopUnit(after);
  rest->SwapTroopUnit(before);
  EssenceHub::SetEssenceCountInABox(8);
  Step(0.6f);
  // The box landed on the unit the outpost now holds, at the box size of the landing.
  EXPECT_FLOAT_EQ(after->essenceAvailability.AvailableEssence(), 8);
  EXPECT_FLOAT_EQ(before->essenceAvailability.AvailableEssence(), 0);
  EXPECT_EQ(target->boxesOnTheWay(), 0);
  EXPECT_EQ(target->RequiredProbableEssenceBoxToFill(), 0);  // floor((15 - 8) / 8)
  EXPECT_EQ(rest->RequiredProbableEssenceBoxToFill(), 1);    // floor(15 / 8)
}

// Skills can make a cart hold more than the hub: it takes a full hub's worth and goes.
TEST_F(CartTest, ACartBiggerThanTheHubTakesWhatTheHubHoldsAndGoes) {
  MakeLevel();
  Play();
  ShopRound();
  GameManager::SetCurrentGameplayStatus(GameplayStatus::ShopAppeared);  // hub holds still
  SkillData more;
  more.CartCapacityChange = 8;
  SkillController::Get()->AddChosenSkill(SkillType::Cart, more);
  Cart* c = FirstCart();
  ASSERT_EQ(c->essenceAvailability.Capacity(), 12);
  ASSERT_EQ(Hub()->essenceAvailability.Capacity(), 10);
  Hub()->essenceAvailability.SetCurrentlyAvailableEssenceAmount(9);
  ASSERT_TRUE(StepUntil([c] { return c->processingEssence(); }, 15));
  Step(8);
  // Short of a full hub it waits as before.
  EXPECT_FLOAT_EQ(c->essenceAvailability.AvailableEssence(), 0);
  Hub()->essenceAvailability.SetCurrentlyAvailableEssenceAmount(10);
  EXPECT_TRUE(StepUntil([c] { return !c->processingEssence(); }, 10));
  EXPECT_FLOAT_EQ(c->essenceAvailability.AvailableEssence(), 10);
  EXPECT_FLOAT_EQ(Hub()->essenceAvailability.AvailableEssence(), 0);
  world_->StepFrames(2);
  EXPECT_FALSE(c->processingEssence());  // back on its run
}

// The shop opening cuts a hub visit short: the cart leaves from where it stands, never
// jumping back onto its track in one frame, and parks.
TEST_F(CartTest, EmptiedOnTheWayToOrFromTheHubGlidesBackFromWhereItStands) {
  MakeLevel();
  Play();
  Cart* c = FirstCart();
  const engine::SplineContainer& curve = c->track()->SplineHolder()->container;
  auto offTrack = [&] {
    return Vector3::Distance(c->transform()->position(),
                             curve.EvaluatePosition(c->CurrentlyTravelledDistance()));
  };
  for (bool outward : {true, false}) {
    ShopRound();
    GameManager::SetCurrentGameplayStatus(GameplayStatus::Playing);
    Hub()->essenceAvailability.SetCurrentlyAvailableEssenceAmount(10);
    ASSERT_TRUE(StepUntil([&] { return c->processingEssence() && offTrack() > 0.3f; }, 30));
    if (!outward) {  // loaded and on the way back
      ASSERT_TRUE(StepUntil(
          [&] {
            return c->processingEssence() && c->essenceAvailability.AvailableEssence() > 0 &&
                   offTrack() < 0.3f && offTrack() > 0.1f;
          },
          10));
    }
    Vector3 last = c->transform()->position();
    Shop()->Show();
    float largestStep = 0;
    for (int frame = 0; frame < 180; ++frame) {
      world_->Step(1.0f / 60);
      largestStep = std::max(largestStep, Vector3::Distance(last, c->transform()->position()));
      last = c->transform()->position();
    }
    EXPECT_LT(largestStep, 0.08f) << (outward ? "outward" : "back");
    EXPECT_LT(offTrack(), 1e-4f);
    EXPECT_FALSE(c->returningToTrack());
    EXPECT_NEAR(c->CurrentlyTravelledDistance(), 0.5f, 0.01f);  // parked
    Shop()->CloseShop();
  }
}

TEST_F(CartTest, CartSkillRaisesCapacityAtOnce) {
  Cart* c = LoadedCart();
  SkillData more;
  more.CartCapacityChange = 2;
  SkillController::Get()->AddChosenSkill(SkillType::Cart, more);
  EXPECT_EQ(c->essenceAvailability.Capacity(), 6);
}
