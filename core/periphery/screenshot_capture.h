#pragma once
// A scene component kept for the scenes that hold it; it does nothing each frame.
#include "engine/scene/component.h"

class ScreenshotCapture : public engine::Component {
 public:
  void Update() override {}
};
