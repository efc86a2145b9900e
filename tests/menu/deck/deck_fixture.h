#pragma once
// The deck page as the menu builds it, headless: the game state holder on a scratch data
// folder, a canvas, the menu root, the DECK tab as a badge receiver, the toast and the popup
// layer; a device clock the test sets, and a finger that taps screen points.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "core/game_manager.h"
#include "core/ui/toast_message_manager.h"
#include "core/ui/ui_builders.h"
#include "core/ui/ui_manager.h"
#include "engine/audio/audio_system.h"
#include "engine/base/application.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/world.h"
#include "engine/storage/preference_store.h"
#include "engine/text/emoji.h"
#include "engine/text/text_system.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/screen.h"
#include "menu/deck/deck_card.h"
#include "menu/deck/deck_sounds.h"
#include "menu/deck/deck_view.h"
#include "menu/deck/deck_view_builder.h"
#include "menu/deck/troop_draw_popup.h"
#include "menu/shell/main_menu_ui_controller.h"
#include "menu/troop_popup/troop_description_popup.h"
#include "tests/fixtures/test_folder.h"

// The DECK tab stand-in: counts what the badge link tells it.
// The menu root fills empty deck slots when it starts; these tests arrange the deck themselves,
// empty slots included.
class RootWithoutAutoEquip : public MainMenuUiController {
 public:
  void Start() override {}
};

class CountingTab : public InGameNotificationReceiver {
 public:
  void OnNotificationUpdate(bool available) override {
    dotOn = available;
    ++updates;
  }
  bool dotOn = false;
  int updates = 0;
};

// Unlocks worlds up to `world` with the gameplay tutorial done (every troop of those worlds).
inline void ReachWorld(GameManager& gm, int world) {
  gm.GetPlayerData().currentWorldId = world;
  gm.SetGameplayTutorialAsFinished();
}
inline void SetDeck(GameManager& gm, std::initializer_list<int> slots) {
  int i = 0;
  for (int id : slots) gm.SetHeroDeckSlot(i++, id);
}

class DeckFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Random::InitState(7);
    dir_ = hubline::testing::FreshFolder("deck");
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::Application::SetPersistentDataPath(dir_.string());
    engine::PreferenceStore::Reload();
    engine::AudioSystem::Init(/*headless=*/true);
    DeckSounds::ResetCounts();
    if (!engine::SpriteLibrary::Shared().Contains("white"))
      engine::SpriteLibrary::Shared().LoadTable(engine::Application::contentPath() +
                                                "/sprites.json");
  }

  void TearDown() override {
    if (world_ && backend_) engine::RenderSystem::Get().SetBackend(nullptr);
    world_.reset();
    backend_.reset();
    engine::Input::Reset();
    engine::AudioSystem::Shutdown();
    engine::Time::SetTimeScale(1);
    std::filesystem::remove_all(dir_);
  }

  // Every page opened from now on is painted (pictures).
  void UseRenderer(int width, int height) {
    engine::TextSystem::Init();
    engine::SpriteLibrary::SetGlyphBaker(
        [](std::string_view glyph, int px) { return engine::RenderEmoji(std::string(glyph), px); });
    // The troop pictures are emoji glyphs, baked when the table is read.
    engine::SpriteLibrary::Shared().LoadTable(engine::Application::contentPath() + "/sprites.json");
    backend_ = engine::SdlRenderBackend::CreateHeadless(width, height);
    ASSERT_NE(backend_, nullptr);
  }

  // Builds the menu canvas and the page. `setUp` runs once the records are loaded, before the
  // page starts: the place to choose the world, the deck, coins and fragments.
  void OpenPage(const std::function<void(GameManager&)>& setUp = {}, int width = 1080,
                int height = 1920) {
    engine::Application::SetScreenSize(width, height);
    engine::Input::Reset();
    engine::ui::Screen::SetSafeArea(std::nullopt);
    engine::Time::SetTimeScale(1);
    if (world_ && backend_) engine::RenderSystem::Get().SetBackend(nullptr);
    world_.reset();
    world_ = std::make_unique<engine::World>();
    if (backend_) engine::RenderSystem::Get().SetBackend(backend_.get());
    world_->sceneManager().RegisterScene(0, "Menu", [](engine::Scene&) {});
    world_->sceneManager().LoadSceneNow(0);
    world_->BeginBuild();
    engine::GameObject::Create("UiManager")->AddComponent<UiManager>();
    gm_ = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm_->allHeroData = LoadShippedTroopCatalogue();
    gm_->isDebug = false;

    engine::GameObject* canvasObj =
        engine::GameObject::CreateWith<engine::ui::RectTransform>("MenuCanvas");
    canvas_ = canvasObj->AddComponent<engine::ui::Canvas>();
    auto* scaler = canvasObj->AddComponent<engine::ui::CanvasScaler>();
    scaler->matchWidthOrHeight = 1;
    scaler->Apply();
    canvas_->UpdateRootPlacement();
    root_ = canvasObj->AddComponent<RootWithoutAutoEquip>();
    background_ = MakeStretchedRect("Background", canvasObj->transform())
                      ->gameObject()
                      ->AddComponent<engine::ui::Image>();
    background_->SetSprite("white");
    background_->SetColor(engine::Color::FromBytes(69, 90, 100));
    background_->raycastTarget = false;
    tab_ = engine::GameObject::Create("DeckTab")->AddComponent<CountingTab>();
    // As the menu places it: a rectangle as large as the canvas, sized again when it starts.
    const engine::Vector2 canvasSize = engine::ui::GetRectTransform(canvasObj)->rect().size();
    engine::ui::RectTransform* page =
        MakeAnchoredRect("DeckPage", canvasObj->transform(), {0, 0}, canvasSize);
    engine::ui::RectTransform* popups = MakeStretchedRect("Popups", canvasObj->transform());
    BuildToastMessageManager(canvasObj->transform());

    MenuPageContext context;
    context.page = page;
    context.canvas = canvas_;
    context.root = root_;
    context.tab = tab_;
    context.popupLayer = popups;
    view_ = dynamic_cast<DeckView*>(BuildDeckView(context));
    world_->EndBuild();
    ASSERT_NE(view_, nullptr);
    view_->deviceClock = [this] { return now_; };
    view_->OnViewSelected();
    if (setUp) setUp(*gm_);
    Step(0.2f);
    ASSERT_TRUE(view_->IsDeckReady());
  }

  void Step(float seconds) { world_->StepSeconds(seconds); }
  void Frame() { world_->Step(1.0f / 60); }

  TroopDrawPopup* Popup() const { return root_->TroopDrawPopup(); }
  DeckCardTroop* Card(int troopId) const { return view_->CardOf(troopId); }
  std::string ToastText() const {
    ToastMessageManager* toasts = ToastMessageManager::GetInstance();
    return toasts && toasts->toastMessageText ? toasts->toastMessageText->text() : "";
  }
  std::vector<int> DeployedIds() const {
    std::vector<int> ids;
    for (const auto& c : view_->DeployedCards()) ids.push_back(c->CardId());
    return ids;
  }
  std::vector<int32_t> Slots() const { return *gm_->GetPlayerData().troopDeckSlots; }

  engine::Vector2 ScreenOf(const engine::Component* c) const {
    return engine::ui::RectTransformUtility::WorldToScreenPoint(nullptr,
                                                                c->transform()->position());
  }
  void Touch(engine::Vector2 at, engine::TouchPhase phase) {
    engine::Touch t;
    t.position = at;
    t.phase = phase;
    engine::ui::EventSystem::Get().ProcessTouches({&t, 1});
    Frame();
  }
  void Tap(engine::Vector2 at) {
    Touch(at, engine::TouchPhase::Began);
    Touch(at, engine::TouchPhase::Ended);
  }
  void TapCard(int troopId) { Tap(ScreenOf(Card(troopId)->GetButton())); }
  // Enters equip mode for `troopId` as the troop popup's Equip does.
  void PressEquip(int troopId) {
    TroopDescriptionPopup::OnEquipButtonPressedEvent.Invoke(gm_->GetHeroData(troopId));
  }

  static engine::DateTime At(int hour, int minute = 0, int second = 0, int day = 1) {
    return *engine::DateTime::FromCivil(2026, 3, day, hour, minute, second,
                                        engine::DateTimeKind::Local);
  }

  std::filesystem::path dir_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::SdlRenderBackend> backend_;
  GameManager* gm_ = nullptr;
  engine::ui::Canvas* canvas_ = nullptr;
  engine::ui::Image* background_ = nullptr;
  MainMenuUiController* root_ = nullptr;
  CountingTab* tab_ = nullptr;
  DeckView* view_ = nullptr;
  engine::DateTime now_ = At(12);
};
