#pragma once
// The fight's part of the battle scene: the enemy kinds and their templates, the spawner with
// its enemy holder, wave marks and kill counter, the waves with the wave text and the clock,
// and the reset of the battle's shared state when the scene goes.
namespace engine {
class Camera;
}
class GameManager;

void BuildFightScene(GameManager* gm, engine::Camera* hudCamera, int world);
// Clears what the battle keeps in statics (the fence's death list, the dragged shop card).
void ResetBattleStatics();
