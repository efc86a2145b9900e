#pragma once
// The toolkit's toggle. Its sound flag is kept for the scenes that set it; a tap does what the
// ordinary toggle does.
#include "engine/ui/toggle.h"

namespace Tools {

class ModToggle : public engine::ui::Toggle {
 public:
  bool playSound = true;
};

}  // namespace Tools
