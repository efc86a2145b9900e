// Writes the fuzzer's starting corpus: the first byte of each seed names the save file (in
// SaveFile order), the rest is its content. Good records of every kind, and the hostile shapes
// the reader and the load path must survive.
#include <cstdio>
#include <string>

#include "core/save/record_streams.h"
#include "core/save/save_load_manager.h"
#include "engine/storage/nrbf_dictionary.h"
#include "engine/storage/nrbf_writer.h"

namespace {

using namespace engine::nrbf;

void Put(const std::string& path, SaveFile file, const std::vector<uint8_t>& bytes) {
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    const uint8_t which = static_cast<uint8_t>(file);
    std::fwrite(&which, 1, 1, f);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

void U8(std::vector<uint8_t>& b, uint8_t v) {
  b.push_back(v);
}
void I32(std::vector<uint8_t>& b, int32_t v) {
  for (int i = 0; i < 4; ++i)
    b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}
void Str(std::vector<uint8_t>& b, const std::string& s) {
  U8(b, static_cast<uint8_t>(s.size()));
  b.insert(b.end(), s.begin(), s.end());
}

// A player record whose members refer to arrays that are nothing but one run of 65,536 nulls
// each: 20 bytes of file per array, a megabyte of memory for a reader without a budget.
std::vector<uint8_t> NullRuns(int arrays) {
  std::vector<uint8_t> b;
  U8(b, 0);
  for (int32_t v : {1, -1, 1, 0}) I32(b, v);
  U8(b, 12);
  I32(b, 2);
  Str(b, kGameLibrary);
  U8(b, 5);
  I32(b, 1);
  Str(b, "PlayerData");
  I32(b, arrays);
  for (int k = 0; k < arrays; ++k) Str(b, "a" + std::to_string(k));
  for (int k = 0; k < arrays; ++k) U8(b, 2);  // Object
  I32(b, 2);
  for (int k = 0; k < arrays; ++k) {
    U8(b, 9);
    I32(b, 100 + k);
  }
  for (int k = 0; k < arrays; ++k) {
    U8(b, 7);
    I32(b, 100 + k);
    U8(b, 0);
    I32(b, 1);
    I32(b, 65536);
    U8(b, 2);
    U8(b, 14);
    I32(b, 65536);
  }
  U8(b, 11);
  return b;
}

// An economy record whose currency map holds pairs under a stored hash size of 0.
std::vector<uint8_t> EconomyWithHashSizeZero() {
  Graph g;
  const DictionaryKey economyKey = DictionaryKey::Enum("ECONOMY_TYPE", kGameLibrary);
  uint32_t currencies = AddDictionary(g, economyKey, {2, 3, {{0, 500}, {2, 7}}});
  std::get<ClassObject>(g.objects[currencies].body).members[2].value = int32_t{0};
  ClassObject root{"EconomyData", kGameLibrary, {}};
  root.members = {{"economyData", TypeInfo::SystemClass(DictionaryClassName(economyKey)),
                   ObjectRef{currencies}},
                  {"troopFragmentsData",
                   TypeInfo::SystemClass(DictionaryClassName(DictionaryKey::Int32())), Null{}}};
  g.root = g.Add(Object{root, false});
  return WriteStream(g);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::string dir = argv[1];
  EconomyData economy;
  economy.economyData.emplace();
  economy.economyData->Set(ECONOMY_TYPE::COIN, 100);
  economy.economyData->Set(ECONOMY_TYPE::GEM, 2);
  economy.troopFragmentsData.emplace();
  for (int i = 0; i < 5; ++i) economy.troopFragmentsData->Set(i, i * 10);
  PlayerData player;
  player.InitializeData(std::vector<int32_t>{0, 1, 2, 3});
  SkillTreeSavedData tree;
  tree.UpdateSkillTreeLevel(SKILL_TREE_TYPE::AMMO_STATION);
  tree.UpdateSkillTreeAttributeLevel(SKILL_TREE_ATTRIBUTE_TYPE::HEALTH);
  Put(dir + "/preference", SaveFile::Preference,
      RecordStreams::Encode(PreferenceData(true, false, true)));
  Put(dir + "/economy", SaveFile::Economy, RecordStreams::Encode(economy));
  Put(dir + "/economy-empty", SaveFile::Economy, RecordStreams::Encode(EconomyData{}));
  Put(dir + "/player", SaveFile::Player, RecordStreams::Encode(player));
  Put(dir + "/time", SaveFile::GameStartTime,
      RecordStreams::Encode(GameStartTimeData(engine::DateTime::Now())));
  Put(dir + "/tree", SaveFile::SkillTree, RecordStreams::Encode(tree));
  Put(dir + "/tree-empty", SaveFile::SkillTree, RecordStreams::Encode(SkillTreeSavedData{}));
  Put(dir + "/ammo", SaveFile::AmmoStation, RecordStreams::Encode(AmmoStationSavedData()));
  Put(dir + "/ammo-out-of-range", SaveFile::AmmoStation,
      RecordStreams::Encode(AmmoStationSavedData(-1e30f, 1e30f, -5.0f)));
  Put(dir + "/player-null-runs", SaveFile::Player, NullRuns(200));
  Put(dir + "/economy-hash-size-zero", SaveFile::Economy, EconomyWithHashSizeZero());
  return 0;
}
