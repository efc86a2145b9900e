/*
 * Checks that save records survive being turned into .NET binary format (NRBF) bytes and back, and
 * what becomes of bytes that are not a proper record. Encode writes a record; Decode returns
 * either no record with a problem text, or a record with a list of the repairs made to it. The
 * tests keep three outcomes apart: exact bytes and round trips without repairs, streams refused
 * outright, and well-formed streams whose missing or out-of-range values are mended. Odd input
 * comes from patched bytes, from object graphs built by hand, or from records given odd values
 * before they are encoded.
 */
#include "core/save/record_streams.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/storage/nrbf_dictionary.h"
#include "engine/storage/nrbf_writer.h"
#include "tests/core/save/save_test_support.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;

// Stream start shared by the golden tests. The library is declared here under id 2, and the class
// bodies that follow name it with their own i32(2).
std::vector<uint8_t> Header() {
  return Bytes().u8({0x00}).i32(1).i32(-1).i32(1).i32(0).u8({0x0C}).i32(2).str(kGameLibrary).b;
}

std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Expects no repairs, so a value that Decode would adjust on the way fails here as well. EXPECT is
// used because gtest's ASSERT needs a function returning void; value_or then keeps a failed decode
// from being dereferenced.
template <typename T>
T RoundTrip(const T& record) {
  std::vector<uint8_t> bytes = RecordStreams::Encode(record);
  DecodedRecord<T> decoded = RecordStreams::Decode<T>(bytes);
  EXPECT_TRUE(decoded.record.has_value()) << decoded.problem;
  EXPECT_TRUE(decoded.repairs.empty());
  return decoded.record.value_or(T{});
}

// The bytes are written out by hand, since a round trip would also pass if Encode and Decode
// shared the same mistake. The three values stand near the end as 0, 1, 1, in the order of the
// member names, before the closing 0x0B.
TEST(RecordStreamsGolden, PreferenceRecordWithMusicOffEffectsAndHapticsOn) {
  std::vector<uint8_t> expected = Concat(Header(), Bytes()
                                                       .u8({0x05})
                                                       .i32(1)
                                                       .str("PreferenceData")
                                                       .i32(3)
                                                       .str("isBgmOn")
                                                       .str("isSfxOn")
                                                       .str("isVibrationOn")
                                                       .u8({0, 0, 0, 1, 1, 1})
                                                       .i32(2)
                                                       .u8({0, 1, 1, 0x0B})
                                                       .b);
  EXPECT_EQ(RecordStreams::Encode(PreferenceData(false, true, true)), expected);
  auto decoded = RecordStreams::Decode<PreferenceData>(expected);
  ASSERT_TRUE(decoded.record);
  EXPECT_EQ(*decoded.record, PreferenceData(false, true, true));
}

// A new station writes its six floats as base values first, then working values: 0, 10 and 500
// twice over. The member names and their order are part of the saved format, so renaming one there
// would change these bytes.
TEST(RecordStreamsGolden, NewAmmunitionStationHoldsBaseAndWorkingValues) {
  Bytes body;
  body.u8({0x05}).i32(1).str("AmmoStationSavedData").i32(6);
  for (const char* name :
       {"BASE_PROD_RATE_INCREASE_PERCENTAGE", "BASE_AMMO_CAPACITY", "BASE_HEALTH",
        "prodRateIncreasePercentage", "maxAmmoCapacity", "baseHealth"}) {
    body.str(name);
  }
  body.u8({0, 0, 0, 0, 0, 0}).u8({11, 11, 11, 11, 11, 11}).i32(2);
  for (float v : {0.0f, 10.0f, 500.0f, 0.0f, 10.0f, 500.0f}) body.f32(v);
  body.u8({0x0B});
  EXPECT_EQ(RecordStreams::Encode(AmmoStationSavedData()), Concat(Header(), body.b));
}

TEST(RecordStreamsRoundTrip, Preference) {
  for (int bits = 0; bits < 8; ++bits) {
    PreferenceData p((bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0);
    EXPECT_EQ(RoundTrip(p), p) << bits;
  }
}

TEST(RecordStreamsRoundTrip, Economy) {
  EconomyData empty;
  // Both maps are created even when empty, because an absent map is mended on decoding and
  // RoundTrip accepts no repairs.
  empty.economyData.emplace();
  empty.troopFragmentsData.emplace();
  EconomyData filled;
  filled.economyData.emplace();
  filled.economyData->Set(ECONOMY_TYPE::SKILL_TOKEN, 7);
  filled.economyData->Set(ECONOMY_TYPE::COIN, -30);
  filled.economyData->Set(ECONOMY_TYPE::GEM, 2147483647);
  filled.economyData->Set(ECONOMY_TYPE::COIN, 250);  // overwrite: version moves, order stays
  filled.troopFragmentsData.emplace();
  for (int id = 0; id < 20; ++id) filled.troopFragmentsData->Set(id * 3, id - 5);
  for (const EconomyData& e : {empty, filled}) {
    EconomyData back = RoundTrip(e);
    EXPECT_EQ(back, e);
  }
  EXPECT_EQ(filled.economyData->entries().front().first, ECONOMY_TYPE::SKILL_TOKEN);
  // Four calls of Set give version 4, the overwrite included, while the three distinct keys fit a
  // table of 3.
  EXPECT_EQ(filled.economyData->version(), 4);
  EXPECT_EQ(filled.economyData->hashSize(), 3);
  // The table grows as in .NET, to a prime above twice its size: 3, 7, 17, 37. Twenty entries do
  // not fit 17, so it ends at 37.
  EXPECT_EQ(filled.troopFragmentsData->hashSize(), 37);
}

TEST(RecordStreamsRoundTrip, Player) {
  PlayerData fresh;
  fresh.InitializeData(std::vector<int32_t>{0, 1, 2, 3, 4, 5});
  PlayerData advanced = fresh;
  advanced.currentWorldId = 12;
  // The top bit makes this a negative int32_t, so the round trip also covers flags that use the
  // sign bit.
  advanced.showedTutorialFlags = static_cast<int32_t>(0x80000003u);
  advanced.isGameplayTutorialFinished = true;
  // 11 is not among the six troop ids, and the decoder still keeps it: slots are not checked
  // against the level map.
  advanced.troopDeckSlots = std::vector<int32_t>{4, 2, -1, 0, 11};
  advanced.troopLevelData->Set(2, 9);
  for (const PlayerData& p : {fresh, advanced}) EXPECT_EQ(RoundTrip(p), p);
  EXPECT_EQ(*fresh.troopDeckSlots, (std::vector<int32_t>{1, -1, -1, -1, -1}));
}

TEST(RecordStreamsRoundTrip, GameStartTimeKeepsTicksAndKind) {
  DateTime localNow = DateTime::Now();
  DateTime utc = *DateTime::FromCivil(2031, 2, 28, 23, 59, 59, DateTimeKind::Utc);
  // kMaxTicks is the last value that must still be accepted; ImpossibleValuesInTheRightShape goes
  // beyond it.
  DateTime last{DateTime::kMaxTicks, DateTimeKind::Unspecified};
  for (DateTime t : {DateTime::MinValue(), localNow, utc, last}) {
    EXPECT_EQ(RoundTrip(GameStartTimeData(t)).freeTroopDrawTime, t);
  }
  // The earliest date is all zero bits.
  std::vector<uint8_t> bytes = RecordStreams::Encode(GameStartTimeData(DateTime::MinValue()));
  ASSERT_GE(bytes.size(), 9u);
  // The date is the last field, eight bytes long, and the one byte after it closes the stream.
  EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 9, bytes.end() - 1), std::vector<uint8_t>(8, 0));
}

TEST(RecordStreamsRoundTrip, SkillTree) {
  SkillTreeSavedData fresh;
  SkillTreeSavedData back = RoundTrip(fresh);
  // The maps are checked to show that a fresh tree stores nothing: level 1 is what the getters
  // answer for a missing key.
  EXPECT_TRUE(back.progressData().empty());
  EXPECT_TRUE(back.attributeData().empty());
  EXPECT_EQ(back.GetSkillTreeProgress(SKILL_TREE_TYPE::AMMO_STATION), 1);
  EXPECT_EQ(back.GetStillAttributeLevel(SKILL_TREE_ATTRIBUTE_TYPE::HEALTH), 1);

  SkillTreeSavedData raised;
  raised.UpdateSkillTreeLevel(SKILL_TREE_TYPE::AMMO_STATION);
  raised.UpdateSkillTreeAttributeLevel(SKILL_TREE_ATTRIBUTE_TYPE::HEALTH);
  raised.UpdateSkillTreeAttributeLevel(SKILL_TREE_ATTRIBUTE_TYPE::HEALTH);
  raised.UpdateSkillTreeAttributeLevel(SKILL_TREE_ATTRIBUTE_TYPE::AMMO_CAPACITY);
  back = RoundTrip(raised);
  EXPECT_EQ(back, raised);
  EXPECT_EQ(back.GetSkillTreeProgress(SKILL_TREE_TYPE::AMMO_STATION), 2);  // missing starts at 1
  EXPECT_EQ(back.GetStillAttributeLevel(SKILL_TREE_ATTRIBUTE_TYPE::HEALTH), 3);
  EXPECT_EQ(back.GetStillAttributeLevel(SKILL_TREE_ATTRIBUTE_TYPE::AMMO_CAPACITY), 2);
}

TEST(RecordStreamsRoundTrip, AmmoStation) {
  for (const AmmoStationSavedData& a :
       {AmmoStationSavedData(), AmmoStationSavedData(0.35f, 42.0f, 1250.5f)}) {
    AmmoStationSavedData back = RoundTrip(a);
    EXPECT_EQ(back, a);
    EXPECT_EQ(back.BASE_AMMO_CAPACITY(), 10.0f);
    EXPECT_EQ(back.BASE_HEALTH(), 500.0f);
  }
}

// --- rejection ------------------------------------------------------------------------------

using Decoder = std::function<bool(std::span<const uint8_t>)>;
// Hides the record type behind one function type, so a single table can hold cases for different
// records. The answer is just whether a record came back, not why.
template <typename T>
Decoder DecoderOf() {
  return [](std::span<const uint8_t> b) { return RecordStreams::Decode<T>(b).record.has_value(); };
}

PlayerData SamplePlayer() {
  PlayerData p;
  p.InitializeData(std::vector<int32_t>{1, 2, 3});
  return p;
}

EconomyData SampleEconomy() {
  EconomyData e;
  e.economyData.emplace();
  e.economyData->Set(ECONOMY_TYPE::COIN, 100);
  e.economyData->Set(ECONOMY_TYPE::GEM, 3);
  e.troopFragmentsData.emplace();
  e.troopFragmentsData->Set(4, 8);
  return e;
}

// A PlayerData whose level map is keyed by ECONOMY_TYPE: every class named is a real one, but
// not one the player record may name.
std::vector<uint8_t> PlayerNamingEconomyDictionary() {
  using namespace engine::nrbf;
  Graph g;
  DictionaryKey economyKey = DictionaryKey::Enum("ECONOMY_TYPE", kGameLibrary);
  // The dictionary goes into the graph first because the root refers to it by the id AddDictionary
  // returns.
  uint32_t dict = AddDictionary(g, economyKey, {1, 3, {{0, 5}}});
  ClassObject root{"PlayerData", kGameLibrary, {}};
  // The deck is null, which the mending tests show to be acceptable on its own, so the class of
  // the level map is what must cause the refusal.
  root.members = {
      {"currentWorldId", TypeInfo::Primitive(PrimitiveType::Int32), 0},
      {"showedTutorialFlags", TypeInfo::Primitive(PrimitiveType::Int32), 0},
      {"isGameplayTutorialFinished", TypeInfo::Primitive(PrimitiveType::Boolean), false},
      {"troopDeckSlots", TypeInfo::PrimitiveArrayOf(PrimitiveType::Int32), Null{}},
      {"troopLevelData", TypeInfo::SystemClass(DictionaryClassName(economyKey)), ObjectRef{dict}}};
  g.root = g.Add(Object{root, false});
  return WriteStream(g);
}

// A preference record with one extra member of a class nobody accepts.
std::vector<uint8_t> PreferenceNamingForeignClass() {
  using namespace engine::nrbf;
  Graph g;
  ClassObject root{"PreferenceData", kGameLibrary, {}};
  // The extra member is null, so the stream must be refused for what it declares, with no foreign
  // object in it.
  root.members = {{"isBgmOn", TypeInfo::Primitive(PrimitiveType::Boolean), true},
                  {"isSfxOn", TypeInfo::Primitive(PrimitiveType::Boolean), true},
                  {"isVibrationOn", TypeInfo::Primitive(PrimitiveType::Boolean), true},
                  {"hook", TypeInfo::SystemClass("System.IO.FileSystemInfo"), Null{}}};
  g.root = g.Add(Object{root, false});
  return WriteStream(g);
}

// Replaces the first occurrence of find; the two patterns may differ in length. A pattern that is
// not found fails the test, or else a case could run on unchanged bytes unnoticed.
std::vector<uint8_t> Patched(std::vector<uint8_t> bytes, std::vector<uint8_t> find,
                             std::vector<uint8_t> replace) {
  auto it = std::search(bytes.begin(), bytes.end(), find.begin(), find.end());
  EXPECT_NE(it, bytes.end());
  if (it == bytes.end()) return bytes;
  it = bytes.erase(it, it + find.size());
  bytes.insert(it, replace.begin(), replace.end());
  return bytes;
}

TEST(RecordStreamsRejection, StreamsThatReadAsNoRecord) {
  std::vector<uint8_t> player = RecordStreams::Encode(SamplePlayer());
  std::vector<uint8_t> pref = RecordStreams::Encode(PreferenceData(true, true, false));
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    Decoder decode;
  };
  // The two library names both have seven letters, so the string length stays right and the name
  // alone is wrong. The length byte 62 becomes five bytes that read as 2147483647, and the deck's
  // length of 5 becomes 2147483632, both far more than the bytes that follow.
  const Case cases[] = {
      {"player stream read as preferences", player, DecoderOf<PreferenceData>()},
      {"preference stream read as player", pref, DecoderOf<PlayerData>()},
      {"economy stream read as skill tree", RecordStreams::Encode(SampleEconomy()),
       DecoderOf<SkillTreeSavedData>()},
      {"player naming the economy dictionary", PlayerNamingEconomyDictionary(),
       DecoderOf<PlayerData>()},
      {"foreign class among members", PreferenceNamingForeignClass(), DecoderOf<PreferenceData>()},
      {"foreign library",
       Patched(pref, {'H', 'u', 'b', 'l', 'i', 'n', 'e'}, {'O', 't', 'h', 'e', 'r', 'X', 'Y'}),
       DecoderOf<PreferenceData>()},
      {"huge string length",
       Patched(pref, {0x0C, 2, 0, 0, 0, 62}, {0x0C, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07}),
       DecoderOf<PreferenceData>()},
      {"huge deck length",
       Patched(player, {0x0F, 3, 0, 0, 0, 5, 0, 0, 0}, {0x0F, 3, 0, 0, 0, 0xF0, 0xFF, 0xFF, 0x7F}),
       DecoderOf<PlayerData>()},
      {"reference to an undefined id", Patched(player, {0x09, 3, 0, 0, 0}, {0x09, 99, 0, 0, 0}),
       DecoderOf<PlayerData>()},
      {"bytes after the end", Concat(pref, {0x0B}), DecoderOf<PreferenceData>()},
      {"Boolean of 2", Patched(pref, {2, 0, 0, 0, 1, 1, 0, 0x0B}, {2, 0, 0, 0, 1, 2, 0, 0x0B}),
       DecoderOf<PreferenceData>()},
      {"empty file", {}, DecoderOf<PreferenceData>()},
  };
  for (const Case& c : cases) EXPECT_FALSE(c.decode(c.bytes)) << c.name;
}

TEST(RecordStreamsRejection, EveryTruncationOfEveryRecordReadsAsNoRecord) {
  SkillTreeSavedData tree;
  tree.UpdateSkillTreeLevel(SKILL_TREE_TYPE::AMMO_STATION);
  tree.UpdateSkillTreeAttributeLevel(SKILL_TREE_ATTRIBUTE_TYPE::HEALTH);
  const std::pair<std::vector<uint8_t>, Decoder> files[] = {
      {RecordStreams::Encode(PreferenceData(true, false, true)), DecoderOf<PreferenceData>()},
      {RecordStreams::Encode(SampleEconomy()), DecoderOf<EconomyData>()},
      {RecordStreams::Encode(SamplePlayer()), DecoderOf<PlayerData>()},
      {RecordStreams::Encode(GameStartTimeData(DateTime::Now())), DecoderOf<GameStartTimeData>()},
      {RecordStreams::Encode(tree), DecoderOf<SkillTreeSavedData>()},
      {RecordStreams::Encode(AmmoStationSavedData()), DecoderOf<AmmoStationSavedData>()},
  };
  for (const auto& [bytes, decode] : files) {
    // The whole stream must decode first, or a decoder that refuses everything would pass the
    // loop. The cuts run from 0 bytes to one short of the full length, so even a missing last byte
    // means no record.
    ASSERT_TRUE(decode(bytes));
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
      ASSERT_FALSE(decode(std::span(bytes).first(cut)))
          << "cut at " << cut << " of " << bytes.size();
    }
  }
}

TEST(RecordStreamsRejection, ImpossibleValuesInTheRightShape) {
  GameStartTimeData past;
  std::vector<uint8_t> time = RecordStreams::Encode(past);
  // Ticks beyond 9999-12-31.
  std::fill(time.end() - 9, time.end() - 1, 0xFF);
  // The ticks are stored low byte first, with the kind in the top two bits. 0x3F leaves those two
  // clear and the other 62 set, so the ticks are 2^62 - 1, past the last valid date.
  time[time.size() - 2] = 0x3F;
  EXPECT_FALSE(RecordStreams::Decode<GameStartTimeData>(time).record);

  // NaN has no nearest valid value, so it is refused, while finite values out of range are mended.
  AmmoStationSavedData nan(std::numeric_limits<float>::quiet_NaN(), 10, 500);
  EXPECT_FALSE(RecordStreams::Decode<AmmoStationSavedData>(RecordStreams::Encode(nan)).record);
}

// --- mending -------------------------------------------------------------------------------

TEST(RecordStreamsMending, MissingMapsAndOddDecksAreMendedAndReported) {
  struct Case {
    std::optional<std::vector<int32_t>> deck;
    bool withLevels;
    std::vector<int32_t> expectedDeck;
  };
  // A short or missing deck is filled to five slots with -1 and a long one keeps its first five.
  // Each odd deck is one repair, and a missing level map, which comes back empty, is a second.
  const Case cases[] = {
      {std::nullopt, true, {-1, -1, -1, -1, -1}},
      {std::vector<int32_t>{3, 4, 5}, true, {3, 4, 5, -1, -1}},
      {std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}, true, {1, 2, 3, 4, 5}},
      {std::vector<int32_t>{}, false, {-1, -1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    PlayerData p = SamplePlayer();
    p.troopDeckSlots = c.deck;
    if (!c.withLevels) p.troopLevelData.reset();
    auto decoded = RecordStreams::Decode<PlayerData>(RecordStreams::Encode(p));
    ASSERT_TRUE(decoded.record) << decoded.problem;
    EXPECT_EQ(*decoded.record->troopDeckSlots, c.expectedDeck);
    ASSERT_TRUE(decoded.record->troopLevelData);
    EXPECT_EQ(decoded.record->troopLevelData->size(), c.withLevels ? 3u : 0u);
    EXPECT_EQ(decoded.repairs.size(), c.withLevels ? 1u : 2u);
  }

  auto economy = RecordStreams::Decode<EconomyData>(RecordStreams::Encode(EconomyData{}));
  ASSERT_TRUE(economy.record);
  EXPECT_TRUE(economy.record->economyData && economy.record->economyData->empty());
  EXPECT_TRUE(economy.record->troopFragmentsData && economy.record->troopFragmentsData->empty());
  EXPECT_EQ(economy.repairs.size(), 2u);
}

// An economy record whose currency map holds pairs under a stored hash size of 0.
std::vector<uint8_t> EconomyWithHashSizeZero() {
  using namespace engine::nrbf;
  Graph g;
  const DictionaryKey economyKey = DictionaryKey::Enum("ECONOMY_TYPE", kGameLibrary);
  uint32_t currencies = AddDictionary(g, economyKey, {2, 3, {{0, 500}, {2, 7}}});
  // AddDictionary was given 3 as the hash size for the two pairs; member 2 holds it and is
  // overwritten in the graph before writing.
  std::get<ClassObject>(g.objects[currencies].body).members[2].value = int32_t{0};
  ClassObject root{"EconomyData", kGameLibrary, {}};
  root.members = {{"economyData", TypeInfo::SystemClass(DictionaryClassName(economyKey)),
                   ObjectRef{currencies}},
                  {"troopFragmentsData",
                   TypeInfo::SystemClass(DictionaryClassName(DictionaryKey::Int32())), Null{}}};
  g.root = g.Add(Object{root, false});
  return WriteStream(g);
}

TEST(RecordStreamsMending, PairsUnderAHashSizeOfZeroSurviveTheNextSave) {
  auto first = RecordStreams::Decode<EconomyData>(EconomyWithHashSizeZero());
  ASSERT_TRUE(first.record) << first.problem;
  const auto& coins = *first.record->economyData;
  EXPECT_EQ(coins.GetOr(ECONOMY_TYPE::COIN, 0), 500);
  EXPECT_EQ(coins.GetOr(ECONOMY_TYPE::SKILL_TOKEN, 0), 7);
  EXPECT_EQ(coins.hashSize(), 3) << "the size two entries need";
  // The null fragments map needs mending too, so the test looks at the first repair instead of a
  // count.
  ASSERT_FALSE(first.repairs.empty());
  EXPECT_NE(first.repairs.front().find("economyData"), std::string::npos);

  auto second = RecordStreams::Decode<EconomyData>(RecordStreams::Encode(*first.record));
  ASSERT_TRUE(second.record) << second.problem;
  EXPECT_EQ(*second.record->economyData, coins) << "decode(encode(record)) == record";

  // A record made in memory with a table too small for its entries is written whole as well.
  EconomyData made;
  // The last two arguments are version 2 and hash size 0. Below, the entries alone are compared,
  // not the table size.
  made.economyData = SavedDictionary<ECONOMY_TYPE>::FromSaved(
      {{ECONOMY_TYPE::COIN, 1}, {ECONOMY_TYPE::GEM, 2}}, 2, 0);
  made.troopFragmentsData.emplace();
  auto back = RecordStreams::Decode<EconomyData>(RecordStreams::Encode(made));
  ASSERT_TRUE(back.record);
  EXPECT_EQ(back.record->economyData->entries(), made.economyData->entries());
}

TEST(RecordStreamsMending, HubValuesOutsideWhatABattleCanUseTakeTheNearestValidOne) {
  struct Case {
    float prodRate, capacity, health;
    float wantProdRate, wantCapacity, wantHealth;
    size_t repairs;
  };
  // The accepted ranges are 0 to 100 for the production rate and 0 to 1000 for the capacity, and
  // health starts at 1. Each field moved counts as one repair: a rate of -0.5 and a health of 0 in
  // one record become 0 and 1, two repairs. Values on these limits pass unchanged.
  const Case cases[] = {
      {0.2f, 14.0f, 700.0f, 0.2f, 14.0f, 700.0f, 0},
      {0.0f, 1e30f, 500.0f, 0.0f, 1000.0f, 500.0f, 1},
      {0.0f, -1e30f, 500.0f, 0.0f, 0.0f, 500.0f, 1},
      {-0.5f, 10.0f, 0.0f, 0.0f, 10.0f, 1.0f, 2},
      {1e9f, 3e38f, -3e38f, 100.0f, 1000.0f, 1.0f, 3},
      {100.0f, 1000.0f, 1e6f, 100.0f, 1000.0f, 1e6f, 0},
  };
  for (const Case& c : cases) {
    AmmoStationSavedData saved(c.prodRate, c.capacity, c.health);
    auto decoded = RecordStreams::Decode<AmmoStationSavedData>(RecordStreams::Encode(saved));
    ASSERT_TRUE(decoded.record) << decoded.problem;
    EXPECT_EQ(decoded.record->prodRateIncreasePercentage, c.wantProdRate) << c.capacity;
    EXPECT_EQ(decoded.record->maxAmmoCapacity, c.wantCapacity) << c.capacity;
    EXPECT_EQ(decoded.record->baseHealth, c.wantHealth) << c.capacity;
    EXPECT_EQ(decoded.repairs.size(), c.repairs) << c.capacity;
    // What the battle does with the capacity must stay defined.
    EXPECT_LE(decoded.record->maxAmmoCapacity, static_cast<float>(std::numeric_limits<int>::max()));
  }
}

TEST(RecordStreamsMending, PlayerValuesNoPlayCanReachTakeTheNearestValidOne) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    int32_t world, slot, level;
    int32_t wantWorld, wantSlot, wantLevel;
    size_t repairs;
  };
  // World ids run from 0 to kMaxWorldId, slots start at -1 and levels run from 1 to 15. The row
  // with world -3, slot -5 and level -1 is moved to 0, -1 and 1, which makes three repairs.
  const Case cases[] = {
      {7, 3, 15, 7, 3, 15, 0},  // in range: read as saved
      {PlayerData::kMaxWorldId, -1, 1, PlayerData::kMaxWorldId, -1, 1, 0},
      {kMax, 2, 0, PlayerData::kMaxWorldId, 2, 1, 2},
      {-3, -5, -1, 0, -1, 1, 3},
      {0, std::numeric_limits<int32_t>::min(), 1000, 0, -1, 15, 2},
      {0, 999, kMax, 0, 999, 15, 1},  // whether 999 is a troop is the catalogue's business
  };
  for (const Case& c : cases) {
    PlayerData saved;
    saved.InitializeData(std::vector<int32_t>{0, 1, 2});
    saved.currentWorldId = c.world;
    (*saved.troopDeckSlots)[4] = c.slot;
    // Id 2 is already in the map, so Set overwrites its level and the map keeps three entries.
    saved.troopLevelData->Set(2, c.level);
    const auto decoded = RecordStreams::Decode<PlayerData>(RecordStreams::Encode(saved));
    ASSERT_TRUE(decoded.record) << decoded.problem;
    EXPECT_EQ(decoded.record->currentWorldId, c.wantWorld) << c.world;
    EXPECT_EQ((*decoded.record->troopDeckSlots)[4], c.wantSlot) << c.slot;
    EXPECT_EQ(decoded.record->troopLevelData->GetOr(2, 0), c.wantLevel) << c.level;
    EXPECT_EQ(decoded.record->troopLevelData->GetOr(0, 0), 1) << "the others stay";
    EXPECT_EQ(decoded.repairs.size(), c.repairs) << c.world << " " << c.slot << " " << c.level;
    // The mended levels keep the map's own bookkeeping, so the next save writes the same map.
    EXPECT_EQ(decoded.record->troopLevelData->version(), saved.troopLevelData->version());
  }
}

}  // namespace
