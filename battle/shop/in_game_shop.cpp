#include "battle/shop/in_game_shop.h"

#include "battle/level/level_controller.h"
#include "battle/troops/outpost.h"
#include "battle/waves/wave_manager.h"
#include "core/game_manager.h"

void InGameShop::Awake() {
  WaveManager::OnWaveStart.Add([this](int wave) { OnWaveStart(wave); }, lifeFlag());
}

void InGameShop::OnDestroy() {
  ReleaseInstance();
}

void InGameShop::OnWaveStart(int /*waveInd*/) {
  OpenShop();
}

void InGameShop::OpenShop() {
  if (open_) return;
  open_ = true;
  GameManager::SetPauseStatus(true);
  GameManager::SetCurrentGameplayStatus(GameplayStatus::ShopAppeared);
  OnShopAppeared.Invoke();
  if (autoCloseAfter >= 0)
    Invoke(
        "AutoClose", autoCloseAfter,
        [this] {
          PlaceUnitsForWatching();
          CloseShop();
        },
        engine::Clock::Real);
}

void InGameShop::CloseShop() {
  if (!open_) return;
  open_ = false;
  GameManager::SetPauseStatus(false);
  GameManager::SetCurrentGameplayStatus(GameplayStatus::Playing);
  OnShopClosed.Invoke();
}

InGameShopCard* InGameShop::GetShopCard(const InGameShopCardTypeData* /*cardData*/) const {
  return nullptr;
}

void InGameShop::PlaceUnitsForWatching() {
  LevelController* level = LevelController::Get();
  if (!level || autoUnitKinds.empty()) return;
  for (Outpost* o : level->GetAllOutposts()) {
    if (!o || !o->IsPurchased() || o->IsAnyTroopAssigned()) continue;
    o->AddNewTroopUnit(autoUnitKinds[nextKind_++ % autoUnitKinds.size()]);
  }
}
