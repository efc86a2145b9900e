// The shop's offer: its rules over field states with scripted draws, the tutorial offer, the
// prices, and over many seeds no second cart, pusher, remove, swap or outpost card.
#include <deque>
#include <set>
#include <string>

#include "battle/shop/card_priority.h"
#include "battle/shop/droppable.h"
#include "battle_fixture.h"
#include "engine/base/random.h"
#include "engine/render/sprite_renderer.h"

namespace {

using State = InGameShop::GameState;
using Data = InGameShopCardTypeData;

std::string Kind(const Data* d) {
  if (!d) return "none";
  if (auto* u = dynamic_cast<const InGameShopCardTypeUnitData*>(d))
    return "unit" + std::to_string(static_cast<int>(u->unitType));
  if (auto* c = dynamic_cast<const InGameShopCardTypeCartData*>(d))
    return c->cartCardDataType == Data::CartCardDataType::AddCart ? "cart" : "pusher";
  auto* u = dynamic_cast<const InGameShopCardTypeUtilityData*>(d);
  switch (u->utilityCardDataType) {
    case Data::UtilityCardDataType::RemoveUnit:
      return "remove";
    case Data::UtilityCardDataType::SwapUnits:
      return "swap";
    case Data::UtilityCardDataType::AddOutpost:
      return "outpost";
  }
  return "?";
}

class ShopRulesTest : public BattleFixture {
 protected:
  // A shop with no scene around it: the tests paint the field picture themselves.
  InGameShop* MakeShop(const ShopTuning& tuning = {}, int troops = 3) {
    auto* shop = engine::GameObject::Create("Shop")->AddComponent<InGameShop>();
    shop->tuning = tuning;
    shop->InitData();
    shop->unlockedTroops.clear();
    for (int i = 0; i < troops; ++i) shop->unlockedTroops.push_back(&gm_->AllHeroData()[i]);
    Field().EquippedTroopCount = troops;
    // Each float draw takes the next share of its range; integer draws take their lowest value.
    shop->drawFloat = [this](float lo, float hi) {
      float share = shares_.empty() ? 0.5f : shares_.front();
      if (!shares_.empty()) shares_.pop_front();
      return lo + (hi - lo) * share;
    };
    shop->drawInt = [](int lo, int) { return lo; };
    return shop;
  }
  static State& Field() { return *InGameShop::CardPriority::CurrentGameState; }
  std::vector<std::string> Offer(InGameShop* shop) {
    std::vector<std::string> kinds;
    for (int i = 0; i < 3; ++i) kinds.push_back(Kind(shop->DrawCardData(i).get()));
    return kinds;
  }
  std::deque<float> shares_;
};

struct FieldCase {
  const char* name;
  int wave;
  std::vector<State::OutpostState> outposts;
  std::vector<int> cartsRoom;  // pushers each cart can still take
  int spawnRects;
  bool tutorialFinished;
  std::vector<float> shares;
  std::vector<std::string> expected;
};

TEST_F(ShopRulesTest, TheRulesWeighTheFieldAsItIs) {
  const State::OutpostState empty{true, false}, manned{true, true}, notBought{false, false};
  const std::vector<FieldCase> fields = {
      // No troop anywhere: a troop card is forced first; 0.9 of (0.5 + 0.3 + 0.2) is an outpost.
      {"first shop",
       0,
       {empty, notBought},
       {3},
       1,
       true,
       {0.9f, 0.6f},
       {"unit0", "outpost", "unit1"}},
      // No cart: the first position left over is forced to a cart.
      {"no cart", 0, {empty, empty}, {}, 1, true, {0.1f}, {"unit0", "cart", "unit1"}},
      // Fewer bought outposts than spawn rectangles: an outpost card is forced.
      {"outposts short",
       0,
       {manned, notBought, notBought},
       {3},
       2,
       true,
       {0.99f, 0.1f},
       {"outpost", "cart", "unit0"}},
      // A value on a running sum goes to the first rule reaching it: 0.5 of 1.0 is the troop.
      {"tie",
       0,
       {manned, notBought},
       {3},
       1,
       true,
       {0.5f, 0.0f, 0.0f},
       {"unit0", "unit1", "unit2"}},
      // Wave 3: remove and swap weigh in; no pusher while every cart has 3; two carts reach the
      // target count (0.05). Sums 0.5, 0.55, 0.55, 0.63, 0.71: 0.85 of them is the remove card.
      {"late",
       3,
       {manned, manned},
       {0, 0},
       1,
       true,
       {0.85f, 0.95f, 0.5f},
       {"remove", "swap", "unit0"}},
      // The pusher from wave 1 on, while some cart has room.
      {"pusher", 1, {manned, manned}, {0, 2}, 1, true, {0.95f, 0.5f}, {"pusher", "unit0", "unit1"}},
      // The tutorial's second wave: troop, pusher, troop, whatever the field.
      {"tutorial",
       1,
       {empty, notBought},
       {},
       3,
       false,
       {0.99f, 0.99f, 0.99f},
       {"unit0", "pusher", "unit1"}},
  };
  InGameShop* shop = MakeShop();
  for (const FieldCase& f : fields) {
    Field().CurrentWaveInd = f.wave;
    Field().Outposts = f.outposts;
    Field().Carts = f.cartsRoom;
    Field().SpawnPositionCount = f.spawnRects;
    Field().TutorialFinished = f.tutorialFinished;
    shares_.assign(f.shares.begin(), f.shares.end());
    EXPECT_EQ(Offer(shop), f.expected) << f.name;
  }
  // The tutorial offer holds for every redraw of that wave.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(Offer(shop), (std::vector<std::string>{"unit0", "pusher", "unit1"}));
}

TEST_F(ShopRulesTest, EveryRuleAtZeroGivesATroopCardAndNoTroopGivesNone) {
  ShopTuning zero;
  zero.regularPriority_AddUnit = zero.regularPriority_AddCart = 0;
  zero.priorityOnReachingTarget_AddCart = zero.regularPriority_AddCartPusher = 0;
  zero.regularPriority_RemoveUnit = zero.regularPriority_SwapUnit = 0;
  zero.regularPriority_AddOutpost = 0;
  InGameShop* shop = MakeShop(zero);
  Field().CurrentWaveInd = 4;
  Field().Outposts = {{true, true}};
  Field().Carts = {3, 3};
  EXPECT_EQ(Offer(shop), (std::vector<std::string>{"unit0", "unit1", "unit2"}));

  // With no troop equipped the troop rule weighs 0 and never forces or wins a card, even on a
  // draw of exactly 0.
  InGameShop* none = MakeShop({}, 0);
  Field().CurrentWaveInd = 0;
  Field().Outposts = {{true, false}, {false, false}};
  Field().Carts = {3};
  Field().SpawnPositionCount = 1;
  for (float share : {0.0f, 0.5f, 0.99f}) {
    shares_ = {share, share, share};
    for (const std::string& k : Offer(none))
      EXPECT_EQ(k.rfind("unit", 0), std::string::npos) << share;
  }
}

TEST_F(ShopRulesTest, OverManySeedsNoKindButTroopsComesTwiceAndTroopKindsDiffer) {
  InGameShop* shop = MakeShop();
  shop->drawFloat = nullptr;  // the engine's generator
  shop->drawInt = nullptr;
  for (uint64_t seed = 1; seed <= 400; ++seed) {
    engine::Random::InitState(seed);
    Field().CurrentWaveInd = static_cast<int>(seed % 7);
    Field().Outposts.clear();
    for (int i = 0; i < 4; ++i)
      Field().Outposts.push_back({(seed >> i & 1) != 0, (seed >> (i + 1) & 1) != 0});
    Field().Carts.assign(seed % 4, static_cast<int>(seed % 3));
    Field().SpawnPositionCount = static_cast<int>(seed % 4);
    std::vector<std::string> offer = Offer(shop);
    std::multiset<std::string> kinds(offer.begin(), offer.end());
    for (const char* single : {"cart", "pusher", "remove", "swap", "outpost"})
      EXPECT_LE(kinds.count(single), 1u) << "seed " << seed;
    for (const std::string& k : offer)
      if (k.rfind("unit", 0) == 0) {
        EXPECT_EQ(kinds.count(k), 1u) << "seed " << seed;
      }
  }
}

TEST_F(ShopRulesTest, PricesByKind) {
  struct Case {
    const char* kind;
    void (*force)(ShopTuning&);
    int cost;
  };
  const Case cases[] = {
      {"cart", [](ShopTuning& t) { t.regularPriority_AddCart = 1; }, 15},
      {"pusher", [](ShopTuning& t) { t.regularPriority_AddCartPusher = 1; }, 10},
      {"remove", [](ShopTuning& t) { t.regularPriority_RemoveUnit = 1; }, 10},
      {"swap", [](ShopTuning& t) { t.regularPriority_SwapUnit = 1; }, 10},
      {"outpost", [](ShopTuning& t) { t.regularPriority_AddOutpost = 1; }, 20},
  };
  for (const Case& c : cases) {
    ShopTuning t;
    c.force(t);
    InGameShop* shop = MakeShop(t);
    Field().CurrentWaveInd = 5;
    Field().Outposts = {{true, true}, {false, false}};
    Field().Carts = {2};
    std::shared_ptr<Data> d = shop->DrawCardData(0);
    EXPECT_EQ(Kind(d.get()), c.kind);
    EXPECT_EQ(d->cost, c.cost) << c.kind;
    engine::Destroy(shop->gameObject());
  }
  // A troop card costs 25 for a kind with area damage (a radius above 0) at the player's level,
  // else 15; its text names the troop.
  struct TroopCase {
    std::vector<float> radiuses;
    int level, cost;
  };
  const TroopCase troops[] = {
      {{0, 0}, 1, 15},    {{0.5f, 0.5f}, 1, 25}, {{-1, -1}, 1, 15},   // 0 or less: single target
      {{0, 0.3f}, 2, 25}, {{0.3f, 0}, 2, 15},    {{0, 0.3f}, 1, 15},  // the player's level counts
  };
  for (const TroopCase& c : troops) {
    SCOPED_TRACE(::testing::Message()
                 << c.radiuses[0] << "/" << c.radiuses[1] << " at " << c.level);
    // The catalogue's own entry: the shop reads the kind's values through the catalogue.
    TroopDataSO& troop = gm_->allHeroData.front();
    troop.damageRadiuses = c.radiuses;
    troop.damageRadiuses.resize(troop.damages.size(), c.radiuses.back());
    gm_->SetHeroLevel(troop.TroopId(), c.level);
    InGameShop* shop = MakeShop({}, 0);
    shop->unlockedTroops = {&troop};
    Field().EquippedTroopCount = 1;
    Field().Outposts = {{true, false}};
    std::shared_ptr<Data> d = shop->DrawCardData(0);
    ASSERT_EQ(d->CardType, IN_GAME_SHOP_CARD_TYPE::UNIT_CARD);
    EXPECT_EQ(d->cost, c.cost);
    EXPECT_EQ(d->GetDescription(), "Add Troop: " + troop.TroopName());
    engine::Destroy(shop->gameObject());
  }
}

// An outpost switching its base and back takes its highlight again: the colour as authored,
// not the cleared tint the last drag left on the material.
TEST_F(ShopRulesTest, ATargetTakenAgainKeepsItsAuthoredHighlight) {
  engine::GameObject* go = engine::GameObject::Create("Target");
  auto* sr = go->AddComponent<engine::SpriteRenderer>();
  sr->SetSprite("circle");
  sr->material()->SetColor(Droppable::kHighlightProperty, engine::Color(0, 1, 0, 1));
  Droppable d(go->transform(), go->transform());
  d.SetDroppableStatus(true, true);
  EXPECT_EQ(d.currentTint(), engine::Color(0, 1, 0, 0.5f));
  d.SetDroppableStatus(false, false);
  d.SetGraphicsHolder(go->transform());
  d.SetDroppableStatus(true, true);
  EXPECT_EQ(d.currentTint(), engine::Color(0, 1, 0, 0.5f));
}

}  // namespace
