/*
 * Carries each record between memory and its own file, using RecordStreams for the bytes and the
 * engine's file functions for the disk. The Save and Load templates hold all the logic. The public
 * methods only bind a record type to its SaveFile value and, for two of the loads, to a message
 * for a missing file. The sync mode and the write counts are process-wide state that every save
 * shares.
 */
#include "core/save/save_load_manager.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/save/record_streams.h"
#include "engine/base/application.h"
#include "engine/base/log.h"

namespace {

// Far above any real record; keeps a stray huge file from being read into memory.
constexpr size_t kMaxSaveFileBytes = 1 << 20;

// Returned by reference so that SetSyncMode can assign through it; the static is built on first
// use, so it is ready however early a save runs.
engine::SyncMode& CurrentSyncMode() {
  static engine::SyncMode mode = engine::SyncMode::Durable;
  return mode;
}

// Must match the number of SaveFile enumerators, because their values index the write counts:
// AmmoStation is 5, the last valid slot. A seventh record needs 7 here.
constexpr size_t kFileCount = 6;

std::array<uint64_t, kFileCount>& WriteCounts() {
  static std::array<uint64_t, kFileCount> counts{};
  return counts;
}

template <typename T>
bool Save(SaveFile file, const T& data) {
  std::vector<uint8_t> bytes = RecordStreams::Encode(data);
  // An empty result means encoding failed. Leaving before the write keeps the old file from being
  // replaced by one of zero bytes.
  if (bytes.empty()) {
    engine::Log::Error(std::string("Cannot save ") + SaveLoadManager::PathOf(file) +
                       ": the record could not be written");
    return false;
  }
  if (!engine::WriteFileAtomically(SaveLoadManager::PathOf(file), bytes, CurrentSyncMode())) {
    return false;
  }
  // Counted only after the write succeeded, so failed saves never show in WriteCount.
  ++WriteCounts()[static_cast<size_t>(file)];
  return true;
}

// Sorts the outcome in steps: no file, a file that cannot be read now, a file whose content is
// refused, then decoding. Only the last path sets a record, so a caller can test the record alone.
template <typename T>
LoadResult<T> Load(SaveFile file, const char* missingMessage) {
  LoadResult<T> result;
  const std::string path = SaveLoadManager::PathOf(file);
  engine::FileContents contents = engine::ReadWholeFile(path, kMaxSaveFileBytes);
  if (contents.status == engine::ReadFileStatus::Missing) {
    // Null means a missing file is expected and passes silently; the status still reports it.
    if (missingMessage != nullptr) engine::Log::Error(missingMessage);
    result.status = LoadStatus::Missing;
    return result;
  }
  if (contents.status == engine::ReadFileStatus::Failed) {
    result.status = LoadStatus::Unreadable;
    result.problem = "cannot read: " + contents.error;
    return result;
  }
  // Catches every other read failure, such as a file above the 1,048,576 byte limit. It counts as
  // Corrupt, which lets the caller move it aside.
  if (contents.status != engine::ReadFileStatus::Ok) {
    result.status = LoadStatus::Corrupt;
    result.problem = contents.error;
    return result;
  }
  DecodedRecord<T> decoded = RecordStreams::Decode<T>(contents.bytes);
  if (!decoded.record) {
    result.status = LoadStatus::Corrupt;
    result.problem = decoded.problem;
    return result;
  }
  // A mended record still counts as Loaded. Nothing is written back here, so the file keeps its
  // old content until the next save. Two repairs "a" and "b" are logged on one line as "a; b".
  if (!decoded.repairs.empty()) {
    std::string line = "Save file " + path + " mended on load:";
    for (size_t i = 0; i < decoded.repairs.size(); ++i) {
      line += (i == 0 ? " " : "; ") + decoded.repairs[i];
    }
    engine::Log::Warning(line);
  }
  result.status = LoadStatus::Loaded;
  result.record = std::move(decoded.record);
  return result;
}

}  // namespace

const char* SaveLoadManager::FileName(SaveFile file) {
  switch (file) {
    case SaveFile::Preference:
      return "/preference.dat";
    case SaveFile::Economy:
      return "/economy.dat";
    case SaveFile::Player:
      return "/playerData.dat";
    case SaveFile::GameStartTime:
      return "/gameStartTime.dat";
    case SaveFile::SkillTree:
      return "/skillTree.dat";
    case SaveFile::AmmoStation:
      return "/ammoStationSavedData.dat";
  }
  // Reached only by a value outside the enumeration.
  return "/unknown.dat";
}

std::string SaveLoadManager::PathOf(SaveFile file) {
  // No separator is added, since each file name begins with its own slash.
  return engine::Application::persistentDataPath() + FileName(file);
}

bool SaveLoadManager::MoveAsideBadFile(SaveFile file, const std::string& reason) {
  return engine::MoveFileAside(PathOf(file), reason).has_value();
}

uint64_t SaveLoadManager::WriteCount(SaveFile file) {
  return WriteCounts()[static_cast<size_t>(file)];
}

void SaveLoadManager::SetSyncMode(engine::SyncMode mode) {
  // Takes effect from the next save, as Save reads the mode at each write.
  CurrentSyncMode() = mode;
}

bool SaveLoadManager::SavePreference(const PreferenceData& data) {
  return Save(SaveFile::Preference, data);
}
LoadResult<PreferenceData> SaveLoadManager::LoadPreferenceData() {
  return Load<PreferenceData>(SaveFile::Preference, nullptr);
}
bool SaveLoadManager::SaveEconomyData(const EconomyData& data) {
  return Save(SaveFile::Economy, data);
}
LoadResult<EconomyData> SaveLoadManager::LoadEconomyDataData() {
  return Load<EconomyData>(SaveFile::Economy, nullptr);
}
bool SaveLoadManager::SavePlayerData(const PlayerData& data) {
  return Save(SaveFile::Player, data);
}
LoadResult<PlayerData> SaveLoadManager::LoadPlayerDataData() {
  return Load<PlayerData>(SaveFile::Player, nullptr);
}
bool SaveLoadManager::SaveGameStartTimeData(const GameStartTimeData& data) {
  return Save(SaveFile::GameStartTime, data);
}
LoadResult<GameStartTimeData> SaveLoadManager::LoadGameStartTimeData() {
  return Load<GameStartTimeData>(SaveFile::GameStartTime,
                                 "Saved Game Start Time Not Found! Returning NULL!!");
}
bool SaveLoadManager::SaveSkillTreeData(const SkillTreeSavedData& data) {
  return Save(SaveFile::SkillTree, data);
}
LoadResult<SkillTreeSavedData> SaveLoadManager::LoadSkillTreeData() {
  return Load<SkillTreeSavedData>(SaveFile::SkillTree, nullptr);
}
bool SaveLoadManager::SaveAmmoStationSavedData(const AmmoStationSavedData& data) {
  return Save(SaveFile::AmmoStation, data);
}
LoadResult<AmmoStationSavedData> SaveLoadManager::LoadAmmoStationSavedData() {
  return Load<AmmoStationSavedData>(SaveFile::AmmoStation,
                                    "Saved Hut Data Not Found! Returning NULL!!");
}
