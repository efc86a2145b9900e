#pragma once
// The six saved records of a run as the game state holder keeps them: loaded (or made) in a fixed
// order when the holder is created, changed in memory, and written back once for each record
// changed since the last write (the holder does it at the end of every frame and at exit).
// A record whose file exists but cannot be read, or could not be set aside, runs on its
// defaults in memory and its file is left alone for the rest of the run: the progress in it is
// there again once the fault is mended.
#include <cstdint>
#include <functional>
#include <optional>

#include "core/save/save_load_manager.h"

// The first records of a new player (the authored ones, built when they are needed).
struct RecordDefaults {
  std::function<PreferenceData()> preference;
  std::function<EconomyData()> economy;
  std::function<PlayerData()> player;
};

class SavedRecords {
 public:
  // Loads the six records in file order. A missing or corrupt one (a corrupt file is set aside
  // first) is replaced by its defaults, which are written at once; the first three are then
  // read back from their files.
  void LoadAll(const RecordDefaults& defaults);

  // Notes a change to a record; its file is written by the next SaveChanged.
  void MarkChanged(SaveFile file);
  bool HasChanges() const { return changed_ != 0; }
  // Writes each record changed since the last call once, whole (temporary file, sync, rename),
  // skipping the files left alone this run. A failed write is tried again with the record's next
  // change, or here when `retryFailed` (at exit). Returns the number of files written.
  int SaveChanged(bool retryFailed = false);
  // True while a record's last write failed: what changed in it is in memory only.
  bool HasUnsaved() const { return unsaved_ != 0; }
  // True for a file this run must not write over.
  bool IsLeftAlone(SaveFile file) const { return (leftAlone_ & Bit(file)) != 0; }
  // Some file could not be opened at the load: its progress is not saved this run.
  bool AnyLeftAlone() const { return leftAlone_ != 0; }

  PreferenceData preferenceData;
  EconomyData economyData;
  PlayerData playerData;
  std::optional<GameStartTimeData> gameStartTimeData;
  SkillTreeSavedData skillTreeSavedData;
  AmmoStationSavedData ammoStationSavedData;

 private:
  static uint32_t Bit(SaveFile file) { return 1u << static_cast<uint32_t>(file); }
  template <class T, class Load, class Save, class Make>
  T LoadOrCreate(SaveFile file, Load load, Save save, Make makeDefault, bool reloadAfterSave);
  bool Write(SaveFile file);

  uint32_t changed_ = 0;
  uint32_t leftAlone_ = 0;
  uint32_t unsaved_ = 0;
};
