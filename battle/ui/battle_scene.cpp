/*
 * Registers the battle with the scene manager and, when the scene is built, puts together its
 * camera, interface and level templates. The camera comes first because the canvases and the
 * gameplay controller take it, and its size must be known before it is placed. Tuning and layouts
 * are loaded once and feed both the camera framing and the templates. The fight is built last, and
 * everything from the first object on is made between BeginBuild and EndBuild.
 */
#include "battle/ui/battle_scene.h"

#include "battle/level/battle_tuning.h"
#include "battle/level/level_builder.h"
#include "battle/level/level_layout.h"
#include "battle/shop/in_game_shop.h"
#include "battle/shop/missing_item_warning_popup.h"
#include "battle/skills/skill_controller.h"
#include "battle/skills/skill_panel_popup.h"
#include "battle/skills/skill_ui_builder.h"
#include "battle/ui/armed_time_tally.h"
#include "battle/ui/battle_fight.h"
#include "battle/ui/boss_incoming_ui_panel.h"
#include "battle/ui/dynamic_camera.h"
#include "battle/ui/fusion_ui_manager.h"
#include "battle/ui/game_over_builder.h"
#include "battle/ui/game_over_ui_panel_popup.h"
#include "battle/ui/gameplay_ui_controller.h"
#include "battle/ui/ui_parts.h"
#include "battle/waves/enemy_spawner.h"
#include "battle/waves/wave_manager.h"
#include "core/audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/pool/object_pool.h"
#include "core/ui/settings_builder.h"
#include "core/ui/settings_popup.h"
#include "core/ui/ui_builders.h"
#include "core/ui/ui_manager.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"

namespace {

// Held in a function-local static, made on first use, so the setter can be called during start-up
// without depending on the order in which statics are set up.
LevelTemplateAddition& Addition() {
  static LevelTemplateAddition addition;
  return addition;
}

// The heads-up display: the shop-coin counter at the top left.
engine::Transform* BuildHud(GameplayUiController& ui, engine::Camera* cam) {
  using engine::Vector2;
  engine::ui::Canvas* canvas = BattleUi::ScreenCanvas("HudCanvas", nullptr, cam, 10);
  engine::ui::RectTransform* counter =
      BattleUi::Rect("ShopCoin", canvas->transform(), {40, -40}, {300, 110}, {0, 1});
  // With anchor and pivot both at the top left, the counter spans x 40 to 340 and y -40 to -150
  // from the canvas corner.
  counter->SetPivot({0, 1});
  BattleUi::Panel(counter, "ui_panel", engine::Color(0.15f, 0.2f, 0.22f, 0.85f))->raycastTarget =
      false;
  engine::ui::RectTransform* icon =
      BattleUi::Rect("CoinIcon", counter, {60, 0}, {84, 84}, {0, 0.5f});
  BattleUi::Panel(icon, "icon_coin", engine::Color::white())->raycastTarget = false;
  engine::ui::RectTransform* text =
      BattleUi::Rect("CoinText", counter, {-20, 0}, {170, 96}, {1, 0.5f});
  text->SetPivot({1, 0.5f});
  engine::ui::Text* label = BattleUi::Label(text, "0", 64, engine::Color::white(), true);
  label->SetAlignment(engine::ui::TextAnchor::MiddleRight);
  ui.coinIconT = icon;
  ui.coinTxt = label;

  // The experience bar, right of the counter, with a star at its start.
  engine::ui::RectTransform* xp =
      BattleUi::Rect("XpBar", canvas->transform(), {0, -72}, {0, 40}, {0, 1});
  // The anchors span the canvas's full width, so the offsets set the bar: 420 in from the left, 40
  // in from the right and 40 tall. It stretches with the screen and starts 80 past the counter's
  // right edge at 340; widening the counter means moving the 420 too.
  xp->SetAnchors({0, 1}, {1, 1});
  xp->SetOffsetMin({420, -92});
  xp->SetOffsetMax({-40, -52});
  ui.xpSlider = BattleUi::ProgressBar(xp, engine::Color(0.15f, 0.2f, 0.22f, 0.85f),
                                      engine::Color::FromBytes(255, 202, 40));
  engine::ui::RectTransform* star = BattleUi::Rect("XpStar", xp, {0, 0}, {84, 84}, {0, 0.5f});
  BattleUi::Panel(star, "icon_star", engine::Color::white())->raycastTarget = false;
  return canvas->transform();
}

// The settings popup with restart and forfeit, and its button under the kill counter.
void BuildBattleSettings(engine::Transform* hud, engine::Transform* popups) {
  SettingsPopup* settings = BuildSettingsPopup(popups, true);
  // Looks the controllers up at each call and captures nothing, because the waves are built only
  // after this popup. Whatever is missing then leaves its field at the default.
  settings->battleStanding = [] {
    SettingsPopup::BattleStanding standing;
    if (WaveManager* waves = WaveManager::Get()) standing.waveInd = waves->CurrentWaveInd();
    if (GameplayUiController* ui = GameplayUiController::Current())
      standing.shopCoin = ui->ShopCoin();
    return standing;
  };
  BuildSettingsButton(hud, settings, {-40, -270});
}

}  // namespace

// An empty layout list still gives a scene, with no level templates, the camera left where it was
// created and no shop area set.
void BuildBattleScene() {
  BattleTuning tuning = LoadShippedBattleTuning();
  std::vector<LevelLayout> layouts = LoadShippedLevelLayouts();
  GameManager* gm = GameManager::GetInstance();
  // Without a game manager the troop templates are not filled, but the rest of the scene is still
  // built.
  if (gm) {
    LevelBuilder::FillTroopTemplates(*gm);
    CheckHubHoldsACart(gm->GetAmmoStationSavedData().maxAmmoCapacity,
                       SkillController::GetCartData());
  }
  engine::World& world = engine::World::Current();
  world.BeginBuild();
  engine::GameObject::Create("UiManager")->AddComponent<UiManager>();
  AddScenePool();  // the battle's own: enemies, projectiles, effects and sound sources

  engine::GameObject* camObj = engine::GameObject::Create("Main Camera");
  camObj->tag = "MainCamera";
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->backgroundColor = engine::Color::FromBytes(124, 179, 66);
  // The size comes from the screen's shape alone; the camera looks at the level's view.
  auto* dynamic = camObj->AddComponent<DynamicCamera>();
  // Must run before FramePosition below, which reads the size. For a screen twice as tall as it is
  // wide it gives 2 / (1920 / 1080) * 6 = 6.75.
  dynamic->AdjustCameraSize(cam);
  int world0 = GameManager::LoadedWorldInd;
  if (!layouts.empty()) {
    // The world index is mapped to a layout through the controller and not used directly, so the
    // camera frames a layout that exists.
    const LevelLayout& layout =
        layouts[GameplayUiController::TemplateIndexFor(world0, static_cast<int>(layouts.size()))];
    camObj->transform()->SetPosition(
        DynamicCamera::FramePosition(layout.view, cam->orthographicSize));
    // The shop shows where each wave's enemies come from by a mark beside the hub.
    std::vector<engine::Vector2> marks;
    for (const engine::Rect& a : layout.spawnAreas) {
      float angle = 0;
      // The offset from the hub to the area's centre: a hub at (0, 1) and an area at (-1, 5) sized
      // 2 by 2 give (0, 5). MarkPlace answers with an offset from the hub too, so the hub is added
      // back below. The angle is needed for the call only.
      const engine::Vector3 d(a.x + a.width / 2 - layout.hub.x, a.y + a.height / 2 - layout.hub.y,
                              0);
      const engine::Vector3 at = EnemySpawner::MarkPlace(d, angle);
      marks.push_back({layout.hub.x + at.x, layout.hub.y + at.y});
    }
    dynamic->shopArea = DynamicCamera::ShopArea(layout.view, layout.fenceOutline, marks);
  }

  engine::GameObject* uiObj = engine::GameObject::Create("GameplayUi");
  auto* ui = uiObj->AddComponent<GameplayUiController>();
  uiObj->AddComponent<ArmedTimeTally>();
  ui->MainCam = cam;
  ui->SetUICamera(cam);
  ui->levelHolderT = engine::GameObject::Create("Level")->transform();
  // Templates are added in layout order, one for each layout, so an index into the layouts also
  // fits levelTemplates.
  for (const LevelLayout& l : layouts) {
    engine::Prefab level = LevelBuilder::LevelTemplate(l, tuning);
    // An empty addition leaves the template as it is. Otherwise a new prefab of the same name
    // wraps the old one: the lambda holds its own copy of the first prefab, so reassigning the
    // variable does not lose its builder. The addition is copied as well, so setting another one
    // later does not change templates already made.
    if (Addition())
      level = engine::Prefab(level.name(), [level, add = Addition()](engine::GameObject& go) {
        // The level's own parts must exist before the addition runs, since it may build on them.
        level.builder()(go);
        add(go);
      });
    ui->levelTemplates.push_back(level);
  }

  engine::Transform* hud = BuildHud(*ui, cam);
  ui->bossIncomingUiPanel = BuildBossIncomingPanel(
      BattleUi::ScreenCanvas("BossWarningCanvas", nullptr, cam, 20)->transform());
  SkillPanelPopup* skillPopup = BuildSkillPanelPopup(cam);
  // Nobody taps in a run with no input: the skill choice, like the shop, is taken by itself.
  if (InGameShop::ClosesByItselfForNoInputRuns())
    skillPopup->autoChooseAfter = tuning.skillAutoChooseSeconds;
  // The shop's question before a fight with something missing, and the notices of a short
  // balance, above the skill choice.
  engine::Transform* popups = BattleUi::ScreenCanvas("PopupCanvas", nullptr, cam, 60)->transform();
  ui->missingItemWarningPopup = BuildMissingItemWarningPopup(popups);
  BuildToastMessageManager(popups);
  ui->fusionUIManager =
      BuildFusionOverlay(BattleUi::ScreenCanvas("FusionCanvas", nullptr, cam, 55)->transform());
  ui->gameOverUIPanelPopup = BuildGameOverPopup(cam);
  BuildBattleSettings(hud, popups);
  // Above every other canvas: the dimming of the cart-direction popup and the confirmations.
  BuildScreenPointIndicator(
      BattleUi::ScreenCanvas("OverlayCanvas", nullptr, cam, 100)->transform());

  BuildFightScene(gm, cam, world0);
  world.EndBuild();
}

// Takes effect for scenes built afterwards; an empty function removes the addition.
void SetLevelTemplateAddition(LevelTemplateAddition addition) {
  Addition() = std::move(addition);
}

// The builder ignores the scene it is handed, because BuildBattleScene works on the current world.
void RegisterBattleScene(engine::SceneManager& scenes) {
  AudioManager::RegisterRootMusic<GameplayUiController>(BackgroundMusic::Battle);
  scenes.RegisterScene(static_cast<int>(SCENE_NUM::GAME_SCENE), "Battle",
                       [](engine::Scene&) { BuildBattleScene(); });
}
