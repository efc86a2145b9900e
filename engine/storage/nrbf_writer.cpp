/*
 * Turns an object graph into one binary stream, breadth-first from the root. Run() writes the
 * header, then takes object indexes off a queue; WriteObject() picks the record for each, and
 * WriteRecordValue() decides whether a value is written on the spot or as a reference whose target
 * is queued. Objects and libraries draw ids from one counter. Failure is sticky: the first message
 * is kept, and WriteStream() then discards the bytes.
 */
#include "engine/storage/nrbf_writer.h"

#include <bit>
#include <deque>
#include <map>
#include <string>

#include "engine/base/log.h"
#include "engine/storage/nrbf_format.h"

namespace engine::nrbf {
namespace {

// The first full record of a class layout. The pointer leads into the graph, which must stay
// unchanged while the Writer runs.
struct Metadata {
  const ClassObject* layout;
  int32_t id;
};

class Writer {
 public:
  explicit Writer(const Graph& graph) : graph_(graph), ids_(graph.objects.size(), 0) {}

  // An object gets its id as it is queued, so it is written once even when references form a
  // cycle.
  bool Run() {
    if (graph_.ClassAt(graph_.root) == nullptr) return Fail("the root is not a class object");
    ids_[graph_.root] = ++counter_;
    Byte(RecordType::SerializedStreamHeader);
    Int32(ids_[graph_.root]);
    Int32(-1);
    Int32(1);
    Int32(0);
    queue_.push_back(graph_.root);
    while (ok_ && !queue_.empty()) {
      uint32_t index = queue_.front();
      queue_.pop_front();
      WriteObject(index, ids_[index]);
    }
    Byte(RecordType::MessageEnd);
    return ok_;
  }

  std::vector<uint8_t>& bytes() { return out_; }
  const std::string& problem() const { return problem_; }

 private:
  bool Fail(std::string why) {
    if (ok_) problem_ = std::move(why);
    ok_ = false;
    return false;
  }

  void Byte(uint8_t b) { out_.push_back(b); }
  void Byte(RecordType t) { out_.push_back(static_cast<uint8_t>(t)); }
  void Int32(int32_t v) {
    // Low byte first; through unsigned, an id of -3 becomes FD FF FF FF.
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(u >> (8 * i)));
  }
  void UInt64(uint64_t v) {
    for (int i = 0; i < 8; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  // A length of 300 is written as AC 02: the low seven bits are 44, marked with 0x80, and 2
  // remains. The loop runs at least once, so an empty string still gets a zero length byte.
  void String(const std::string& s) {
    // Length prefix: 7 bits per byte, low bits first, high bit set while more follow.
    uint32_t n = static_cast<uint32_t>(s.size());
    do {
      uint8_t b = n & 0x7F;
      n >>= 7;
      if (n != 0) b |= 0x80;
      out_.push_back(b);
    } while (n != 0);
    out_.insert(out_.end(), s.begin(), s.end());
  }

  // Returns a library's id, writing its BinaryLibrary record on the first request. Because of that
  // side effect a new library must be asked for before a record starts; inside a record the call
  // may only look up a known one.
  int32_t LibraryId(const std::string& name) {
    auto it = libraries_.find(name);
    if (it != libraries_.end()) return it->second;
    int32_t id = ++counter_;
    libraries_[name] = id;
    Byte(RecordType::BinaryLibrary);
    Int32(id);
    String(name);
    return id;
  }

  // Emits the library records that a class record will mention, so that LibraryId() writes nothing
  // into the middle of that record.
  void EnsureLibraries(const ClassObject& c) {
    if (!c.library.empty()) LibraryId(c.library);
    for (const Member& m : c.members) {
      if (m.type.kind == BinaryType::Class) LibraryId(m.type.library);
    }
  }

  void TypeKinds(const TypeInfo& t) { Byte(static_cast<uint8_t>(t.kind)); }
  void TypeExtra(const TypeInfo& t) {
    switch (t.kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        Byte(static_cast<uint8_t>(t.primitive));
        break;
      case BinaryType::SystemClass:
        String(t.className);
        break;
      case BinaryType::Class:
        String(t.className);
        Int32(LibraryId(t.library));
        break;
      default:
        break;
    }
  }

  static bool SameLayout(const ClassObject& a, const ClassObject& b) {
    if (a.name != b.name || a.library != b.library || a.members.size() != b.members.size()) {
      return false;
    }
    for (size_t i = 0; i < a.members.size(); ++i) {
      if (a.members[i].name != b.members[i].name || !(a.members[i].type == b.members[i].type)) {
        return false;
      }
    }
    return true;
  }

  void WriteClass(const ClassObject& c, int32_t id) {
    EnsureLibraries(c);
    for (const Metadata& m : metadata_) {
      if (SameLayout(*m.layout, c)) {
        Byte(RecordType::ClassWithId);
        Int32(id);
        Int32(m.id);
        // A nested inline object may append to metadata_ and invalidate this loop, so the loop
        // must not go on after this call.
        WriteMembers(c);
        return;
      }
    }
    // Registered before the members are written, so an inline value of the same layout among them
    // can already refer to this record.
    metadata_.push_back({&c, id});
    Byte(c.library.empty() ? RecordType::SystemClassWithMembersAndTypes
                           : RecordType::ClassWithMembersAndTypes);
    Int32(id);
    String(c.name);
    Int32(static_cast<int32_t>(c.members.size()));
    for (const Member& m : c.members) String(m.name);
    for (const Member& m : c.members) TypeKinds(m.type);
    for (const Member& m : c.members) TypeExtra(m.type);
    if (!c.library.empty()) Int32(LibraryId(c.library));
    WriteMembers(c);
  }

  void WriteMembers(const ClassObject& c) {
    for (const Member& m : c.members) {
      if (!ok_) return;
      if (m.type.kind == BinaryType::Primitive) {
        WritePrimitive(m.type.primitive, m.value, m.name);
      } else {
        WriteRecordValue(m.value, m.name);
      }
    }
  }

  // Primitives are written bare, with no record byte, so the variant must hold exactly the
  // declared type; nothing is converted.
  void WritePrimitive(PrimitiveType type, const Value& v, const std::string& where) {
    switch (type) {
      case PrimitiveType::Boolean:
        if (const bool* b = std::get_if<bool>(&v)) return Byte(*b ? 1 : 0);
        break;
      case PrimitiveType::Int32:
        if (const int32_t* i = std::get_if<int32_t>(&v)) return Int32(*i);
        break;
      case PrimitiveType::Single:
        if (const float* f = std::get_if<float>(&v)) {
          return Int32(static_cast<int32_t>(std::bit_cast<uint32_t>(*f)));
        }
        break;
      case PrimitiveType::DateTime:
        if (const DateTimeBits* d = std::get_if<DateTimeBits>(&v)) return UInt64(d->raw);
        break;
    }
    Fail("value of '" + where + "' does not match its primitive type");
  }

  // Null is a single record byte. An inline value, or a string met for the first time, is written
  // here in full. A string met again, and any other object, becomes a MemberReference, with the
  // target queued if it had no id.
  void WriteRecordValue(const Value& v, const std::string& where) {
    if (std::holds_alternative<Null>(v)) return Byte(RecordType::ObjectNull);
    const ObjectRef* ref = std::get_if<ObjectRef>(&v);
    if (ref == nullptr) {
      Fail("'" + where + "' holds a primitive where an object is declared");
      return;
    }
    if (ref->index >= graph_.objects.size()) {
      Fail("'" + where + "' refers to a missing object");
      return;
    }
    const Object& target = graph_.objects[ref->index];
    bool isString = std::holds_alternative<StringObject>(target.body);
    if (target.inlineValue || (isString && ids_[ref->index] == 0)) {
      // The id is set before the body is written, so an inline value that contains itself is
      // caught here as well.
      if (ids_[ref->index] != 0) {
        Fail("inline value of '" + where + "' is shared");
        return;
      }
      int32_t id = ++counter_;
      if (target.inlineValue) id = -id;
      ids_[ref->index] = id;
      WriteObject(ref->index, id);
      return;
    }
    if (ids_[ref->index] == 0) {
      ids_[ref->index] = ++counter_;
      queue_.push_back(ref->index);
    }
    Byte(RecordType::MemberReference);
    Int32(ids_[ref->index]);
  }

  void WriteObject(uint32_t index, int32_t id) {
    // Counts nested calls only: queued objects start again from depth 0, so a long chain of
    // references does not approach the limit.
    if (++depth_ > 64) {
      Fail("objects nest too deep");
      return;
    }
    const Object& object = graph_.objects[index];
    if (const ClassObject* c = std::get_if<ClassObject>(&object.body)) {
      WriteClass(*c, id);
    } else if (const PrimitiveArray* pa = std::get_if<PrimitiveArray>(&object.body)) {
      Byte(RecordType::ArraySinglePrimitive);
      Int32(id);
      Int32(static_cast<int32_t>(pa->items.size()));
      Byte(static_cast<uint8_t>(pa->type));
      for (const Value& item : pa->items) WritePrimitive(pa->type, item, "array item");
    } else if (const ObjectArray* oa = std::get_if<ObjectArray>(&object.body)) {
      WriteObjectArray(*oa, id);
    } else if (const StringObject* s = std::get_if<StringObject>(&object.body)) {
      Byte(RecordType::BinaryObjectString);
      Int32(id);
      String(s->value);
    }
    --depth_;
  }

  void WriteObjectArray(const ObjectArray& a, int32_t id) {
    // Must come before the record byte, as TypeExtra() asks for the same library inside the
    // array's header.
    if (a.itemType.kind == BinaryType::Class) LibraryId(a.itemType.library);
    Byte(RecordType::BinaryArray);
    Int32(id);
    Byte(0);   // single-dimension
    Int32(1);  // rank
    Int32(static_cast<int32_t>(a.items.size()));
    TypeKinds(a.itemType);
    TypeExtra(a.itemType);
    // Nulls in a row share one record. For A, null, null, null, B the loop writes A, then
    // ObjectNullMultiple256 with count 3, moves i on by 3 and writes B. A run of 256 no longer
    // fits the count byte and takes the 32-bit form.
    for (size_t i = 0; i < a.items.size() && ok_;) {
      if (a.itemType.kind == BinaryType::Primitive) {
        WritePrimitive(a.itemType.primitive, a.items[i++], "array item");
        continue;
      }
      size_t nulls = 0;
      while (i + nulls < a.items.size() && std::holds_alternative<Null>(a.items[i + nulls])) {
        ++nulls;
      }
      if (nulls == 0) {
        WriteRecordValue(a.items[i++], "array item");
      } else if (nulls == 1) {
        Byte(RecordType::ObjectNull);
      } else if (nulls < 256) {
        Byte(RecordType::ObjectNullMultiple256);
        Byte(static_cast<uint8_t>(nulls));
      } else {
        Byte(RecordType::ObjectNullMultiple);
        Int32(static_cast<int32_t>(nulls));
      }
      i += nulls;
    }
  }

  const Graph& graph_;
  // One entry per graph object: 0 until it is first met, negative for inline values, positive
  // otherwise.
  std::vector<int32_t> ids_;
  int32_t counter_ = 0;
  std::map<std::string, int32_t> libraries_;
  std::vector<Metadata> metadata_;
  std::deque<uint32_t> queue_;
  std::vector<uint8_t> out_;
  std::string problem_;
  bool ok_ = true;
  int depth_ = 0;
};

}  // namespace

std::vector<uint8_t> WriteStream(const Graph& graph) {
  Writer writer(graph);
  if (!writer.Run()) {
    Log::Error("Cannot write the object stream: " + writer.problem());
    return {};
  }
  return std::move(writer.bytes());
}

}  // namespace engine::nrbf
