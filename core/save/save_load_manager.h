#pragma once
// Writes and reads the six saved records, one file each in the persistent data folder. A save
// replaces its file atomically (whole old or whole new record at every moment). A load tells a
// missing file from one that reads as no record (which the caller moves aside before writing
// defaults over it) and from one that is there but cannot be read now (which nothing replaces).
#include <cstdint>
#include <optional>
#include <string>

#include "core/save/ammo_station_saved_data.h"
#include "core/save/economy_data.h"
#include "core/save/game_start_time_data.h"
#include "core/save/player_data.h"
#include "core/save/preference_data.h"
#include "core/save/skill_tree_saved_data.h"
#include "engine/storage/file_io.h"

enum class SaveFile { Preference, Economy, Player, GameStartTime, SkillTree, AmmoStation };

enum class LoadStatus {
  Loaded,      // the record (mended if needed, each repair logged)
  Missing,     // no file
  Corrupt,     // a file that reads as no record: foreign or wrong class, malformed, too large
  Unreadable,  // a file that is there but cannot be read now (no permission, an I/O error, no
               // free file handle, not a regular file): it may be whole, so nothing replaces it
};

template <typename T>
struct LoadResult {
  LoadStatus status = LoadStatus::Missing;
  std::optional<T> record;
  std::string problem;  // why a Corrupt or Unreadable file reads as no record
  explicit operator bool() const { return record.has_value(); }
};

class SaveLoadManager {
 public:
  // Each save returns false (one error line logged, the old file kept) when the write fails.
  static bool SavePreference(const PreferenceData& data);
  static LoadResult<PreferenceData> LoadPreferenceData();
  static bool SaveEconomyData(const EconomyData& data);
  static LoadResult<EconomyData> LoadEconomyDataData();
  static bool SavePlayerData(const PlayerData& data);
  static LoadResult<PlayerData> LoadPlayerDataData();
  static bool SaveGameStartTimeData(const GameStartTimeData& data);
  // A missing file logs "Saved Game Start Time Not Found! Returning NULL!!".
  static LoadResult<GameStartTimeData> LoadGameStartTimeData();
  static bool SaveSkillTreeData(const SkillTreeSavedData& data);
  static LoadResult<SkillTreeSavedData> LoadSkillTreeData();
  static bool SaveAmmoStationSavedData(const AmmoStationSavedData& data);
  // A missing file logs "Saved Hut Data Not Found! Returning NULL!!".
  static LoadResult<AmmoStationSavedData> LoadAmmoStationSavedData();

  // "/preference.dat" and so on; the path is the data folder followed directly by this name.
  static const char* FileName(SaveFile file);
  static std::string PathOf(SaveFile file);

  // Renames a file that loaded as Corrupt to the first free of "<file>.bad", "<file>.bad.1", ...
  // (earlier copies are kept; past the limit the oldest goes) and logs one line naming it and
  // the reason. False when there was nothing to move or no copy could be made.
  static bool MoveAsideBadFile(SaveFile file, const std::string& reason);

  // Files written whole by the saves of this process so far, for one record (tests and
  // benchmarks count writes with it).
  static uint64_t WriteCount(SaveFile file);

  // Durable by default; benchmarks may skip the syncs.
  static void SetSyncMode(engine::SyncMode mode);
};
