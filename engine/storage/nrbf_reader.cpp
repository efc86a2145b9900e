/*
 * Decodes a binary remoting stream into a Graph in three passes that must run in order. Parse
 * reads the records and registers objects under their stream ids, leaving each reference as a
 * position in refIds_. Resolve turns those positions into indices of Graph::objects, which can
 * only happen once all ids are known, and CheckShape then requires that everything hangs off the
 * root without cycles. Memory is charged to a budget before it is allocated, and class and library
 * names must be on the caller's list. The first failure is kept, and a graph is returned only when
 * all three passes succeed.
 */
#include "engine/storage/nrbf_reader.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/storage/nrbf_format.h"

namespace engine::nrbf {
namespace {

bool IsValidUtf8(std::span<const uint8_t> s) {
  size_t i = 0;
  while (i < s.size()) {
    uint8_t c = s[i];
    size_t extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // The last continuation byte sits at i + extra, so that index must still be inside the text.
    if (i + extra >= s.size()) return false;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    for (size_t k = 1; k <= extra; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // Smallest code point that needs 0, 1, 2 or 3 continuation bytes. Anything lower is an
    // overlong form: C0 80 decodes to 0, below 0x80, and is refused. Surrogates and values above
    // 0x10FFFF are refused as well.
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// The codes with a non-zero size are the ones PrimitiveType names, so a code that passes can be
// cast to it.
bool SupportedPrimitive(uint8_t code) {
  return PrimitiveSize(code) != 0;
}

// Layout of a class record, kept so that ClassWithId records can reuse it.
struct Layout {
  std::string name;
  std::string library;
  // Parallel to types: entry i of both describes member i, in stream order.
  std::vector<std::string> memberNames;
  std::vector<TypeInfo> types;
};

// Reads one stream, once. The parsing methods return false only after Fail has recorded why, so
// callers just pass the false on. The accepted list and the limits are held by reference and must
// outlive the reader.
class Reader {
 public:
  Reader(std::span<const uint8_t> bytes, const std::vector<AcceptedClass>& accepted,
         const ReadLimits& limits)
      : in_(bytes),
        accepted_(accepted),
        limits_(limits),
        budget_(limits.memorySlack + limits.memoryPerByte * bytes.size()) {
    // A library is allowed as soon as one accepted class belongs to it; system classes have no
    // library to add.
    for (const AcceptedClass& c : accepted_) {
      if (!c.library.empty()) acceptedLibraries_.insert(c.library);
    }
  }

  ReadResult Run() {
    ReadResult result;
    if (Parse() && Resolve() && CheckShape()) {
      result.graph = std::move(graph_);
    } else {
      result.error = error_;
      result.message = message_;
    }
    return result;
  }

 private:
  // --- failure and raw values ---------------------------------------------------------------
  bool Fail(ReadError e, const std::string& what) {
    // Only the first failure is kept, as it is the closest to the cause. The offset is where the
    // current record starts, not the exact byte that failed.
    if (error_ == ReadError::None) {
      error_ = e;
      message_ = "offset " + std::to_string(at_) + ": " + what;
    }
    return false;
  }
  // Can't wrap below zero, because pos_ only advances over bytes that were checked to be there.
  size_t Left() const { return in_.size() - pos_; }
  // Takes `count` items of `size` bytes from the memory budget, before they are made.
  bool Charge(size_t count, size_t size) {
    // Dividing avoids an overflow in count * size. With 100 bytes left and items of 8, a count of
    // 12 passes and leaves 4, while 13 fails. The size must not be 0.
    if (count > budget_ / size) {
      return Fail(ReadError::LimitExceeded, "the stream needs more memory than its size allows");
    }
    // Nothing is ever given back, so the budget bounds the sum of all charges, temporary copies
    // included.
    budget_ -= count * size;
    return true;
  }
  bool Need(size_t n, const char* what) {
    if (n > Left()) return Fail(ReadError::Truncated, std::string("stream ends inside ") + what);
    return true;
  }
  bool U8(uint8_t& v, const char* what) {
    if (!Need(1, what)) return false;
    v = in_[pos_++];
    return true;
  }
  bool I32(int32_t& v, const char* what) {
    if (!Need(4, what)) return false;
    uint32_t u = 0;
    // Assembled low byte first, whatever the byte order of the host: 01 02 00 00 gives 513.
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(in_[pos_ + i]) << (8 * i);
    pos_ += 4;
    v = static_cast<int32_t>(u);
    return true;
  }
  bool U64(uint64_t& v, const char* what) {
    if (!Need(8, what)) return false;
    v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(in_[pos_ + i]) << (8 * i);
    pos_ += 8;
    return true;
  }
  // The length comes first, seven bits per byte from the low end, with the top bit set while more
  // bytes follow: AC 02 is 44 + 2 * 128 = 300.
  bool Str(std::string& s, const char* what) {
    uint32_t length = 0;
    for (int i = 0;; ++i) {
      uint8_t b = 0;
      if (!U8(b, what)) return false;
      // The fifth byte may only supply bits 28 to 30. That keeps the length below 2^31 and, as the
      // continuation bit is refused too, ends the loop here at the latest.
      if (i == 4 && (b & 0xF8) != 0) return Fail(ReadError::Malformed, "bad string length");
      length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
      if ((b & 0x80) == 0) break;
    }
    // Both checks come before the copy, so a huge length in a short stream allocates nothing.
    if (!Need(length, what) || !Charge(length, 1)) return false;
    std::span<const uint8_t> text = in_.subspan(pos_, length);
    if (!IsValidUtf8(text)) return Fail(ReadError::Malformed, std::string("bad text in ") + what);
    s.assign(text.begin(), text.end());
    pos_ += length;
    return true;
  }
  bool Primitive(PrimitiveType type, Value& out) {
    switch (type) {
      case PrimitiveType::Boolean: {
        uint8_t b = 0;
        if (!U8(b, "a Boolean")) return false;
        if (b > 1) return Fail(ReadError::Malformed, "Boolean other than 0 or 1");
        out = b == 1;
        return true;
      }
      case PrimitiveType::Int32: {
        int32_t v = 0;
        if (!I32(v, "an Int32")) return false;
        out = v;
        return true;
      }
      case PrimitiveType::Single: {
        int32_t v = 0;
        if (!I32(v, "a Single")) return false;
        // Reinterprets the bits rather than converting the number: 0x3F800000 becomes 1.0.
        out = std::bit_cast<float>(static_cast<uint32_t>(v));
        return true;
      }
      case PrimitiveType::DateTime: {
        uint64_t v = 0;
        if (!U64(v, "a DateTime")) return false;
        out = DateTimeBits{v};
        return true;
      }
    }
    return Fail(ReadError::Malformed, "unsupported primitive type");
  }

  // --- accepted classes ---------------------------------------------------------------------
  bool Accept(const std::string& name, const std::string& library) {
    AcceptedClass wanted{name, library};
    if (std::find(accepted_.begin(), accepted_.end(), wanted) == accepted_.end()) {
      return Fail(ReadError::ForeignClass, "class not accepted here: " + name);
    }
    return true;
  }

  bool Library() {
    int32_t id = 0;
    std::string name;
    if (!I32(id, "a library record") || !Str(name, "a library record")) return false;
    if (acceptedLibraries_.count(name) == 0) {
      return Fail(ReadError::ForeignClass, "library not accepted here: " + name);
    }
    // Ids are positive and defined once. A repeated id fails even if it carries the same name
    // again.
    if (id <= 0 || !libraries_.emplace(id, std::move(name)).second) {
      return Fail(ReadError::BadReference, "bad or repeated library id");
    }
    return true;
  }

  // Looks only at libraries read so far, so a library record has to precede its first use.
  bool LibraryName(int32_t id, std::string& name) {
    auto it = libraries_.find(id);
    if (it == libraries_.end()) return Fail(ReadError::BadReference, "undefined library id");
    name = it->second;
    return true;
  }

  // Split from TypeExtra because a class record lists the kinds of all its members first and the
  // extra data of all of them afterwards.
  bool TypeKind(TypeInfo& t) {
    uint8_t kind = 0;
    if (!U8(kind, "member types")) return false;
    if (kind > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
      return Fail(ReadError::Malformed, "unknown member type");
    }
    t.kind = static_cast<BinaryType>(kind);
    return true;
  }

  bool TypeExtra(TypeInfo& t) {
    switch (t.kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: {
        uint8_t p = 0;
        if (!U8(p, "member types")) return false;
        if (!SupportedPrimitive(p)) return Fail(ReadError::Malformed, "unsupported primitive type");
        t.primitive = static_cast<PrimitiveType>(p);
        return true;
      }
      case BinaryType::SystemClass:
        // A declared type must be an accepted class even if the value turns out to be null.
        return Str(t.className, "member types") && Accept(t.className, {});
      case BinaryType::Class: {
        int32_t lib = 0;
        return Str(t.className, "member types") && I32(lib, "member types") &&
               LibraryName(lib, t.library) && Accept(t.className, t.library);
      }
      // Strings, plain objects and arrays of either have no extra data in the stream.
      default:
        return true;
    }
  }

  // --- objects ------------------------------------------------------------------------------
  // A reference costs its id here and an edge when the shape is checked.
  static constexpr size_t kRefCost = sizeof(int32_t) + sizeof(uint32_t);
  // An object costs itself, its id and its place in the shape check.
  static constexpr size_t kObjectCost = sizeof(Object) + 64;

  // The index stored here is provisional, a position in refIds_: if this is the third reference
  // and it names id 40, it holds 2 and refIds_[2] is 40. Resolve replaces it, so nothing may use
  // it to look up an object before then.
  bool RefTo(int32_t id, Value& out) {
    if (!Charge(1, kRefCost)) return false;
    out = ObjectRef{static_cast<uint32_t>(refIds_.size())};
    refIds_.push_back(id);
    return true;
  }

  // Called after an object's content has been read, so nested objects get lower indices than the
  // one that contains them.
  bool Register(int32_t id, Object object) {
    if (id == 0) return Fail(ReadError::BadReference, "object id 0");
    if (!Charge(1, kObjectCost)) return false;
    uint32_t index = static_cast<uint32_t>(graph_.objects.size());
    // The index was taken before the push, so it is exactly where the object lands. Ids may be
    // negative, as they are for inline values, but must be unique across all kinds of object.
    if (!ids_.emplace(id, index).second) return Fail(ReadError::BadReference, "repeated object id");
    graph_.objects.push_back(std::move(object));
    return true;
  }

  bool RecordValue(size_t depth, Value& out) {
    // Loops because library records may stand in front of the value; they define a name and yield
    // no value themselves.
    for (;;) {
      at_ = pos_;
      uint8_t type = 0;
      if (!U8(type, "a member value")) return false;
      switch (static_cast<RecordType>(type)) {
        case RecordType::BinaryLibrary:
          if (!Library()) return false;
          continue;
        case RecordType::MemberReference: {
          int32_t id = 0;
          if (!I32(id, "a reference")) return false;
          // Negative ids belong to inline values, which are used where they are written and can't
          // be referred to from elsewhere.
          if (id <= 0) return Fail(ReadError::BadReference, "reference to a non-positive id");
          return RefTo(id, out);
        }
        case RecordType::ObjectNull:
          out = Null{};
          return true;
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString: {
          int32_t id = 0;
          // A nested object is read completely here, one level deeper, and the member then refers
          // to it by the id it came with, just like an explicit reference.
          if (!ObjectRecord(static_cast<RecordType>(type), depth + 1, id)) return false;
          return RefTo(id, out);
        }
        // Array records end up here too: they are read at the top level, and members point to them
        // by id.
        default:
          return Fail(ReadError::Malformed, "unexpected record in a member value");
      }
    }
  }

  // The depth limit bounds the recursion from ObjectRecord through Members and RecordValue back to
  // ObjectRecord; top-level records start at depth 1. Objects are counted when they begin, so
  // unfinished outer ones are included.
  bool CountCheck(size_t depth) {
    if (depth > limits_.maxDepth) return Fail(ReadError::LimitExceeded, "objects nest too deep");
    if (++started_ > limits_.maxObjects) {
      return Fail(ReadError::LimitExceeded, "too many objects");
    }
    return true;
  }

  bool Members(const Layout& layout, size_t depth, ClassObject& object) {
    // Every object gets its own copy of the class, member and type names. A short record that
    // reuses a layout can therefore need far more memory than its bytes suggest, and the copies
    // are charged per object.
    size_t texts = layout.name.size() + layout.library.size();
    for (size_t i = 0; i < layout.memberNames.size(); ++i) {
      texts += layout.memberNames[i].size() + layout.types[i].className.size() +
               layout.types[i].library.size();
    }
    if (!Charge(layout.memberNames.size(), sizeof(Member)) || !Charge(texts, 1)) return false;
    object.name = layout.name;
    object.library = layout.library;
    object.members.resize(layout.memberNames.size());
    for (size_t i = 0; i < layout.memberNames.size(); ++i) {
      Member& m = object.members[i];
      m.name = layout.memberNames[i];
      m.type = layout.types[i];
      // Primitive members are bare bytes with no record code in front; every other kind starts
      // with a record.
      bool ok = m.type.kind == BinaryType::Primitive ? Primitive(m.type.primitive, m.value)
                                                     : RecordValue(depth, m.value);
      if (!ok) return false;
    }
    return true;
  }

  bool ClassRecord(RecordType type, size_t depth, int32_t& id) {
    std::string name;
    int32_t count = 0;
    if (!I32(id, "a class record") || !Str(name, "a class record") ||
        !I32(count, "a class record")) {
      return false;
    }
    if (count < 0) return Fail(ReadError::Malformed, "negative member count");
    // Each member needs at least a name byte and a type byte.
    if (static_cast<size_t>(count) * 2 > Left()) {
      return Fail(ReadError::Truncated, "stream ends inside a class record");
    }
    // Pays for the layout itself, before the two resizes. The copies made for the object are
    // charged separately in Members.
    if (!Charge(static_cast<size_t>(count), sizeof(std::string) + sizeof(TypeInfo))) return false;
    Layout layout;
    layout.name = std::move(name);
    layout.memberNames.resize(count);
    layout.types.resize(count);
    // Three passes over the members, following the stream: all names, then all kinds, then the
    // extra data of those kinds that have some.
    for (std::string& n : layout.memberNames) {
      if (!Str(n, "member names")) return false;
    }
    for (TypeInfo& t : layout.types) {
      if (!TypeKind(t)) return false;
    }
    for (TypeInfo& t : layout.types) {
      if (!TypeExtra(t)) return false;
    }
    // Only this record type ends with a library id. For a system class the library stays empty,
    // and Accept compares it that way.
    if (type == RecordType::ClassWithMembersAndTypes) {
      int32_t lib = 0;
      if (!I32(lib, "a class record") || !LibraryName(lib, layout.library)) return false;
    }
    // The class itself is checked before its members are read or anything of it is built.
    if (!Accept(layout.name, layout.library)) return false;
    ClassObject object;
    if (!Members(layout, depth, object)) return false;
    // Filed only now because the move empties the layout, which Members was still reading from.
    if (!metadata_.emplace(id, std::move(layout)).second) {
      return Fail(ReadError::BadReference, "repeated object id");
    }
    // A negative id marks a value written in place, which becomes the object's inlineValue flag.
    return Register(id, Object{std::move(object), id < 0});
  }

  // Reads an object whose class was spelled out by an earlier record. The second id names that
  // record, not another object that merely reused its layout, since only ClassRecord fills
  // metadata_.
  bool ClassWithIdRecord(size_t depth, int32_t& id) {
    int32_t metadataId = 0;
    if (!I32(id, "a class record") || !I32(metadataId, "a class record")) return false;
    auto it = metadata_.find(metadataId);
    if (it == metadata_.end()) return Fail(ReadError::BadReference, "undefined class metadata");
    ClassObject object;
    // Nested class records may add to metadata_ during this call. The reference to the layout
    // stays valid, as an unordered_map doesn't move its elements when it grows.
    if (!Members(it->second, depth, object)) return false;
    return Register(id, Object{std::move(object), id < 0});
  }

  bool ArrayLength(int32_t& length, const char* what) {
    if (!I32(length, what)) return false;
    if (length < 0) return Fail(ReadError::Malformed, "negative array length");
    if (static_cast<size_t>(length) > limits_.maxArrayLength) {
      return Fail(ReadError::LimitExceeded, "array too long");
    }
    return true;
  }

  bool PrimitiveArrayRecord(int32_t& id) {
    int32_t length = 0;
    uint8_t p = 0;
    if (!I32(id, "an array record") || !ArrayLength(length, "an array record") ||
        !U8(p, "an array record")) {
      return false;
    }
    if (!SupportedPrimitive(p)) return Fail(ReadError::Malformed, "unsupported primitive type");
    // Checks the whole array against the remaining bytes before allocating: 1000 Int32 values need
    // 4000 bytes.
    if (static_cast<size_t>(length) * PrimitiveSize(p) > Left()) {
      return Fail(ReadError::Truncated, "stream ends inside an array");
    }
    // Charged by the size of a Value, since each item is held as a variant and takes more room
    // than on the wire.
    if (!Charge(static_cast<size_t>(length), sizeof(Value))) return false;
    PrimitiveArray array;
    array.type = static_cast<PrimitiveType>(p);
    array.items.resize(length);
    for (Value& v : array.items) {
      if (!Primitive(array.type, v)) return false;
    }
    return Register(id, Object{std::move(array), false});
  }

  bool BinaryArrayRecord(size_t depth, int32_t& id) {
    uint8_t shape = 0;
    int32_t rank = 0, length = 0;
    if (!I32(id, "an array record") || !U8(shape, "an array record") ||
        !I32(rank, "an array record")) {
      return false;
    }
    // Shape 0 with one dimension is the plain array form; others carry further fields that are not
    // parsed here.
    if (shape != 0 || rank != 1) return Fail(ReadError::Malformed, "only single arrays are read");
    if (!ArrayLength(length, "an array record")) return false;
    ObjectArray array;
    if (!TypeKind(array.itemType) || !TypeExtra(array.itemType)) return false;
    size_t n = static_cast<size_t>(length);
    // Primitive items follow as bare bytes, without records, so their total size can be checked up
    // front as in PrimitiveArrayRecord.
    if (array.itemType.kind == BinaryType::Primitive) {
      if (n * PrimitiveSize(static_cast<uint8_t>(array.itemType.primitive)) > Left()) {
        return Fail(ReadError::Truncated, "stream ends inside an array");
      }
      if (!Charge(n, sizeof(Value))) return false;
      array.items.resize(n);
      for (Value& v : array.items) {
        if (!Primitive(array.itemType.primitive, v)) return false;
      }
      return Register(id, Object{std::move(array), false});
    }
    // The items grow as records arrive instead of being sized from the length, which no bytes have
    // backed up yet. Each one is charged as it is added.
    while (array.items.size() < n) {
      at_ = pos_;
      uint8_t type = 0;
      if (!U8(type, "array items")) return false;
      size_t nulls = 0;
      switch (static_cast<RecordType>(type)) {
        case RecordType::BinaryLibrary:
          if (!Library()) return false;
          // Continues the item loop without filling a slot, as a library record is not an item.
          continue;
        case RecordType::ObjectNull:
          nulls = 1;
          break;
        case RecordType::ObjectNullMultiple256: {
          uint8_t c = 0;
          if (!U8(c, "array items")) return false;
          nulls = c;
          break;
        }
        case RecordType::ObjectNullMultiple: {
          int32_t c = 0;
          if (!I32(c, "array items")) return false;
          if (c < 0) return Fail(ReadError::Malformed, "negative null count");
          nulls = static_cast<size_t>(c);
          break;
        }
        case RecordType::MemberReference: {
          int32_t target = 0;
          if (!I32(target, "a reference")) return false;
          if (target <= 0) return Fail(ReadError::BadReference, "reference to a non-positive id");
          Value v;
          if (!Charge(1, sizeof(Value)) || !RefTo(target, v)) return false;
          array.items.push_back(v);
          // Skips the null handling after the switch, which is meant only for the cases that set
          // nulls.
          continue;
        }
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString: {
          int32_t child = 0;
          if (!ObjectRecord(static_cast<RecordType>(type), depth + 1, child)) return false;
          Value v;
          if (!Charge(1, sizeof(Value)) || !RefTo(child, v)) return false;
          array.items.push_back(v);
          continue;
        }
        default:
          return Fail(ReadError::Malformed, "unexpected record among array items");
      }
      // A run must fill at least one slot and no more than are free. With length 5 and 3 items in
      // place, a run of 2 fits and a run of 3 is refused.
      if (nulls == 0 || nulls > n - array.items.size()) {
        return Fail(ReadError::Malformed, "bad run of nulls");
      }
      if (!Charge(nulls, sizeof(Value))) return false;
      array.items.resize(array.items.size() + nulls, Null{});
    }
    return Register(id, Object{std::move(array), false});
  }

  // Common entry for top-level and nested objects. The id read from the stream is passed back so
  // that the caller can check it or refer to it.
  bool ObjectRecord(RecordType type, size_t depth, int32_t& id) {
    if (!CountCheck(depth)) return false;
    switch (type) {
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::SystemClassWithMembersAndTypes:
        return ClassRecord(type, depth, id);
      case RecordType::ClassWithId:
        return ClassWithIdRecord(depth, id);
      case RecordType::BinaryObjectString: {
        StringObject s;
        if (!I32(id, "a string record") || !Str(s.value, "a string record")) return false;
        return Register(id, Object{std::move(s), false});
      }
      case RecordType::ArraySinglePrimitive:
        return PrimitiveArrayRecord(id);
      case RecordType::BinaryArray:
        return BinaryArrayRecord(depth, id);
      default:
        return Fail(ReadError::Malformed, "unexpected record");
    }
  }

  // --- stream -------------------------------------------------------------------------------
  bool Parse() {
    uint8_t type = 0;
    int32_t headerId = 0, major = 0, minor = 0;
    if (!U8(type, "the header")) return false;
    if (type != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
      return Fail(ReadError::Malformed, "no stream header");
    }
    if (!I32(rootId_, "the header") || !I32(headerId, "the header") || !I32(major, "the header") ||
        !I32(minor, "the header")) {
      return false;
    }
    // The root must be an ordinary object with a positive id, and 1.0 is the only format version
    // accepted. The header id is read past without a check.
    if (rootId_ <= 0 || major != 1 || minor != 0) {
      return Fail(ReadError::Malformed, "unsupported stream header");
    }
    for (;;) {
      at_ = pos_;
      if (!U8(type, "the stream")) return false;
      RecordType record = static_cast<RecordType>(type);
      // Leaves the record loop. Without an end record the next read fails as truncated, so a
      // stream cut off between records isn't taken as complete.
      if (record == RecordType::MessageEnd) break;
      if (record == RecordType::BinaryLibrary) {
        if (!Library()) return false;
        continue;
      }
      switch (record) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::ArraySinglePrimitive:
        case RecordType::BinaryArray: {
          int32_t id = 0;
          if (!ObjectRecord(record, 1, id)) return false;
          // A value with a negative id exists only inside another object, so it can't stand at the
          // top level.
          if (id <= 0) return Fail(ReadError::BadReference, "top-level object with id <= 0");
          break;
        }
        default:
          return Fail(ReadError::Malformed, "unexpected record in the stream");
      }
    }
    at_ = pos_;
    if (pos_ != in_.size()) return Fail(ReadError::Malformed, "bytes after the end record");
    return true;
  }

  // Strings and primitive arrays are skipped because they hold no references. Values are passed by
  // reference, which lets Resolve change them in place.
  template <typename F>
  static void EachValue(Object& object, F&& f) {
    if (ClassObject* c = std::get_if<ClassObject>(&object.body)) {
      for (Member& m : c->members) f(m.value);
    } else if (ObjectArray* a = std::get_if<ObjectArray>(&object.body)) {
      for (Value& v : a->items) f(v);
    }
  }

  // Runs after Parse because a reference may name an object that comes later in the stream. It
  // must run just once: on a second pass the final indices would be mistaken for positions in
  // refIds_.
  bool Resolve() {
    at_ = pos_;
    bool ok = true;
    for (Object& object : graph_.objects) {
      EachValue(object, [&](Value& v) {
        ObjectRef* ref = std::get_if<ObjectRef>(&v);
        // The callback can't stop EachValue, so after a failure the remaining values are skipped
        // here.
        if (ref == nullptr || !ok) return;
        auto it = ids_.find(refIds_[ref->index]);
        if (it == ids_.end()) {
          ok = Fail(ReadError::BadReference, "reference to an undefined id");
          return;
        }
        ref->index = it->second;
      });
      if (!ok) return false;
    }
    auto root = ids_.find(rootId_);
    if (root == ids_.end()) return Fail(ReadError::BadReference, "the root id is not defined");
    graph_.root = root->second;
    // The root may have been a string or an array up to this point; callers get a class object.
    if (graph_.ClassAt(graph_.root) == nullptr) {
      return Fail(ReadError::Malformed, "the root is not a class object");
    }
    return true;
  }

  // Every object reached from the root, and no cycle on the way.
  bool CheckShape() {
    // New: not reached yet. Open: on the path now being followed. Done: finished along with
    // everything below it.
    enum : uint8_t { kNew, kOpen, kDone };
    std::vector<uint8_t> state(graph_.objects.size(), kNew);
    // An explicit stack, because a chain of references between top-level objects can be much
    // longer than the nesting limit and would otherwise use up the call stack.
    std::vector<std::pair<uint32_t, size_t>> stack;  // object, next child
    auto children = [&](uint32_t index) {
      std::vector<uint32_t> out;
      EachValue(graph_.objects[index], [&](Value& v) {
        if (const ObjectRef* r = std::get_if<ObjectRef>(&v)) out.push_back(r->index);
      });
      return out;
    };
    // Collected once for all objects, so that coming back to a node only needs its next position.
    std::vector<std::vector<uint32_t>> edges(graph_.objects.size());
    for (uint32_t i = 0; i < graph_.objects.size(); ++i) edges[i] = children(i);
    stack.push_back({graph_.root, 0});
    state[graph_.root] = kOpen;
    while (!stack.empty()) {
      // These refer into the top entry, and a push may move it, so the child is fetched and next
      // advanced before anything is pushed.
      auto& [node, next] = stack.back();
      if (next == edges[node].size()) {
        state[node] = kDone;
        stack.pop_back();
        continue;
      }
      uint32_t child = edges[node][next++];
      // An open child lies on the current path, so it closes a cycle: from A to B and back to A.
      // An object shared by two parents is already done at the second visit and passes.
      if (state[child] == kOpen) return Fail(ReadError::BadReference, "objects refer in a cycle");
      if (state[child] == kNew) {
        state[child] = kOpen;
        stack.push_back({child, 0});
      }
    }
    // Anything still new was defined but is used by nothing below the root.
    if (std::find(state.begin(), state.end(), kNew) != state.end()) {
      return Fail(ReadError::BadReference, "an object is not reached from the root");
    }
    return true;
  }

  std::span<const uint8_t> in_;
  const std::vector<AcceptedClass>& accepted_;
  const ReadLimits& limits_;
  std::unordered_set<std::string> acceptedLibraries_;
  size_t pos_ = 0;
  size_t at_ = 0;  // start of the record being read, for messages
  int32_t rootId_ = 0;
  size_t started_ = 0;  // object records begun, nested ones included
  size_t budget_;       // bytes of memory the rest of the graph may take
  Graph graph_;
  // Library names by the ids the stream gave them.
  std::unordered_map<int32_t, std::string> libraries_;
  // Layouts by the id of the object whose record spelled them out.
  std::unordered_map<int32_t, Layout> metadata_;
  // Stream id to index in graph_.objects, for all registered objects.
  std::unordered_map<int32_t, uint32_t> ids_;
  // Stream ids named by references, in the order they were read; unresolved references index into
  // this.
  std::vector<int32_t> refIds_;
  ReadError error_ = ReadError::None;
  std::string message_;
};

}  // namespace

ReadResult ReadStream(std::span<const uint8_t> bytes, const std::vector<AcceptedClass>& accepted,
                      const ReadLimits& limits) {
  // Exceptions from the containers, such as a failed allocation, become an ordinary error result,
  // so callers have one way of failing to handle.
  try {
    return Reader(bytes, accepted, limits).Run();
  } catch (const std::exception& e) {
    ReadResult result;
    result.error = ReadError::LimitExceeded;
    result.message = std::string("cannot read the stream: ") + e.what();
    return result;
  }
}

}  // namespace engine::nrbf
