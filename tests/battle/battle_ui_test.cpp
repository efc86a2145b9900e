// The battle's interface in the whole battle scene at phone size: counters, the cart-direction
// popup and the confirmations under the screen pointer overlay, reached by taps on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "battle/level/item_remove_confirmation.h"
#include "battle/shop/in_game_shop_card.h"
#include "battle/ui/battle_scene.h"
#include "battle/ui/gameplay_ui_controller.h"
#include "battle_fixture.h"
#include "core/audio/shipped_audio.h"
#include "core/statics/statics.h"
#include "core/ui/screen_point_indicator.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/render/png_io.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/text/emoji.h"
#include "engine/text/text_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/toggle.h"

using engine::Vector2;
using engine::Vector3;

class BattleUiTest : public BattleFixture {
 protected:
  virtual bool Debug() const { return false; }
  void SetUp() override {
    BattleFixture::SetUp();
    gm_->isDebug = Debug();
    engine::Application::SetScreenSize(540, 960);
    GameManager::LoadedWorldInd = 0;
    BuildBattleScene();
    world_->StepFrames(3);
    ui_ = GameplayUiController::Current();
    ASSERT_NE(ui_, nullptr);
    level_ = ui_->levelController();
    ASSERT_NE(level_, nullptr);
    // The shop stays open once the first wave opens it, so carts and outposts take taps.
    Shop()->autoCloseAfter = -1;
    indicator_ = ScreenPointIndicator::Get();
    ASSERT_NE(indicator_, nullptr);
  }

  void OpenShopAndPark() {
    Step(0.6f);  // the first wave opens the shop
    ASSERT_EQ(GameManager::CurrentGameplayStatus(), GameplayStatus::ShopAppeared);
    Step(2.5f);  // carts drive to their parking slots on real time
    // Back to no coins: the first wave brought some.
    ui_->AddShopCoin(-ui_->ShopCoin());
    Step(0.6f);
  }

  Vector2 ScreenOf(Vector3 world) const {
    return engine::ui::RectTransformUtility::WorldToScreenPoint(ui_->MainCam.get(), world);
  }
  Vector2 ScreenOf(const engine::Component* c) const {
    return ScreenOf(c->transform()->position());
  }
  // A press and release at one screen point, a frame apart.
  void Tap(Vector2 screen) {
    engine::Touch t;
    t.position = screen;
    t.phase = engine::TouchPhase::Began;
    engine::ui::EventSystem::Get().ProcessTouches({&t, 1});
    world_->Step(1.0f / 60);
    t.phase = engine::TouchPhase::Ended;
    engine::ui::EventSystem::Get().ProcessTouches({&t, 1});
    world_->Step(1.0f / 60);
  }
  bool BlockerShown() const {
    engine::ui::Image* b = indicator_->ActiveBlocker();
    return b && b->gameObject()->activeInHierarchy();
  }
  bool Lifted(engine::Transform* t) const {
    return t->parent() == indicator_->floatingObjHolderRt.get();
  }
  InGameShopCard* Card(InGameShopCardTypeData::UtilityCardDataType kind, int cost) {
    auto* card = engine::GameObject::Create("Card")->AddComponent<InGameShopCard>();
    card->CardData = std::make_shared<InGameShopCardTypeUtilityData>(kind, cost);
    card->SetView(false);
    return card;
  }

  GameplayUiController* ui_ = nullptr;
  ScreenPointIndicator* indicator_ = nullptr;
};

TEST_F(BattleUiTest, CountersFollowTheirStores) {
  // Shop coins count on real time, also while the shop holds the time scale at 0.
  OpenShopAndPark();
  ui_->AddShopCoin(1250);
  Step(0.6f);
  EXPECT_EQ(ui_->coinTxt->text(), Statics::FormatNumber(1250));
  ui_->AddShopCoin(-5);
  Step(0.25f);
  EXPECT_NE(ui_->coinTxt->text(), Statics::FormatNumber(1245));  // still counting down
  Step(0.35f);
  EXPECT_EQ(ui_->coinTxt->text(), Statics::FormatNumber(1245));

  // A unit's counter shows its store against its capacity.
  Outpost* post = OutpostAt(0);
  ASSERT_TRUE(post->IsPurchased());
  post->AddNewTroopUnit(UNIT_TYPE::MILITARY);
  Step(0.1f);
  engine::ui::Text* unitText = post->troopUnit->essenceAvailability.fillText.get();
  ASSERT_NE(unitText, nullptr);
  const std::string capacity =
      std::to_string(post->troopUnit->essenceAvailability.Capacity());  // authored
  EXPECT_EQ(unitText->text(), "0/" + capacity);
  post->AddProbableAmmoBox(1);
  post->AddEssenceBox(1);
  EXPECT_EQ(unitText->text(), "6/" + capacity);

  // The hub's counter and its bar toward the next whole essence, during play.
  EssenceHub* hub = Hub();
  EXPECT_EQ(hub->essenceAvailability.fillText->text(), "0/10");
  EXPECT_EQ(hub->canvas->worldCamera.get(), ui_->MainCam.get());
  Shop()->CloseShop();
  Step(3.3f);
  const float amount = hub->essenceAvailability.AvailableEssence();
  ASSERT_GT(amount, 1);
  EXPECT_EQ(hub->essenceAvailability.fillText->text(),
            std::to_string(static_cast<int>(amount)) + "/10");
  EXPECT_NEAR(hub->fillImage->fillAmount(), std::fmod(amount, 1.0f), 0.01f);
}

TEST_F(BattleUiTest, TappingACartOpensTheDirectionPopupThatSetsItsDirection) {
  Cart* cart = FirstCart();
  ASSERT_NE(cart, nullptr);
  EXPECT_FALSE(cart->clickableBtnObj->activeSelf());  // not clickable before the shop opens
  OpenShopAndPark();
  ASSERT_TRUE(cart->clickableBtnObj->activeSelf());
  ASSERT_TRUE(cart->movingForward);

  engine::Ref<Cart> tapped;
  // The event is static: the listener goes when the test ends, however it ends.
  struct Unsubscribe {
    engine::SubscriptionId id;
    ~Unsubscribe() { Cart::OnClickCartEvent.Remove(id); }
  } listener{Cart::OnClickCartEvent.Add([&](Cart* c) { tapped = c; })};
  Tap(ScreenOf(cart));
  EXPECT_EQ(tapped.get(), cart);
  ASSERT_TRUE(level_->cartDirectionPopupShown());
  // Dimmed round the cart, with the popup lifted above the dimming.
  ASSERT_TRUE(BlockerShown());
  EXPECT_EQ(indicator_->ActiveBlocker(), indicator_->blockerWithHoleImg.get());
  Vector2 hole = ScreenOf(indicator_->ActiveBlocker());
  Vector2 cartScreen = ScreenOf(cart);
  EXPECT_NEAR(hole.x, cartScreen.x, 1);
  EXPECT_NEAR(hole.y, cartScreen.y, 1);
  EXPECT_TRUE(Lifted(level_->cartDirectionUiHolderT.get()));
  EXPECT_TRUE(level_->cartDirectionToggle_clockwise->isOn());
  EXPECT_FALSE(level_->cartDirectionToggle_antiClockwise->isOn());
  EXPECT_FALSE(cart->clickableBtnObj->activeSelf());

  Step(0.4f);  // the popup grows on real time
  EXPECT_NEAR(level_->cartDirectionOkBtnT->localScale().x, 1, 1e-3f);
  Tap(ScreenOf(level_->cartDirectionToggle_antiClockwise.get()));
  EXPECT_FALSE(cart->movingForward);
  EXPECT_TRUE(level_->cartDirectionToggle_antiClockwise->isOn());

  Tap(ScreenOf(level_->cartDirectionOkBtnT.get()));
  EXPECT_FALSE(level_->cartDirectionPopupShown());
  EXPECT_TRUE(cart->clickableBtnObj->activeSelf());
  EXPECT_TRUE(BlockerShown());  // removed 0.3 s later
  Step(0.6f);
  EXPECT_FALSE(BlockerShown());
  EXPECT_EQ(level_->cartDirectionUiHolderT->parent(), level_->canvas->transform());
  EXPECT_NEAR(level_->cartDirectionOkBtnT->localScale().x, 0, 1e-3f);

  // Opened again from the other direction, it shows that one.
  Tap(ScreenOf(cart));
  EXPECT_FALSE(level_->cartDirectionToggle_clockwise->isOn());
  EXPECT_TRUE(level_->cartDirectionToggle_antiClockwise->isOn());
}

// The shop closing under an open direction popup closes it as OK would, keeping the choice,
// and leaves carts and outposts untappable as any shop close does.
TEST_F(BattleUiTest, TheShopClosingUnderTheDirectionPopupClosesItKeepingTheChoice) {
  OpenShopAndPark();
  Cart* cart = FirstCart();
  Tap(ScreenOf(cart));
  ASSERT_TRUE(level_->cartDirectionPopupShown());
  Step(0.4f);
  Tap(ScreenOf(level_->cartDirectionToggle_antiClockwise.get()));
  ASSERT_FALSE(cart->movingForward);
  Shop()->CloseShop();
  EXPECT_FALSE(level_->cartDirectionPopupShown());
  Step(0.6f);
  EXPECT_FALSE(BlockerShown());
  EXPECT_NEAR(level_->cartDirectionOkBtnT->localScale().x, 0, 1e-3f);
  EXPECT_NEAR(level_->cartDirectionTitleT->localScale().x, 0, 1e-3f);
  EXPECT_FALSE(cart->movingForward);
  EXPECT_FALSE(cart->clickableBtnObj->activeSelf());
  for (Outpost* o : level_->GetAllOutposts()) EXPECT_FALSE(o->clickableBtnObj->activeSelf());
}

TEST_F(BattleUiTest, RemovalAskedOnScreenPaysOnlyOnRemoveAndStaysInsideTheEdge) {
  OpenShopAndPark();
  ui_->AddShopCoin(20);
  Outpost* edge = nullptr;  // a bought outpost by the screen's right edge
  for (Outpost* o : level_->GetAllOutposts())
    if (o->IsPurchased() && o->transform()->position().x > 1.5f) edge = o;
  ASSERT_NE(edge, nullptr);
  // Right at the screen's edge, whatever room the level leaves there.
  Vector3 p = edge->transform()->position();
  edge->transform()->SetPosition(Vector3(2.55f, p.y, p.z));
  edge->AddNewTroopUnit(UNIT_TYPE::NINJA);
  ItemRemoveConfirmation* panel = level_->itemRemoveConfirmation.get();

  for (bool confirm : {false, true}) {
    InGameShopCard* card = Card(InGameShopCardTypeData::UtilityCardDataType::RemoveUnit, 7);
    level_->ShowOutpostRemoveConfimationUi(card, edge);
    // The panel stands over the outpost; the canvas is 540 units to each side at this size,
    // and the panel keeps 200 of them inside.
    const float atOutpost =
        level_->LocalPointOf(edge->transform()->position(), panel->transform()->parent()).x;
    EXPECT_GT(atOutpost, 200);
    EXPECT_NEAR(panel->transform()->localPosition().x, std::min(atOutpost, 340.0f), 0.5f);
    EXPECT_LE(panel->transform()->localPosition().x, 340.5f);
    EXPECT_TRUE(BlockerShown());
    EXPECT_TRUE(Lifted(panel->transform()));
    Step(0.6f);
    Tap(ScreenOf(confirm ? panel->yesBtn.get() : panel->noBtn.get()));
    EXPECT_FALSE(level_->IsActionPending());
    EXPECT_EQ(card->shown(), !confirm);
    EXPECT_EQ(edge->IsAnyTroopAssigned(), !confirm);
    EXPECT_EQ(ui_->ShopCoin(), confirm ? 13 : 20);
    Step(0.5f);
    EXPECT_FALSE(BlockerShown());
    EXPECT_FALSE(Lifted(panel->transform()));
  }
}

// Asked again while the last answer's hide still runs, the question keeps its title.
TEST_F(BattleUiTest, ARemovalAskedAgainWithinItsHideKeepsItsTitle) {
  OpenShopAndPark();
  Outpost* post = OutpostAt(0);
  post->AddNewTroopUnit(UNIT_TYPE::NINJA);
  ItemRemoveConfirmation* panel = level_->itemRemoveConfirmation.get();
  level_->ShowOutpostRemoveConfimationUi(
      Card(InGameShopCardTypeData::UtilityCardDataType::RemoveUnit, 3), post);
  Step(0.6f);
  Tap(ScreenOf(panel->noBtn.get()));  // the hide starts; the title shrinks after 0.2 s
  level_->ShowOutpostRemoveConfimationUi(
      Card(InGameShopCardTypeData::UtilityCardDataType::RemoveUnit, 3), post);
  Step(1);
  EXPECT_NEAR(panel->titleT->localScale().x, 1, 1e-3f);
  EXPECT_NEAR(panel->yesBtn->transform()->localScale().x, 1, 1e-3f);
  EXPECT_NEAR(panel->noBtn->transform()->localScale().x, 1, 1e-3f);
  EXPECT_EQ(panel->titleTxt->text(), "Want to remove?");
  EXPECT_TRUE(panel->buttonsInteractable());
}

TEST_F(BattleUiTest, SwapChoiceTakesTheOutpostTapThroughTheInvisibleBlocker) {
  OpenShopAndPark();
  ui_->AddShopCoin(10);
  std::vector<Outpost*> held;
  for (Outpost* o : level_->GetAllOutposts())
    if (o->IsPurchased() && held.size() < 2) held.push_back(o);
  ASSERT_EQ(held.size(), 2u);
  held[0]->AddNewTroopUnit(UNIT_TYPE::MILITARY);
  held[1]->AddNewTroopUnit(UNIT_TYPE::ARCHER);
  TroopUnit* first = held[0]->troopUnit.get();
  TroopUnit* second = held[1]->troopUnit.get();
  engine::Transform* cancel = level_->swapCancelBtnT.get();
  EXPECT_FALSE(cancel->gameObject()->activeSelf());

  // Cancelled from its button: nothing paid, nothing moved.
  InGameShopCard* card = Card(InGameShopCardTypeData::UtilityCardDataType::SwapUnits, 4);
  level_->ShowOutpostSwapSelectionUi(card, held[0]);
  ASSERT_TRUE(BlockerShown());
  EXPECT_EQ(indicator_->ActiveBlocker(), indicator_->blockerImg.get());
  EXPECT_TRUE(cancel->gameObject()->activeSelf());
  EXPECT_TRUE(Lifted(cancel));
  Tap(ScreenOf(cancel->GetComponent<engine::ui::Button>()));
  EXPECT_TRUE(card->shown());
  EXPECT_EQ(ui_->ShopCoin(), 10);
  EXPECT_EQ(held[0]->troopUnit.get(), first);
  EXPECT_FALSE(cancel->gameObject()->activeSelf());

  // Confirmed by tapping the other outpost, under the invisible blocker.
  card = Card(InGameShopCardTypeData::UtilityCardDataType::SwapUnits, 4);
  level_->ShowOutpostSwapSelectionUi(card, held[0]);
  Step(0.3f);
  Tap(ScreenOf(held[1]));
  EXPECT_EQ(held[0]->troopUnit.get(), second);
  EXPECT_EQ(held[1]->troopUnit.get(), first);
  EXPECT_EQ(ui_->ShopCoin(), 6);
  EXPECT_FALSE(level_->IsActionPending());
}

class DebugBattleUiTest : public BattleUiTest {
 protected:
  bool Debug() const override { return true; }
};

TEST_F(BattleUiTest, TheDebugTimeScaleButtonIsHiddenInTheShippedSetting) {
  EXPECT_FALSE(level_->timeScaleTxt->transform()->parent()->gameObject()->activeSelf());
}

TEST_F(DebugBattleUiTest, TheDebugTimeScaleButtonShowsAndEachTapStepsTheTimeScale) {
  engine::ui::Text* text = level_->timeScaleTxt.get();
  ASSERT_TRUE(text->transform()->parent()->gameObject()->activeSelf());
  EXPECT_EQ(text->text(), "1x");
  Tap(ScreenOf(text));
  EXPECT_EQ(text->text(), "2x");
  EXPECT_EQ(engine::Time::timeScale(), 2);
  Tap(ScreenOf(text));
  EXPECT_EQ(text->text(), "3x");
}

// Effects are asked of the sound service: a cart added, an outpost bought, a troop placed.
TEST_F(BattleUiTest, DeployingAsksTheSoundServiceForItsEffects) {
  auto* device = dynamic_cast<engine::NullAudioBackend*>(&engine::AudioSystem::Get());
  ASSERT_NE(device, nullptr);
  const engine::AudioClipPtr cartClip = ShippedAudioClips().clip(SoundName(Sound::CartDeployed));
  const engine::AudioClipPtr troopClip = ShippedAudioClips().clip(SoundName(Sound::TroopDeployed));
  ASSERT_TRUE(cartClip && troopClip);
  auto lastClip = [&] {
    return device->voicesStarted().empty() ? nullptr : device->voicesStarted().back().clip;
  };
  struct Case {
    const char* what;
    std::function<void()> act;
    engine::AudioClipPtr clip;
  };
  Outpost* notBought = nullptr;
  for (Outpost* o : level_->GetAllOutposts())
    if (!o->IsPurchased()) notBought = o;
  ASSERT_NE(notBought, nullptr);
  const Case cases[] = {
      {"cart added", [&] { level_->cartController->AddCart(level_->GetAllTracks()[0]); }, cartClip},
      {"outpost bought", [&] { notBought->PurchaseOutpost(); }, cartClip},
      {"troop placed", [&] { notBought->AddNewTroopUnit(UNIT_TYPE::ARCHER); }, troopClip},
  };
  for (const Case& c : cases) {
    const size_t before = device->voicesStarted().size();
    c.act();
    EXPECT_EQ(device->voicesStarted().size(), before + 1) << c.what;
    EXPECT_EQ(lastClip(), c.clip) << c.what;
  }
}

// Pictures of the popup and the removal confirmation over the battle, for a person to look at.
TEST_F(BattleUiTest, PicturesOfThePopupAndTheConfirmation) {
  engine::TextSystem::Init();
  engine::SpriteLibrary::SetGlyphBaker(
      [](std::string_view glyph, int px) { return engine::RenderEmoji(std::string(glyph), px); });
  // Pictures drawn from glyphs are made again with the glyphs.
  engine::SpriteLibrary::Shared().LoadTable(engine::Application::contentPath() + "/sprites.json");
  auto backend = engine::SdlRenderBackend::CreateHeadless(540, 960);
  ASSERT_NE(backend, nullptr);
  engine::RenderSystem::Get().SetBackend(backend.get());
  const std::string dir = HUBLINE_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(dir);
  auto shoot = [&](const std::string& name) {
    world_->Step(1.0f / 60);
    const std::string path = dir + "/" + name;
    ASSERT_TRUE(engine::SavePng(engine::RenderSystem::Get().painter()->ReadPixels(), path));
    std::cout << "screenshot: " << path << "\n";
  };

  OpenShopAndPark();
  OutpostAt(0)->AddNewTroopUnit(UNIT_TYPE::MILITARY);
  Tap(ScreenOf(FirstCart()));
  Step(0.5f);
  shoot("battle_direction_popup.png");
  Tap(ScreenOf(level_->cartDirectionOkBtnT.get()));
  Step(0.6f);
  level_->ShowOutpostRemoveConfimationUi(
      Card(InGameShopCardTypeData::UtilityCardDataType::RemoveUnit, 3), OutpostAt(0));
  Step(0.6f);
  shoot("battle_remove_confirmation.png");
  Tap(ScreenOf(level_->itemRemoveConfirmation->noBtn.get()));
  Step(0.6f);
  FirstCart()->AddPusher();  // at time scale 0 the bonus stands over the cart
  shoot("battle_pusher_bonus.png");
  engine::RenderSystem::Get().SetBackend(nullptr);
}
