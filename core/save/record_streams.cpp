/*
 * Converts the game's saved records to and from NRBF streams, in which a root object holds named,
 * typed members. Encode collects the members in a RootBuilder, puts dictionaries and arrays into
 * the graph as objects of their own, and writes the root last. Decode lets RootReader check the
 * root's class and exact layout, then fetches values by position, so both sides must agree on
 * names, types and order. A wrong structure fails the whole record with a problem text, while many
 * out-of-range or missing values are mended and listed in repairs.
 */
#include "core/save/record_streams.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "core/statics/statics.h"
#include "engine/storage/date_time.h"
#include "engine/storage/nrbf_dictionary.h"
#include "engine/storage/nrbf_writer.h"

using engine::nrbf::ClassObject;
using engine::nrbf::DictionaryKey;
using engine::nrbf::Graph;
using engine::nrbf::Member;
using engine::nrbf::Null;
using engine::nrbf::Object;
using engine::nrbf::ObjectRef;
using engine::nrbf::PrimitiveType;
using engine::nrbf::TypeInfo;
using engine::nrbf::Value;

namespace {

// Each key description is used for the accepted classes, the member type in the layout, and the
// reading or writing of the entries. All three must use the same one for a given dictionary.
const DictionaryKey kIntKey = DictionaryKey::Int32();
const DictionaryKey kEconomyKey = DictionaryKey::Enum("ECONOMY_TYPE", kGameLibrary);
const DictionaryKey kTreeKey = DictionaryKey::Enum("SKILL_TREE_TYPE", kGameLibrary);
const DictionaryKey kAttributeKey = DictionaryKey::Enum("SKILL_TREE_ATTRIBUTE_TYPE", kGameLibrary);

TypeInfo Bool() {
  return TypeInfo::Primitive(PrimitiveType::Boolean);
}
TypeInfo Int() {
  return TypeInfo::Primitive(PrimitiveType::Int32);
}
TypeInfo Float() {
  return TypeInfo::Primitive(PrimitiveType::Single);
}
TypeInfo Date() {
  return TypeInfo::Primitive(PrimitiveType::DateTime);
}
// The type is derived from the key, so a member's expected type changes with its dictionary's key
// type.
TypeInfo Dict(const DictionaryKey& key) {
  return TypeInfo::SystemClass(engine::nrbf::DictionaryClassName(key));
}
TypeInfo Deck() {
  return TypeInfo::PrimitiveArrayOf(PrimitiveType::Int32);
}

// One expected member. Its place in the layout list is the index later passed to Get, Dict or
// RequiredDict.
struct Field {
  const char* name;
  TypeInfo type;
};

// Builds the root object of a record with the given members.
class RootBuilder {
 public:
  explicit RootBuilder(const char* className) : root_{className, kGameLibrary, {}} {}
  // The order of the calls becomes the member order, which Open compares place by place on
  // reading.
  void Add(const char* name, TypeInfo type, Value value) {
    root_.members.push_back({name, std::move(type), std::move(value)});
  }
  template <typename K>
  void AddDict(const char* name, const DictionaryKey& key,
               const std::optional<SavedDictionary<K>>& d) {
    // An absent dictionary is written as Null under the same member type, which keeps it distinct
    // from one that exists but is empty.
    Value v = Null{};
    if (d) {
      // Version and hash size are saved beside the pairs, so a dictionary read back can be rebuilt
      // with the same ones.
      engine::nrbf::Int32Dictionary raw{d->version(), d->hashSize(), {}};
      for (const auto& [k, value] : d->entries()) {
        raw.entries.emplace_back(static_cast<int32_t>(k), value);
      }
      v = ObjectRef{engine::nrbf::AddDictionary(graph_, key, raw)};
    }
    Add(name, Dict(key), v);
  }
  Graph& graph() { return graph_; }
  // Ends the builder's use: the root is moved into the graph, so a second call would write a root
  // without its members. Whatever the members refer to has been added to the graph by then.
  std::vector<uint8_t> Finish() {
    graph_.root = graph_.Add(Object{std::move(root_), false});
    return engine::nrbf::WriteStream(graph_);
  }

 private:
  Graph graph_;
  ClassObject root_;
};

// Reads the root of a record stream and checks its class and exact member layout.
template <typename T>
struct RootReader {
  // What the decoder returns on success and failure alike. The record stays empty until every
  // check has passed.
  DecodedRecord<T> out;
  std::optional<Graph> graph;
  // Points into `graph`, so it is valid only as long as this reader keeps that graph in place.
  const ClassObject* root = nullptr;

  // Must return true before At, Get or Dict is used, as these go through `root` and rely on the
  // member count and types checked here.
  bool Open(std::span<const uint8_t> bytes, const char* className,
            const std::vector<Field>& fields) {
    engine::nrbf::ReadResult r =
        engine::nrbf::ReadStream(bytes, RecordStreams::AcceptedClasses<T>());
    if (!r.ok()) return Fail(r.message);
    // The graph is moved into the reader before the root is looked up, so the pointer refers to
    // the graph that is kept and not to the local result.
    graph = std::move(r.graph);
    root = graph->ClassAt(graph->root);
    if (root->name != className || root->library != kGameLibrary) {
      return Fail("the root is a " + root->name + ", not a " + className);
    }
    // Equal sizes are established first, which lets the loop index both lists with one counter.
    if (root->members.size() != fields.size()) return Fail("unexpected members");
    for (size_t i = 0; i < fields.size(); ++i) {
      // Position counts as much as name: if isBgmOn and isSfxOn were swapped, both would still be
      // booleans, yet the record is refused, because Get(0) would fetch the wrong switch.
      if (root->members[i].name != fields[i].name || !(root->members[i].type == fields[i].type)) {
        return Fail(std::string("unexpected member in place of ") + fields[i].name);
      }
    }
    return true;
  }
  // Returns false so that a failed check can be passed on in one statement. Repairs noted earlier
  // stay in the result beside the problem.
  bool Fail(std::string why) {
    out.problem = std::move(why);
    out.record.reset();
    return false;
  }
  const Value& At(size_t i) const { return root->members[i].value; }
  // V has to be the alternative that belongs to the type checked by Open; std::get throws on any
  // other.
  template <typename V>
  V Get(size_t i) const {
    return std::get<V>(At(i));
  }
  template <typename K>
  bool Dict(size_t i, const DictionaryKey& key, std::optional<SavedDictionary<K>>& into) {
    // Null is a valid saved state here and gives an absent dictionary. A false return means that
    // Fail has already recorded the reason.
    if (std::holds_alternative<Null>(At(i))) {
      into.reset();
      return true;
    }
    std::string problem;
    auto raw = engine::nrbf::ReadDictionary(*graph, At(i), key, problem);
    if (!raw) return Fail(std::string(root->members[i].name) + ": " + problem);
    // A table as large as its contents is accepted, so 5 for 5 entries passes, while 3 for 5
    // entries gets a new size and a repair note.
    if (static_cast<size_t>(raw->hashSize) < raw->entries.size()) {
      // The pairs are there and are kept; the table size that was saved cannot hold them.
      const int32_t needed = engine::nrbf::DictionaryBucketCount(raw->entries.size());
      out.repairs.push_back(std::string(root->members[i].name) + " had a hash size of " +
                            std::to_string(raw->hashSize) + " for " +
                            std::to_string(raw->entries.size()) + " entries, now " +
                            std::to_string(needed));
      raw->hashSize = needed;
    }
    std::vector<typename SavedDictionary<K>::Entry> entries;
    // Keys are saved as int32 and become K again here, reversing the cast in AddDict. The saved
    // order of the pairs is kept.
    for (const auto& [k, v] : raw->entries) entries.emplace_back(static_cast<K>(k), v);
    into = SavedDictionary<K>::FromSaved(std::move(entries), raw->version, raw->hashSize);
    return true;
  }
  // A missing dictionary becomes an empty one; the repair is noted.
  template <typename K>
  bool RequiredDict(size_t i, const DictionaryKey& key, SavedDictionary<K>& into) {
    // Read into a local first, so `into` is left as it was when reading fails.
    std::optional<SavedDictionary<K>> d;
    if (!Dict(i, key, d)) return false;
    if (!d) {
      out.repairs.push_back(std::string(root->members[i].name) + " was missing, now empty");
      d.emplace();
    }
    into = std::move(*d);
    return true;
  }
};

}  // namespace

// The classes a stream of each record may contain. A root with primitive members needs just
// itself; each dictionary key type adds its own classes. These specializations stand ahead of the
// Decode functions, because a specialization must be declared before a use that would instantiate
// the template.
template <>
std::vector<engine::nrbf::AcceptedClass> RecordStreams::AcceptedClasses<PreferenceData>() {
  return {{"PreferenceData", kGameLibrary}};
}
template <>
std::vector<engine::nrbf::AcceptedClass> RecordStreams::AcceptedClasses<EconomyData>() {
  std::vector<engine::nrbf::AcceptedClass> a{{"EconomyData", kGameLibrary}};
  engine::nrbf::AcceptDictionary(a, kEconomyKey);
  engine::nrbf::AcceptDictionary(a, kIntKey);
  return a;
}
template <>
std::vector<engine::nrbf::AcceptedClass> RecordStreams::AcceptedClasses<PlayerData>() {
  // The deck adds nothing to this list, being an array of primitives; the level dictionary
  // accounts for the rest.
  std::vector<engine::nrbf::AcceptedClass> a{{"PlayerData", kGameLibrary}};
  engine::nrbf::AcceptDictionary(a, kIntKey);
  return a;
}
template <>
std::vector<engine::nrbf::AcceptedClass> RecordStreams::AcceptedClasses<GameStartTimeData>() {
  return {{"GameStartTimeData", kGameLibrary}};
}
template <>
std::vector<engine::nrbf::AcceptedClass> RecordStreams::AcceptedClasses<SkillTreeSavedData>() {
  std::vector<engine::nrbf::AcceptedClass> a{{"SkillTreeSavedData", kGameLibrary}};
  engine::nrbf::AcceptDictionary(a, kTreeKey);
  engine::nrbf::AcceptDictionary(a, kAttributeKey);
  return a;
}
template <>
std::vector<engine::nrbf::AcceptedClass> RecordStreams::AcceptedClasses<AmmoStationSavedData>() {
  return {{"AmmoStationSavedData", kGameLibrary}};
}

// --- PreferenceData ---------------------------------------------------------------------------

std::vector<uint8_t> RecordStreams::Encode(const PreferenceData& data) {
  // Names, types and order here repeat the list that Decode passes to Open. A change on one side
  // alone makes newly written files unreadable.
  RootBuilder b("PreferenceData");
  b.Add("isBgmOn", Bool(), data.isBgmOn);
  b.Add("isSfxOn", Bool(), data.isSfxOn);
  b.Add("isVibrationOn", Bool(), data.isVibrationOn);
  return b.Finish();
}

template <>
DecodedRecord<PreferenceData> RecordStreams::Decode<PreferenceData>(
    std::span<const uint8_t> bytes) {
  RootReader<PreferenceData> r;
  if (!r.Open(bytes, "PreferenceData",
              {{"isBgmOn", Bool()}, {"isSfxOn", Bool()}, {"isVibrationOn", Bool()}})) {
    return r.out;
  }
  r.out.record = PreferenceData(r.Get<bool>(0), r.Get<bool>(1), r.Get<bool>(2));
  return r.out;
}

// --- EconomyData ------------------------------------------------------------------------------

std::vector<uint8_t> RecordStreams::Encode(const EconomyData& data) {
  RootBuilder b("EconomyData");
  // A record without dictionaries does not come back equal: Null is written here, and Decode turns
  // it into an empty dictionary with a repair note.
  b.AddDict("economyData", kEconomyKey, data.economyData);
  b.AddDict("troopFragmentsData", kIntKey, data.troopFragmentsData);
  return b.Finish();
}

template <>
DecodedRecord<EconomyData> RecordStreams::Decode<EconomyData>(std::span<const uint8_t> bytes) {
  RootReader<EconomyData> r;
  if (!r.Open(bytes, "EconomyData",
              {{"economyData", Dict(kEconomyKey)}, {"troopFragmentsData", Dict(kIntKey)}})) {
    return r.out;
  }
  EconomyData data;
  // RequiredDict fills an existing dictionary by reference, so both optionals need a value before
  // they are dereferenced below.
  data.economyData.emplace();
  data.troopFragmentsData.emplace();
  if (!r.RequiredDict(0, kEconomyKey, *data.economyData) ||
      !r.RequiredDict(1, kIntKey, *data.troopFragmentsData)) {
    return r.out;
  }
  r.out.record = std::move(data);
  return r.out;
}

// --- PlayerData -------------------------------------------------------------------------------

std::vector<uint8_t> RecordStreams::Encode(const PlayerData& data) {
  RootBuilder b("PlayerData");
  b.Add("currentWorldId", Int(), data.currentWorldId);
  b.Add("showedTutorialFlags", Int(), data.showedTutorialFlags);
  b.Add("isGameplayTutorialFinished", Bool(), data.isGameplayTutorialFinished);
  // An absent deck is written as Null. Otherwise the slots become an array object in the graph and
  // the member holds a reference to it.
  Value deck = Null{};
  if (data.troopDeckSlots) {
    engine::nrbf::PrimitiveArray slots{PrimitiveType::Int32, {}};
    for (int32_t slot : *data.troopDeckSlots) slots.items.push_back(slot);
    deck = ObjectRef{b.graph().Add(Object{std::move(slots), false})};
  }
  b.Add("troopDeckSlots", Deck(), deck);
  b.AddDict("troopLevelData", kIntKey, data.troopLevelData);
  return b.Finish();
}

template <>
DecodedRecord<PlayerData> RecordStreams::Decode<PlayerData>(std::span<const uint8_t> bytes) {
  RootReader<PlayerData> r;
  if (!r.Open(bytes, "PlayerData",
              {{"currentWorldId", Int()},
               {"showedTutorialFlags", Int()},
               {"isGameplayTutorialFinished", Bool()},
               {"troopDeckSlots", Deck()},
               {"troopLevelData", Dict(kIntKey)}})) {
    return r.out;
  }
  PlayerData data;
  data.currentWorldId = r.Get<int32_t>(0);
  // Both limits are themselves valid. A saved -3 becomes 0 and 1,500,000 becomes 1,000,000, each
  // with a note of the old and new value.
  if (data.currentWorldId < 0 || data.currentWorldId > PlayerData::kMaxWorldId) {
    const int32_t kept = std::clamp(data.currentWorldId, 0, PlayerData::kMaxWorldId);
    r.out.repairs.push_back("currentWorldId was " + std::to_string(data.currentWorldId) + ", now " +
                            std::to_string(kept));
    data.currentWorldId = kept;
  }
  data.showedTutorialFlags = r.Get<int32_t>(1);
  data.isGameplayTutorialFinished = r.Get<bool>(2);

  // Stays empty when the deck is missing; the resize further down then supplies the five empty
  // slots.
  std::vector<int32_t> slots;
  if (std::holds_alternative<Null>(r.At(3))) {
    r.out.repairs.push_back("troopDeckSlots was missing, now five empty slots");
  } else {
    // The layout check covered the member's declared type; this one covers the object it refers
    // to. A reference without an object gives null and fails in the same way as a wrong array.
    const Object* o = r.graph->ObjectOf(r.At(3));
    const auto* array = o ? std::get_if<engine::nrbf::PrimitiveArray>(&o->body) : nullptr;
    if (array == nullptr || array->type != PrimitiveType::Int32) {
      r.Fail("troopDeckSlots is not an Int32 array");
      return r.out;
    }
    for (const Value& v : array->items) slots.push_back(std::get<int32_t>(v));
    if (slots.size() != PlayerData::kDeckSize) {
      r.out.repairs.push_back("troopDeckSlots had " + std::to_string(slots.size()) +
                              " slots, now 5");
    }
  }
  // Cuts or pads the deck to five: 4, 2, 7 becomes 4, 2, 7, -1, -1, and a deck of seven loses its
  // last two slots. The size is compared beforehand, while the saved count is still known.
  slots.resize(PlayerData::kDeckSize, PlayerData::kEmptySlot);
  for (size_t i = 0; i < slots.size(); ++i) {
    // Troop ids are never negative; -1 alone marks an empty slot.
    if (slots[i] < PlayerData::kEmptySlot) {
      r.out.repairs.push_back("troopDeckSlots[" + std::to_string(i) + "] was " +
                              std::to_string(slots[i]) + ", now empty");
      slots[i] = PlayerData::kEmptySlot;
    }
  }
  data.troopDeckSlots = std::move(slots);

  data.troopLevelData.emplace();
  if (!r.RequiredDict(4, kIntKey, *data.troopLevelData)) return r.out;
  // Upgrades go from level 1 to the top level one step at a time; anything else is damage.
  std::vector<SavedDictionary<int32_t>::Entry> levels = data.troopLevelData->entries();
  // Set when a level changes, so that an undamaged dictionary is kept as it was read and not
  // rebuilt.
  bool mended = false;
  for (auto& [troopId, level] : levels) {
    // Level 0 becomes 1, and a level above Statics::maxTroopLevel becomes that top level. Levels
    // within the limits pass without a note.
    const int32_t kept = std::clamp(level, 1, Statics::maxTroopLevel);
    if (kept == level) continue;
    r.out.repairs.push_back("troop " + std::to_string(troopId) + " was at level " +
                            std::to_string(level) + ", now " + std::to_string(kept));
    level = kept;
    mended = true;
  }
  if (mended) {
    // Rebuilt from the corrected pairs with the same version and hash size. Both are read from the
    // old dictionary before the assignment replaces it; the number of entries has not changed, so
    // the size still fits.
    data.troopLevelData = SavedDictionary<int32_t>::FromSaved(
        std::move(levels), data.troopLevelData->version(), data.troopLevelData->hashSize());
  }
  // Set last, so each earlier return leaves the result without a record.
  r.out.record = std::move(data);
  return r.out;
}

// --- GameStartTimeData ------------------------------------------------------------------------

std::vector<uint8_t> RecordStreams::Encode(const GameStartTimeData& data) {
  RootBuilder b("GameStartTimeData");
  b.Add("freeTroopDrawTime", Date(), engine::nrbf::DateTimeBits{data.freeTroopDrawTime.ToBits()});
  return b.Finish();
}

template <>
DecodedRecord<GameStartTimeData> RecordStreams::Decode<GameStartTimeData>(
    std::span<const uint8_t> bytes) {
  RootReader<GameStartTimeData> r;
  if (!r.Open(bytes, "GameStartTimeData", {{"freeTroopDrawTime", Date()}})) return r.out;
  // The date is stored as raw bits, and not every bit pattern is a date: FromBits gives nothing
  // for one it cannot represent. There is no nearest value to mend it with, so the record fails.
  auto time = engine::DateTime::FromBits(r.Get<engine::nrbf::DateTimeBits>(0).raw);
  if (!time) {
    r.Fail("freeTroopDrawTime lies past the last representable date");
    return r.out;
  }
  r.out.record = GameStartTimeData(*time);
  return r.out;
}

// --- SkillTreeSavedData -----------------------------------------------------------------------

std::vector<uint8_t> RecordStreams::Encode(const SkillTreeSavedData& data) {
  RootBuilder b("SkillTreeSavedData");
  // These two members are plain dictionaries, wrapped because AddDict takes an optional. They are
  // therefore written as objects even when empty, and Null is not written for them.
  b.AddDict("skillTreeProgressData", kTreeKey, std::optional(data.skillTreeProgressData));
  b.AddDict("skillTreeAttributeData", kAttributeKey, std::optional(data.skillTreeAttributeData));
  return b.Finish();
}

template <>
DecodedRecord<SkillTreeSavedData> RecordStreams::Decode<SkillTreeSavedData>(
    std::span<const uint8_t> bytes) {
  RootReader<SkillTreeSavedData> r;
  if (!r.Open(bytes, "SkillTreeSavedData",
              {{"skillTreeProgressData", Dict(kTreeKey)},
               {"skillTreeAttributeData", Dict(kAttributeKey)}})) {
    return r.out;
  }
  SkillTreeSavedData data;
  // Filled directly, with no emplace as in the economy record, since these members exist from
  // construction.
  if (!r.RequiredDict(0, kTreeKey, data.skillTreeProgressData) ||
      !r.RequiredDict(1, kAttributeKey, data.skillTreeAttributeData)) {
    return r.out;
  }
  r.out.record = std::move(data);
  return r.out;
}

// --- AmmoStationSavedData ---------------------------------------------------------------------

namespace {
// The values a battle can use, with room far above what skills reach from the base values (0,
// 10, 500). The production increase is a fraction that skills only raise from 0; the capacity
// becomes an int of the hub and is shown on it; the fence needs some health to start with.
struct Range {
  // Both ends belong to the range.
  float low;
  float high;
};
constexpr Range kProdRateRange{0.0f, 100.0f};
constexpr Range kCapacityRange{0.0f, 1000.0f};
constexpr Range kHealthRange{1.0f, 1000000.0f};
// Indexed like AmmoFields: the three base values first, then the three working values under the
// same limits.
constexpr Range kAmmoRanges[] = {kProdRateRange, kCapacityRange, kHealthRange,
                                 kProdRateRange, kCapacityRange, kHealthRange};

// Short text for the repair notes. %g keeps six significant digits, so 500 prints as 500 and the
// upper health limit as 1e+06.
std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

// The one layout list for both directions, built on the first call. Its order also fixes the
// meaning of the indexes in kAmmoRanges and in the value arrays of Encode and Decode.
const std::vector<Field>& AmmoFields() {
  static const std::vector<Field> fields = {
      {"BASE_PROD_RATE_INCREASE_PERCENTAGE", Float()},
      {"BASE_AMMO_CAPACITY", Float()},
      {"BASE_HEALTH", Float()},
      {"prodRateIncreasePercentage", Float()},
      {"maxAmmoCapacity", Float()},
      {"baseHealth", Float()},
  };
  return fields;
}
}  // namespace

std::vector<uint8_t> RecordStreams::Encode(const AmmoStationSavedData& data) {
  RootBuilder b("AmmoStationSavedData");
  // Must follow the order of AmmoFields exactly. All six are floats, so two swapped values would
  // pass the layout check and be saved under each other's names.
  const float values[] = {data.baseProdRateIncrease_,      data.baseAmmoCapacity_, data.baseHealth_,
                          data.prodRateIncreasePercentage, data.maxAmmoCapacity,   data.baseHealth};
  for (size_t i = 0; i < AmmoFields().size(); ++i) {
    b.Add(AmmoFields()[i].name, Float(), values[i]);
  }
  return b.Finish();
}

template <>
DecodedRecord<AmmoStationSavedData> RecordStreams::Decode<AmmoStationSavedData>(
    std::span<const uint8_t> bytes) {
  RootReader<AmmoStationSavedData> r;
  if (!r.Open(bytes, "AmmoStationSavedData", AmmoFields())) return r.out;
  float v[6];
  for (size_t i = 0; i < 6; ++i) {
    v[i] = r.Get<float>(i);
    // Tested ahead of the range, because comparisons with NaN are false and it would slip through
    // as if in range. An infinity also fails the record here instead of being clamped.
    if (!std::isfinite(v[i])) {
      r.Fail(std::string(AmmoFields()[i].name) + " is not a finite number");
      return r.out;
    }
    const Range range = kAmmoRanges[i];
    // A saved fence health of 0 becomes 1 and a capacity of 2500 becomes 1000; the note is written
    // before the old value is replaced.
    if (v[i] < range.low || v[i] > range.high) {
      const float nearest = std::clamp(v[i], range.low, range.high);
      r.out.repairs.push_back(std::string(AmmoFields()[i].name) + " was " + Number(v[i]) +
                              ", outside " + Number(range.low) + " to " + Number(range.high) +
                              ", now " + Number(nearest));
      v[i] = nearest;
    }
  }
  // The constructor sets the working values and leaves the base values at their defaults. The
  // saved ones are then put in through friend access, so the record keeps what the file held,
  // after any mending.
  AmmoStationSavedData data(v[3], v[4], v[5]);
  data.baseProdRateIncrease_ = v[0];
  data.baseAmmoCapacity_ = v[1];
  data.baseHealth_ = v[2];
  r.out.record = data;
  return r.out;
}
