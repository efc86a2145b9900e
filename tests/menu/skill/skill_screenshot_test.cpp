// Pictures of the skill page at phone and tablet sizes, for a person to look at: a fresh
// install with node 1 next, the tree scrolled up to a later current node, a node in the middle
// of its purchase feedback, and every node bought.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "core/game_manager.h"
#include "core/ui/toast_message_manager.h"
#include "core/ui/ui_builders.h"
#include "core/ui/ui_manager.h"
#include "engine/base/application.h"
#include "engine/render/camera.h"
#include "engine/render/png_io.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/world.h"
#include "engine/text/emoji.h"
#include "engine/text/text_system.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/screen.h"
#include "menu/skill/skill_tree_scroll_controller.h"
#include "menu/skill/skill_view.h"
#include "menu/skill/skill_view_builder.h"
#include "page_rect.h"
#include "tests/fixtures/test_folder.h"

namespace {

// Coarse frames between pictures: every frame is drawn at full size in software.
constexpr float kShotStep = 1.0f / 15;

// The parameter is the screen's width and height in pixels.
class SkillScreenshotTest : public ::testing::TestWithParam<std::pair<int, int>> {};

// Steps one more frame so that the current state is drawn, then reads the pixels back and saves
// them. Only the saving is checked, not the picture's content. The size is part of the file name,
// so the runs for different screens do not overwrite each other.
void Shot(engine::World& world, const std::string& name, int w, int h) {
  const std::string dir = HUBLINE_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(dir);
  const std::string path =
      dir + "/" + name + "_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
  world.Step(1.0f / 60);
  EXPECT_TRUE(engine::SavePng(engine::RenderSystem::Get().painter()->ReadPixels(), path));
  std::cout << "screenshot: " << path << "\n";
}

// Owns one world and its page; the view pointer belongs to the world and is dead once the world is
// gone. The backend is owned by the test and outlives each page, so the destructor first detaches
// it from the render system and then destroys the world.
struct Page {
  std::unique_ptr<engine::World> world;
  SkillView* view = nullptr;
  ~Page() {
    if (!world) return;
    engine::RenderSystem::Get().SetBackend(nullptr);
    world.reset();
  }
};

// The page under a camera canvas like the menu's, with a stand-in top bar and tab bar so the
// room the page leaves for them shows.
void BuildPage(Page& p, engine::RenderBackend* backend, int progress, int tokens) {
  p.world = std::make_unique<engine::World>();
  engine::World& world = *p.world;
  engine::RenderSystem::Get().SetBackend(backend);
  world.sceneManager().RegisterScene(0, "Menu", [](engine::Scene&) {});
  world.sceneManager().LoadSceneNow(0);
  world.BeginBuild();
  auto* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  gm->isDebug = false;
  engine::GameObject::Create("UiManager")->AddComponent<UiManager>();
  engine::GameObject* camObj = engine::GameObject::Create("Main Camera");
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->backgroundColor = engine::Color::FromBytes(69, 90, 100);
  engine::GameObject* canvasObj =
      engine::GameObject::CreateWith<engine::ui::RectTransform>("MenuCanvas");
  auto* canvas = canvasObj->AddComponent<engine::ui::Canvas>();
  canvas->renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = cam;
  canvas->planeDistance = 5;
  auto* scaler = canvasObj->AddComponent<engine::ui::CanvasScaler>();
  // A match of 1 scales the canvas by screen height alone, so phone and tablet differ in the width
  // the page gets.
  scaler->matchWidthOrHeight = 1;
  // The scale and the root's placement are worked out now, before the page is built under this
  // canvas.
  scaler->Apply();
  canvas->UpdateRootPlacement();
  MenuPageContext ctx;
  ctx.page = MakePageRect(canvasObj->transform());
  ctx.canvas = canvas;
  ctx.camera = cam;
  p.view = BuildSkillViewWith(ctx, LoadShippedSkillTree());
  const engine::Color bar = engine::Color::FromBytes(33, 33, 33, 200);
  auto* top =
      MakeAnchoredRect("TopBarStandIn", canvasObj->transform(), {0, -100}, {2000, 200}, {0.5f, 1});
  top->gameObject()->AddComponent<engine::ui::Image>()->SetColor(bar);
  auto* tabs =
      MakeAnchoredRect("TabBarStandIn", canvasObj->transform(), {0, 120}, {2000, 240}, {0.5f, 0});
  tabs->gameObject()->AddComponent<engine::ui::Image>()->SetColor(bar);
  BuildToastMessageManager(canvasObj->transform());
  world.EndBuild();
  SkillTreeSavedData record;
  // A new record already stands at 1, so the loop runs progress - 1 times: 19 updates for progress
  // 20.
  for (int i = 1; i < progress; ++i) record.UpdateSkillTreeLevel(SKILL_TREE_TYPE::AMMO_STATION);
  gm->UpdateSkillTreeSavedData(record);
  AmmoStationSavedData ammo;
  const SkillTreeDataSO tree = LoadShippedSkillTree();
  // Adds up the values of the nodes already bought, so that the saved attributes agree with the
  // progress. Progress 20 adds nodes 1 to 19; the second condition keeps the index inside the
  // tree.
  for (int i = 0; i < progress - 1 && i < tree.Count(); ++i)
    *RecordFieldOf(tree.skillAttributes[static_cast<size_t>(i)].skillType, ammo) +=
        tree.skillAttributes[static_cast<size_t>(i)].skillValue;
  gm->UpdateAmmoStationSavedData(ammo);
  // Adds only the difference, so the total ends at the requested number whatever the manager
  // started with.
  gm->AddSkillTokens(tokens - gm->GetCurrentSkillTokenAmount());
  // Selected only after the records and tokens are in place, so the page opens on the state the
  // picture is meant to show.
  p.view->OnViewSelected();
  world.StepSeconds(0.6f, kShotStep);
}

TEST_P(SkillScreenshotTest, FreshScrolledBuyingAndAllBought) {
  const auto [width, height] = GetParam();
  engine::Time::SetTimeScale(1);
  engine::TextSystem::Init();
  engine::SpriteLibrary::SetGlyphBaker(
      [](std::string_view glyph, int px) { return engine::RenderEmoji(std::string(glyph), px); });
  engine::SpriteLibrary::Shared().LoadTable(engine::Application::contentPath() + "/sprites.json");
  engine::Application::SetScreenSize(width, height);
  engine::ui::Screen::SetSafeArea(std::nullopt);
  const auto data = hubline::testing::FreshFolder("skill-shots");
  // Emptied before each size, so that records saved by the previous run are not loaded into this
  // one.
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  engine::Application::SetPersistentDataPath(data.string());
  auto backend = engine::SdlRenderBackend::CreateHeadless(width, height);
  ASSERT_NE(backend, nullptr);
  {
    // Each page lives in its own block: its world is gone before the next one is made on the same
    // backend, and the last is gone before the text system shuts down.
    Page p;
    BuildPage(p, backend.get(), 1, 3);
    Shot(*p.world, "skill_page", width, height);
  }
  {
    Page p;
    BuildPage(p, backend.get(), 20, 2);
    Shot(*p.world, "skill_scrolled", width, height);
    p.view->UpgradeButtonPressed();
    // A purchase waits 0.25 s and then shows sparks for 0.5 s, so 0.35 s falls in the middle of
    // the sparks.
    p.world->StepSeconds(0.35f, kShotStep);
    Shot(*p.world, "skill_buying", width, height);
    // Long enough for the rest of the feedback, so the column has moved from node 20 to 21 before
    // the last picture.
    p.world->StepSeconds(1.4f, kShotStep);
    EXPECT_EQ(p.view->wallSkillTree->CurrentSkillNum(), 21);
    Shot(*p.world, "skill_bought", width, height);
  }
  {
    // One past the node count is the progress of a finished tree; reading the count from the
    // shipped file keeps this right when nodes are added.
    const int n = LoadShippedSkillTree().Count();
    Page p;
    BuildPage(p, backend.get(), n + 1, 4);
    Shot(*p.world, "skill_all_bought", width, height);
  }
  engine::TextSystem::Shutdown();
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, SkillScreenshotTest,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1536, 2048}));

}  // namespace
