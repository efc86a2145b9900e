// Draws the troop showcase, once revealed and once with its picture flying to the deck tab, at
// phone and tablet sizes, headless, and writes the pictures where a person can look at them.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/sprite_library.h"
#include "engine/storage/preference_store.h"
#include "engine/text/emoji.h"
#include "engine/text/text_system.h"
#include "engine/ui/ui_image.h"
#include "tests/menu/showcase/showcase_fixture.h"

using namespace engine;

namespace {

TEST(ShowcaseScreenshot, RevealedAndFlyingAtPhoneAndTabletSizes) {
  TextSystem::Init();
  SpriteLibrary::SetGlyphBaker(
      [](std::string_view glyph, int px) { return RenderEmoji(std::string(glyph), px); });
  // Comes after the glyph baker is set, so glyph sprites in the table can be baked from emoji.
  SpriteLibrary::Shared().LoadTable(Application::contentPath() + "/sprites.json");
  struct Case {
    int width, height;
    bool feature;
    const char* name;
  };
  // The last case shows a feature flying to the skill tab; the first two show a troop flying to
  // the deck tab.
  const Case cases[] = {{1080, 1920, false, "troop_1080x1920"},
                        {1536, 2048, false, "troop_1536x2048"},
                        {1080, 1920, true, "feature_1080x1920"}};
  for (const Case& c : cases) {
    ShowcaseFixture s(c.width, c.height);
    // Declared after the fixture, so it is destroyed first. The render system therefore has to let
    // go of it at the end of each pass.
    auto backend = SdlRenderBackend::CreateHeadless(c.width, c.height);
    ASSERT_NE(backend, nullptr);
    RenderSystem::Get().SetBackend(backend.get());
    // A stand-in menu under the showcase: a background and the two tabs.
    auto* background =
        MakeStretchedRect("Background", s.menu.canvas())->gameObject()->AddComponent<ui::Image>();
    background->SetSprite("white");
    background->SetColor(Color::FromBytes(124, 179, 66));
    // The background was added after the tabs and would cover them, so both are moved in front of
    // it. The showcases are built later and lie above all three.
    s.deckTab->transform()->SetAsLastSibling();
    s.skillTab->transform()->SetAsLastSibling();
    for (auto* tab : {s.deckTab, s.skillTab}) {
      auto* image = tab->gameObject()->AddComponent<ui::Image>();
      image->SetSprite("ui_tab");
      image->type = ui::Image::Type::Sliced;
      image->SetColor(Color::FromBytes(38, 50, 56));
    }
    s.menu.gm->GetPlayerData().currentWorldId = 1;
    s.menu.gm->SetGameplayTutorialAsFinished();
    // World 1 opens troop 3 and the finished tutorial opens troop 2. Marking 2 as already shown
    // leaves troop 3, dressed as the archer below, to be revealed.
    PreferenceStore::SetInt("alreadyShowed 2", 1);
    // A reference into the catalogue, changed before the showcases are built so they pick up the
    // name and picture.
    TroopDataSO& archer = s.menu.gm->allHeroData[3];
    archer.troopName = "Archer";
    archer.troopImg = "troop_ARCHER";
    if (c.feature) {
      // Unlocks at world 0, which the player has passed. The target is the name the fixture gave
      // its skill tab object.
      FeatureShowcaseData skill = Feature(1, 0, "SkillSection");
      skill.featureName = "Skill Tree";
      skill.image = "feature_skill_tree";
      s.Build({skill});
    } else {
      // With no features listed, the troop showcase is the one to appear.
      s.Build({});
    }
    s.Step(ShowcaseFixture::kFrame);
    // Both showcases share the ShowcasePopup base, so the waiting, closing and picture steps below
    // serve either.
    ShowcasePopup* popup = c.feature ? static_cast<ShowcasePopup*>(s.showcases.features)
                                     : static_cast<ShowcasePopup*>(s.showcases.troops);
    ASSERT_TRUE(s.UntilOk(popup));
    // UntilOk returns once the button's scale passes 0.99; the extra time lets the reveal settle
    // before the picture.
    s.Step(0.3f);

    const std::string dir = HUBLINE_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(dir);
    const std::string revealed = dir + "/showcase_" + c.name + "_revealed.png";
    const std::string flying = dir + "/showcase_" + c.name + "_flying.png";
    const std::string landed = dir + "/showcase_" + c.name + "_landed.png";
    // Leftovers from an earlier run would make the existence checks below pass without a new
    // picture.
    for (const auto& file : {revealed, flying, landed}) std::filesystem::remove(file);
    // Due 0.05 s from now, inside the 0.1 s stepped next, so it is taken before the popup is
    // closed.
    RenderSystem::Get().RequestScreenshot(Time::time() + 0.05f, revealed);
    s.Step(0.1f);
    popup->OnCloseClicked();
    // Near the tab, then just after landing with the screen clearing.
    RenderSystem::Get().RequestScreenshot(Time::time() + 0.85f, flying);
    // Both times count from the close, and the 1.5 s step below has to reach the later one.
    RenderSystem::Get().RequestScreenshot(Time::time() + 1.3f, landed);
    s.Step(1.5f);
    for (const auto& file : {revealed, flying, landed}) {
      ASSERT_TRUE(std::filesystem::exists(file)) << file;
      std::cout << "screenshot: " << file << "\n";
    }
    RenderSystem::Get().SetBackend(nullptr);
  }
  // Paired with the single Init before the loop, so it runs once, after the last case.
  TextSystem::Shutdown();
}

}  // namespace
