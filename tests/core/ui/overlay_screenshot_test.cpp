// Draws a popup over a screen dimmed around a hole, with a lifted card and a toast, headless,
// and writes the picture where a person can look at it.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/ui/popup_base.h"
#include "core/ui/screen_point_indicator.h"
#include "core/ui/toast_message_manager.h"
#include "core/ui/ui_builders.h"
#include "engine/render/png_io.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/sprite_library.h"
#include "engine/text/emoji.h"
#include "engine/text/text_system.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_text.h"
#include "tests/core/ui/ui_fixture.h"

using namespace engine;

namespace {

// The hooks of PopupBase are left as they are; the picture needs just the opening animation.
struct NoticePopup : PopupBase {};

// Positions and sizes here are in canvas units, two to a pixel at 540x960: the popup's offset of
// 330 is the 165 pixels used in the last brightness check.
ui::RectTransform* Rect(const std::string& name, Transform* parent, Vector2 at, Vector2 size) {
  auto* rt = ui::GetRectTransform(GameObject::CreateWith<ui::RectTransform>(name, parent));
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  return rt;
}

// Stretching the label over its parent means callers place text by sizing the rectangle around it,
// and the centred alignment does the rest.
ui::Text* Label(Transform* parent, const std::string& text, float size, Color color) {
  ui::RectTransform* rt = MakeStretchedRect("Label", parent);
  auto* label = rt->gameObject()->AddComponent<ui::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetAlignment(ui::TextAnchor::MiddleCenter);
  label->SetColor(color);
  return label;
}

// Sliced drawing keeps the corners of the sprite at their own size, so the panel can take on any
// size without distorting its border.
ui::Image* Panel(Transform* parent, const std::string& name, Vector2 at, Vector2 size, Color c) {
  auto* image = Rect(name, parent, at, size)->gameObject()->AddComponent<ui::Image>();
  image->SetSprite("ui_panel");
  image->type = ui::Image::Type::Sliced;
  image->SetColor(c);
  return image;
}

TEST(OverlayScreenshot, PopupOverAHoleInTheDimmingWithAToast) {
  TextSystem::Init();
  SpriteLibrary::SetGlyphBaker(
      [](std::string_view glyph, int px) { return RenderEmoji(std::string(glyph), px); });
  SpriteLibrary::Shared().LoadTable(Application::contentPath() + "/sprites.json");
  {
    UiFixture ui(540, 960);
    auto backend = SdlRenderBackend::CreateHeadless(540, 960);
    ASSERT_NE(backend, nullptr);
    RenderSystem::Get().SetBackend(backend.get());
    Transform* canvas = ui.canvasTransform();

    // The screen behind: a title and a row of three cards.
    auto* background =
        MakeStretchedRect("Background", canvas)->gameObject()->AddComponent<ui::Image>();
    background->SetSprite("white");
    background->SetColor(Color::FromBytes(70, 130, 180));
    Label(Rect("Title", canvas, {0, 780}, {1000, 160}), "Hubline", 110, Color::white());
    std::vector<ui::Image*> cards;
    const char* icons[] = {"troop_ARCHER", "icon_cart", "troop_NINJA"};
    for (int i = 0; i < 3; ++i) {
      ui::Image* card = Panel(canvas, "Card", {-320.0f + 320 * i, -520}, {260, 340},
                              Color::FromBytes(255, 248, 225));
      auto* icon = Rect("Icon", card->transform(), {0, 30}, {180, 180})
                       ->gameObject()
                       ->AddComponent<ui::Image>();
      icon->SetSprite(icons[i]);
      Label(Rect("Price", card->transform(), {0, -120}, {240, 70}), std::to_string(5 * (i + 1)), 48,
            Color::FromBytes(60, 60, 60));
      cards.push_back(card);
    }

    // The overlay: dimming with a hole over the middle card, which is lifted above it.
    ScreenPointIndicator* indicator = BuildScreenPointIndicator(canvas);
    // A popup without its own dimming near the top, and the toast.
    PopupFrame frame = BuildPopupFrame(canvas, "Notice", {860, 420}, /*withDimming=*/false);
    frame.bg->SetAnchoredPosition({0, 330});
    Label(frame.bg, "Drag the cart onto the track", 54, Color::FromBytes(40, 40, 60));
    auto* popup = frame.root->AddComponent<NoticePopup>();
    popup->SetPopupParts(frame.darkBg, frame.bg, frame.canvasGroup);
    ToastMessageManager* toast = BuildToastMessageManager(canvas);
    ui.world.Step(1.0f / 60);

    Vector2 cardScreen =
        ui::RectTransformUtility::WorldToScreenPoint(nullptr, cards[1]->transform()->position());
    indicator->EnableBlockerScreen(true, cardScreen, {cards[1]->transform()});
    popup->SetView(true);
    toast->ShowToastMessage("Not enough coins", 2);

    const std::string dir = HUBLINE_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/popup_hole_toast.png";
    std::filesystem::remove(path);
    RenderSystem::Get().RequestScreenshot(0.8f, path);
    ui.world.StepSeconds(1.0f);
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    std::cout << "screenshot: " << path << "\n";

    // A few pixels a person would check: dimmed outside, bright inside the hole and the popup.
    Image shot = RenderSystem::Get().painter()->ReadPixels();
    ASSERT_EQ(shot.width, 540);
    auto brightness = [&](int x, int y) {
      const uint8_t* p = shot.pixel(x, y);
      return p[0] + p[1] + p[2];
    };
    const int cardX = static_cast<int>(cardScreen.x), cardY = 960 - static_cast<int>(cardScreen.y);
    // The background is 70+130+180 = 380 bright: the dimming shades it clearly, yet leaves it
    // readable behind the popup.
    EXPECT_LT(brightness(40, 480), 260) << "the dimmed background";
    EXPECT_GT(brightness(40, 480), 110) << "the background still in sight";
    EXPECT_GT(brightness(cardX, cardY - 60), 500) << "the lifted card in the hole";
    EXPECT_GT(brightness(270, 960 - 480 - 165 + 60), 500) << "the popup panel";
    RenderSystem::Get().SetBackend(nullptr);
  }
  TextSystem::Shutdown();
}

}  // namespace
