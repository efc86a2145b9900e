/*
 * Lookups on the object graph that answer a missing member, a value of another kind or an index
 * out of range with nullptr, so callers can test once.
 */
#include "engine/storage/nrbf_model.h"

#include <utility>

namespace engine::nrbf {

const Member* ClassObject::Find(std::string_view memberName) const {
  for (const Member& m : members) {
    if (m.name == memberName) return &m;
  }
  return nullptr;
}

// The returned index stays good as the vector grows, but pointers obtained from the lookups may
// dangle after another Add.
uint32_t Graph::Add(Object object) {
  objects.push_back(std::move(object));
  return static_cast<uint32_t>(objects.size() - 1);
}

const ClassObject* Graph::ClassAt(uint32_t index) const {
  if (index >= objects.size()) return nullptr;
  return std::get_if<ClassObject>(&objects[index].body);
}

const Object* Graph::ObjectOf(const Value& value) const {
  const ObjectRef* ref = std::get_if<ObjectRef>(&value);
  if (ref == nullptr || ref->index >= objects.size()) return nullptr;
  return &objects[ref->index];
}

const ClassObject* Graph::ClassOf(const Value& value) const {
  const Object* object = ObjectOf(value);
  return object == nullptr ? nullptr : std::get_if<ClassObject>(&object->body);
}

}  // namespace engine::nrbf
