/*
 * Fills the run's six records from disk or defaults and later writes the changed ones back.
 * LoadAll sends each record through LoadOrCreate, which returns the loaded record or a default one
 * and notes trouble in two bit masks, leftAlone_ and unsaved_. MarkChanged sets bits in a third
 * mask, and SaveChanged combines all three to decide which records go to Write. LoadAll has to run
 * first, since it resets the masks and gives gameStartTimeData its value.
 */
#include "core/save/saved_records.h"

#include <string>

#include "engine/base/log.h"

namespace {

// Sets the order of writing within one SaveChanged. A new SaveFile value must be listed here too,
// or its changed_ bit would be cleared without a write.
constexpr SaveFile kFiles[] = {SaveFile::Preference,    SaveFile::Economy,   SaveFile::Player,
                               SaveFile::GameStartTime, SaveFile::SkillTree, SaveFile::AmmoStation};

}  // namespace

template <class T, class Load, class Save, class Make>
T SavedRecords::LoadOrCreate(SaveFile file, Load load, Save save, Make makeDefault,
                             bool reloadAfterSave) {
  LoadResult<T> loaded = load();
  // A mended record leaves here too, and nothing in this class writes the mends back before the
  // record is marked changed.
  if (loaded.record) return std::move(*loaded.record);
  const std::string path = SaveLoadManager::PathOf(file);
  if (loaded.status == LoadStatus::Unreadable) {
    engine::Log::Error("Cannot read " + path + " (" + loaded.problem +
                       "); running on defaults and leaving the file untouched this run");
    leftAlone_ |= Bit(file);
    return makeDefault();
  }
  // The move has to succeed before save runs below, because save would replace the bad file. A
  // Missing file skips both branches.
  if (loaded.status == LoadStatus::Corrupt &&
      !SaveLoadManager::MoveAsideBadFile(file, loaded.problem)) {
    engine::Log::Error("Running on defaults for " + path +
                       " and leaving the file untouched this run: it could not be set aside");
    leftAlone_ |= Bit(file);
    return makeDefault();
  }
  T fresh = makeDefault();
  if (!save(fresh)) {
    // Noted in unsaved_ and not in changed_, so the next plain SaveChanged does not repeat the
    // failed write.
    unsaved_ |= Bit(file);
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

void SavedRecords::LoadAll(const RecordDefaults& defaults) {
  changed_ = 0;
  leftAlone_ = 0;
  unsaved_ = 0;
  preferenceData =
      LoadOrCreate<PreferenceData>(SaveFile::Preference, SaveLoadManager::LoadPreferenceData,
                                   SaveLoadManager::SavePreference, defaults.preference, true);
  economyData = LoadOrCreate<EconomyData>(SaveFile::Economy, SaveLoadManager::LoadEconomyDataData,
                                          SaveLoadManager::SaveEconomyData, defaults.economy, true);
  playerData = LoadOrCreate<PlayerData>(SaveFile::Player, SaveLoadManager::LoadPlayerDataData,
                                        SaveLoadManager::SavePlayerData, defaults.player, true);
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

void SavedRecords::MarkChanged(SaveFile file) {
  changed_ |= Bit(file);
}

bool SavedRecords::Write(SaveFile file) {
  switch (file) {
    case SaveFile::Preference:
      return SaveLoadManager::SavePreference(preferenceData);
    case SaveFile::Economy:
      return SaveLoadManager::SaveEconomyData(economyData);
    case SaveFile::Player:
      return SaveLoadManager::SavePlayerData(playerData);
    case SaveFile::GameStartTime:
      // An empty optional counts as a failed write, so SaveChanged sets its bit in unsaved_.
      return gameStartTimeData && SaveLoadManager::SaveGameStartTimeData(*gameStartTimeData);
    case SaveFile::SkillTree:
      return SaveLoadManager::SaveSkillTreeData(skillTreeSavedData);
    case SaveFile::AmmoStation:
      return SaveLoadManager::SaveAmmoStationSavedData(ammoStationSavedData);
  }
  return false;
}

int SavedRecords::SaveChanged(bool retryFailed) {
  // With changed_ 000101 (Preference and Player) and leftAlone_ 000100, due is 000001: Preference
  // is written and Player's change stays in memory. With retryFailed, an unsaved_ of 000010 adds
  // Economy.
  const uint32_t due = (changed_ | (retryFailed ? unsaved_ : 0u)) & ~leftAlone_;
  // Cleared first: a failed write is logged once, not every frame, and tried again later.
  changed_ = 0;
  int written = 0;
  for (SaveFile file : kFiles) {
    if ((due & Bit(file)) == 0) continue;
    if (Write(file)) {
      unsaved_ &= ~Bit(file);
      ++written;
    } else {
      unsaved_ |= Bit(file);
    }
  }
  return written;
}
