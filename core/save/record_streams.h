#pragma once
// The six saved records to and from their stream bytes. Each record is the root class of its
// stream, in the game's library; its members are its fields in declaration order. Reading takes
// only the classes a record may name, checks the exact member layout, and mends a record whose
// dictionary or deck is missing or whose deck is not five slots long (listing each repair).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/save/ammo_station_saved_data.h"
#include "core/save/economy_data.h"
#include "core/save/game_start_time_data.h"
#include "core/save/player_data.h"
#include "core/save/preference_data.h"
#include "core/save/skill_tree_saved_data.h"
#include "engine/storage/nrbf_reader.h"

// Full name of the library that the record classes and their enumerations belong to.
inline constexpr const char* kGameLibrary =
    "Hubline, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

template <typename T>
struct DecodedRecord {
  std::optional<T> record;
  std::string problem;               // why there is no record
  std::vector<std::string> repairs;  // what was mended on a record that was read
};

class RecordStreams {
 public:
  static std::vector<uint8_t> Encode(const PreferenceData& data);
  static std::vector<uint8_t> Encode(const EconomyData& data);
  static std::vector<uint8_t> Encode(const PlayerData& data);
  static std::vector<uint8_t> Encode(const GameStartTimeData& data);
  static std::vector<uint8_t> Encode(const SkillTreeSavedData& data);
  static std::vector<uint8_t> Encode(const AmmoStationSavedData& data);

  template <typename T>
  static DecodedRecord<T> Decode(std::span<const uint8_t> bytes);

  // The classes a stream of the record may name.
  template <typename T>
  static std::vector<engine::nrbf::AcceptedClass> AcceptedClasses();
};

// Specialisations defined in record_streams.cpp.
template <>
DecodedRecord<PreferenceData> RecordStreams::Decode<PreferenceData>(std::span<const uint8_t> bytes);
template <>
std::vector<engine::nrbf::AcceptedClass> RecordStreams::AcceptedClasses<PreferenceData>();
template <>
DecodedRecord<EconomyData> RecordStreams::Decode<EconomyData>(std::span<const uint8_t> bytes);
template <>
std::vector<engine::nrbf::AcceptedClass> RecordStreams::AcceptedClasses<EconomyData>();
template <>
DecodedRecord<PlayerData> RecordStreams::Decode<PlayerData>(std::span<const uint8_t> bytes);
template <>
std::vector<engine::nrbf::AcceptedClass> RecordStreams::AcceptedClasses<PlayerData>();
template <>
DecodedRecord<GameStartTimeData> RecordStreams::Decode<GameStartTimeData>(
    std::span<const uint8_t> bytes);
template <>
std::vector<engine::nrbf::AcceptedClass> RecordStreams::AcceptedClasses<GameStartTimeData>();
template <>
DecodedRecord<SkillTreeSavedData> RecordStreams::Decode<SkillTreeSavedData>(
    std::span<const uint8_t> bytes);
template <>
std::vector<engine::nrbf::AcceptedClass> RecordStreams::AcceptedClasses<SkillTreeSavedData>();
template <>
DecodedRecord<AmmoStationSavedData> RecordStreams::Decode<AmmoStationSavedData>(
    std::span<const uint8_t> bytes);
template <>
std::vector<engine::nrbf::AcceptedClass> RecordStreams::AcceptedClasses<AmmoStationSavedData>();
