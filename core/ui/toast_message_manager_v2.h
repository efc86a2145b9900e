#pragma once
// A second, floating style of notice: the text rises from (0, 200) to y 300 while it fades out
// over 0.8 s of real time, and stays in place, invisible, afterwards.
#include <string>

#include "engine/tween/sequence_handle.h"
#include "engine/ui/ui_text.h"
#include "toolkit/tools/singleton_mono.h"

class ToastMessageManagerV2 : public Tools::SingletonMono<ToastMessageManagerV2> {
 public:
  engine::Ref<engine::ui::Text> toastMessageText;  // authored

  void ShowToastMessage(const std::string& message);

  void Awake() override;

 private:
  engine::Vector2 _startPos{0, 200};
  engine::SequenceHandle _sq;
};
