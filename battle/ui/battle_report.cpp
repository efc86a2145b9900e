/*
 * Reads the battle's shared objects at the moment of the call and joins their values by hand into
 * one flat JSON object. Nothing is stored between calls. Both functions also work outside a
 * battle, where a missing object gives a neutral value instead of an error.
 */
#include "battle/ui/battle_report.h"

#include <cstdio>

#include "battle/enemies/fence.h"
#include "battle/level/level_controller.h"
#include "battle/ui/armed_time_tally.h"
#include "battle/ui/gameplay_ui_controller.h"
#include "battle/waves/enemy_spawner.h"
#include "battle/waves/wave_manager.h"
#include "core/game_manager.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"

namespace {
// Fixed three decimals, so 2.0 / 3 is written as 0.667.
std::string Number(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}
}  // namespace

std::string BattleResult() {
  GameplayUiController* ui = GameplayUiController::Current();
  if (!ui) return "playing";
  switch (ui->levelResult) {
    case GameplayUiController::LevelResult::Won:
      return "won";
    case GameplayUiController::LevelResult::Lost:
      return "lost";
    default:
      return "playing";
  }
}

std::string BattleReportJson(long long frames) {
  // Each of these may be null outside a battle, so every use below has its own fallback, zero in
  // the number fields.
  GameplayUiController* ui = GameplayUiController::Current();
  WaveManager* waves = WaveManager::Get();
  EnemySpawner* spawner = EnemySpawner::Get();
  LevelController* level = LevelController::Get();
  Fence* fence = level ? level->Fence() : nullptr;
  GameManager* gm = GameManager::GetInstance();
  const int waveCount = waves ? waves->waveCount() : 0;
  // The index counts from zero and the report from one. An index of 5 with 5 waves gives 6 and is
  // cut to 5; with no wave manager both numbers are 0.
  int wave = waves ? waves->CurrentWaveInd() + 1 : 0;
  if (wave > waveCount) wave = waveCount;
  std::string json = "{";
  json += "\"world\":" + std::to_string(GameManager::LoadedWorldInd);
  json += ",\"result\":\"" + BattleResult() + "\"";
  json += ",\"wave\":" + std::to_string(wave);
  json += ",\"waves\":" + std::to_string(waveCount);
  json += ",\"kills\":" + std::to_string(spawner ? spawner->enemyDestroyed : 0);
  json += ",\"fence\":" + Number(fence ? fence->Health() : 0);
  json += ",\"fence_max\":" + Number(fence ? fence->MaxHealth() : 0);
  json += ",\"shop_coins\":" + std::to_string(ui ? ui->ShopCoin() : 0);
  json += ",\"coins\":" + std::to_string(gm ? gm->GetCurrentCoinAmount() : 0);
  json += ",\"game_time\":" + Number(engine::Time::timeAsDouble());
  json += ",\"frames\":" + std::to_string(frames);
  json +=
      ",\"scene\":" + std::to_string(engine::SceneManager::Current().GetActiveScene().buildIndex());
  // Comes from static sums, so it needs no live component; it reads 1.000 when no outpost was
  // manned.
  json += ",\"armed\":" + Number(ArmedTimeTally::ArmedShare());
  json += ",\"battles\":" + std::to_string(GameplayUiController::battlesEnded);
  return json + "}";
}
