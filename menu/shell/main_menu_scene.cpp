#include "menu/shell/main_menu_scene.h"

#include "core/ui/ui_builders.h"

#include "core/audio/audio_manager.h"
#include "core/pool/object_pool.h"
#include "core/types/game_types.h"
#include "core/ui/settings_builder.h"
#include "core/ui/settings_popup.h"
#include "core/ui/ui_manager.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "menu/shell/main_menu_ui_controller.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;

namespace {

const Color kSky = Color::FromBytes(69, 90, 100);
const Color kPlay = Color::FromBytes(255, 193, 7);
const Color kInk = Color::FromBytes(38, 50, 56);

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
  auto* scaler = canvasObj->AddComponent<engine::ui::CanvasScaler>();
  scaler->matchWidthOrHeight = 1;
  scaler->Apply();
  canvas->UpdateRootPlacement();

  auto* ui = canvasObj->AddComponent<MainMenuUiController>();
  ui->SetUICamera(cam);
  MakeLabel(MakeAnchoredRect("Title", canvasObj->transform(), {0, 420}, {1000, 220}), "Hubline",
            170, Color::white());
  ui->worldTxt = MakeLabel(MakeAnchoredRect("World", canvasObj->transform(), {0, 120}, {900, 120}),
                           "World 1", 80, Color::FromBytes(255, 248, 225));

  RectTransform* play =
      MakeAnchoredRect("PlayButton", canvasObj->transform(), {0, -260}, {560, 190});
  auto* image = play->gameObject()->AddComponent<engine::ui::Image>();
  image->SetSprite("ui_button");
  image->type = engine::ui::Image::Type::Sliced;
  image->SetColor(kPlay);
  auto* button = play->gameObject()->AddComponent<engine::ui::Button>();
  button->targetGraphic = image;
  button->onClick.AddPersistentListener(ui, &MainMenuUiController::OnClickPlay);
  MakeLabel(MakeAnchoredRect("Label", play, {0, 0}, {560, 190}), "Play", 96, kInk);
  ui->playBtn = button;
  ui->settingsPopup = BuildSettingsPopup(canvasObj->transform(), false);
  BuildSettingsButton(canvasObj->transform(), ui->settingsPopup.get(), {-40, -40});
  world.EndBuild();
}

void RegisterMainMenuScene(engine::SceneManager& scenes) {
  AudioManager::RegisterRootMusic<MainMenuUiController>(BackgroundMusic::Menu);
  scenes.RegisterScene(static_cast<int>(SCENE_NUM::MAIN_MENU), "MainMenu",
                       [](engine::Scene&) { BuildMainMenuScene(); });
}
