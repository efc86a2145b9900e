#include "battle/ui/battle_scene.h"

#include "battle/level/battle_tuning.h"
#include "battle/level/level_builder.h"
#include "battle/level/level_layout.h"
#include "battle/skills/skill_controller.h"
#include "battle/ui/camera_fit.h"
#include "battle/ui/gameplay_ui_controller.h"
#include "battle/waves/wave_manager.h"
#include "core/game_manager.h"
#include "core/ui/ui_manager.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"

void BuildBattleScene() {
  BattleTuning tuning = LoadShippedBattleTuning();
  std::vector<LevelLayout> layouts = LoadShippedLevelLayouts();
  GameManager* gm = GameManager::GetInstance();
  if (gm) {
    LevelBuilder::FillTroopTemplates(*gm);
    CheckHubHoldsACart(gm->GetAmmoStationSavedData().maxAmmoCapacity,
                       SkillController::GetCartData());
  }
  engine::World& world = engine::World::Current();
  world.BeginBuild();
  engine::GameObject::Create("UiManager")->AddComponent<UiManager>();

  engine::GameObject* camObj = engine::GameObject::Create("Main Camera");
  camObj->tag = "MainCamera";
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->backgroundColor = engine::Color::FromBytes(124, 179, 66);
  auto* fit = camObj->AddComponent<CameraFit>();
  int world0 = GameManager::LoadedWorldInd;
  if (!layouts.empty())
    fit->area =
        layouts[GameplayUiController::TemplateIndexFor(world0, static_cast<int>(layouts.size()))]
            .view;

  engine::GameObject* uiObj = engine::GameObject::Create("GameplayUi");
  auto* ui = uiObj->AddComponent<GameplayUiController>();
  ui->MainCam = cam;
  ui->SetUICamera(cam);
  ui->levelHolderT = engine::GameObject::Create("Level")->transform();
  for (const LevelLayout& l : layouts)
    ui->levelTemplates.push_back(LevelBuilder::LevelTemplate(l, tuning));

  engine::GameObject::Create("Waves")->AddComponent<WaveManager>();
  world.EndBuild();
}

void RegisterBattleScene(engine::SceneManager& scenes) {
  scenes.RegisterScene(static_cast<int>(SCENE_NUM::GAME_SCENE), "Battle",
                       [](engine::Scene&) { BuildBattleScene(); });
}
