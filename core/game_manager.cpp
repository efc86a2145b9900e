#include "core/game_manager.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <random>

#include "core/audio/audio_manager.h"
#include "core/haptics/vibration_manager.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "toolkit/tools/utility.h"

namespace {

// Loads one record. When there is none, a bad file is first moved aside, then the defaults are
// saved and (for the first three records) read back. If the folder cannot be written the
// defaults are still used from memory, so the run goes on.
template <class T, class Load, class Save, class Make>
T LoadOrCreate(SaveFile file, Load load, Save save, Make makeDefault, bool reloadAfterSave) {
  LoadResult<T> loaded = load();
  if (loaded.record) return std::move(*loaded.record);
  if (loaded.status == LoadStatus::Corrupt) SaveLoadManager::MoveAsideBadFile(file, loaded.problem);
  T fresh = makeDefault();
  if (!save(fresh)) {
    engine::Log::Error(std::string("Keeping the new ") + SaveLoadManager::FileName(file) +
                       " record in memory only: it could not be saved");
    return fresh;
  }
  if (!reloadAfterSave) return fresh;
  LoadResult<T> again = load();
  if (again.record) return std::move(*again.record);
  engine::Log::Error(std::string("Could not read back ") + SaveLoadManager::FileName(file) +
                     "; keeping the record in memory");
  return fresh;
}

int ClampToInt(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                              std::numeric_limits<int32_t>::max()));
}

}  // namespace

void GameManager::SetPauseStatus(bool pause) {
  engine::Time::SetTimeScale(pause ? 0.0f : 1.0f);
}

void GameManager::Awake() {
  // 1. A later holder goes away, but still runs its set-up (it reloads the records).
  if (instance && instance->alive() && instance != this) {
    engine::Destroy(gameObject());
  } else {
    instance = this;
  }
  // 2.
  engine::Application::SetTargetFrameRate(60);
  engine::Application::SetScreenSleepAllowed(false);
  // 3.
  SetCurrentGameplayStatus(GameplayStatus::NotPlaying);
  // 4.
  LoadRecords();
  // 5.
  RunDebugSetUp();
  // 6.
  CheckAutoEquipHeroes();
  // 7.
  LoadedWorldInd = playerData.currentWorldId;
}

void GameManager::LoadRecords() {
  preferenceData = LoadOrCreate<PreferenceData>(
      SaveFile::Preference, SaveLoadManager::LoadPreferenceData, SaveLoadManager::SavePreference,
      [this] { return initialPreferenceData.preferenceData; }, true);
  economyData = LoadOrCreate<EconomyData>(
      SaveFile::Economy, SaveLoadManager::LoadEconomyDataData, SaveLoadManager::SaveEconomyData,
      [this] { return initialEconomyData.GetInitialEconomyData(); }, true);
  playerData = LoadOrCreate<PlayerData>(
      SaveFile::Player, SaveLoadManager::LoadPlayerDataData, SaveLoadManager::SavePlayerData,
      [this] {
        PlayerData fresh = initialPlayerData.playerData;
        std::vector<int32_t> ids;
        for (const auto& t : allHeroData) ids.push_back(t.troopId);
        fresh.InitializeData(ids);
        return fresh;
      },
      true);
  gameStartTimeData = LoadOrCreate<GameStartTimeData>(
      SaveFile::GameStartTime, SaveLoadManager::LoadGameStartTimeData,
      SaveLoadManager::SaveGameStartTimeData,
      [] { return GameStartTimeData(engine::DateTime::MinValue()); }, false);
  skillTreeSavedData = LoadOrCreate<SkillTreeSavedData>(
      SaveFile::SkillTree, SaveLoadManager::LoadSkillTreeData, SaveLoadManager::SaveSkillTreeData,
      [] { return SkillTreeSavedData(); }, false);
  ammoStationSavedData = LoadOrCreate<AmmoStationSavedData>(
      SaveFile::AmmoStation, SaveLoadManager::LoadAmmoStationSavedData,
      SaveLoadManager::SaveAmmoStationSavedData, [] { return AmmoStationSavedData(); }, false);
}

void GameManager::RunDebugSetUp() {
  if (!isDebug || initialPlayerData.playerData.currentWorldId == 0) return;
  Economy().Set(ECONOMY_TYPE::COIN, debugCoin);
  Economy().Set(ECONOMY_TYPE::SKILL_TOKEN, debugSkillToken);
  SaveEconomy();
  SetGameplayTutorialAsFinished();
  SavePlayer();
}

void GameManager::Start() {
  AudioManager* audio = AudioManager::GetInstance();
  if (audio) {
    audio->SetBGMPermissionValue(preferenceData.isBgmOn);
    audio->SetSFXPermissionValue(preferenceData.isSfxOn);
  }
  if (VibrationManager::instance)
    VibrationManager::instance->SetVibration(preferenceData.isVibrationOn);
  if (audio) {
    audio->Init();
  } else {
    engine::Log::Error("GameManager started without an AudioManager in the scene");
  }
}

void GameManager::OnDestroy() {
  SetCurrentGameplayStatus(GameplayStatus::NotPlaying);
  if (instance == this) instance = nullptr;
}

// ---- records ---------------------------------------------------------------------------

void GameManager::UpdatePreferenceData(const PreferenceData& pData) {
  preferenceData = pData;
  SaveLoadManager::SavePreference(preferenceData);
}

void GameManager::UpdateSkillTreeSavedData(const SkillTreeSavedData& data) {
  skillTreeSavedData = data;
  SaveLoadManager::SaveSkillTreeData(skillTreeSavedData);
}

void GameManager::UpdateAmmoStationSavedData(const AmmoStationSavedData& data) {
  ammoStationSavedData = data;
  SaveLoadManager::SaveAmmoStationSavedData(ammoStationSavedData);
}

void GameManager::SetTroopDrawTime(engine::DateTime freeTroopDrawTime) {
  if (gameStartTimeData) {
    gameStartTimeData->freeTroopDrawTime = freeTroopDrawTime;
  } else {
    gameStartTimeData = GameStartTimeData(freeTroopDrawTime);
  }
  SaveLoadManager::SaveGameStartTimeData(*gameStartTimeData);
}

void GameManager::SaveGameStartTimeData(const GameStartTimeData& data) {
  gameStartTimeData = data;
  SaveLoadManager::SaveGameStartTimeData(data);
}

// ---- currencies ------------------------------------------------------------------------

SavedDictionary<ECONOMY_TYPE>& GameManager::Economy() {
  if (!economyData.economyData) economyData.economyData.emplace();
  return *economyData.economyData;
}

int GameManager::Amount(ECONOMY_TYPE type) const {
  return economyData.economyData ? economyData.economyData->GetOr(type, 0) : 0;
}

void GameManager::AddCurrency(ECONOMY_TYPE type, int amount, engine::Event<int>& changed) {
  // Summed in 64 bits and held to the range a saved amount can take.
  Economy().Set(type, ClampToInt(static_cast<int64_t>(Amount(type)) + amount));
  SaveEconomy();
  if (changed.HasSubscribers()) changed.Invoke(amount);
}

void GameManager::AddHeroFragments(int troopId, int amount) {
  if (!economyData.troopFragmentsData) economyData.troopFragmentsData.emplace();
  auto& fragments = *economyData.troopFragmentsData;
  fragments.Set(troopId, ClampToInt(static_cast<int64_t>(fragments.GetOr(troopId, 0)) + amount));
  SaveEconomy();
  if (OnUpdateFragment.HasSubscribers())
    OnUpdateFragment.Invoke(static_cast<UNIT_TYPE>(troopId), amount);
}

int GameManager::GetCurrentHeroFragments(int troopId) const {
  return economyData.troopFragmentsData ? economyData.troopFragmentsData->GetOr(troopId, 0) : 0;
}

void GameManager::SaveEconomyData() {
  SaveEconomy();
}
void GameManager::SaveEconomy() {
  SaveLoadManager::SaveEconomyData(economyData);
}
void GameManager::SavePlayer() {
  SaveLoadManager::SavePlayerData(playerData);
}

// ---- progress --------------------------------------------------------------------------

void GameManager::OnLevelComplete() {
  // Whichever world was played, the saved world moves on by one.
  playerData.currentWorldId = ClampToInt(static_cast<int64_t>(playerData.currentWorldId) + 1);
  SavePlayer();
}

bool GameManager::IsGameplayTutorialFinished() const {
  return playerData.currentWorldId != 0 || playerData.isGameplayTutorialFinished;
}

void GameManager::SetGameplayTutorialAsFinished() {
  playerData.isGameplayTutorialFinished = true;
  SavePlayer();
}

bool GameManager::IsTutorialFinished(int tutorialInd) const {
  return (static_cast<uint32_t>(playerData.showedTutorialFlags) >> (tutorialInd & 31)) & 1u;
}

void GameManager::SetTutorialAsFinished(int tutorialInd) {
  playerData.showedTutorialFlags = static_cast<int32_t>(
      static_cast<uint32_t>(playerData.showedTutorialFlags) | (1u << (tutorialInd & 31)));
  SavePlayer();
}

// ---- troops and deck -------------------------------------------------------------------

const TroopDataSO* GameManager::GetTroopData(UNIT_TYPE troopType) const {
  for (const auto& t : allHeroData) {
    if (t.troopType == troopType) return &t;
  }
  return nullptr;
}

const TroopDataSO* GameManager::GetHeroData(int troopId) const {
  for (const auto& t : allHeroData) {
    if (t.troopId == troopId) return &t;
  }
  return nullptr;
}

int GameManager::GetHeroIdFromType(UNIT_TYPE troopType) const {
  const TroopDataSO* t = GetTroopData(troopType);
  return t ? t->troopId : -1;
}

std::vector<const TroopDataSO*> GameManager::GetUnlockedHeroes() const {
  std::vector<const TroopDataSO*> out;
  for (const auto& t : allHeroData) {
    if (t.IsTroopUnlocked()) out.push_back(&t);
  }
  return out;
}

std::vector<const TroopDataSO*> GameManager::GetHeroesForTutorialLevel() const {
  std::vector<const TroopDataSO*> out = GetUnlockedHeroes();
  if (const TroopDataSO* first = GetHeroData(0)) out.push_back(first);
  return out;
}

std::vector<const TroopDataSO*> GameManager::GetRandomUnlockedHeroes(int count) const {
  std::vector<const TroopDataSO*> unlocked = GetUnlockedHeroes();
  std::vector<const TroopDataSO*> out;
  const int n = static_cast<int>(unlocked.size());
  if (count <= 0) return out;
  if (n == 0) {
    engine::Log::Error("No unlocked troop to draw from");
    return out;
  }
  if (n < count) {
    for (int i = 0; i < count; ++i) out.push_back(unlocked[Tools::Utility::RandomExtended(0, n)]);
    return out;
  }
  // The engine's generator, so that the run's seed reproduces the draw.
  for (int i = 0; i < n; ++i) {
    std::uniform_int_distribution<int> pick(i, n - 1);
    std::swap(unlocked[i], unlocked[pick(engine::Random::Generator())]);
  }
  unlocked.resize(static_cast<size_t>(count));
  return unlocked;
}

SavedDictionary<int32_t>& GameManager::Levels() {
  if (!playerData.troopLevelData) playerData.troopLevelData.emplace();
  return *playerData.troopLevelData;
}

std::vector<int32_t>& GameManager::Deck() {
  if (!playerData.troopDeckSlots) playerData.troopDeckSlots.emplace();
  playerData.troopDeckSlots->resize(PlayerData::kDeckSize, PlayerData::kEmptySlot);
  return *playerData.troopDeckSlots;
}

int GameManager::GetHeroLevel(int troopId) const {
  return playerData.troopLevelData ? playerData.troopLevelData->GetOr(troopId, 1) : 1;
}

void GameManager::SetHeroLevel(int troopId, int level) {
  Levels().Set(troopId, level);
  SavePlayer();
}

int GameManager::GetHeroDeckSlotByTroopId(int troopId) const {
  if (!playerData.troopDeckSlots) return -1;
  const auto& deck = *playerData.troopDeckSlots;
  for (size_t i = 0; i < deck.size() && i < PlayerData::kDeckSize; ++i) {
    if (deck[i] == troopId) return static_cast<int>(i);
  }
  return -1;
}

int GameManager::GetEmptyHeroDeckSlot() const {
  return GetHeroDeckSlotByTroopId(PlayerData::kEmptySlot);
}

void GameManager::SetHeroDeckSlot(int slotIndex, int troopId) {
  if (slotIndex < 0 || slotIndex >= PlayerData::kDeckSize) {
    engine::Log::Error("Invalid troop deck slot index: " + std::to_string(slotIndex));
    return;
  }
  Deck()[static_cast<size_t>(slotIndex)] = troopId;
  SavePlayer();
}

std::vector<const TroopDataSO*> GameManager::GetEquippedHeroes() const {
  std::vector<const TroopDataSO*> out;
  if (!playerData.troopDeckSlots) return out;
  for (int32_t id : *playerData.troopDeckSlots) {
    if (id == PlayerData::kEmptySlot) continue;
    out.push_back(GetHeroData(id));
  }
  return out;
}

void GameManager::CheckAutoEquipHeroes() {
  for (int slot = 0; slot < PlayerData::kDeckSize; ++slot) {
    if (Deck()[static_cast<size_t>(slot)] != PlayerData::kEmptySlot) continue;
    for (const auto& t : allHeroData) {
      if (!t.IsTroopUnlocked()) continue;
      const auto& deck = Deck();
      if (std::find(deck.begin(), deck.end(), t.troopId) != deck.end()) continue;
      SetHeroDeckSlot(slot, t.troopId);
      break;
    }
  }
}

const engine::Prefab& GameManager::GetEnemyTemplate(ENEMY_TYPE type) const {
  static const engine::Prefab none;
  int i = static_cast<int>(type);
  if (i < 0 || i >= kEnemyKinds) {
    engine::Log::Error("No enemy template for kind " + std::to_string(i));
    return none;
  }
  return enemyTemplates[static_cast<size_t>(i)];
}
