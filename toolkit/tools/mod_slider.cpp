#include "toolkit/tools/mod_slider.h"

#include <sstream>

namespace Tools {

void ModSlider::Awake() {
  Slider::Awake();
  BindText();
}

void ModSlider::BindText() {
  // Awake and Start both come here; without a text the flag stays false, so the later call can
  // still bind.
  if (bound_ || !valueText) return;
  bound_ = true;
  onValueChanged.AddListener(
      [this](float v) {
        if (!valueText) return;
        std::ostringstream text;
        text << v;
        valueText->SetText(text.str());
      },
      lifeFlag());
}

}  // namespace Tools
