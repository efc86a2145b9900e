#pragma once
// The runtime's generic dictionary with Int32 values, as its own serialisation lays it out:
// "Version", "Comparer" (the key type's default equality comparer, no members), "HashSize" and,
// once it has held an entry, "KeyValuePairs" (an array of inline key-value pairs). Keys are Int32
// or an enumeration of a game library (boxed with the single member "value__").
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/nrbf_model.h"
#include "engine/storage/nrbf_reader.h"

namespace engine::nrbf {

// Full name of the runtime's own library, as written inside generic type arguments.
inline constexpr const char* kRuntimeLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// Key type of a dictionary: Int32 when enumName is empty, else an enumeration of enumLibrary.
struct DictionaryKey {
  std::string enumName;
  std::string enumLibrary;

  static DictionaryKey Int32() { return {}; }
  static DictionaryKey Enum(std::string name, std::string library) {
    return {std::move(name), std::move(library)};
  }
  bool isEnum() const { return !enumName.empty(); }
};

std::string DictionaryClassName(const DictionaryKey& key);
std::string ComparerClassName(const DictionaryKey& key);
std::string PairClassName(const DictionaryKey& key);

// Adds every class a dictionary of this key type names (dictionary, comparer, pair, pair array
// and, for enumeration keys, the enumeration).
void AcceptDictionary(std::vector<AcceptedClass>& accepted, const DictionaryKey& key);

// Entries in enumeration order, with the change count and bucket-table size saved alongside.
struct Int32Dictionary {
  int32_t version = 0;
  int32_t hashSize = 0;
  std::vector<std::pair<int32_t, int32_t>> entries;
};

// Bucket-table size after a dictionary has held `entries` distinct keys (the runtime's growth:
// 0, then 3, then the next table prime at least twice the size).
int32_t DictionaryBucketCount(size_t entries);
// Bucket-table size once a dictionary with `current` buckets needs room for one more key.
int32_t GrowBucketCount(int32_t current);

// Adds the dictionary objects to the graph; returns the index of the dictionary object. A hash
// size smaller than the entry count is written as the size those entries need.
uint32_t AddDictionary(Graph& graph, const DictionaryKey& key, const Int32Dictionary& dictionary);

// Reads the dictionary that `value` refers to. nullopt (with the problem set) when the object
// is not a well-formed dictionary of this key type or repeats a key.
std::optional<Int32Dictionary> ReadDictionary(const Graph& graph, const Value& value,
                                              const DictionaryKey& key, std::string& problem);

}  // namespace engine::nrbf
