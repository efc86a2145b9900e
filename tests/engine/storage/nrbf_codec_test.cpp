#include <gtest/gtest.h>

#include "engine/storage/nrbf_reader.h"
#include "engine/storage/nrbf_writer.h"

namespace {

using namespace engine::nrbf;

const std::string kLib = "Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// A root "Node" with an int, a string, an inline value pair, a shared reference and an object
// array with nulls: the layouts every part of the writer and reader take.
Graph SampleGraph() {
  Graph g;
  uint32_t text = g.Add(Object{StringObject{"héllo"}, false});
  ClassObject leaf{"Leaf", kLib, {{"n", TypeInfo::Primitive(PrimitiveType::Int32), 7}}};
  uint32_t shared = g.Add(Object{leaf, false});
  ObjectArray items{TypeInfo::Class("Leaf", kLib), {}};
  for (int i = 0; i < 3; ++i) {
    ClassObject v{"Leaf", kLib, {{"n", TypeInfo::Primitive(PrimitiveType::Int32), i}}};
    items.items.push_back(ObjectRef{g.Add(Object{v, true})});
  }
  items.items.insert(items.items.end(), 300, Null{});  // a long run of nulls
  items.items.push_back(Null{});
  items.items.push_back(ObjectRef{shared});
  items.items.insert(items.items.end(), 2, Null{});
  uint32_t array = g.Add(Object{items, false});
  ClassObject root{"Node", kLib, {}};
  root.members = {
      {"count", TypeInfo::Primitive(PrimitiveType::Int32), -5},
      {"flag", TypeInfo::Primitive(PrimitiveType::Boolean), true},
      {"scale", TypeInfo::Primitive(PrimitiveType::Single), 0.25f},
      {"when", TypeInfo::Primitive(PrimitiveType::DateTime), DateTimeBits{1ull << 63}},
      {"label", {BinaryType::String, PrimitiveType::Int32, {}, {}}, ObjectRef{text}},
      {"first", TypeInfo::Class("Leaf", kLib), ObjectRef{shared}},
      {"again", TypeInfo::Class("Leaf", kLib), ObjectRef{shared}},
      {"items", {BinaryType::ObjectArray, PrimitiveType::Int32, {}, {}}, ObjectRef{array}},
      {"none", TypeInfo::Class("Leaf", kLib), Null{}}};
  g.root = g.Add(Object{root, false});
  return g;
}

std::vector<AcceptedClass> Accepted() {
  return {{"Node", kLib}, {"Leaf", kLib}};
}

TEST(NrbfCodec, GraphSurvivesWriteAndRead) {
  Graph g = SampleGraph();
  std::vector<uint8_t> bytes = WriteStream(g);
  ASSERT_FALSE(bytes.empty());
  ReadResult r = ReadStream(bytes, Accepted());
  ASSERT_TRUE(r.ok()) << r.message;
  const ClassObject* root = r.graph->ClassAt(r.graph->root);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(std::get<int32_t>(root->Find("count")->value), -5);
  EXPECT_EQ(std::get<float>(root->Find("scale")->value), 0.25f);
  EXPECT_EQ(std::get<DateTimeBits>(root->Find("when")->value).raw, 1ull << 63);
  const Object* label = r.graph->ObjectOf(root->Find("label")->value);
  EXPECT_EQ(std::get<StringObject>(label->body).value, "héllo");
  // Shared object read once, both members point at it.
  EXPECT_EQ(std::get<ObjectRef>(root->Find("first")->value),
            std::get<ObjectRef>(root->Find("again")->value));
  const auto& items = std::get<ObjectArray>(r.graph->ObjectOf(root->Find("items")->value)->body);
  ASSERT_EQ(items.items.size(), 307u);
  EXPECT_EQ(std::get<int32_t>(r.graph->ClassOf(items.items[2])->members[0].value), 2);
  EXPECT_TRUE(std::holds_alternative<Null>(items.items[303]));
  EXPECT_EQ(r.graph->ClassOf(items.items[304])->members[0].value, Value(7));
  // Writing what was read gives the same bytes again.
  EXPECT_EQ(WriteStream(*r.graph), bytes);
}

TEST(NrbfCodec, WriterRefusesInconsistentGraphs) {
  Graph dangling = SampleGraph();
  std::get<ClassObject>(dangling.objects[dangling.root].body).members[5].value = ObjectRef{999};
  Graph mistyped = SampleGraph();
  std::get<ClassObject>(mistyped.objects[mistyped.root].body).members[0].value = true;
  Graph sharedInline = SampleGraph();
  auto& arr = std::get<ObjectArray>(sharedInline.objects[5].body);
  arr.items[1] = arr.items[0];
  for (const Graph* g : {&dangling, &mistyped, &sharedInline}) EXPECT_TRUE(WriteStream(*g).empty());
}

// Hand-made streams for what the writer never produces.
struct Stream {
  std::vector<uint8_t> b;
  Stream() { u8(0).i32(1).i32(-1).i32(1).i32(0).u8(12).i32(2).str(kLib); }
  Stream& u8(uint8_t v) {
    b.push_back(v);
    return *this;
  }
  Stream& i32(int32_t v) {
    for (int i = 0; i < 4; ++i)
      b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  Stream& str(const std::string& s) {
    u8(static_cast<uint8_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  // Class "Leaf" with one member "next" of class Leaf.
  Stream& node(int32_t id) {
    return u8(5).i32(id).str("Leaf").i32(1).str("next").u8(4).str("Leaf").i32(2).i32(2);
  }
};

TEST(NrbfCodec, ReaderRefusesBadStreamsWithTheRightReason) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    ReadError error;
  };
  std::vector<Case> cases = {
      {"cycle", Stream().node(1).u8(9).i32(3).node(3).u8(9).i32(1).u8(11).b,
       ReadError::BadReference},
      {"self reference", Stream().node(1).u8(9).i32(1).u8(11).b, ReadError::BadReference},
      {"repeated id", Stream().node(1).u8(9).i32(3).node(3).u8(10).node(3).u8(10).u8(11).b,
       ReadError::BadReference},
      {"object not reached from the root", Stream().node(1).u8(10).node(5).u8(10).u8(11).b,
       ReadError::BadReference},
      {"root never defined", Stream().node(4).u8(10).u8(11).b, ReadError::BadReference},
      {"undefined metadata", Stream().u8(1).i32(1).i32(77).u8(11).b, ReadError::BadReference},
      {"foreign class", Stream().u8(5).i32(1).str("Other").i32(0).i32(2).u8(11).b,
       ReadError::ForeignClass},
      {"foreign system class", Stream().u8(4).i32(1).str("System.Object").i32(0).u8(11).b,
       ReadError::ForeignClass},
      {"unsupported record", Stream().u8(0x11).u8(11).b, ReadError::Malformed},
      {"negative member count", Stream().u8(5).i32(1).str("Leaf").i32(-1).b, ReadError::Malformed},
      {"huge member count", Stream().u8(5).i32(1).str("Leaf").i32(0x7FFFFFFF).b,
       ReadError::Truncated},
      {"too many nulls",
       Stream()
           .u8(5)
           .i32(1)
           .str("Node")
           .i32(1)
           .str("a")
           .u8(5)
           .i32(2)
           .u8(9)
           .i32(3)
           .u8(7)
           .i32(3)
           .u8(0)
           .i32(1)
           .i32(2)
           .u8(2)
           .u8(13)
           .u8(3)
           .u8(11)
           .b,
       ReadError::Malformed},
      {"huge array", Stream().u8(15).i32(1).i32(0x7FFFFFF0).u8(8).b, ReadError::LimitExceeded},
      {"bad text", Stream().u8(6).i32(1).u8(2).u8(0xC3).u8(0x28).u8(11).b, ReadError::Malformed},
  };
  // Nesting deeper than the limit: inline objects inside inline objects.
  Stream deep;
  for (int i = 1; i <= 40; ++i) deep.node(i == 1 ? 1 : -i);
  deep.u8(10).u8(11);
  cases.push_back({"nesting too deep", deep.b, ReadError::LimitExceeded});

  for (const Case& c : cases) {
    ReadResult r = ReadStream(c.bytes, {{"Leaf", kLib}, {"Node", kLib}});
    EXPECT_FALSE(r.ok()) << c.name;
    EXPECT_EQ(r.error, c.error) << c.name << ": " << r.message;
  }
}

TEST(NrbfCodec, ChainWithinTheLimitsReads) {
  Stream chain;
  for (int i = 1; i <= 20; ++i) chain.node(i == 1 ? 1 : -i);
  chain.u8(10).u8(11);
  ReadResult r = ReadStream(chain.b, {{"Leaf", kLib}});
  ASSERT_TRUE(r.ok()) << r.message;
  EXPECT_EQ(r.graph->objects.size(), 20u);
  ReadLimits tight;
  tight.maxObjects = 10;
  EXPECT_EQ(ReadStream(chain.b, {{"Leaf", kLib}}, tight).error, ReadError::LimitExceeded);
}

// A root whose members refer to arrays that are one run of 65,536 nulls each: 20 bytes of file
// per array, a megabyte of items in memory.
std::vector<uint8_t> NullRuns(int arrays) {
  Stream s;
  s.u8(5).i32(1).str("Node").i32(arrays);
  for (int k = 0; k < arrays; ++k) s.str(std::string("a").append(std::to_string(k)));
  for (int k = 0; k < arrays; ++k) s.u8(2);  // Object
  s.i32(2);
  for (int k = 0; k < arrays; ++k) s.u8(9).i32(100 + k);
  for (int k = 0; k < arrays; ++k)
    s.u8(7).i32(100 + k).u8(0).i32(1).i32(65536).u8(2).u8(14).i32(65536);
  return s.u8(11).b;
}

TEST(NrbfCodec, OneMemoryBudgetForTheWholeStream) {
  // Each array alone is within the length limit; together they ask for far more memory than a
  // file of this size may.
  std::vector<uint8_t> hostile = NullRuns(50);
  ReadResult r = ReadStream(hostile, Accepted());
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.error, ReadError::LimitExceeded) << r.message;

  // One run alone fits a slack meant for small files, but not a tight budget.
  std::vector<uint8_t> single = NullRuns(1);
  ReadLimits roomy;
  roomy.memorySlack = 2 << 20;
  EXPECT_TRUE(ReadStream(single, Accepted(), roomy).ok());
  EXPECT_EQ(ReadStream(single, Accepted()).error, ReadError::LimitExceeded);

  // A real graph with a long run of nulls still reads.
  std::vector<uint8_t> sample = WriteStream(SampleGraph());
  EXPECT_TRUE(ReadStream(sample, Accepted()).ok());
}

}  // namespace
