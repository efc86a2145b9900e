#pragma once
// Writes an object graph as one binary remoting stream, laid out as the runtime's own binary
// formatter lays it out: objects in the order they are first referenced, value types inline with
// negative ids, and the metadata of a class repeated by id (ClassWithId) after its first record.
#include <cstdint>
#include <vector>

#include "engine/storage/nrbf_model.h"

namespace engine::nrbf {

// The stream bytes, or an empty vector (with one error line logged) when the graph is not
// consistent: a reference out of range, an inline value shared, or a value that does not match
// its declared type.
std::vector<uint8_t> WriteStream(const Graph& graph);

}  // namespace engine::nrbf
