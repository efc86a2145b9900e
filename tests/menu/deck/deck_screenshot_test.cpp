// Pictures of the deck page at phone and tablet sizes, for a person to look at: the page with
// its deck and troops, equip mode, the reveal of ten, and the free draw counting down.
#include <filesystem>
#include <iostream>

#include "deck_fixture.h"
#include "engine/render/png_io.h"

namespace {

// Runs the whole flow once for each screen size; the parameter is a width and height in pixels.
class DeckScreenshotTest : public DeckFixture,
                           public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  // Draws one more frame before reading the pixels, so the picture shows the state after the last
  // step. The size in the file name keeps one run from overwriting the other's pictures.
  void Save(const std::string& what) {
    const auto [width, height] = GetParam();
    const std::string dir = HUBLINE_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(dir);
    const std::string path =
        dir + "/" + what + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
    Frame();
    ASSERT_TRUE(engine::SavePng(engine::RenderSystem::Get().painter()->ReadPixels(), path));
    std::cout << "screenshot: " << path << "\n";
  }
};

TEST_P(DeckScreenshotTest, DeckEquipModeRevealOfTenAndCountdown) {
  const auto [width, height] = GetParam();
  UseRenderer(width, height);
  OpenPage(
      [](GameManager& gm) {
        ReachWorld(gm, 4);
        gm.CheckAutoEquipHeroes();
        // Adding the difference makes the balance exactly 1500 whatever it was, enough for the
        // 1000-coin draw of ten below.
        gm.AddCoins(1500 - gm.GetCurrentCoinAmount());
        gm.SetHeroLevel(1, 3);
        gm.AddHeroFragments(0, 4);
        gm.AddHeroFragments(1, 16);
        gm.AddHeroFragments(6, 2);
      },
      width, height);
  Step(0.5f);
  Save("deck_page");

  PressEquip(6);
  Step(0.13f);
  Save("deck_equip_mode");
  TapCard(2);
  // Stops short of the exchange of the two cards, so they are caught in flight.
  Step(0.15f);
  Save("deck_swap_half_way");
  Step(0.5f);

  view_->OnTroopDrawClicked(10);
  Step(0.5f + 3.5f + 0.3f);
  ASSERT_EQ(Popup()->AllCards().size(), 10u);
  Save("draw_reveal_of_ten");
  Popup()->OnClaimPressed();
  Step(1.0f);

  now_ = At(12);
  view_->OnFreeDrawClicked(view_->freeDrawCount);
  Step(2.0f);
  Popup()->OnClaimPressed();
  // The free draw was taken at 12:00:00 and the wait is six hours, so 03:34:47 is left. The step
  // after this lets the countdown refresh its text.
  now_ = At(14, 25, 13);
  Step(1.5f);
  Save("free_draw_countdown");
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, DeckScreenshotTest,
                         ::testing::Values(std::make_pair(1080, 1920), std::make_pair(1536, 2048)));

}  // namespace
