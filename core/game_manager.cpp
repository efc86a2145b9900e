/*
 * Loads the player's records when the holder awakes, changes them in memory and marks each change
 * for a write at the frame's end. Mutators follow one path: alter the record, mark its SaveFile,
 * and for currencies and fragments raise an event. SaveAtFrameEnd then calls SaveChangedRecords on
 * the holders registered with the world, and OnDestroy does a last save before leaving that list.
 * Optional parts of the records are created by the non-const accessors on first write, while the
 * const getters answer with a default and create nothing.
 */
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

// Expects a sum already made in 64 bits: 2147483647 + 1 comes back as 2147483647 instead of
// overflowing.
int ClampToInt(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                              std::numeric_limits<int32_t>::max()));
}

}  // namespace

// Writes the changed records of every live holder once, after everything else of the frame.
class GameManager::SaveAtFrameEnd : public engine::WorldSystem {
 public:
  // The list holds plain pointers and owns nothing, so a holder must be removed before it is gone.
  void Add(GameManager* holder) { holders_.push_back(holder); }
  void Remove(GameManager* holder) { std::erase(holders_, holder); }
  void OnFrameEnd() override {
    // The loop runs over a copy, so an Add or Remove during a save cannot invalidate its
    // iterators.
    for (GameManager* holder : std::vector<GameManager*>(holders_)) holder->SaveChangedRecords();
  }

 private:
  std::vector<GameManager*> holders_;
};

void GameManager::SetPauseStatus(bool pause) {
  // Resuming sets the scale to 1, not to whatever it was before the pause.
  engine::Time::SetTimeScale(pause ? 0.0f : 1.0f);
}

void GameManager::Awake() {
  // 1. A later holder goes away, but still runs its set-up (it reloads the records).
  if (instance && instance->alive() && instance != this) {
    // The static instance is left alone here, so GetInstance keeps returning the first holder.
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
  // The world is remembered so that OnDestroy unregisters from this same one, even if another is
  // current by then.
  savingWorld = &engine::World::Current();
  savingWorld->GetSystem<SaveAtFrameEnd>().Add(this);
  // 5.
  RunDebugSetUp();
  // 6.
  CheckAutoEquipHeroes();
  // 7.
  LoadedWorldInd = records.playerData.currentWorldId;
}

// The defaults are passed as functions that read the authored values through this holder. After
// loading, deck slots with unknown troops are emptied, which has to come before
// CheckAutoEquipHeroes so that they can be filled again.
void GameManager::LoadRecords() {
  RecordDefaults defaults;
  defaults.preference = [this] { return initialPreferenceData.preferenceData; };
  defaults.economy = [this] { return initialEconomyData.GetInitialEconomyData(); };
  defaults.player = [this] {
    // A new player starts from a copy of the authored data, initialised with the id of every
    // catalogue troop; the authored object itself is not changed.
    PlayerData fresh = initialPlayerData.playerData;
    std::vector<int32_t> ids;
    for (const auto& t : allHeroData) ids.push_back(t.troopId);
    fresh.InitializeData(ids);
    return fresh;
  };
  records.LoadAll(defaults);
  // Only catalogue troops ever go into the deck; a saved id of no troop is damage and would
  // leave its slot showing nothing. The empty slot is then filled like any other.
  if (allHeroData.empty() || !records.playerData.troopDeckSlots) return;
  // Reached only with a filled catalogue: against an empty one every saved id would look unknown
  // and the whole deck would be wiped.
  for (size_t slot = 0; slot < records.playerData.troopDeckSlots->size(); ++slot) {
    int32_t& id = (*records.playerData.troopDeckSlots)[slot];
    if (id == PlayerData::kEmptySlot || GetHeroData(id) != nullptr) continue;
    engine::Log::Warning("Saved deck slot " + std::to_string(slot) + " held troop " +
                         std::to_string(id) + ", which does not exist; the slot is empty now");
    id = PlayerData::kEmptySlot;
    records.MarkChanged(SaveFile::Player);
  }
}

void GameManager::RunDebugSetUp() {
  // The test reads the authored starting world, not the saved one. When it passes, the amounts are
  // set rather than added, so they replace the loaded balances each time a holder awakes.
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
    // Both permissions are handed over before Init, so the audio manager has the player's choice
    // when it initialises.
    audio->SetBGMPermissionValue(records.preferenceData.isBgmOn);
    audio->SetSFXPermissionValue(records.preferenceData.isSfxOn);
  }
  if (VibrationManager::instance)
    VibrationManager::instance->SetVibration(records.preferenceData.isVibrationOn);
  if (audio) {
    audio->Init();
  } else {
    engine::Log::Error("GameManager started without an AudioManager in the scene");
  }
}

void GameManager::OnDestroy() {
  // What changed since the last frame end is not lost with the holder (a later holder also
  // writes the records it reloaded and mended).
  SaveChangedRecords();
  if (savingWorld) {
    // Without this removal the next frame end would call a destroyed holder. FindSystem may give
    // null, and then there is nothing to leave.
    if (auto* frameEnd = savingWorld->FindSystem<SaveAtFrameEnd>()) frameEnd->Remove(this);
    savingWorld = nullptr;
  }
  SetCurrentGameplayStatus(GameplayStatus::NotPlaying);
  // Only the registered holder clears the pointer; when a later duplicate is destroyed, the first
  // one stays reachable.
  if (instance == this) instance = nullptr;
}

int GameManager::SaveChangedRecords(bool retryFailed) {
  return records.SaveChanged(retryFailed);
}

// ---- records ---------------------------------------------------------------------------

void GameManager::UpdatePreferenceData(const PreferenceData& pData) {
  records.preferenceData = pData;
  records.MarkChanged(SaveFile::Preference);
}

void GameManager::UpdateSkillTreeSavedData(const SkillTreeSavedData& data) {
  records.skillTreeSavedData = data;
  records.MarkChanged(SaveFile::SkillTree);
}

void GameManager::UpdateAmmoStationSavedData(const AmmoStationSavedData& data) {
  records.ammoStationSavedData = data;
  records.MarkChanged(SaveFile::AmmoStation);
}

void GameManager::SetTroopDrawTime(engine::DateTime freeTroopDrawTime) {
  // An existing record keeps its other values and changes only the draw time.
  if (records.gameStartTimeData) {
    records.gameStartTimeData->freeTroopDrawTime = freeTroopDrawTime;
  } else {
    records.gameStartTimeData = GameStartTimeData(freeTroopDrawTime);
  }
  records.MarkChanged(SaveFile::GameStartTime);
}

void GameManager::SaveGameStartTimeData(const GameStartTimeData& data) {
  records.gameStartTimeData = data;
  records.MarkChanged(SaveFile::GameStartTime);
}

// ---- currencies ------------------------------------------------------------------------

SavedDictionary<ECONOMY_TYPE>& GameManager::Economy() {
  // Creates the dictionary on first use, so the returned reference can be written at once. Amount
  // must stay const and therefore reads 0 when there is no dictionary.
  if (!records.economyData.economyData) records.economyData.economyData.emplace();
  return *records.economyData.economyData;
}

int GameManager::Amount(ECONOMY_TYPE type) const {
  return records.economyData.economyData ? records.economyData.economyData->GetOr(type, 0) : 0;
}

void GameManager::AddCurrency(ECONOMY_TYPE type, int amount, engine::Event<int>& changed) {
  // Summed in 64 bits and held to the range a saved amount can take.
  Economy().Set(type, ClampToInt(static_cast<int64_t>(Amount(type)) + amount));
  SaveEconomy();
  // Subscribers receive the requested change, not the new total. The total is stored before the
  // event, so a handler that asks for the current amount gets the updated one.
  if (changed.HasSubscribers()) changed.Invoke(amount);
}

void GameManager::AddHeroFragments(int troopId, int amount) {
  if (!records.economyData.troopFragmentsData) records.economyData.troopFragmentsData.emplace();
  auto& fragments = *records.economyData.troopFragmentsData;
  // Same 64-bit sum and clamp as for currencies; a troop without an entry starts from 0.
  fragments.Set(troopId, ClampToInt(static_cast<int64_t>(fragments.GetOr(troopId, 0)) + amount));
  SaveEconomy();
  if (OnUpdateFragment.HasSubscribers())
    OnUpdateFragment.Invoke(static_cast<UNIT_TYPE>(troopId), amount);
}

int GameManager::GetCurrentHeroFragments(int troopId) const {
  return records.economyData.troopFragmentsData
             ? records.economyData.troopFragmentsData->GetOr(troopId, 0)
             : 0;
}

void GameManager::SaveEconomyData() {
  SaveEconomy();
}
void GameManager::SaveEconomy() {
  records.MarkChanged(SaveFile::Economy);
}
void GameManager::SavePlayer() {
  records.MarkChanged(SaveFile::Player);
}

// ---- progress --------------------------------------------------------------------------

void GameManager::OnLevelComplete() {
  // The world after the one played, unless the player is already further on.
  records.playerData.currentWorldId = std::max(
      records.playerData.currentWorldId, ClampToInt(static_cast<int64_t>(LoadedWorldInd) + 1));
  SavePlayer();
}

bool GameManager::IsGameplayTutorialFinished() const {
  // Being past world 0 counts as having finished the tutorial, even if the flag was never set.
  return records.playerData.currentWorldId != 0 || records.playerData.isGameplayTutorialFinished;
}

void GameManager::SetGameplayTutorialAsFinished() {
  records.playerData.isGameplayTutorialFinished = true;
  SavePlayer();
}

bool GameManager::IsTutorialFinished(int tutorialInd) const {
  // One bit per tutorial: index 3 tests the bit of value 8. The mask keeps the shift within 0 to
  // 31, since shifting a 32-bit value further is undefined.
  return (static_cast<uint32_t>(records.playerData.showedTutorialFlags) >> (tutorialInd & 31)) & 1u;
}

void GameManager::SetTutorialAsFinished(int tutorialInd) {
  // OR leaves the other tutorials' bits as they were: flags 5 with index 1 become 7. The work is
  // done unsigned so that bit 31 can be set without signed overflow.
  records.playerData.showedTutorialFlags = static_cast<int32_t>(
      static_cast<uint32_t>(records.playerData.showedTutorialFlags) | (1u << (tutorialInd & 31)));
  SavePlayer();
}

// ---- troops and deck -------------------------------------------------------------------

const TroopDataSO* GameManager::GetTroopData(UNIT_TYPE troopType) const {
  // The first match wins. The pointer returned leads into allHeroData, so it is valid only while
  // that vector is not resized or replaced.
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
  // Troop id 0 is added without asking whether it is unlocked, so the tutorial level has it even
  // for a new player.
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
    // With fewer troops than asked for, each place is drawn independently and troops repeat: 2
    // unlocked and a count of 3 must give at least one twice.
    for (int i = 0; i < count; ++i) out.push_back(unlocked[Tools::Utility::RandomExtended(0, n)]);
    return out;
  }
  // The engine's generator, so that the run's seed reproduces the draw.
  for (int i = 0; i < n; ++i) {
    // Picking from i upwards leaves the places already drawn untouched, which gives an unbiased
    // shuffle without repeats.
    std::uniform_int_distribution<int> pick(i, n - 1);
    std::swap(unlocked[i], unlocked[pick(engine::Random::Generator())]);
  }
  // Here count is at most n, so this only shortens: of 5 shuffled troops and a count of 3, the
  // first three remain.
  unlocked.resize(static_cast<size_t>(count));
  return unlocked;
}

SavedDictionary<int32_t>& GameManager::Levels() {
  if (!records.playerData.troopLevelData) records.playerData.troopLevelData.emplace();
  return *records.playerData.troopLevelData;
}

std::vector<int32_t>& GameManager::Deck() {
  if (!records.playerData.troopDeckSlots) records.playerData.troopDeckSlots.emplace();
  // Brings a saved deck of another length to kDeckSize: a short one is padded with empty slots, a
  // long one loses its tail. Callers may then index any valid slot.
  records.playerData.troopDeckSlots->resize(PlayerData::kDeckSize, PlayerData::kEmptySlot);
  return *records.playerData.troopDeckSlots;
}

int GameManager::GetHeroLevel(int troopId) const {
  // A troop without a saved level is at level 1.
  return records.playerData.troopLevelData ? records.playerData.troopLevelData->GetOr(troopId, 1)
                                           : 1;
}

void GameManager::SetHeroLevel(int troopId, int level) {
  Levels().Set(troopId, level);
  SavePlayer();
}

int GameManager::GetHeroDeckSlotByTroopId(int troopId) const {
  if (!records.playerData.troopDeckSlots) return -1;
  const auto& deck = *records.playerData.troopDeckSlots;
  // Both bounds are needed: this const search cannot go through Deck, so the saved vector may be
  // shorter or longer than kDeckSize.
  for (size_t i = 0; i < deck.size() && i < PlayerData::kDeckSize; ++i) {
    if (deck[i] == troopId) return static_cast<int>(i);
  }
  return -1;
}

int GameManager::GetEmptyHeroDeckSlot() const {
  // Looks for the empty marker as if it were a troop id. The result is -1 when no slot is empty,
  // and also when no deck has been stored yet.
  return GetHeroDeckSlotByTroopId(PlayerData::kEmptySlot);
}

void GameManager::SetHeroDeckSlot(int slotIndex, int troopId) {
  // Checked before indexing, because the vector does no bounds check of its own. The troop id is
  // stored as given.
  if (slotIndex < 0 || slotIndex >= PlayerData::kDeckSize) {
    engine::Log::Error("Invalid troop deck slot index: " + std::to_string(slotIndex));
    return;
  }
  Deck()[static_cast<size_t>(slotIndex)] = troopId;
  SavePlayer();
}

std::vector<const TroopDataSO*> GameManager::GetEquippedHeroes() const {
  std::vector<const TroopDataSO*> out;
  if (!records.playerData.troopDeckSlots) return out;
  for (int32_t id : *records.playerData.troopDeckSlots) {
    if (id == PlayerData::kEmptySlot) continue;
    out.push_back(GetHeroData(id));
  }
  return out;
}

void GameManager::CheckAutoEquipHeroes() {
  for (int slot = 0; slot < PlayerData::kDeckSize; ++slot) {
    // Filled slots are kept. Each empty one takes the first unlocked troop, in catalogue order,
    // that is not in the deck, or stays empty if there is none.
    if (Deck()[static_cast<size_t>(slot)] != PlayerData::kEmptySlot) continue;
    for (const auto& t : allHeroData) {
      if (!t.IsTroopUnlocked()) continue;
      const auto& deck = Deck();
      // The deck is searched afresh for each candidate, so a troop placed in slot 0 is not placed
      // again in slot 1.
      if (std::find(deck.begin(), deck.end(), t.troopId) != deck.end()) continue;
      SetHeroDeckSlot(slot, t.troopId);
      break;
    }
  }
}

const engine::Prefab& GameManager::GetEnemyTemplate(ENEMY_TYPE type) const {
  // Static, so the reference returned for a bad kind outlives the call.
  static const engine::Prefab none;
  int i = static_cast<int>(type);
  if (i < 0 || i >= kEnemyKinds) {
    engine::Log::Error("No enemy template for kind " + std::to_string(i));
    return none;
  }
  return enemyTemplates[static_cast<size_t>(i)];
}
