// Save and load of each saved record through SaveLoadManager, without the disk syncs (they
// measure the disk, not our code).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/save/record_streams.h"
#include "core/save/save_load_manager.h"
#include "engine/base/application.h"

namespace {

// Measures each record type four ways: encoding, decoding, saving and loading. The builder
// functions fill records with fixed values, and Register wraps each record in four lambdas that
// the benchmark library runs later. Save and Load first call TheFolder, whose constructor makes a
// fresh temporary directory, points the persistent data path at it and turns syncing off. That has
// to come before any file access, or the records would go to whatever path was set before. The
// directory is deleted when the program exits.
struct Folder {
  Folder() {
    // HUBLINE_BENCH_DIR picks the file system to measure on (default /tmp).
    const char* base = getenv("HUBLINE_BENCH_DIR");
    // mkdtemp overwrites the six trailing X characters in place, so the pattern has to be a
    // writable string ending in them.
    std::string pattern = std::string(base ? base : "/tmp") + "/hubline-bench-XXXXXX";
    path = mkdtemp(pattern.data());
    engine::Application::SetPersistentDataPath(path);
    SaveLoadManager::SetSyncMode(engine::SyncMode::NoSync);
  }
  ~Folder() { std::filesystem::remove_all(path); }
  std::string path;
};

Folder& TheFolder() {
  // Built on the first call and reused afterwards, so a run filtered down to Encode or Decode
  // creates no directory.
  static Folder folder;
  return folder;
}

EconomyData Economy() {
  EconomyData e;
  // The emplace has to come first: the Set calls below reach the value through it.
  e.economyData.emplace();
  e.economyData->Set(ECONOMY_TYPE::COIN, 123456);
  e.economyData->Set(ECONOMY_TYPE::GEM, 0);
  e.economyData->Set(ECONOMY_TYPE::SKILL_TOKEN, 42);
  e.troopFragmentsData.emplace();
  // Twelve entries with amounts 0, 7, 14 and so on up to 77.
  for (int i = 0; i < 12; ++i) e.troopFragmentsData->Set(i, i * 7);
  return e;
}

PlayerData Player() {
  PlayerData p;
  p.InitializeData(std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  p.currentWorldId = 9;
  return p;
}

SkillTreeSavedData Tree() {
  SkillTreeSavedData t;
  t.UpdateSkillTreeLevel(SKILL_TREE_TYPE::AMMO_STATION);
  for (auto a : {SKILL_TREE_ATTRIBUTE_TYPE::PROD_RATE_INCREASE_PERCENTAGE,
                 SKILL_TREE_ATTRIBUTE_TYPE::AMMO_CAPACITY, SKILL_TREE_ATTRIBUTE_TYPE::HEALTH}) {
    t.UpdateSkillTreeAttributeLevel(a);
  }
  return t;
}

// Registers encode/decode (the codec alone) and save/load (with the file) benchmarks for one
// record.
template <typename T, typename Save, typename Load>
void Register(const char* name, T record, Save save, Load load) {
  // The lambdas capture the record by value because they run after Register has returned, when a
  // reference to its parameter would dangle.
  benchmark::RegisterBenchmark((std::string("Encode/") + name).c_str(),
                               [record](benchmark::State& state) {
                                 for (auto _ : state) {
                                   benchmark::DoNotOptimize(RecordStreams::Encode(record));
                                 }
                               });
  benchmark::RegisterBenchmark((std::string("Decode/") + name).c_str(),
                               [record](benchmark::State& state) {
                                 // Encoded once, ahead of the loop, so that only Decode is timed.
                                 std::vector<uint8_t> bytes = RecordStreams::Encode(record);
                                 for (auto _ : state) {
                                   benchmark::DoNotOptimize(RecordStreams::Decode<T>(bytes));
                                 }
                               });
  benchmark::RegisterBenchmark((std::string("Save/") + name).c_str(),
                               [record, save](benchmark::State& state) {
                                 // Called for its side effect alone; after the first call it does
                                 // nothing more than return the existing folder.
                                 TheFolder();
                                 for (auto _ : state) benchmark::DoNotOptimize(save(record));
                               });
  benchmark::RegisterBenchmark((std::string("Load/") + name).c_str(),
                               [record, save, load](benchmark::State& state) {
                                 TheFolder();
                                 // Writes the file that the loop reads, so Load does not depend on
                                 // the Save benchmark having run first.
                                 save(record);
                                 for (auto _ : state) {
                                   auto loaded = load();
                                   benchmark::DoNotOptimize(loaded);
                                 }
                               });
}

// The initialiser runs during static initialisation, which puts the benchmarks in the library's
// list before it starts running them. The bool only gives the lambda call something to initialise.
const bool registered = [] {
  Register("preference", PreferenceData(true, false, true), SaveLoadManager::SavePreference,
           SaveLoadManager::LoadPreferenceData);
  Register("economy", Economy(), SaveLoadManager::SaveEconomyData,
           SaveLoadManager::LoadEconomyDataData);
  Register("player", Player(), SaveLoadManager::SavePlayerData,
           SaveLoadManager::LoadPlayerDataData);
  // The time is read once, here, so all four benchmarks of this record work on the same value.
  Register("game_start_time", GameStartTimeData(engine::DateTime::Now()),
           SaveLoadManager::SaveGameStartTimeData, SaveLoadManager::LoadGameStartTimeData);
  Register("skill_tree", Tree(), SaveLoadManager::SaveSkillTreeData,
           SaveLoadManager::LoadSkillTreeData);
  Register("ammo_station", AmmoStationSavedData(0.2f, 14.0f, 700.0f),
           SaveLoadManager::SaveAmmoStationSavedData, SaveLoadManager::LoadAmmoStationSavedData);
  return true;
}();

}  // namespace
