// Writes a few valid record files as the fuzzer's starting corpus.
#include <cstdio>
#include <string>

#include "core/save/record_streams.h"

namespace {
void Put(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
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
  Put(dir + "/preference", RecordStreams::Encode(PreferenceData(true, false, true)));
  Put(dir + "/economy", RecordStreams::Encode(economy));
  Put(dir + "/economy-empty", RecordStreams::Encode(EconomyData{}));
  Put(dir + "/player", RecordStreams::Encode(player));
  Put(dir + "/time", RecordStreams::Encode(GameStartTimeData(engine::DateTime::Now())));
  Put(dir + "/tree", RecordStreams::Encode(tree));
  Put(dir + "/tree-empty", RecordStreams::Encode(SkillTreeSavedData{}));
  Put(dir + "/ammo", RecordStreams::Encode(AmmoStationSavedData()));
  return 0;
}
