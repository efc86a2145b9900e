// libFuzzer target: arbitrary bytes through the stream reader and every record decoder.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/save/record_streams.h"
#include "engine/storage/nrbf_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  RecordStreams::Decode<PreferenceData>(bytes);
  RecordStreams::Decode<EconomyData>(bytes);
  RecordStreams::Decode<PlayerData>(bytes);
  RecordStreams::Decode<GameStartTimeData>(bytes);
  RecordStreams::Decode<SkillTreeSavedData>(bytes);
  RecordStreams::Decode<AmmoStationSavedData>(bytes);
  // Whatever the reader accepts must write back out.
  auto accepted = RecordStreams::AcceptedClasses<EconomyData>();
  auto more = RecordStreams::AcceptedClasses<SkillTreeSavedData>();
  accepted.insert(accepted.end(), more.begin(), more.end());
  engine::nrbf::ReadResult r = engine::nrbf::ReadStream(bytes, accepted);
  if (r.ok()) engine::nrbf::WriteStream(*r.graph);
  return 0;
}
