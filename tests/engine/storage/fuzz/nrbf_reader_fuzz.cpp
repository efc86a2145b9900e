// libFuzzer target. The first byte picks one of the six save files; the rest is that file's
// content, the other five files hold good records. The whole load path of the game state holder
// runs on them (read, set aside, value checks, defaults), then one save of every record; each
// file must then read back as exactly what is in memory, and every record must come back from its
// own encoding unchanged. The stream reader and every decoder also see the bytes on their own.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

#include "core/save/record_streams.h"
#include "core/save/saved_records.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/storage/file_io.h"
#include "engine/storage/nrbf_writer.h"

namespace {

// Drives save loading with arbitrary bytes and turns a broken promise into an abort, which
// libFuzzer reports as a crash along with the input. LLVMFuzzerInitialize sets up process-wide
// state once: a private folder, no syncing and a silent log. LLVMFuzzerTestOneInput then empties
// and refills that folder for each input, so no file from one run can affect the next. Position in
// this table matters: make_seeds.cpp writes the numeric SaveFile value as the first byte, so a
// seed reaches its intended file only while the order here matches the enum.
constexpr SaveFile kFiles[] = {SaveFile::Preference,    SaveFile::Economy,   SaveFile::Player,
                               SaveFile::GameStartTime, SaveFile::SkillTree, SaveFile::AmmoStation};

// First used before the exit handler is registered, so the string is destroyed after that handler
// has run and the handler can still read the path.
std::string& Folder() {
  static std::string folder;
  return folder;
}

// Aborts explicitly instead of using assert, so the checks also hold in builds that define NDEBUG.
void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  abort();
}

template <typename T>
void SameAfterRoundTrip(const T& record, const char* what) {
  DecodedRecord<T> back = RecordStreams::Decode<T>(RecordStreams::Encode(record));
  Check(back.record.has_value() && *back.record == record, what);
}

// The loader is passed in because each record has its own load function. A file that the records
// report as left alone is skipped, since its content need not match memory.
template <typename T, typename Load>
void FileHolds(const SavedRecords& records, SaveFile file, const T& inMemory, Load load,
               const char* what) {
  if (records.IsLeftAlone(file)) return;
  LoadResult<T> loaded = load();
  Check(loaded.record.has_value() && *loaded.record == inMemory, what);
}

EconomyData GoodEconomy() {
  EconomyData e;
  e.economyData.emplace();
  e.economyData->Set(ECONOMY_TYPE::COIN, 120);
  e.economyData->Set(ECONOMY_TYPE::SKILL_TOKEN, 4);
  e.troopFragmentsData.emplace();
  e.troopFragmentsData->Set(2, 30);
  return e;
}

PlayerData GoodPlayer() {
  PlayerData p;
  p.InitializeData(std::vector<int32_t>{0, 1, 2, 3});
  p.currentWorldId = 3;
  return p;
}

// Writes all six files, including the one about to be replaced, so the caller needs no special
// case for the target.
void WriteGoodFiles() {
  SkillTreeSavedData tree;
  tree.UpdateSkillTreeLevel(SKILL_TREE_TYPE::AMMO_STATION);
  SaveLoadManager::SavePreference(PreferenceData(false, true, true));
  SaveLoadManager::SaveEconomyData(GoodEconomy());
  SaveLoadManager::SavePlayerData(GoodPlayer());
  SaveLoadManager::SaveGameStartTimeData(GameStartTimeData(engine::DateTime::MinValue()));
  SaveLoadManager::SaveSkillTreeData(tree);
  SaveLoadManager::SaveAmmoStationSavedData(AmmoStationSavedData(0.5f, 14.0f, 650.0f));
}

// Decoded results are dropped on purpose: rejecting the bytes is a fine outcome here, and only a
// crash, hang or sanitizer report counts. Each decoder gets the same bytes whichever file was
// picked.
void DecodersAlone(std::span<const uint8_t> bytes) {
  RecordStreams::Decode<PreferenceData>(bytes);
  RecordStreams::Decode<EconomyData>(bytes);
  RecordStreams::Decode<PlayerData>(bytes);
  RecordStreams::Decode<GameStartTimeData>(bytes);
  RecordStreams::Decode<SkillTreeSavedData>(bytes);
  RecordStreams::Decode<AmmoStationSavedData>(bytes);
  // Whatever the reader accepts must write back out.
  auto accepted = RecordStreams::AcceptedClasses<EconomyData>();
  // Accepting the classes of two records at once lets more inputs get past the class check than
  // either list would alone.
  auto more = RecordStreams::AcceptedClasses<SkillTreeSavedData>();
  accepted.insert(accepted.end(), more.begin(), more.end());
  engine::nrbf::ReadResult r = engine::nrbf::ReadStream(bytes, accepted);
  if (r.ok()) engine::nrbf::WriteStream(*r.graph);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A memory-backed folder when there is one: the target touches a dozen files per input.
  std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
  std::string pattern = base + "/hubline-fuzz-XXXXXX";
  // mkdtemp replaces the six X characters in place, so the real folder name is in pattern only
  // after this call.
  if (mkdtemp(pattern.data()) == nullptr) abort();
  Folder() = pattern;
  engine::Application::SetPersistentDataPath(Folder());
  SaveLoadManager::SetSyncMode(engine::SyncMode::NoSync);
  engine::Log::SetEcho(false);
  engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
  std::atexit([] { std::filesystem::remove_all(Folder()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Without a first byte there is nothing to pick a file with, and the size - 1 below would wrap
  // around.
  if (size == 0) return 0;
  // The remainder makes every byte value usable: 8 gives 8 % 6 = 2, the player file.
  const SaveFile target = kFiles[data[0] % 6];
  // An input of one byte leaves an empty span, which exercises an empty save file.
  std::span<const uint8_t> bytes(data + 1, size - 1);
  DecodersAlone(bytes);

  std::error_code ec;
  // The error_code overloads keep a filesystem failure from throwing; a folder that is unusable
  // shows up at the write check below.
  std::filesystem::remove_all(Folder(), ec);
  std::filesystem::create_directories(Folder(), ec);
  WriteGoodFiles();
  // Must come after WriteGoodFiles, which would otherwise overwrite the fuzzed content.
  Check(
      engine::WriteFileAtomically(SaveLoadManager::PathOf(target), bytes, engine::SyncMode::NoSync),
      "write the fuzzed file");

  SavedRecords records;
  RecordDefaults defaults;
  defaults.preference = [] { return PreferenceData(true, true, true); };
  defaults.economy = [] { return EconomyData{}; };
  defaults.player = [] {
    PlayerData p;
    p.InitializeData(std::vector<int32_t>{0, 1});
    return p;
  };
  records.LoadAll(defaults);
  // Marks every record, not just those that loading replaced, so the save and the comparisons
  // below cover all six.
  for (SaveFile file : kFiles) records.MarkChanged(file);
  records.SaveChanged();

  FileHolds(records, SaveFile::Preference, records.preferenceData,
            SaveLoadManager::LoadPreferenceData, "preference file equals memory");
  FileHolds(records, SaveFile::Economy, records.economyData, SaveLoadManager::LoadEconomyDataData,
            "economy file equals memory");
  FileHolds(records, SaveFile::Player, records.playerData, SaveLoadManager::LoadPlayerDataData,
            "player file equals memory");
  // Guards the dereferences of this optional here and in the round trips below.
  Check(records.gameStartTimeData.has_value(), "a draw-time record");
  FileHolds(records, SaveFile::GameStartTime, *records.gameStartTimeData,
            SaveLoadManager::LoadGameStartTimeData, "draw-time file equals memory");
  FileHolds(records, SaveFile::SkillTree, records.skillTreeSavedData,
            SaveLoadManager::LoadSkillTreeData, "skill-tree file equals memory");
  FileHolds(records, SaveFile::AmmoStation, records.ammoStationSavedData,
            SaveLoadManager::LoadAmmoStationSavedData, "ammo-station file equals memory");

  // These checks work in memory, so they also cover records whose files FileHolds skipped.
  SameAfterRoundTrip(records.preferenceData, "preference round trip");
  SameAfterRoundTrip(records.economyData, "economy round trip");
  SameAfterRoundTrip(records.playerData, "player round trip");
  SameAfterRoundTrip(*records.gameStartTimeData, "draw-time round trip");
  SameAfterRoundTrip(records.skillTreeSavedData, "skill-tree round trip");
  SameAfterRoundTrip(records.ammoStationSavedData, "ammo-station round trip");
  return 0;
}
