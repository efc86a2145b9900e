#pragma once
// Fits its rectangle to the screen's safe area (the part no notch or rounded corner covers),
// when it is created.
#include "engine/scene/component.h"

namespace Tools {

class SafeArea : public engine::Component {
 public:
  void Awake() override { Apply(); }
  void Apply();
};

}  // namespace Tools
