/*
 * Loads the enemy kinds and the waves, then creates the fight's objects and connects them by plain
 * field assignment. The labels are built first because the spawner and the wave manager are handed
 * the text objects they write to. One extra object exists only to clear the battle's statics when
 * it is destroyed with the scene.
 */
#include "battle/ui/battle_fight.h"

#include "battle/enemies/enemy.h"
#include "battle/enemies/enemy_data.h"
#include "battle/enemies/fence.h"
#include "battle/level/fight_templates.h"
#include "battle/shop/in_game_shop_card.h"
#include "battle/ui/ui_parts.h"
#include "battle/waves/enemy_spawner.h"
#include "battle/waves/wave_manager.h"
#include "core/game_manager.h"
#include "engine/render/sprite_renderer.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// Resets the battle's statics when the battle scene is unloaded (its objects are destroyed).
class BattleStaticsReset : public engine::Component {
 public:
  void OnDestroy() override { ResetBattleStatics(); }
};

// The lambda is the recipe for one mark. The circle starts with alpha 0, so it is unseen until its
// colour is changed, and the arrow is sorted one step above it.
engine::Prefab WaveMarkTemplate() {
  return engine::Prefab("WaveMark", [](GameObject& go) {
    auto* sr = go.AddComponent<engine::SpriteRenderer>();
    sr->SetSprite("circle");
    sr->color = Color::FromBytes(229, 57, 53).WithAlpha(0);
    sr->sortingOrder = 8;
    go.transform()->SetLocalScale(Vector3(0.34f, 0.34f, 1));
    GameObject* arrow = GameObject::Create("Arrow", go.transform());
    auto* a = arrow->AddComponent<engine::SpriteRenderer>();
    a->SetSprite("icon_warning");
    a->sortingOrder = 9;
    arrow->transform()->SetLocalScale(Vector3(0.7f, 0.7f, 1));
  });
}

// Returns the text, not the panel. The panel is the text's direct parent, and BuildFightScene
// relies on that to set the pivot.
engine::ui::Text* HudLabel(engine::Transform* canvas, const std::string& name,
                           engine::Vector2 at, engine::Vector2 size, engine::Vector2 anchor,
                           const std::string& text, float fontSize, const std::string& icon) {
  engine::ui::RectTransform* rt = BattleUi::Rect(name, canvas, at, size, anchor);
  BattleUi::Panel(rt, "ui_panel", Color(0.15f, 0.2f, 0.22f, 0.85f))->raycastTarget = false;
  // With an icon, the text gets narrower and moves right. For a 240 by 90 panel the icon is 64
  // square, centred at -70, and the text is 140 wide around 35, so it runs from -35 to 105.
  float textX = 0, textW = size.x - 20;
  if (!icon.empty()) {
    engine::ui::RectTransform* ic =
        BattleUi::Rect("Icon", rt, {-size.x / 2 + 50, 0}, {size.y - 26, size.y - 26});
    BattleUi::Panel(ic, icon, Color::white())->raycastTarget = false;
    textX = 35;
    textW = size.x - 100;
  }
  return BattleUi::Label(BattleUi::Rect("Text", rt, {textX, 0}, {textW, size.y - 10}), text,
                         fontSize, Color::white(), true);
}

}  // namespace

void ResetBattleStatics() {
  // Statics outlive the scene, so handlers left here would still be called by a fence of the next
  // battle.
  Fence::OnDeath.Clear();
  InGameShopCard::DraggingShopCard.reset();
}

void BuildFightScene(GameManager* gm, engine::Camera* hudCamera, int world) {
  std::vector<EnemyDataSO> kinds = LoadShippedEnemyCatalogue();
  // The catalogue is set even without a game manager; only the templates need one.
  EnemyCatalogue::Set(kinds);
  if (gm) FightTemplates::FillEnemyTemplates(*gm, kinds);
  std::vector<WorldWave> worlds = LoadShippedWorldWaves();

  GameObject::Create("BattleStatics")->AddComponent<BattleStaticsReset>();

  engine::ui::Canvas* hud = BattleUi::ScreenCanvas("FightHud", nullptr, hudCamera, 11);
  engine::ui::Text* waveText = HudLabel(hud->transform(), "Wave", {0, -40}, {340, 90}, {0.5f, 1},
                                        "Wave 1 / 1", 48, "");
  // With the pivot on the top edge, the offset of -40 places the panel's top. The panel is 90 high
  // and ends at -130, which leaves 10 units before the clock at -140.
  static_cast<engine::ui::RectTransform*>(waveText->transform()->parent())->SetPivot({0.5f, 1});
  engine::ui::Text* clock = HudLabel(hud->transform(), "Clock", {0, -140}, {200, 70}, {0.5f, 1},
                                     "00:00", 40, "");
  static_cast<engine::ui::RectTransform*>(clock->transform()->parent())->SetPivot({0.5f, 1});
  // Below the top row on the right, clear of the debug speed button.
  engine::ui::Text* kills = HudLabel(hud->transform(), "Kills", {-40, -150}, {240, 90}, {1, 1},
                                     "0", 48, "enemy_Skull");
  static_cast<engine::ui::RectTransform*>(kills->transform()->parent())->SetPivot({1, 1});

  GameObject* spawnerObj = GameObject::Create("EnemySpawner");
  auto* spawner = spawnerObj->AddComponent<EnemySpawner>();
  // Enemies and marks get separate holders under the spawner, so they go when the spawner is
  // destroyed.
  spawner->enemyHolderT = GameObject::Create("Enemies", spawnerObj->transform())->transform();
  spawner->waveAreaMarkHolderT = GameObject::Create("WaveMarks", spawnerObj->transform())->transform();
  spawner->waveAreaMarkTemplate = WaveMarkTemplate();
  spawner->enemyDestroyedCountTxt = kills;

  auto* waves = GameObject::Create("Waves")->AddComponent<WaveManager>();
  // The wave manager gets the waves of all the worlds, while the spawner below gets the areas of
  // one world only.
  waves->worldWaves = worlds;
  waves->waveCountTxt = waveText;
  waves->playTimeText = clock;
  if (!worlds.empty()) {
    const int n = static_cast<int>(worlds.size());
    // Wraps any world number into the list, negative ones too. With 3 worlds, 7 gives 1; -1 gives
    // -1 % 3 = -1, then 2.
    const WorldWave& w = worlds[static_cast<size_t>(((world % n) + n) % n)];
    for (const auto& areas : w.spawnAreas) spawner->spawnPositions.push_back({areas});
  }
}
