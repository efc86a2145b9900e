#pragma once
// Where a frame's raw input comes from: SDL events in play, a script in tests.
#include <vector>

#include "engine/input/input_types.h"

namespace engine {

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Appends everything that happened since the previous call, in order.
  virtual void Poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace engine
