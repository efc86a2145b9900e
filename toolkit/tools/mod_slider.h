#pragma once
// The toolkit's slider that writes its value into a text as it changes.
#include "engine/ui/slider.h"
#include "engine/ui/ui_text.h"

namespace Tools {

class ModSlider : public engine::ui::Slider {
 public:
  engine::Ref<engine::ui::Text> valueText;

  void Awake() override;
  // A builder that sets the text after adding the component is bound here.
  void Start() override { BindText(); }

 private:
  void BindText();
  bool bound_ = false;
};

}  // namespace Tools
