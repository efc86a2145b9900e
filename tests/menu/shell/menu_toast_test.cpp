// The menu as the game builds it answers each invalid action with a toast of 2 s and the error
// sound: a draw of ten without the coins, an upgrade without the fragments, a skill node without
// the tokens. Nothing here adds a toast service: the scene must bring its own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "core/ui/toast_message_manager.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/text/emoji.h"
#include "engine/text/text_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"
#include "menu/deck/deck_view.h"
#include "menu/skill/skill_view.h"
#include "menu/troop_popup/troop_description_popup.h"
#include "tests/fixtures/screenshot_file.h"
#include "tests/menu/menu_fixture.h"

namespace {

TEST(MenuToasts, InvalidActionsInTheRealMenuShowATwoSecondToastWithTheErrorSound) {
  MenuFixture menu({.world = 2, .tutorialDone = true});
  menu.world().StepSeconds(0.5f);  // the pages have built their cards and nodes
  GameManager& gm = *menu.gm;
  auto* deck = dynamic_cast<DeckView*>(menu.panel->deckView.get());
  auto* skills = dynamic_cast<SkillView*>(menu.panel->skillView.get());
  TroopDescriptionPopup* troopPopup = menu.root->troopDescriptionPopup.get();
  ASSERT_TRUE(deck && skills && troopPopup);
  const TroopDataSO& troop = gm.AllHeroData().front();
  ASSERT_TRUE(troop.IsTroopUnlocked());

  // Preparing and tapping are separate so that the sound and coin readings can be taken between
  // them. Pressing a tab plays a sound and AddCoins changes the balance, and either would spoil
  // the comparison if it ran after the readings.
  struct Case {
    const char* action;
    std::function<void()> prepare, tap;
    std::string toast;
  };
  const Case cases[] = {
      {"draw ten with 999 coins",
       [&] {
         // This sets the balance to exactly 999 whatever was held before. The row depends on ten
         // draws costing more than that.
         gm.AddCoins(999 - gm.GetCurrentCoinAmount());
         menu.Tab(UI_VIEW::DECK)->GetComponent<engine::ui::Button>()->Press();
         menu.world().StepSeconds(1);
       },
       [&] { deck->tenDrawButton->Press(); }, "Not enough coins to draw troops"},
      {"upgrade with 3 fragments short",
       [&] {
         // The price is that of the hero's present level. With a cost of 20 and 5 fragments held,
         // the call below adds 12, giving 17, which is the 3 short that the toast must name.
         // Holding too many makes the change negative and still ends at 17.
         const int cost = troop.GetUpgradeCost(gm.GetHeroLevel(troop.TroopId()));
         gm.AddHeroFragments(troop.TroopId(),
                             cost - 3 - gm.GetCurrentHeroFragments(troop.TroopId()));
         troopPopup->SetTroopDescription(&troop);
         troopPopup->SetView(true);
         menu.world().StepSeconds(0.6f);
       },
       [&] { troopPopup->upgaradeButton->Press(); },
       "You need 3 more " + troop.TroopName() + " fragments!"},
      {"skill node without tokens",
       [&] {
         gm.AddSkillTokens(-gm.GetCurrentSkillTokenAmount());
         menu.Tab(UI_VIEW::SKILL)->GetComponent<engine::ui::Button>()->Press();
         menu.world().StepSeconds(1);
       },
       [&] { skills->upgradeButton->Press(); }, "Not Enough Skill Tokens!"},
  };
  ToastMessageManager* toasts = ToastMessageManager::GetInstance();
  ASSERT_NE(toasts, nullptr) << "the menu builds no toast service";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    c.prepare();
    const size_t sounds = MenuFixture::SoundsPlayed();
    const int coins = gm.GetCurrentCoinAmount();
    c.tap();
    // This asks only for at least one new sound, since the button press may play its own; it does
    // not tell which sound was heard.
    EXPECT_GT(MenuFixture::SoundsPlayed(), sounds);
    EXPECT_EQ(gm.GetCurrentCoinAmount(), coins) << "nothing is spent";
    menu.world().StepSeconds(0.25f);
    ASSERT_TRUE(toasts->holderRect->gameObject()->activeInHierarchy());
    EXPECT_EQ(toasts->toastMessageText->text(), c.toast);
    EXPECT_NEAR(toasts->holderRect->anchoredPosition().y, 0, 1) << "slid into view";
    engine::Time::SetTimeScale(0);  // real time: a paused menu still hides it
    // From the tap, 0.25 s and 1.9 s make 2.15 s, when the toast must still be up; another 0.1 s
    // makes 2.25 s, when it must be gone. That leaves room for a short slide in before the 2 s.
    // Game time is stopped throughout, so a toast timed on it would never hide.
    menu.world().StepSeconds(1.9f);
    EXPECT_TRUE(toasts->holderRect->gameObject()->activeSelf()) << "shown for 2 s";
    menu.world().StepSeconds(0.1f);
    EXPECT_FALSE(toasts->holderRect->gameObject()->activeSelf());
    engine::Time::SetTimeScale(1);
    // Only the upgrade row opens this popup. It is closed with game time running again, so that
    // the skill row starts with no popup over the menu.
    if (troopPopup->wantsOpen()) {
      troopPopup->SetView(false);
      menu.world().StepSeconds(0.6f);
    }
  }
}

// The toast as a player sees it over the deck page, at phone and tablet sizes: its dark panel
// stands in the middle of the screen, over the page.
TEST(MenuToasts, PictureOfTheToastOverTheDeckPage) {
  engine::TextSystem::Init();
  engine::SpriteLibrary::SetGlyphBaker(
      [](std::string_view glyph, int px) { return engine::RenderEmoji(std::string(glyph), px); });
  engine::SpriteLibrary::Shared().LoadTable(engine::Application::contentPath() + "/sprites.json");
  for (auto [width, height] : {std::pair{540, 960}, {1080, 1920}, {1536, 2048}}) {
    SCOPED_TRACE(width);
    // The backend is declared before the menu, so it is destroyed after it. The render system
    // holds only a plain pointer, which is why it is set to null at the end of each pass, before
    // the backend is freed.
    auto backend = engine::SdlRenderBackend::CreateHeadless(width, height);
    ASSERT_NE(backend, nullptr);
    MenuFixture menu({.world = 2, .tutorialDone = true, .width = width, .height = height});
    engine::RenderSystem::Get().SetBackend(backend.get());
    menu.world().StepSeconds(0.5f);
    menu.gm->AddCoins(999 - menu.gm->GetCurrentCoinAmount());
    menu.Tab(UI_VIEW::DECK)->GetComponent<engine::ui::Button>()->Press();
    menu.world().StepSeconds(1);
    dynamic_cast<DeckView*>(menu.panel->deckView.get())->tenDrawButton->Press();
    menu.world().StepSeconds(0.3f);
    const engine::Image shot = StepAndSaveScreenshot(menu.world(), "menu_toast", width, height);
    ToastMessageManager* toast = ToastMessageManager::GetInstance();
    ASSERT_NE(toast, nullptr);
    engine::ui::RectTransform* holder = toast->holderRect.get();
    auto* canvas = holder->gameObject()->GetComponentInParent<engine::ui::Canvas>();
    // Inside the panel's left end, clear of the text.
    const engine::Vector3 inside = holder->TransformPoint({-400, 0, 0});
    // The point is converted with the root canvas's event camera when there is a canvas, and with
    // none otherwise.
    const engine::Vector2 at = engine::ui::RectTransformUtility::WorldToScreenPoint(
        canvas ? canvas->rootCanvas()->eventCamera() : nullptr, inside);
    // Screen y counts up from the bottom while image rows count down from the top, hence the flip:
    // at height 960, a y of 480 reads row 479.
    const uint8_t* p = shot.pixel(static_cast<int>(at.x), height - 1 - static_cast<int>(at.y));
    // The three channels together stay under 120 of a possible 765, an average below 40 each, so a
    // bright page showing through would fail.
    EXPECT_LT(p[0] + p[1] + p[2], 120) << "the toast's dark panel";
    EXPECT_GT(at.x, 0);
    EXPECT_LT(at.x, width / 2.0f);
    // The tolerance grows with the screen: 5 percent of 1920 allows 96 pixels either side of 960.
    EXPECT_NEAR(at.y, height / 2.0f, height * 0.05f) << "in the middle of the screen";
    engine::RenderSystem::Get().SetBackend(nullptr);
  }
  engine::TextSystem::Shutdown();
}

}  // namespace
