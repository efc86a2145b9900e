#include "menu/shell/main_menu_scene.h"

#include "core/audio/audio_manager.h"
#include "core/pool/object_pool.h"
#include "core/types/game_types.h"
#include "core/ui/settings_builder.h"
#include "core/ui/settings_popup.h"
#include "core/ui/ui_builders.h"
#include "core/ui/ui_manager.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "menu/battle_view/battle_view.h"
#include "menu/battle_view/battle_view_builder.h"
#include "menu/deck/deck_view_builder.h"
#include "menu/deck/description_popups.h"
#include "menu/missions/mission_panel_builder.h"
#include "menu/shell/bottom_hud_controller.h"
#include "menu/shell/main_menu_ui_controller.h"
#include "menu/shell/menu_bars_builder.h"
#include "menu/shell/menu_page_context.h"
#include "menu/shell/middle_panel_controller.h"
#include "menu/shell/top_hud_controller.h"
#include "menu/showcase/unlock_showcases.h"
#include "menu/skill/skill_view_builder.h"
#include "menu/troop_popup/troop_description_popup.h"
#include "toolkit/tools/mod_button.h"
#include "toolkit/tools/safe_area.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;

namespace {

MainMenuAddition& Addition() {
  // A static inside the function is created at first use, so the addition can be set before any
  // menu is built. It starts as an empty function.
  static MainMenuAddition addition;
  return addition;
}

const Color kSky = Color::FromBytes(69, 90, 100);

// The canvas keeps the tab bar's reference width: 1536 units on tablets, 1080 on phones.
void ScaleCanvas(GameObject* canvasObj) {
  auto* scaler = canvasObj->AddComponent<engine::ui::CanvasScaler>();
  const float width = BottomHudController::WidthForScreen();
  // This gives 1536 by 2048 on tablets and 1080 by 1920 on phones.
  scaler->referenceResolution = {
      width,
      width * (width > BottomHudController::kPhoneWidth ? 2048.0f / 1536.0f : 1920.0f / 1080.0f)};
  // Zero matches the width alone, so the canvas keeps its reference width and its height follows
  // the screen's shape.
  scaler->matchWidthOrHeight = 0;
  scaler->Apply();
}

// A page of the scroll content: as large as the canvas, the `index`-th from the left.
RectTransform* MakePage(const char* name, RectTransform* content, int index, Vector2 size) {
  // With a canvas 1080 wide, the left edges of the pages are at 0, 1080 and 2160 in the content.
  RectTransform* page = MakeAnchoredRect(name, content, {index * size.x, 0}, size, {0, 0.5f});
  page->SetPivot({0, 0.5f});
  return page;
}

}  // namespace

void BuildMainMenuScene() {
  engine::World& world = engine::World::Current();
  world.BeginBuild();
  GameObject::Create("UiManager")->AddComponent<UiManager>();
  AddScenePool();
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->tag = "MainCamera";
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->backgroundColor = kSky;

  GameObject* canvasObj = GameObject::CreateWith<RectTransform>("MenuCanvas");
  auto* canvas = canvasObj->AddComponent<engine::ui::Canvas>();
  canvas->renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = cam;
  canvas->planeDistance = 5;
  ScaleCanvas(canvasObj);
  canvas->UpdateRootPlacement();
  auto* canvasRect = static_cast<RectTransform*>(canvasObj->transform());
  const Vector2 size = canvasRect->rect().size();

  auto* root = canvasObj->AddComponent<MainMenuUiController>();
  root->SetUICamera(cam);

  // The pages: a scroll view over the whole canvas, moved only by its (invisible) scroll bar.
  RectTransform* pagesRect = MakeStretchedRect("Pages", canvasObj->transform());
  auto* scroll = pagesRect->gameObject()->AddComponent<engine::ui::ScrollRect>();
  scroll->vertical = false;
  scroll->movementType = engine::ui::ScrollRect::MovementType::Clamped;
  scroll->inertia = false;
  RectTransform* content =
      MakeAnchoredRect("Content", pagesRect, {0, 0}, {3 * size.x, size.y}, {0, 0.5f});
  content->SetPivot({0, 0.5f});
  content->SetAnchoredPosition({-size.x, 0});  // on the battle page from the first frame
  scroll->content = content;
  RectTransform* barRect =
      MakeAnchoredRect("PagesScrollbar", pagesRect, {0, 0}, {size.x, 0}, {0.5f, 0});
  auto* scrollbar = barRect->gameObject()->AddComponent<engine::ui::Scrollbar>();
  scroll->SetHorizontalScrollbar(scrollbar);
  RectTransform* deckPage = MakePage("DeckPage", content, 0, size);
  RectTransform* battlePage = MakePage("BattlePage", content, 1, size);
  RectTransform* skillPage = MakePage("SkillPage", content, 2, size);

  // The bars stand inside the safe area, above the pages.
  RectTransform* safe = MakeStretchedRect("SafeArea", canvasObj->transform());
  safe->gameObject()->AddComponent<Tools::SafeArea>();
  TopHudController* top = BuildTopHud(safe);
  BottomHudController* bottom = BuildBottomHud(safe, BottomHudController::WidthForScreen());
  RectTransform* popupLayer = MakeStretchedRect("Popups", canvasObj->transform());

  auto* panel = pagesRect->gameObject()->AddComponent<MiddlePanelController>();
  panel->scrollRect = scroll;
  panel->scrollbar = scrollbar;
  root->topHudController = top;
  root->bottomHudController = bottom;
  root->middlePanelController = panel;

  MenuPageContext context{deckPage, canvas, cam, root, bottom->deckSection.get(), popupLayer};
  panel->deckView = BuildDeckView(context);
  context.page = battlePage;
  context.tab = bottom->battleSection.get();
  panel->battleView = BuildBattleView(context);
  // The mission list is shown on the battle page, the one the menu opens on.
  BuildMissionPanel(battlePage);
  context.page = skillPage;
  context.tab = bottom->skillSection.get();
  panel->skillView = BuildSkillView(context);
  // The side pages start hidden; the panel shows the battle page once the menu is up.
  if (panel->deckView) panel->deckView->OnViewUnSelected();
  if (panel->skillView) panel->skillView->OnViewUnSelected();

  root->troopDescriptionPopup = BuildTroopDescriptionPopup(popupLayer);
  root->itemDescriptionPopup = BuildItemDescriptionPopup(popupLayer);
  root->powerupsDescriptionPopup = BuildPowerupsDescriptionPopup(popupLayer);
  root->settingsPopup = BuildSettingsPopup(popupLayer, false);
  BuildUnlockShowcases(popupLayer, root);
  // Answers the player's invalid actions (a draw, an upgrade, a skill node they cannot pay
  // for); last, so it shows above every popup.
  BuildToastMessageManager(popupLayer);
  if (Addition()) Addition()(*root);
  world.EndBuild();
}

void SetMainMenuAddition(MainMenuAddition addition) {
  // Replaces an earlier addition. It is read during a build, so a menu that already stands does
  // not change.
  Addition() = std::move(addition);
}

void RegisterMainMenuScene(engine::SceneManager& scenes) {
  AudioManager::RegisterRootMusic<MainMenuUiController>(BackgroundMusic::Menu);
  Tools::ModButton::SetClickSound([] { AudioManager::CallPlaySFX(Sound::ButtonClick); });
  // Only the function is stored under the scene's number here; the menu is built when the scene
  // manager runs it.
  scenes.RegisterScene(static_cast<int>(SCENE_NUM::MAIN_MENU), "MainMenu",
                       [](engine::Scene&) { BuildMainMenuScene(); });
}
