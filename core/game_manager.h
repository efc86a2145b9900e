#pragma once
// The single holder of the player's state for the whole run: the gameplay status, the world to
// load, the six saved records and the operations that change them, the troop catalogue and the
// enemy templates. Changes are written at the end of the frame that made them, each changed file
// once, and at exit: a crash loses at most the changes of its last frame.
#include <array>
#include <cstdint>
#include <vector>

#include "core/save/initial_data.h"
#include "core/save/save_load_manager.h"
#include "core/save/saved_records.h"
#include "core/troops/troop_data_so.h"
#include "core/types/game_types.h"
#include "engine/event/event.h"
#include "engine/scene/world.h"

class GameManager : public engine::Component {
 public:
  static constexpr int kEnemyKinds = 20;

  static GameManager* GetInstance() { return instance; }
  static GameplayStatus CurrentGameplayStatus() { return currentGameplayStatus; }
  static void SetCurrentGameplayStatus(GameplayStatus status) { currentGameplayStatus = status; }
  // Time scale 0 when paused, 1 otherwise.
  static void SetPauseStatus(bool pause);

  static inline int LoadedWorldInd = 0;
  static inline engine::Event<int> OnUpdateCoin;
  static inline engine::Event<int> OnUpdateGem;
  static inline engine::Event<int> OnUpdateSkillToken;
  static inline engine::Event<UNIT_TYPE, int> OnUpdateFragment;

  // Authored values (set by the scene builder before the creation hook).
  PreferenceDataSO initialPreferenceData;
  EconomyDataSO initialEconomyData;
  PlayerDataSO initialPlayerData;
  std::vector<TroopDataSO> allHeroData;
  std::array<engine::Prefab, kEnemyKinds> enemyTemplates;
  bool isDebug = true;
  int debugCoin = 100000;
  int debugSkillToken = 10000;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Records.
  PreferenceData& GetPreferenceData() { return records.preferenceData; }
  void UpdatePreferenceData(const PreferenceData& pData);
  PlayerData& GetPlayerData() { return records.playerData; }
  SkillTreeSavedData& GetSkillTreeSavedData() { return records.skillTreeSavedData; }
  void UpdateSkillTreeSavedData(const SkillTreeSavedData& data);
  AmmoStationSavedData& GetAmmoStationSavedData() { return records.ammoStationSavedData; }
  void UpdateAmmoStationSavedData(const AmmoStationSavedData& data);
  GameStartTimeData* GetGameStartTimeData() {
    return records.gameStartTimeData ? &*records.gameStartTimeData : nullptr;
  }
  void SetTroopDrawTime(engine::DateTime freeTroopDrawTime);
  void SaveGameStartTimeData(const GameStartTimeData& data);

  // Writes now each record changed since the last write (done at the end of every frame, at a
  // clean exit and when the window closes); returns the number of files written. At exit
  // `retryFailed` also tries again the records whose last write failed.
  int SaveChangedRecords(bool retryFailed = false);
  // True while some progress is in memory only: a record's last write failed.
  bool HasUnsavedRecords() const { return records.HasUnsaved(); }
  // False when a save file could not be opened at the start: that record runs on defaults and
  // its file is left alone, so the run's progress in it is not kept.
  bool CanSaveProgress() const { return !records.AnyLeftAlone(); }

  // Currencies: signed amounts, no bound; the event is raised at once, the file written at the
  // end of the frame.
  int GetCurrentCoinAmount() const { return Amount(ECONOMY_TYPE::COIN); }
  int GetCurrentSkillTokenAmount() const { return Amount(ECONOMY_TYPE::SKILL_TOKEN); }
  int GetCurrentGemAmount() const { return Amount(ECONOMY_TYPE::GEM); }
  void AddCoins(int amount) { AddCurrency(ECONOMY_TYPE::COIN, amount, OnUpdateCoin); }
  void AddSkillTokens(int amount) {
    AddCurrency(ECONOMY_TYPE::SKILL_TOKEN, amount, OnUpdateSkillToken);
  }
  void AddGem(int amount) { AddCurrency(ECONOMY_TYPE::GEM, amount, OnUpdateGem); }
  void AddHeroFragments(int troopId, int amount);
  int GetCurrentHeroFragments(int troopId) const;
  void SaveEconomyData();

  // Progress and tutorials. A win makes the current world at least the one after the world
  // played (LoadedWorldInd): replaying an earlier world never skips worlds.
  void OnLevelComplete();
  bool IsGameplayTutorialFinished() const;
  void SetGameplayTutorialAsFinished();
  bool IsTutorialFinished(int tutorialInd) const;
  void SetTutorialAsFinished(int tutorialInd);

  // Troops and deck.
  const std::vector<TroopDataSO>& AllHeroData() const { return allHeroData; }
  const TroopDataSO* GetTroopData(UNIT_TYPE troopType) const;
  const TroopDataSO* GetHeroData(int troopId) const;
  int GetHeroIdFromType(UNIT_TYPE troopType) const;
  std::vector<const TroopDataSO*> GetUnlockedHeroes() const;
  std::vector<const TroopDataSO*> GetHeroesForTutorialLevel() const;
  std::vector<const TroopDataSO*> GetRandomUnlockedHeroes(int count) const;
  int GetHeroLevel(int troopId) const;
  void SetHeroLevel(int troopId, int level);
  int GetHeroDeckSlotByTroopId(int troopId) const;
  int GetEmptyHeroDeckSlot() const;
  void SetHeroDeckSlot(int slotIndex, int troopId);
  // One entry per filled slot; a slot whose troop is not in the catalogue gives null there.
  std::vector<const TroopDataSO*> GetEquippedHeroes() const;
  void CheckAutoEquipHeroes();
  const engine::Prefab& GetEnemyTemplate(ENEMY_TYPE type) const;
  void ScheduleNotification(const std::string&, const std::string&, int, int, int) {}

 private:
  class SaveAtFrameEnd;
  static inline GameManager* instance = nullptr;
  static inline GameplayStatus currentGameplayStatus = GameplayStatus::NotPlaying;

  void LoadRecords();
  void RunDebugSetUp();
  int Amount(ECONOMY_TYPE type) const;
  void AddCurrency(ECONOMY_TYPE type, int amount, engine::Event<int>& changed);
  SavedDictionary<ECONOMY_TYPE>& Economy();
  std::vector<int32_t>& Deck();
  SavedDictionary<int32_t>& Levels();
  void SavePlayer();
  void SaveEconomy();

  SavedRecords records;
  engine::World* savingWorld = nullptr;  // whose frame end writes the changed records
};
