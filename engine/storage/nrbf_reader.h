#pragma once
// Strict reader of one binary remoting stream from untrusted bytes (a save file). Every length
// and count is checked against the bytes left before anything is allocated; nesting depth,
// object count, array length and the memory of the whole graph are bounded; references must
// resolve, without cycles, and every object must hang from the root. Only the classes on the
// accepted list may be named: a stream naming any other class is refused before an object of it is
// built.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/storage/nrbf_model.h"

namespace engine::nrbf {

// A class a stream may name. An empty library means a class of the runtime's own library.
struct AcceptedClass {
  std::string name;
  std::string library;
  bool operator==(const AcceptedClass&) const = default;
};

struct ReadLimits {
  size_t maxDepth = 32;       // nesting of inline objects
  size_t maxObjects = 20000;  // objects in one stream
  size_t maxArrayLength = 1 << 16;
  // One memory budget for the whole stream: every element (members, array items, nulls
  // included), object, reference and text is charged before it is made, and the total may not
  // pass memoryPerByte times the stream's size plus memorySlack. Our own records need at most
  // about 35 times their size (long dictionaries); a run of nulls (five bytes for 65,536 items)
  // needs thousands of times its size and does not fit.
  size_t memoryPerByte = 64;
  size_t memorySlack = 16 << 10;
};

enum class ReadError {
  None,
  Truncated,      // the bytes end inside a record
  Malformed,      // a record or value that the format (or this reader) does not allow
  ForeignClass,   // a class or library outside the accepted list
  BadReference,   // undefined, duplicate or cyclic ids, or objects not reached from the root
  LimitExceeded,  // depth, object count, array length or memory budget beyond the limits
};

struct ReadResult {
  std::optional<Graph> graph;
  ReadError error = ReadError::None;
  std::string message;  // what was wrong and at which offset
  bool ok() const { return graph.has_value(); }
};

// Never throws; any violation yields a result without a graph.
ReadResult ReadStream(std::span<const uint8_t> bytes, const std::vector<AcceptedClass>& accepted,
                      const ReadLimits& limits = {});

}  // namespace engine::nrbf
