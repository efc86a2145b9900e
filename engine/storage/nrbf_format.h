#pragma once
// Record type codes of the binary remoting stream, shared by the writer and the reader.
#include <cstdint>

namespace engine::nrbf {

enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
};

// Size on the wire of one primitive value.
constexpr int PrimitiveSize(uint8_t code) {
  switch (code) {
    case 1:
      return 1;  // Boolean
    case 8:
      return 4;  // Int32
    case 11:
      return 4;  // Single
    case 13:
      return 8;  // DateTime
    default:
      return 0;  // not supported
  }
}

}  // namespace engine::nrbf
