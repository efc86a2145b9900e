/*
 * Converts a dictionary with Int32 values to and from graph objects. The class names are composed
 * from the key type in one place, and the accept list, AddDictionary and ReadDictionary share
 * them, so a changed spelling changes what is written and what is recognised together.
 * AddDictionary appends children before the objects that refer to them, because a reference is an
 * index that Graph::Add hands out. ReadDictionary walks the same structure from the top and stops
 * at the first part that doesn't fit.
 */
#include "engine/storage/nrbf_dictionary.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace engine::nrbf {
namespace {

// The inner brackets keep the comma before the library apart from the comma between arguments. An
// enumeration Color of library Game gives "[Color, Game]".
std::string TypeArgument(const DictionaryKey& key) {
  if (key.isEnum()) return "[" + key.enumName + ", " + key.enumLibrary + "]";
  return std::string("[System.Int32, ") + kRuntimeLibrary + "]";
}

std::string ValueArgument() {
  return TypeArgument(DictionaryKey::Int32());
}

// The number after the backtick in the names built on this prefix counts the type arguments: `2
// for a dictionary or pair, `1 for a comparer.
const std::string kGeneric = "System.Collections.Generic.";

// The runtime's table of bucket sizes.
constexpr std::array<int32_t, 72> kPrimes = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,
    71,      89,      107,     131,     163,     197,     239,     293,     353,
    431,     521,     631,     761,     919,     1103,    1327,    1597,    1931,
    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,
    62851,   75431,   90523,   108631,  130363,  156437,  187751,  225307,  270371,
    324449,  389357,  467237,  560689,  672827,  807403,  968897,  1162687, 1395263,
    1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

// The scan returns the first entry not below atLeast, which relies on the table being in ascending
// order. A request beyond the table gets its last entry, 7199369, which is then smaller than asked
// for.
int32_t TablePrime(int64_t atLeast) {
  for (int32_t p : kPrimes) {
    if (p >= atLeast) return p;
  }
  return kPrimes.back();
}

}  // namespace

std::string DictionaryClassName(const DictionaryKey& key) {
  return kGeneric + "Dictionary`2[" + TypeArgument(key) + "," + ValueArgument() + "]";
}

// The comparer class depends on the kind of key, so an Int32 dictionary and an enumeration
// dictionary differ here in more than the type argument.
std::string ComparerClassName(const DictionaryKey& key) {
  return kGeneric + (key.isEnum() ? "EnumEqualityComparer`1[" : "GenericEqualityComparer`1[") +
         TypeArgument(key) + "]";
}

std::string PairClassName(const DictionaryKey& key) {
  return kGeneric + "KeyValuePair`2[" + TypeArgument(key) + "," + ValueArgument() + "]";
}

void AcceptDictionary(std::vector<AcceptedClass>& accepted, const DictionaryKey& key) {
  // An empty library marks a system class. The array name is listed as well because the
  // KeyValuePairs member declares it as its type, and the stream reader checks declared type names
  // as well as the classes of objects.
  for (std::string name : {DictionaryClassName(key), ComparerClassName(key), PairClassName(key),
                           PairClassName(key) + "[]"}) {
    accepted.push_back({std::move(name), {}});
  }
  // The enumeration is the one entry with a library, and it is through this entry that the stream
  // reader comes to allow that library.
  if (key.isEnum()) accepted.push_back({key.enumName, key.enumLibrary});
}

int32_t GrowBucketCount(int32_t current) {
  if (current <= 0) return kPrimes.front();
  // Doubling in 64 bits can't overflow. From 3 the request is 6 and the result 7; from 7 it is 14
  // and the result 17. At the last table entry the size stays as it is.
  return TablePrime(int64_t{2} * current);
}

int32_t DictionaryBucketCount(size_t entries) {
  // Replays the growth from an empty table: 10 entries pass through 0, 3 and 7 and stop at 17. The
  // test against the last prime ends the loop when the entries outnumber the table, where growing
  // no longer changes the size.
  int32_t size = 0;
  while (static_cast<size_t>(size) < entries && size < kPrimes.back()) size = GrowBucketCount(size);
  return size;
}

uint32_t AddDictionary(Graph& graph, const DictionaryKey& key, const Int32Dictionary& dictionary) {
  ClassObject comparer{ComparerClassName(key), {}, {}};
  uint32_t comparerIndex = graph.Add(Object{std::move(comparer), false});

  ClassObject dict{DictionaryClassName(key), {}, {}};
  dict.members.push_back(
      {"Version", TypeInfo::Primitive(PrimitiveType::Int32), dictionary.version});
  dict.members.push_back(
      {"Comparer", TypeInfo::SystemClass(ComparerClassName(key)), ObjectRef{comparerIndex}});
  // A table too small for its entries (a hash size of 0 read from a file that still held pairs)
  // is written at the size those entries need: with 0 the pairs would be left out and lost.
  int32_t hashSize = dictionary.hashSize;
  // A negative size counts as 0 here, since a direct cast to size_t would make it huge and hide
  // the shortage. Four entries with size 0 are written with size 7.
  if (static_cast<size_t>(std::max(hashSize, 0)) < dictionary.entries.size()) {
    hashSize = DictionaryBucketCount(dictionary.entries.size());
  }
  dict.members.push_back({"HashSize", TypeInfo::Primitive(PrimitiveType::Int32), hashSize});
  // After the adjustment a size of 0 means there are no entries, and the member is left out, which
  // ReadDictionary takes as empty. An empty dictionary with a non-zero size still gets an array,
  // of length 0.
  if (hashSize != 0) {
    ObjectArray pairs{TypeInfo::SystemClass(PairClassName(key)), {}};
    for (const auto& [k, v] : dictionary.entries) {
      ClassObject pair{PairClassName(key), {}, {}};
      if (key.isEnum()) {
        ClassObject boxed{key.enumName, key.enumLibrary, {}};
        boxed.members.push_back({"value__", TypeInfo::Primitive(PrimitiveType::Int32), k});
        // The flag marks the boxed key as an inline value, as it does for the pair below; the
        // comparer, the array and the dictionary are ordinary shared objects.
        uint32_t boxedIndex = graph.Add(Object{std::move(boxed), true});
        pair.members.push_back(
            {"key", TypeInfo::Class(key.enumName, key.enumLibrary), ObjectRef{boxedIndex}});
      } else {
        pair.members.push_back({"key", TypeInfo::Primitive(PrimitiveType::Int32), k});
      }
      pair.members.push_back({"value", TypeInfo::Primitive(PrimitiveType::Int32), v});
      pairs.items.push_back(ObjectRef{graph.Add(Object{std::move(pair), true})});
    }
    uint32_t pairsIndex = graph.Add(Object{std::move(pairs), false});
    dict.members.push_back(
        {"KeyValuePairs", TypeInfo::SystemClass(PairClassName(key) + "[]"), ObjectRef{pairsIndex}});
  }
  // The dictionary goes in last, once its references have indices. Graph::root is left alone, so
  // making this object the root or referring to it is up to the caller.
  return graph.Add(Object{std::move(dict), false});
}

namespace {

// A missing member and one holding another kind of value both give false, and out then keeps its
// old value.
bool Int32Member(const ClassObject& c, const char* name, int32_t& out) {
  const Member* m = c.Find(name);
  if (m == nullptr) return false;
  const int32_t* v = std::get_if<int32_t>(&m->value);
  if (v == nullptr) return false;
  out = *v;
  return true;
}

}  // namespace

std::optional<Int32Dictionary> ReadDictionary(const Graph& graph, const Value& value,
                                              const DictionaryKey& key, std::string& problem) {
  const ClassObject* dict = graph.ClassOf(value);
  // The full name includes the key type, so a dictionary with another enumeration as its key is
  // refused here, before its entries are looked at.
  if (dict == nullptr || dict->name != DictionaryClassName(key) || !dict->library.empty()) {
    problem = "not a dictionary of the expected type";
    return std::nullopt;
  }
  Int32Dictionary out;
  if (!Int32Member(*dict, "Version", out.version) ||
      !Int32Member(*dict, "HashSize", out.hashSize) || out.hashSize < 0) {
    problem = "dictionary without a valid Version or HashSize";
    return std::nullopt;
  }
  const Member* comparerMember = dict->Find("Comparer");
  const ClassObject* comparer = comparerMember ? graph.ClassOf(comparerMember->value) : nullptr;
  // A null or missing comparer is refused too, as is one with members: custom comparer state would
  // have no place in Int32Dictionary.
  if (comparer == nullptr || comparer->name != ComparerClassName(key) ||
      !comparer->members.empty()) {
    problem = "dictionary without its comparer";
    return std::nullopt;
  }
  const Member* pairsMember = dict->Find("KeyValuePairs");
  // No pair list means an empty dictionary, and version and hash size are still returned so that
  // they survive being written again.
  if (pairsMember == nullptr || std::holds_alternative<Null>(pairsMember->value)) return out;
  const Object* pairsObject = graph.ObjectOf(pairsMember->value);
  const ObjectArray* pairs = pairsObject ? std::get_if<ObjectArray>(&pairsObject->body) : nullptr;
  if (pairs == nullptr) {
    problem = "dictionary entries are not an array";
    return std::nullopt;
  }
  // Only detects repeats; the entries themselves go into a vector, which keeps the order of the
  // array.
  std::unordered_set<int32_t> seen;
  for (const Value& item : pairs->items) {
    const ClassObject* pair = graph.ClassOf(item);
    if (pair == nullptr || pair->name != PairClassName(key)) {
      problem = "dictionary entry is not a key-value pair";
      return std::nullopt;
    }
    int32_t k = 0, v = 0;
    bool keyOk = false;
    if (const Member* km = pair->Find("key")) {
      if (!key.isEnum()) {
        keyOk = Int32Member(*pair, "key", k);
      } else if (const ClassObject* boxed = graph.ClassOf(km->value)) {
        // The boxed key must match in name, library and shape: exactly one member, an Int32 called
        // value__.
        keyOk = boxed->name == key.enumName && boxed->library == key.enumLibrary &&
                boxed->members.size() == 1 && Int32Member(*boxed, "value__", k);
      }
    }
    if (!keyOk || !Int32Member(*pair, "value", v)) {
      problem = "dictionary entry without an Int32 key and value";
      return std::nullopt;
    }
    if (!seen.insert(k).second) {
      problem = "dictionary repeats a key";
      return std::nullopt;
    }
    out.entries.emplace_back(k, v);
  }
  return out;
}

}  // namespace engine::nrbf
