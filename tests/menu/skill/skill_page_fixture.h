/*
 * Runs the skill page by itself, without the rest of the menu, for tests that tap it and read the
 * result. SetUp builds a world with a game manager, a UI manager, a canvas, a toast and a counting
 * tab; Build then adds the page from a given tree and token balance. The helpers that read the
 * view or its column work only after Build, which fills those pointers. Touches pass through the
 * event system and each one steps a frame, so a tap meets the same hit testing as a player's
 * finger.
 */
#pragma once
// The skill page built alone under a menu-sized canvas: the game state holder on a scratch data
// folder, a toast for refusals, and a SKILL tab that counts its badge updates.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "core/game_manager.h"
#include "core/ui/toast_message_manager.h"
#include "core/ui/ui_builders.h"
#include "core/ui/ui_manager.h"
#include "engine/base/application.h"
#include "engine/input/input.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/screen.h"
#include "menu/shell/in_game_notification.h"
#include "menu/skill/skill_card.h"
#include "menu/skill/skill_tree_scroll_controller.h"
#include "menu/skill/skill_view.h"
#include "menu/skill/skill_view_builder.h"
#include "page_rect.h"
#include "tests/fixtures/test_folder.h"

class CountingTab : public InGameNotificationReceiver {
 public:
  void OnNotificationUpdate(bool on) override {
    lastUpdate = on;
    ++updates;
  }
  // Empty means that no update has arrived yet, which a plain bool could not tell apart from an
  // update that turned the badge off.
  std::optional<bool> lastUpdate;
  int updates = 0;
};

// Nodes that cycle production, capacity and health with the given values, all at `cost`.
inline SkillTreeDataSO CyclingTree(int count, float prod = 0.05f, float capacity = 2,
                                   float health = 50, int cost = 1) {
  SkillTreeDataSO tree;
  tree.geometry = {100, 20, 50, 50};  // h, s, T, B
  const float values[] = {prod, capacity, health};
  // The remainder picks both the attribute and its value, so four nodes with the defaults carry
  // 0.05, 2, 50 and 0.05 again.
  for (int i = 0; i < count; ++i)
    tree.skillAttributes.push_back(
        {static_cast<SKILL_TREE_ATTRIBUTE_TYPE>(i % 3), values[i % 3], cost});
  return tree;
}

class SkillPageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = hubline::testing::FreshFolder("skill");
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // The path is set before the game manager exists, so that its saves land in the scratch folder
    // from the start.
    engine::Application::SetPersistentDataPath(dir_.string());
    engine::Application::SetScreenSize(1080, 1920);
    // Input, safe area and time scale are global and outlive a test, so each test puts them back
    // to known values.
    engine::Input::Reset();
    engine::ui::Screen::SetSafeArea(std::nullopt);
    engine::Time::SetTimeScale(1);
    if (!engine::SpriteLibrary::Shared().Contains("white"))
      engine::SpriteLibrary::Shared().LoadTable(engine::Application::contentPath() +
                                                "/sprites.json");
    world_ = std::make_unique<engine::World>();
    world_->sceneManager().RegisterScene(0, "Test", [](engine::Scene&) {});
    world_->sceneManager().LoadSceneNow(0);
    world_->BeginBuild();
    gm_ = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm_->isDebug = false;
    engine::GameObject::Create("UiManager")->AddComponent<UiManager>();
    engine::GameObject* canvasObj =
        engine::GameObject::CreateWith<engine::ui::RectTransform>("Canvas");
    canvas_ = canvasObj->AddComponent<engine::ui::Canvas>();
    auto* scaler = canvasObj->AddComponent<engine::ui::CanvasScaler>();
    scaler->matchWidthOrHeight = 1;
    // The scale and placement are worked out here by hand because Build sizes the page from the
    // canvas rectangle.
    scaler->Apply();
    canvas_->UpdateRootPlacement();
    tab_ = engine::GameObject::Create("SkillTab")->AddComponent<CountingTab>();
    BuildToastMessageManager(canvasObj->transform());
    world_->EndBuild();
    world_->StepFrames(1);
  }

  void TearDown() override {
    // The world goes first, so its objects are gone before their data folder is deleted. The raw
    // pointers below dangle from here on.
    world_.reset();
    engine::Input::Reset();
    std::filesystem::remove_all(dir_);
  }

  // Builds the page (selected, as when its tab was tapped) and runs its first frames.
  SkillView* Build(SkillTreeDataSO tree, int tokens) {
    // Adds the difference, so holding 3 and asking for 10 adds 7. It runs before the page is
    // built, so the page starts with this balance.
    gm_->AddSkillTokens(tokens - gm_->GetCurrentSkillTokenAmount());
    world_->BeginBuild();
    MenuPageContext ctx;
    ctx.page = MakePageRect(canvas_->transform());
    ctx.canvas = canvas_;
    ctx.tab = tab_;
    view_ = BuildSkillViewWith(ctx, std::move(tree));
    world_->EndBuild();
    view_->OnViewSelected();
    world_->StepFrames(2);
    column_ = view_->wallSkillTree.get();
    return view_;
  }

  // A fresh record already stands for progress 1, so the loop makes one update fewer than asked:
  // progress 4 makes three, and 0 or 1 makes none. The whole saved record is replaced.
  void SetProgress(int progress) {
    SkillTreeSavedData record;
    for (int i = 1; i < progress; ++i) record.UpdateSkillTreeLevel(SKILL_TREE_TYPE::AMMO_STATION);
    gm_->UpdateSkillTreeSavedData(record);
  }

  engine::Vector2 ScreenOf(const engine::Component* c) const {
    return engine::ui::RectTransformUtility::WorldToScreenPoint(nullptr,
                                                                c->transform()->position());
  }
  void Touch(engine::Vector2 at, engine::TouchPhase phase) {
    engine::Touch t;
    t.position = at;
    t.phase = phase;
    engine::ui::EventSystem::Get().ProcessTouches({&t, 1});
    world_->Step(1.0f / 60);
  }
  // Both phases use the same point, so the touch never moves and cannot turn into a drag. A tap
  // takes two frames.
  void Tap(engine::Vector2 at) {
    Touch(at, engine::TouchPhase::Began);
    Touch(at, engine::TouchPhase::Ended);
  }
  void TapUpgrade() { Tap(view_->UpgradeButtonScreenPoint()); }
  // The whole purchase feedback: 0.25 s, the sparks, the scroll, the next card's 0.5 s dip.
  void Settle() { world_->StepSeconds(2.0f); }

  float ContentY() const { return column_->contentRect->anchoredPosition().y; }
  bool UpgradeShown() const { return view_->upgradeButton->gameObject()->activeSelf(); }
  bool BadgeShown() const { return view_->notificationIcon->gameObject()->activeSelf(); }
  std::string Text(const engine::Ref<engine::ui::Text>& t) const { return t->text(); }

  std::filesystem::path dir_;
  std::unique_ptr<engine::World> world_;
  GameManager* gm_ = nullptr;
  engine::ui::Canvas* canvas_ = nullptr;
  CountingTab* tab_ = nullptr;
  SkillView* view_ = nullptr;
  SkillTreeScrollController* column_ = nullptr;
};
