#pragma once
// Stretches its rectangle over the parent by anchors, keeping the content's aspect ratio
// (height over width, set or taken from the image's sprite): the content covers the parent,
// centred, and overflows it on one axis when the two shapes differ.
#include "engine/ui/rect_transform.h"

namespace Tools {

class FillRectTransformToParent : public engine::Component {
 public:
  bool resizeOnStart = true;
  bool modifyBasedOnImageSpritesRatio = true;
  float ratio = 1;

  void Start() override;
  void OnDestroy() override { ActivateControlStatus(false); }
  void Resize();

 private:
  void ActivateControlStatus(bool activate);
};

}  // namespace Tools
