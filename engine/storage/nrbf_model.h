#pragma once
// In-memory object graph of a binary remoting stream: class objects with ordered, typed members,
// arrays, strings, nulls and references. The writer emits a Graph; the reader produces one.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::nrbf {

// Primitive type codes as they appear on the wire (only the ones our records use).
enum class PrimitiveType : uint8_t { Boolean = 1, Int32 = 8, Single = 11, DateTime = 13 };

// Member type codes as they appear on the wire.
enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

// Declared type of a member or of the items of an array.
struct TypeInfo {
  BinaryType kind = BinaryType::Primitive;
  PrimitiveType primitive = PrimitiveType::Int32;  // Primitive and PrimitiveArray
  std::string className;                           // SystemClass and Class
  std::string library;                             // Class: full name of its library

  static TypeInfo Primitive(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}}; }
  static TypeInfo PrimitiveArrayOf(PrimitiveType p) {
    return {BinaryType::PrimitiveArray, p, {}, {}};
  }
  static TypeInfo SystemClass(std::string name) {
    return {BinaryType::SystemClass, PrimitiveType::Int32, std::move(name), {}};
  }
  static TypeInfo Class(std::string name, std::string lib) {
    return {BinaryType::Class, PrimitiveType::Int32, std::move(name), std::move(lib)};
  }
  bool operator==(const TypeInfo&) const = default;
};

struct Null {
  bool operator==(const Null&) const = default;
};
// A DateTime as stored: ticks in the low 62 bits, kind in the top 2.
struct DateTimeBits {
  uint64_t raw = 0;
  bool operator==(const DateTimeBits&) const = default;
};
// Index into Graph::objects.
struct ObjectRef {
  uint32_t index = 0;
  bool operator==(const ObjectRef&) const = default;
};

using Value = std::variant<Null, bool, int32_t, float, DateTimeBits, ObjectRef>;

struct Member {
  std::string name;
  TypeInfo type;
  Value value;
};

struct ClassObject {
  std::string name;
  std::string library;  // empty for a system class (the runtime's own library)
  std::vector<Member> members;

  const Member* Find(std::string_view memberName) const;
};

struct PrimitiveArray {
  PrimitiveType type = PrimitiveType::Int32;
  std::vector<Value> items;
};

// Single-dimension array of objects (or nulls) of one declared item type.
struct ObjectArray {
  TypeInfo itemType;
  std::vector<Value> items;
};

struct StringObject {
  std::string value;
};

struct Object {
  std::variant<ClassObject, PrimitiveArray, ObjectArray, StringObject> body;
  // A value type (boxed enum, key-value pair): written where it is referenced, never shared.
  bool inlineValue = false;
};

struct Graph {
  std::vector<Object> objects;
  uint32_t root = 0;

  uint32_t Add(Object object);
  // The class object at index, or nullptr when the index is out of range or not a class.
  const ClassObject* ClassAt(uint32_t index) const;
  // The class object a value refers to, or nullptr.
  const ClassObject* ClassOf(const Value& value) const;
  const Object* ObjectOf(const Value& value) const;
};

}  // namespace engine::nrbf
